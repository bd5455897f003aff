// The colours of the desktop the windows were designed on: the classic light Windows scheme.
// Wherever a window fixes a colour beside a system colour (black text on the window
// background, a blue title over a highlighted-text shadow, a green cell editor), both come from
// here, so that the pair stays readable whatever colour scheme the user's desktop has; paper
// is white under every scheme.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

class QWidget;

namespace cw {

// Indexes of the system colours (the low byte of a colour value 0x80000000 | index).
inline constexpr int kSysWindow = 0x05;
inline constexpr int kSysWindowText = 0x08;
inline constexpr int kSysHighlight = 0x0D;
inline constexpr int kSysHighlightText = 0x0E;
inline constexpr int kSysButtonFace = 0x0F;
inline constexpr int kSysButtonShadow = 0x10;
inline constexpr int kSysGrayText = 0x11;
inline constexpr int kSysButtonText = 0x12;
inline constexpr int kSysButtonHighlight = 0x14;
inline constexpr int kSys3dDarkShadow = 0x15;
inline constexpr int kSys3dLight = 0x16;
inline constexpr int kSysInfoText = 0x17;
inline constexpr int kSysInfoBackground = 0x18;

// The stored colour value that names system colour `index` (high bit set), as a picture box
// takes it; ToQColor gives it the design's colour.
inline constexpr int32_t SystemColorValue(int index) {
    return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index));
}

// The design's colour for a system colour index; an unknown index gives the button face.
QColor DesignSystemColor(int index);

// A complete light palette of the design's system colours: every role of every colour group
// is set, so a widget that carries it keeps these colours whatever palette the desktop gives
// the application, also when the desktop changes its scheme while the program runs.
QPalette DesignPalette();

// Gives `widget` and every widget inside it the design palette. Each gets its own copy: a
// widget that a style sheet styles (every widget inside one that has a style sheet) does not
// take its parent's palette.
void UseDesignPalette(QWidget* widget);

} // namespace cw
