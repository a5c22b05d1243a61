#pragma once
// A modal window over a list longer than it shows: a header picture with the title above it, a
// few rows under it, a scroll bar beside them that moves the rows by one, and OK on the bottom
// edge. OK or Enter close it.
#include "game/screens/widgets/ModalWindow.h"

#include <cstddef>

namespace engine {
class VerticalSliderWithArrows;
}

namespace jigsaw {

struct SharedAssets;

class ScrollingListWindow : public ModalWindow {
public:
    ~ScrollingListWindow() override;

    // kDialogOk on OK or Enter; while open the scroll bar moves the first visible row.
    int Update() override;
    // The veil, the window, the header with the title, OK, the scroll bar, then the rows.
    int Render() override;

    virtual std::size_t RowCount() const = 0;
    // Centred again on the screen with its parts; the rows scrolled to stay.
    void Relayout() override;

    engine::Sprite* header = nullptr;
    engine::VerticalSliderWithArrows* slider = nullptr;
    int firstVisible = 0;

protected:
    // On the standard window, centred; the header picture, scroll bar and OK come from the pack
    // the caller selected. The title is drawn `titleLift` above the header's centre.
    ScrollingListWindow(const SharedAssets& assets, engine::BitmapFont* titleFont, const char* headerPicture,
                        int visibleRows, int titleLift);

    // The header and the scroll bar round the window's centre; at the opening and after a move.
    virtual void PlaceParts() = 0;
    // The scroll bar `length` long from (x, y); its range and value stay.
    void PlaceSlider(float x, float y, float length);
    // After a row was added: the scroll bar reaches the last row.
    void UpdateScrollRange();
    // Read at every frame: a switch of language replaces the texts.
    virtual const char* Title() const = 0;
    virtual void RenderRows() = 0;

private:
    engine::BitmapFont* titleFont;
    int visibleRows;
    int titleLift;
};

}  // namespace jigsaw
