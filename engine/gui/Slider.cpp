/*
 * SliderAxis keeps a range, a value, that value's percent of the range and the knob's screen place
 * in step, and the two kinds differ only in which coordinate runs along the track. Every change of
 * range, value or track passes through Refit, SetPercent or PlaceKnob so that the knob follows.
 * Update drags the knob while the button stays down after a press near it, or else steps by one.
 * Render draws both caps, the stretched middle and the knob from the one four-piece picture, then
 * any arrows.
 */
#include "engine/gui/Slider.h"

#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/gui/FourStateButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {

namespace {
float Round(float v) { return static_cast<float>(std::lround(v)); }
}  // namespace

SliderAxis::SliderAxis(PackReader& pack, const char* picture, bool upright_)
    : engine::Sprite(pack, picture), input(CurrentApplication()->GetInput()), upright(upright_) {
    pictureWidth = static_cast<float>(imageSize.x);
    pictureHeight = static_cast<float>(imageSize.y);
    // Each cap takes a quarter of the picture, so the knob gets 100 pixels of travel; e.g. a
    // 64-pixel picture gives a track of 116 and Usable() 100.
    trackLength = pictureWidth / 4.0f + 100.0f;
    grabRadius = pictureHeight / 2.0f;
    knobX = trackX;
    knobY = trackY;
    PlaceKnob();
}

SliderAxis::~SliderAxis() {
    delete minusButton;
    delete plusButton;
}

void SliderAxis::AddArrows(PackReader& pack, const char* minus, const char* plus) {
    minusButton = new engine::FourStateButton(pack, minus);
    plusButton = new engine::FourStateButton(pack, plus);
    PlaceArrows();
}

void SliderAxis::PlaceKnob() {
    const float usable = std::max(0.0f, Usable());
    // The knob's centre starts half a piece past the track's start; e.g. trackX 100, picture 64,
    // percent 50 and usable 100 give 100 + 8 + 50 = 158.
    KnobAlong() = TrackStart() + pictureWidth / 8.0f + percent * usable / 100.0f;
    (upright ? knobX : knobY) = upright ? trackX : trackY;
}

void SliderAxis::Refit() {
    // An empty range (the list box's scroll bar starts at 0..0) holds the minimum.
    if (Range() <= 0.0f) {
        value = minValue;
        percent = 0.0f;
    } else {
        // A value past either end stops there; e.g. 150 in 0..100 becomes 100, with percent 100.
        value = std::clamp(value, minValue, maxValue);
        percent = (value - minValue) * 100.0f / Range();
    }
    PlaceKnob();
}

void SliderAxis::SetPercent(float p) {
    percent = std::clamp(p, 0.0f, 100.0f);
    // The value takes percent of the range above the minimum and never passes the maximum; an
    // empty range holds the minimum with percent 0.
    value = Range() > 0.0f ? std::min(minValue + percent * Range() / 100.0f, maxValue) : minValue;
    if (Range() <= 0.0f) percent = 0.0f;
    PlaceKnob();
}

void SliderAxis::PlaceArrows() {
    if (!minusButton || !plusButton) return;
    // Both arrows are spaced by the minus button's width; e.g. a width of 32 puts minus 4 pixels
    // before the track's start and plus 8 pixels past its end.
    const int w = minusButton->hitSize.x;
    const float nearEnd = TrackStart() - static_cast<float>(w / 8);
    const float farEnd = TrackStart() + trackLength + static_cast<float>(w / 4);
    if (upright) {
        minusButton->SetPosF(Round(trackX), Round(nearEnd));
        plusButton->SetPosF(Round(trackX), Round(farEnd));
    } else {
        minusButton->SetPosF(Round(nearEnd), Round(trackY));
        plusButton->SetPosF(Round(farEnd), Round(trackY));
    }
}

void SliderAxis::MoveTrack(float x, float y) {
    trackX = x;
    trackY = y;
    PlaceKnob();
    PlaceArrows();
}

void SliderAxis::Resize(float length) {
    trackLength = length;
    PlaceKnob();
    PlaceArrows();
}

int SliderAxis::Step(int direction) {
    const bool plain = !minusButton;
    const char* sign = direction < 0 ? "--" : "++";
    if (plain) Diag(std::string(sign) + "b v=" + std::to_string(percent) + " rv=" + std::to_string(value));
    // When the value is already at that end, nothing moves and 0 reports no change.
    if (direction < 0 ? value <= minValue : value >= maxValue) return 0;
    // A value left between two whole numbers by a drag still stops at the range's end.
    value = direction < 0 ? std::max(value - 1.0f, minValue) : std::min(value + 1.0f, maxValue);
    percent = (value - minValue) * (100.0f / Range());
    PlaceKnob();
    if (plain) Diag(std::string(sign) + "a v=" + std::to_string(percent) + " rv=" + std::to_string(value));
    return 1;
}

int SliderAxis::Update() {
    // Owners may have moved the track by its fields since the last frame.
    PlaceKnob();
    const int leftButton = input->LeftButton();
    // A press within grabRadius of the knob's centre starts a drag, which then lasts while the
    // button is held, even off the knob.
    if (leftButton == 1 && input->IsMouseNear(knobX, knobY, grabRadius)) dragging = true;
    if (dragging && leftButton != 0) {
        lastPercent = percent;
        if (Range() <= 0.0f) return 0;  // nothing to choose: the knob stays at the start
        const float start = TrackStart() + pictureWidth / 8.0f;
        // Because end never falls below start, a track shorter than its caps clamps the knob to
        // one point.
        const float end = std::max(start, TrackStart() + trackLength - pictureWidth / 8.0f);
        const float mouse = static_cast<float>(upright ? input->GetMouseY() : input->GetMouseX());
        KnobAlong() = std::clamp(mouse, start, end);
        const float usable = Usable();
        // E.g. start 108, usable 100 and the mouse at 158 give percent 50, the middle of the
        // range.
        percent = usable > 0.0f ? (KnobAlong() - start) / (usable / 100.0f) : 0.0f;
        value = Range() > 0.0f ? std::min(minValue + percent * Range() / 100.0f, maxValue) : minValue;
        // This returns 1 only when the knob's percent moved this frame, so holding still reports
        // no change.
        return percent != lastPercent ? 1 : 0;
    }
    dragging = false;
    int direction = 0;
    if (minusButton && plusButton) {
        // A non-zero code from the minus button's Update steps down; the plus button is polled
        // only when minus gave 0.
        if (minusButton->Update()) direction = -1;
        else if (plusButton->Update()) direction = 1;
    } else if (leftButton == 1) {
        const float r = pictureHeight / 2.0f;
        const float endX = upright ? trackX : trackX + trackLength;
        const float endY = upright ? trackY + trackLength : trackY;
        // On the plain kinds, a press within half the picture's height of the track's start steps
        // down, and one near its end steps up.
        if (input->IsMouseNear(trackX, trackY, r)) direction = -1;
        else if (input->IsMouseNear(endX, endY, r)) direction = 1;
    }
    return direction ? Step(direction) : 0;
}

void SliderAxis::DrawPiece(int piece, float start, float length, float across) {
    // The sprite's one quad is reused for every piece: it is resized to the piece's length and the
    // picture's height, and its texture coordinates cut out quarter number piece.
    const int w = static_cast<int>(Round(length)), h = static_cast<int>(pictureHeight);
    SetSizePix(std::max(0, w), h);
    SetTexelCoord(piece * 0.25f, 0.0f, piece * 0.25f + 0.25f, 1.0f);
    // Placed by the start of the piece along the track, centred across it; the upright kind
    // turns a quarter about that point, so its picture's left end lies at the top.
    if (upright) DrawAt(across, start, 1.0f, 1.0f, std::numbers::pi_v<float> / 2.0f, 0, h / 2);
    else DrawAt(start, across, 1.0f, 1.0f, 0.0f, 0, h / 2);
}

int SliderAxis::Render() {
    PlaceKnob();
    const float piece = pictureWidth / 4.0f, half = pictureWidth / 8.0f;
    const float start = TrackStart();
    const float across = upright ? trackX : trackY;
    DrawPiece(0, start - half, piece, across);
    // The caps are centred on the track's two ends, the middle stretches between them, and the
    // knob piece is centred on KnobAlong().
    DrawPiece(1, start + half, std::max(0.0f, trackLength - piece), across);
    DrawPiece(2, start + trackLength - half, piece, across);
    DrawPiece(3, KnobAlong() - half, piece, upright ? knobX : knobY);
    if (minusButton) minusButton->Render();
    if (plusButton) plusButton->Render();
    return 0;
}

// ---- the horizontal kind ----

Slider::Slider(PackReader& pack, const char* picture) : SliderAxis(pack, picture, false) {
    Diag("sliderX = " + std::to_string(knobX));
}

int Slider::SetMin(int v) {
    minValue = static_cast<float>(v);
    // A new minimum also resets the value to it, whereas SetMax keeps the value and lets Refit
    // clamp it.
    value = minValue;
    Refit();
    return 1;
}

int Slider::SetMax(int v) {
    maxValue = static_cast<float>(v);
    Refit();
    return 1;
}

// ---- the upright kind ----

VerticalSlider::VerticalSlider(PackReader& pack, const char* picture) : SliderAxis(pack, picture, true) {}

int VerticalSlider::GetValue() const { return static_cast<int>(std::lround(value)); }

void VerticalSlider::SetValue(int v) {
    value = static_cast<float>(v);
    Refit();
}

int VerticalSlider::SetMax(int v) {
    maxValue = static_cast<float>(v);
    Refit();
    return 0;
}

void VerticalSlider::SetMaxMin(int min, int max) {
    minValue = static_cast<float>(min);
    maxValue = static_cast<float>(max);
    // Both ends change before Refit runs, so it sees the final range; the value restarts at the
    // minimum.
    value = minValue;
    Refit();
}

// ---- with arrows ----

SliderWithArrows::SliderWithArrows(PackReader& pack, const char* slider, const char* minus, const char* plus)
    : Slider(pack, slider) {
    // The arrows are added after the base is built, so PlaceArrows uses the track's place and
    // length that are already set.
    AddArrows(pack, minus, plus);
}

VerticalSliderWithArrows::VerticalSliderWithArrows(PackReader& pack, const char* slider, const char* minus,
                                                   const char* plus)
    : VerticalSlider(pack, slider) {
    AddArrows(pack, minus, plus);
}

}  // namespace engine
