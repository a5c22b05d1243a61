#pragma once
// Sliders: a knob dragged along a track picks a number between a minimum and a maximum; the
// track's ends (or two arrow buttons) step it by one. One picture holds four equal pieces side
// by side: left cap, track middle (stretched), right cap, knob. The upright kind is the same
// widget turned a quarter, its left cap at the top.
#include "engine/core/Input.h"
#include "engine/gui/Sprite.h"

namespace engine {
class FourStateButton;
}

namespace engine {

// Everything both directions share; `upright` only decides which screen axis the track follows.
class SliderAxis : public engine::Sprite {
public:
    ~SliderAxis() override;

    // 1 when the value changed, else 0.
    int Update() override;
    int Render() override;

    float trackX = 100.0f, trackY = 100.0f;
    float trackLength = 0.0f;
    float minValue = 0.0f, maxValue = 100.0f;
    float percent = 0.0f;
    float value = 0.0f;
    float lastPercent = 0.0f;
    bool dragging = false;
    float pictureWidth = 0.0f, pictureHeight = 0.0f;
    float knobX = 0.0f, knobY = 0.0f;
    float grabRadius = 0.0f;
    Input* input = nullptr;
    // The arrow kinds' buttons; null on the plain kinds, which step on their track's ends.
    engine::FourStateButton* minusButton = nullptr;
    engine::FourStateButton* plusButton = nullptr;

protected:
    SliderAxis(PackReader& pack, const char* picture, bool upright);
    void AddArrows(PackReader& pack, const char* minus, const char* plus);

    // After a change of range or value: the value inside the range, percent and knob after it.
    void Refit();
    void SetPercent(float p);
    void PlaceKnob();
    void PlaceArrows();
    void MoveTrack(float x, float y);
    void Resize(float length);

private:
    float Range() const { return maxValue - minValue; }
    float Usable() const { return trackLength - pictureWidth / 4.0f; }
    float TrackStart() const { return upright ? trackY : trackX; }
    float& KnobAlong() { return upright ? knobY : knobX; }
    int Step(int direction);
    void DrawPiece(int piece, float start, float length, float across);

    bool upright;
};

class Slider : public SliderAxis {
public:
    Slider(PackReader& pack, const char* picture);
    float GetValue() const { return value; }
    // A percentage of the range.
    void SetValue(int percentage) { SetPercent(static_cast<float>(percentage)); }
    // A value of the range (one outside it stops at its end).
    void SelectValue(int v) {
        value = static_cast<float>(v);
        Refit();
    }
    int SetMin(int v);
    int SetMax(int v);
};

class VerticalSlider : public SliderAxis {
public:
    VerticalSlider(PackReader& pack, const char* picture);
    int GetValue() const;
    // A value of the range.
    void SetValue(int v);
    int SetMax(int v);
    void SetMaxMin(int min, int max);
};

// The kinds with arrow buttons at the track's ends.
class SliderWithArrows : public Slider {
public:
    SliderWithArrows(PackReader& pack, const char* slider, const char* minus, const char* plus);
    // The track's start; the knob and the buttons follow.
    void SetPos(float x, float y) { MoveTrack(x, y); }
    void SetTotalSize(float length) { Resize(length); }
};

class VerticalSliderWithArrows : public VerticalSlider {
public:
    VerticalSliderWithArrows(PackReader& pack, const char* slider, const char* minus, const char* plus);
    void SetPos(float x, float y) { MoveTrack(x, y); }
    void SetTotalSize(float length) { Resize(length); }
};

}  // namespace engine
