// A dark desktop colour scheme, as the Adwaita dark theme gives it to Qt, for the tests that
// check what stays the same under it.
#pragma once

#include <QColor>
#include <QPalette>
#include <utility>

namespace cw {

// Starts from a default QPalette, so any role that the table leaves out keeps Qt's own colour for
// it.
inline QPalette DarkPalette() {
    QPalette p;
    // One colour for each role. The same colour is used whether the window is active, inactive or
    // disabled.
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0x35, 0x35, 0x35)},
        {QPalette::WindowText, Qt::white},
        {QPalette::Base, QColor(0x2d, 0x2d, 0x2d)},
        {QPalette::AlternateBase, QColor(0x35, 0x35, 0x35)},
        {QPalette::Text, Qt::white},
        {QPalette::Button, QColor(0x35, 0x35, 0x35)},
        {QPalette::ButtonText, Qt::white},
        {QPalette::BrightText, Qt::white},
        {QPalette::Light, QColor(0x4a, 0x4a, 0x4a)},
        {QPalette::Midlight, QColor(0x3f, 0x3f, 0x3f)},
        {QPalette::Mid, QColor(0x2a, 0x2a, 0x2a)},
        {QPalette::Dark, QColor(0x1e, 0x1e, 0x1e)},
        {QPalette::Shadow, Qt::black},
        {QPalette::Highlight, QColor(0x15, 0x53, 0x9e)},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, QColor(0x8a, 0xb4, 0xf8)},
        {QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf9)},
        {QPalette::ToolTipBase, QColor(0x2d, 0x2d, 0x2d)},
        {QPalette::ToolTipText, Qt::white},
        {QPalette::PlaceholderText, QColor(0x8b, 0x8e, 0x8f)},
    };
    // QPalette::All sets all three colour groups at once. This loop must run before the next one,
    // or it would overwrite the disabled text colours.
    for (const auto& [role, colour] : roles) {
        p.setColor(QPalette::All, role, colour);
    }
    // Only the three text roles are dimmed when disabled, to the same grey as the placeholder
    // text. All other roles look the same when disabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, QColor(0x8b, 0x8e, 0x8f));
    }
    return p;
}

} // namespace cw
