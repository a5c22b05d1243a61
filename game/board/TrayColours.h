#pragma once
// The dark look the trays and the sort menu share, so the two read as one set of controls.
#include <cstdint>

namespace jigsaw::tray_colours {

constexpr std::uint32_t kBarFill = 0xF0202830u;  // title bars and the menu
constexpr std::uint32_t kLine = 0xFF8A97A6u;     // their borders
constexpr std::uint32_t kText = 0xFFD8E0E8u;     // names, labels and marks, light on the dark fill

}  // namespace jigsaw::tray_colours
