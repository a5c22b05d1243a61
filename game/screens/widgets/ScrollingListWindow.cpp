/*
 * Implements the scrolling list modal on the standard window with a screen veil and OK only. The
 * constructor builds the header and the slider from the interface pack, then centres the window
 * with OK on its bottom edge. Update lets the base class decide the answer first and scrolls only
 * while the window stays open. Render stacks the window, header, title, OK and slider, then the
 * rows the subclass draws.
 */
#include "game/screens/widgets/ScrollingListWindow.h"

#include "game/data/Config.h"
#include "game/screens/SharedAssets.h"
#include "engine/gui/Slider.h"

#include <algorithm>

namespace jigsaw {

ScrollingListWindow::ScrollingListWindow(const SharedAssets& shared, engine::BitmapFont* titleFont_,
                                         const char* headerPicture, int visibleRows_, int titleLift_)
    : ModalWindow(shared, Resources().standardWindow, Buttons::Ok, Veil::Screen),
      titleFont(titleFont_),
      visibleRows(visibleRows_),
      titleLift(titleLift_) {
    header = new engine::Sprite(assets.InterfacePack(), headerPicture);
    slider = new engine::VerticalSliderWithArrows(assets.InterfacePack(), Resources().slider,
                                                  Resources().sliderMinusButton, Resources().sliderPlusButton);
    // The range starts empty; UpdateScrollRange widens it as rows are added.
    slider->SetMaxMin(0, 0);
    Centre();
    PlaceButtons(static_cast<int>(pos.x), EdgeButtonsY());
}

ScrollingListWindow::~ScrollingListWindow() {
    delete header;
    delete slider;
}

void ScrollingListWindow::PlaceSlider(float x, float y, float length) {
    slider->SetTotalSize(length);
    slider->SetPos(x, y);
}

void ScrollingListWindow::Relayout() {
    Centre();
    PlaceButtons(static_cast<int>(pos.x), EdgeButtonsY());
    PlaceParts();
}

void ScrollingListWindow::UpdateScrollRange() {
    // Example: 12 rows with 5 visible give a maximum of 7, the last first-row that still fills the
    // view; 5 rows or fewer give 0.
    slider->SetMax(std::max(0, static_cast<int>(RowCount()) - visibleRows));
}

int ScrollingListWindow::Update() {
    const int answer = ModalWindow::Update();
    if (answer != engine::kDialogOpen) return answer;
    const int rows = static_cast<int>(RowCount());
    // The slider is not even updated unless the list overflows the view; the clamp holds
    // firstVisible within 0..rows - visibleRows even if the slider's value lies outside that
    // range.
    if (rows > visibleRows && slider->Update()) firstVisible = std::clamp(slider->GetValue(), 0, rows - visibleRows);
    return engine::kDialogOpen;
}

int ScrollingListWindow::Render() {
    RenderWindow();
    header->Render();
    DrawCentred(titleFont, static_cast<int>(pos.x), static_cast<int>(header->pos.y) - titleLift, Title());
    RenderButtons();
    slider->Render();
    RenderRows();
    return 0;
}

}  // namespace jigsaw
