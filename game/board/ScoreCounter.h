#pragma once
// The score at the top of the table: it counts up to a new score in two seconds.
namespace engine {
class BitmapFont;
}

namespace jigsaw {

class ScoreCounter {
public:
    // A score above 0 becomes the target, reached two seconds from now.
    void SetScore(int v);
    void Update();
    // The score text centred on (x, y), in the font's own colour and size.
    void Render(int x, int y);
    int Shown() const { return static_cast<int>(shown); }

    float shown = 0.0f;
    int target = 0;
    engine::BitmapFont* font = nullptr;  // not owned
    float speed = 0.0f;
};

}  // namespace jigsaw
