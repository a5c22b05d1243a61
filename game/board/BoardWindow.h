#pragma once
// A modal window the board hosts above the table (the completion dialog, the resolution notice).
// The board passes it every frame while it is open, draws it in its post-render pass and deletes
// it once it has answered, or with itself.

namespace jigsaw {

class BoardWindow {
public:
    virtual ~BoardWindow() = default;
    // 0 while open, 1 OK or continue, -1 close or leave.
    virtual int Update() = 0;
    virtual int Render() = 0;
    // Lays the window out again for a new screen size.
    virtual void Relayout() {}
};

}  // namespace jigsaw
