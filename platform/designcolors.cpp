#include "platform/designcolors.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <utility>

namespace cw {

namespace {

// The light Windows scheme, as 0xRRGGBB by system colour index.
constexpr std::array<uint32_t, 31> kDesignColours = {
    0xC8C8C8, // 0 scroll bar
    0x000000, // 1 desktop
    0x99B4D1, // 2 active caption
    0xBFCDDB, // 3 inactive caption
    0xF0F0F0, // 4 menu
    0xFFFFFF, // 5 window background
    0x646464, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0x000000, // 9 caption text
    0xB4B4B4, // 10 active border
    0xF4F7FC, // 11 inactive border
    0xABABAB, // 12 application workspace
    0x3399FF, // 13 highlight
    0xFFFFFF, // 14 highlighted text
    0xF0F0F0, // 15 button face
    0xA0A0A0, // 16 button shadow
    0x6D6D6D, // 17 grey text
    0x000000, // 18 button text
    0x434E54, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x696969, // 21 3D dark shadow
    0xE3E3E3, // 22 3D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
    0xF0F0F0, // 25 (unused)
    0x0066CC, // 26 hot-tracked item
    0xB9D1EA, // 27 active caption gradient
    0xD7E4F2, // 28 inactive caption gradient
    0x3399FF, // 29 menu highlight
    0xF0F0F0, // 30 menu bar
};

} // namespace

QColor DesignSystemColor(int index) {
    if (index < 0 || index >= static_cast<int>(kDesignColours.size())) {
        index = kSysButtonFace;
    }
    return QColor::fromRgb(static_cast<QRgb>(kDesignColours[static_cast<std::size_t>(index)]));
}

QPalette DesignPalette() {
    const QColor face = DesignSystemColor(kSysButtonFace);
    const QColor window = DesignSystemColor(kSysWindow);
    const QColor text = DesignSystemColor(kSysWindowText);
    const QColor grey = DesignSystemColor(kSysGrayText);

    QPalette p;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, face},
        {QPalette::WindowText, text},
        {QPalette::Base, window},
        {QPalette::AlternateBase, window.darker(104)},
        {QPalette::Text, text},
        {QPalette::Button, face},
        {QPalette::ButtonText, DesignSystemColor(kSysButtonText)},
        {QPalette::BrightText, DesignSystemColor(kSysButtonHighlight)},
        {QPalette::Light, DesignSystemColor(kSysButtonHighlight)},
        {QPalette::Midlight, DesignSystemColor(kSys3dLight)},
        {QPalette::Mid, face.darker(150)},
        {QPalette::Dark, DesignSystemColor(kSysButtonShadow)},
        {QPalette::Shadow, DesignSystemColor(kSys3dDarkShadow)},
        {QPalette::Highlight, DesignSystemColor(kSysHighlight)},
        {QPalette::HighlightedText, DesignSystemColor(kSysHighlightText)},
        {QPalette::Link, QColor(0, 0, 255)},
        {QPalette::LinkVisited, QColor(128, 0, 128)},
        {QPalette::ToolTipBase, DesignSystemColor(kSysInfoBackground)},
        {QPalette::ToolTipText, DesignSystemColor(kSysInfoText)},
        {QPalette::PlaceholderText, grey},
    };
    // Active and inactive windows look alike; a disabled control writes in grey text on its
    // usual background, and shows a selection as the button face.
    for (const auto& [role, colour] : roles) {
        p.setColor(QPalette::All, role, colour);
    }
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
        p.setColor(QPalette::Disabled, role, grey);
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, face);
    return p;
}

void UseDesignPalette(QWidget* widget) {
    const QPalette design = DesignPalette();
    widget->setPalette(design);
    for (QWidget* inside : widget->findChildren<QWidget*>()) {
        inside->setPalette(design);
    }
}

} // namespace cw
