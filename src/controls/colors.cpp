#include "colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SystemEntry {
  int Number;
  QPalette::ColorGroup Group;
  QPalette::ColorRole Role;
  QRgb Fallback;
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

QColor ColorToQColor(TColor Color) {
  if (Color == clNone || Color == clDefault) return {};
  if (IsSystemColor(Color)) {
    const int Number = static_cast<int>(static_cast<uint32_t>(Color) & 0xFFu);
    for (const SystemEntry& E : SystemColors) {
      if (E.Number != Number) continue;
      if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::palette().color(E.Group, E.Role);
      return QColor::fromRgb(E.Fallback);
    }
    return {};
  }
  const auto Value = static_cast<uint32_t>(Color);
  return QColor(static_cast<int>(Value & 0xFF), static_cast<int>((Value >> 8) & 0xFF),
                static_cast<int>((Value >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& Color) { return RGBColor(Color.red(), Color.green(), Color.blue()); }
