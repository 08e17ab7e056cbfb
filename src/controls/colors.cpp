#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemEntry {
  int Number;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  QRgb fallback;
};

// Platform numbers of the system colours and the palette roles that play their part here.
constexpr SystemEntry SystemColors[] = {
    {0, QPalette::Active, QPalette::Button, 0xC8C8C8},            // scroll bar
    {1, QPalette::Active, QPalette::Window, 0x3A6EA5},            // desktop
    {2, QPalette::Active, QPalette::Highlight, 0x99B4D1},         // active caption
    {3, QPalette::Inactive, QPalette::Highlight, 0xBFCDDB},       // inactive caption
    {4, QPalette::Active, QPalette::Window, 0xF0F0F0},            // menu
    {5, QPalette::Active, QPalette::Base, 0xFFFFFF},              // window
    {6, QPalette::Active, QPalette::Shadow, 0x646464},            // window frame
    {7, QPalette::Active, QPalette::WindowText, 0x000000},        // menu text
    {8, QPalette::Active, QPalette::Text, 0x000000},              // window text
    {9, QPalette::Active, QPalette::HighlightedText, 0x000000},   // caption text
    {10, QPalette::Active, QPalette::Mid, 0xB4B4B4},              // active border
    {11, QPalette::Inactive, QPalette::Mid, 0xF4F7FC},            // inactive border
    {12, QPalette::Active, QPalette::Dark, 0xABABAB},             // application workspace
    {13, QPalette::Active, QPalette::Highlight, 0x0078D7},        // selection background
    {14, QPalette::Active, QPalette::HighlightedText, 0xFFFFFF},  // selection text
    {15, QPalette::Active, QPalette::Button, 0xF0F0F0},           // button face
    {16, QPalette::Active, QPalette::Dark, 0xA0A0A0},             // button shadow
    {17, QPalette::Disabled, QPalette::Text, 0x6D6D6D},           // grey text
    {18, QPalette::Active, QPalette::ButtonText, 0x000000},       // button text
    {19, QPalette::Inactive, QPalette::WindowText, 0x000000},     // inactive caption text
    {20, QPalette::Active, QPalette::Light, 0xFFFFFF},            // button highlight
    {21, QPalette::Active, QPalette::Shadow, 0x696969},           // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight, 0xE3E3E3},         // 3D light
    {23, QPalette::Active, QPalette::ToolTipText, 0x000000},      // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},      // tooltip background
};

}  // namespace

QColor colorToQColor(Color color) {
  if (color == clNone || color == clDefault) return {};
  if (isSystemColor(color)) {
    const int Number = static_cast<int>(static_cast<uint32_t>(color) & 0xFFu);
    for (const SystemEntry& e : SystemColors) {
      if (e.Number != Number) continue;
      if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(e.group, e.role);
      return QColor::fromRgb(e.fallback);
    }
    return {};
  }
  const auto value = static_cast<uint32_t>(color);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

Color qColorToColor(const QColor& color) { return rgbColor(color.red(), color.green(), color.blue()); }
