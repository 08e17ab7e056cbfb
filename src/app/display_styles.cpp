/*
 * Holds the eleven colour sets of the program's looks and turns one of them into a style sheet and
 * a palette. A stored style number goes through norixStyle2TMSStyle into TMSStyle, whose value
 * indexes allStyles through styleColours. styleSheetText writes Qt style-sheet rules from those
 * colours, and stylePalette covers the roles a sheet does not reach. contrastRatio and
 * readableTextOn pick black or white text for a background by relative luminance.
 */
#include "display_styles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Parses a "#rrggbb" string through QColor's name syntax; a string it cannot read gives an invalid
// colour.
QColor c(const char* hex) { return QColor(QString::fromLatin1(hex)); }

// Hot and pressed faces of the office looks share their warm amber.
StyleColours office(const char* panelTop, const char* panelBottom, const char* text, const char* faceTop,
                    const char* faceBottom, const char* border, const char* hotBorder, int radius) {
  // Fills StyleColours by position, so the order here must follow the struct's fields. Every
  // office look takes black hot text and black menu text, and uses hotBorder for the hot, pressed
  // and focus borders.
  return {c(panelTop),  c(panelBottom), c(text),      c(faceTop),   c(faceBottom), c(border),
          c("#fff6d0"), c("#ffd88a"),   c(hotBorder), c("#000000"), c("#fdb060"),  c("#ffd9a0"),
          c(hotBorder), c(hotBorder),   c("#fbfbfb"), c("#ffe49a"), c("#000000"),  radius};
}

// The entries follow the order of TMSStyle, because styleColours indexes this array with the
// enum's value. A new look must be added to both, and the array size raised. Each entry lists its
// colours in field order and ends with the corner radius.
const std::array<StyleColours, 11>& allStyles() {
  static const std::array<StyleColours, 11> styles{{
      // Office 2010 blue: pale blue panel, white keys, soft gold when hot.
      {c("#e3edf8"), c("#c9d9ef"), c("#1e395b"), c("#ffffff"), c("#dce7f5"), c("#8ba0bc"), c("#fffddb"),
       c("#ffe793"), c("#e8c65a"), c("#1e395b"), c("#ffd88c"), c("#ffc258"), c("#c29b29"), c("#e8c65a"),
       c("#ffffff"), c("#fde89b"), c("#1e395b"), 3},
      // Office 2003 blue: saturated blue toolbars with navy edges.
      office("#d7e7fd", "#8fb3e8", "#000000", "#e3efff", "#9ebef5", "#3b619c", "#000080", 2),
      // Vista: glassy grey keys that glow blue.
      {c("#f7f7f7"), c("#e3e3e3"), c("#000000"), c("#f4f4f4"), c("#d2d2d2"), c("#707070"), c("#eaf6fd"),
       c("#a7d9f5"), c("#3c7fb1"), c("#000000"), c("#c4e5f6"), c("#68b3db"), c("#2c628b"), c("#3c7fb1"),
       c("#fafafa"), c("#cde8f8"), c("#000000"), 3},
      // Windows 7: cool blue-grey panel, airy keys with a blue hover.
      {c("#eaf0f8"), c("#cfd9e8"), c("#1b2a3a"), c("#fbfcfe"), c("#dde4ee"), c("#8e99a8"), c("#f2f8fe"),
       c("#c4dffa"), c("#7da2ce"), c("#1b2a3a"), c("#cce4f7"), c("#9bc8ee"), c("#569de5"), c("#569de5"),
       c("#f5f8fc"), c("#d5e6fa"), c("#1b2a3a"), 3},
      // Office 2003 silver: lilac-grey metal.
      office("#f3f3f7", "#c2c2d6", "#000000", "#fbfbfd", "#b9b9cf", "#6e6d8f", "#4b4b6f", 2),
      // Office 2003 olive: khaki and moss.
      office("#f4f6e6", "#ccd6a8", "#1f2a12", "#f8fae6", "#b9c792", "#60775b", "#3f5d38", 2),
      // Office 2007 Luna: the ribbon's blue with navy lettering.
      {c("#e4effd"), c("#bcd6f6"), c("#15428b"), c("#f0f6fe"), c("#c5dcf8"), c("#8db2e3"), c("#fffde0"),
       c("#ffd767"), c("#dbb85a"), c("#15428b"), c("#f8b048"), c("#fcd9a0"), c("#c2762b"), c("#dbb85a"),
       c("#f6f9fd"), c("#ffe8a6"), c("#15428b"), 3},
      // Office 2007 obsidian: black body, silver keys.
      {c("#6b6b6b"), c("#353535"), c("#000000"), c("#f0f1f2"), c("#bfc3c9"), c("#2e2e2e"), c("#fff4c7"),
       c("#ffcf6a"), c("#c99a3a"), c("#000000"), c("#f9a445"), c("#fdd595"), c("#a8661f"), c("#c99a3a"),
       c("#f2f2f2"), c("#ffe3a0"), c("#000000"), 3},
      // Office 2010 black: charcoal keys with light lettering.
      {c("#474747"), c("#262626"), c("#f2f2f2"), c("#5e5e5e"), c("#3b3b3b"), c("#161616"), c("#fdeeb3"),
       c("#fbd874"), c("#e3c35a"), c("#000000"), c("#f9c46b"), c("#f7a83b"), c("#b27a22"), c("#e3c35a"),
       c("#3a3a3a"), c("#fbd874"), c("#f2f2f2"), 3},
      // Windows 8: flat white with a crisp blue edge when hot.
      {c("#ffffff"), c("#ffffff"), c("#000000"), c("#f0f0f0"), c("#f0f0f0"), c("#adadad"), c("#e5f1fb"),
       c("#e5f1fb"), c("#0078d7"), c("#000000"), c("#cce4f7"), c("#cce4f7"), c("#005499"), c("#0078d7"),
       c("#ffffff"), c("#cce8ff"), c("#000000"), 0},
      // Windows XP: beige dialog face, rounded keys with an orange hot rim.
      {c("#ece9d8"), c("#ece9d8"), c("#000000"), c("#ffffff"), c("#d8d2c5"), c("#003c74"), c("#fffcf2"),
       c("#e8e3d3"), c("#f8b330"), c("#000000"), c("#e3e0d2"), c("#f5f4ea"), c("#003c74"), c("#f8b330"),
       c("#ffffff"), c("#316ac5"), c("#000000"), 4},
  }};
  return styles;
}

// Makes a vertical gradient, with the top colour at y 0 and the bottom at y 1. name() gives
// #rrggbb, so any alpha is dropped. For example, white over #dce7f5 gives "... stop:0 #ffffff,
// stop:1 #dce7f5)".
QString gradient(const QColor& top, const QColor& bottom) {
  return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
      .arg(top.name(), bottom.name());
}

}  // namespace

TMSStyle norixStyle2TMSStyle(int index) {
  // Anything outside 0 to 10 falls back to the first look; for example, 11 or -1 give
  // tsOffice2010Blue, the same as 0.
  if (index < 0 || index > static_cast<int>(TMSStyle::tsWindowsXP)) return TMSStyle::tsOffice2010Blue;
  return static_cast<TMSStyle>(index);
}

const QStringList& displayStyleNames() {
  static const QStringList names{QStringLiteral("Factory (Default)"),
                                 QStringLiteral("Blue"),
                                 QStringLiteral("Light Blue"),
                                 QStringLiteral("Medium Blue"),
                                 QStringLiteral("Silver"),
                                 QStringLiteral("Olive"),
                                 QStringLiteral("Luna"),
                                 QStringLiteral("Obsidian"),
                                 QStringLiteral("Black"),
                                 QStringLiteral("White"),
                                 QStringLiteral("Plain")};
  return names;
}

// There is no range check: the argument must be one of the eleven enum values, and every value
// norixStyle2TMSStyle returns is one.
const StyleColours& styleColours(TMSStyle style) { return allStyles()[static_cast<size_t>(style)]; }

QString styleSheetText(TMSStyle style, bool ownClearButtons) {
  const StyleColours& s = styleColours(style);
  const QString radius = QString::number(s.radius);
  QString sheet;
  sheet += QStringLiteral("#MainForm, #KeypadPanel, #PaperPanel { background: %1; }\n")
               .arg(gradient(s.panelTop, s.panelBottom));
  sheet += QStringLiteral(
               "QToolButton, QPushButton { color: %1; background: %2; border: 1px solid %3;"
               " border-radius: %4px; padding: 1px 3px; }\n")
               .arg(s.text.name(), gradient(s.faceTop, s.faceBottom), s.border.name(), radius);
  // Rules of equal weight apply in order. This hover rule overrides the base key rule, and the
  // pressed/checked rule after it wins over hover when a key is both under the mouse and down.
  sheet += QStringLiteral(
               "QToolButton:hover, QPushButton:hover { color: %1; background: %2; border-color: %3; }\n")
               .arg(s.hotText.name(), gradient(s.hotTop, s.hotBottom), s.hotBorder.name());
  sheet += QStringLiteral(
               "QToolButton:pressed, QToolButton:checked, QPushButton:pressed, QPushButton:checked"
               " { color: %1; background: %2; border-color: %3; }\n")
               .arg(s.hotText.name(), gradient(s.downTop, s.downBottom), s.downBorder.name());
  sheet += QStringLiteral("QPushButton:focus, QPushButton:default { border-color: %1; }\n")
               .arg(s.focusBorder.name());
  // Disabled keys take the border colour as their text colour and keep their face.
  sheet += QStringLiteral("QToolButton:disabled, QPushButton:disabled { color: %1; }\n").arg(s.border.name());
  // Hides the arrow Qt draws on tool buttons that carry a menu.
  sheet += QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }\n");
  sheet +=
      QStringLiteral(
          "#ValueDisplay, #MemoryDisplay { color: #000000; border: 1px solid %1; border-radius: %2px; }\n")
          .arg(s.border.name(), radius);
  // The multi-argument arg fills every %3, so the menu's border and its separator share the key
  // border colour.
  sheet += QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %3; padding: 2px; }\n"
               "QMenu::item { padding: 3px 20px 3px 20px; }\n"
               "QMenu::item:selected { background: %4; color: #000000; }\n"
               "QMenu::separator { height: 1px; background: %3; margin: 3px 6px; }\n")
               .arg(s.menuBack.name(), s.menuText.name(), s.border.name(), s.menuSelected.name());
  // ID selectors outweigh the type selectors above. These rules therefore replace the general key
  // colours for the two clear keys in each listed state, while their border colours still come
  // from the look.
  if (ownClearButtons) {
    sheet +=
        QStringLiteral(
            "#AllClearBtn, #ClearBtn { color: #ffffff; font-weight: bold; background: %1;"
            " border-color: %2; }\n"
            "#AllClearBtn:hover, #ClearBtn:hover { color: #ffffff; background: #ff0000; border-color: %3; }\n"
            "#AllClearBtn:pressed, #ClearBtn:pressed { color: #ffffff; background: #c00000; border-color: "
            "%4; }\n")
            .arg(gradient(QColor(0x80, 0, 0), QColor(0xff, 0, 0)), s.border.name(), s.hotBorder.name(),
                 s.downBorder.name());
  }
  return sheet;
}

QPalette stylePalette(TMSStyle style, const QPalette& base) {
  const StyleColours& s = styleColours(style);
  // Starts from Base, so every role not set below keeps the base palette's colour.
  QPalette p = base;
  // Dialogs sit on the key face, which every look pairs with its text colour.
  p.setColor(QPalette::Window, s.faceTop);
  p.setColor(QPalette::WindowText, s.text);
  p.setColor(QPalette::Button, s.faceBottom);
  p.setColor(QPalette::ButtonText, s.text);
  p.setColor(QPalette::Highlight, s.hotBorder);
  p.setColor(QPalette::HighlightedText, readableTextOn(s.hotBorder));
  return p;
}

double contrastRatio(const QColor& a, const QColor& b) {
  // Computes relative luminance. Each sRGB channel in 0..1 is linearised (a straight piece up to
  // 0.04045, a 2.4 power curve above it) and then weighted per channel.
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double channel) {
      return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // Putting the lighter luminance on top makes the order of the two colours irrelevant. Black (0)
  // against white (1) gives 1.05 / 0.05 = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& background) {
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  // Ties go to black. For example, on #808080 (luminance about 0.216), black gives 0.266 / 0.05 ≈
  // 5.3 and white gives 1.05 / 0.266 ≈ 3.9, so the text is black.
  return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}
