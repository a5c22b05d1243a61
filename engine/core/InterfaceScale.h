#pragma once
// How large the interface is drawn on a drawable of a given size. The layout is made for at least
// 1024 x 640 units; a tall drawable (a large or high-density screen) would show it as a small
// island with tiny text, so from 1,200 pixels high a unit is 1.5 pixels and from 1,440 two. Those
// steps keep the units at least 800 high at 1.5 (1920 x 1200 is laid out as 1280 x 800) and at
// least 720 at 2 (2560 x 1440 as 1280 x 720, a high-density 2880 x 1800 as 1440 x 900), so each
// step makes the interface larger without the layout ever going below its least size; a drawable
// too narrow for the step's least width takes a smaller step.
namespace engine {

constexpr int kLeastLayoutW = 1024, kLeastLayoutH = 640;

// 1, 1.5 or 2.
float InterfaceScale(int drawableW, int drawableH);

}  // namespace engine
