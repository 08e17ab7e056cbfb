#include "display_styles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QColor C(const char* Hex) { return QColor(QString::fromLatin1(Hex)); }

// Hot and pressed faces of the office looks share their warm amber.
TStyleColours Office(const char* PanelTop, const char* PanelBottom, const char* Text, const char* FaceTop,
                     const char* FaceBottom, const char* Border, const char* HotBorder, int Radius) {
  return {C(PanelTop),  C(PanelBottom), C(Text),      C(FaceTop),   C(FaceBottom), C(Border),
          C("#fff6d0"), C("#ffd88a"),   C(HotBorder), C("#000000"), C("#fdb060"),  C("#ffd9a0"),
          C(HotBorder), C(HotBorder),   C("#fbfbfb"), C("#ffe49a"), C("#000000"),  Radius};
}

const std::array<TStyleColours, 11>& AllStyles() {
  static const std::array<TStyleColours, 11> Styles{{
      // Office 2010 blue: pale blue panel, white keys, soft gold when hot.
      {C("#e3edf8"), C("#c9d9ef"), C("#1e395b"), C("#ffffff"), C("#dce7f5"), C("#8ba0bc"), C("#fffddb"),
       C("#ffe793"), C("#e8c65a"), C("#1e395b"), C("#ffd88c"), C("#ffc258"), C("#c29b29"), C("#e8c65a"),
       C("#ffffff"), C("#fde89b"), C("#1e395b"), 3},
      // Office 2003 blue: saturated blue toolbars with navy edges.
      Office("#d7e7fd", "#8fb3e8", "#000000", "#e3efff", "#9ebef5", "#3b619c", "#000080", 2),
      // Vista: glassy grey keys that glow blue.
      {C("#f7f7f7"), C("#e3e3e3"), C("#000000"), C("#f4f4f4"), C("#d2d2d2"), C("#707070"), C("#eaf6fd"),
       C("#a7d9f5"), C("#3c7fb1"), C("#000000"), C("#c4e5f6"), C("#68b3db"), C("#2c628b"), C("#3c7fb1"),
       C("#fafafa"), C("#cde8f8"), C("#000000"), 3},
      // Windows 7: cool blue-grey panel, airy keys with a blue hover.
      {C("#eaf0f8"), C("#cfd9e8"), C("#1b2a3a"), C("#fbfcfe"), C("#dde4ee"), C("#8e99a8"), C("#f2f8fe"),
       C("#c4dffa"), C("#7da2ce"), C("#1b2a3a"), C("#cce4f7"), C("#9bc8ee"), C("#569de5"), C("#569de5"),
       C("#f5f8fc"), C("#d5e6fa"), C("#1b2a3a"), 3},
      // Office 2003 silver: lilac-grey metal.
      Office("#f3f3f7", "#c2c2d6", "#000000", "#fbfbfd", "#b9b9cf", "#6e6d8f", "#4b4b6f", 2),
      // Office 2003 olive: khaki and moss.
      Office("#f4f6e6", "#ccd6a8", "#1f2a12", "#f8fae6", "#b9c792", "#60775b", "#3f5d38", 2),
      // Office 2007 Luna: the ribbon's blue with navy lettering.
      {C("#e4effd"), C("#bcd6f6"), C("#15428b"), C("#f0f6fe"), C("#c5dcf8"), C("#8db2e3"), C("#fffde0"),
       C("#ffd767"), C("#dbb85a"), C("#15428b"), C("#f8b048"), C("#fcd9a0"), C("#c2762b"), C("#dbb85a"),
       C("#f6f9fd"), C("#ffe8a6"), C("#15428b"), 3},
      // Office 2007 obsidian: black body, silver keys.
      {C("#6b6b6b"), C("#353535"), C("#000000"), C("#f0f1f2"), C("#bfc3c9"), C("#2e2e2e"), C("#fff4c7"),
       C("#ffcf6a"), C("#c99a3a"), C("#000000"), C("#f9a445"), C("#fdd595"), C("#a8661f"), C("#c99a3a"),
       C("#f2f2f2"), C("#ffe3a0"), C("#000000"), 3},
      // Office 2010 black: charcoal keys with light lettering.
      {C("#474747"), C("#262626"), C("#f2f2f2"), C("#5e5e5e"), C("#3b3b3b"), C("#161616"), C("#fdeeb3"),
       C("#fbd874"), C("#e3c35a"), C("#000000"), C("#f9c46b"), C("#f7a83b"), C("#b27a22"), C("#e3c35a"),
       C("#3a3a3a"), C("#fbd874"), C("#f2f2f2"), 3},
      // Windows 8: flat white with a crisp blue edge when hot.
      {C("#ffffff"), C("#ffffff"), C("#000000"), C("#f0f0f0"), C("#f0f0f0"), C("#adadad"), C("#e5f1fb"),
       C("#e5f1fb"), C("#0078d7"), C("#000000"), C("#cce4f7"), C("#cce4f7"), C("#005499"), C("#0078d7"),
       C("#ffffff"), C("#cce8ff"), C("#000000"), 0},
      // Windows XP: beige dialog face, rounded keys with an orange hot rim.
      {C("#ece9d8"), C("#ece9d8"), C("#000000"), C("#ffffff"), C("#d8d2c5"), C("#003c74"), C("#fffcf2"),
       C("#e8e3d3"), C("#f8b330"), C("#000000"), C("#e3e0d2"), C("#f5f4ea"), C("#003c74"), C("#f8b330"),
       C("#ffffff"), C("#316ac5"), C("#000000"), 4},
  }};
  return Styles;
}

QString Gradient(const QColor& Top, const QColor& Bottom) {
  return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
      .arg(Top.name(), Bottom.name());
}

}  // namespace

TTMSStyle NorixStyle2TMSStyle(int Index) {
  if (Index < 0 || Index > static_cast<int>(TTMSStyle::tsWindowsXP)) return TTMSStyle::tsOffice2010Blue;
  return static_cast<TTMSStyle>(Index);
}

const QStringList& DisplayStyleNames() {
  static const QStringList Names{QStringLiteral("Factory (Default)"),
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
  return Names;
}

const TStyleColours& StyleColours(TTMSStyle Style) { return AllStyles()[static_cast<size_t>(Style)]; }

QString StyleSheet(TTMSStyle Style, bool OwnClearButtons) {
  const TStyleColours& S = StyleColours(Style);
  const QString Radius = QString::number(S.Radius);
  QString Sheet;
  Sheet += QStringLiteral("#MainForm, #KeypadPanel, #PaperPanel { background: %1; }\n")
               .arg(Gradient(S.PanelTop, S.PanelBottom));
  Sheet += QStringLiteral(
               "QToolButton, QPushButton { color: %1; background: %2; border: 1px solid %3;"
               " border-radius: %4px; padding: 1px 3px; }\n")
               .arg(S.Text.name(), Gradient(S.FaceTop, S.FaceBottom), S.Border.name(), Radius);
  Sheet += QStringLiteral(
               "QToolButton:hover, QPushButton:hover { color: %1; background: %2; border-color: %3; }\n")
               .arg(S.HotText.name(), Gradient(S.HotTop, S.HotBottom), S.HotBorder.name());
  Sheet += QStringLiteral(
               "QToolButton:pressed, QToolButton:checked, QPushButton:pressed, QPushButton:checked"
               " { color: %1; background: %2; border-color: %3; }\n")
               .arg(S.HotText.name(), Gradient(S.DownTop, S.DownBottom), S.DownBorder.name());
  Sheet += QStringLiteral("QPushButton:focus, QPushButton:default { border-color: %1; }\n")
               .arg(S.FocusBorder.name());
  Sheet += QStringLiteral("QToolButton:disabled, QPushButton:disabled { color: %1; }\n").arg(S.Border.name());
  Sheet += QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }\n");
  Sheet +=
      QStringLiteral(
          "#ValueDisplay, #MemoryDisplay { color: #000000; border: 1px solid %1; border-radius: %2px; }\n")
          .arg(S.Border.name(), Radius);
  Sheet += QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %3; padding: 2px; }\n"
               "QMenu::item { padding: 3px 20px 3px 20px; }\n"
               "QMenu::item:selected { background: %4; color: #000000; }\n"
               "QMenu::separator { height: 1px; background: %3; margin: 3px 6px; }\n")
               .arg(S.MenuBack.name(), S.MenuText.name(), S.Border.name(), S.MenuSelected.name());
  if (OwnClearButtons) {
    Sheet +=
        QStringLiteral(
            "#AllClearBtn, #ClearBtn { color: #ffffff; font-weight: bold; background: %1;"
            " border-color: %2; }\n"
            "#AllClearBtn:hover, #ClearBtn:hover { color: #ffffff; background: #ff0000; border-color: %3; }\n"
            "#AllClearBtn:pressed, #ClearBtn:pressed { color: #ffffff; background: #c00000; border-color: "
            "%4; }\n")
            .arg(Gradient(QColor(0x80, 0, 0), QColor(0xff, 0, 0)), S.Border.name(), S.HotBorder.name(),
                 S.DownBorder.name());
  }
  return Sheet;
}

QPalette StylePalette(TTMSStyle Style, const QPalette& Base) {
  const TStyleColours& S = StyleColours(Style);
  QPalette P = Base;
  // Dialogs sit on the key face, which every look pairs with its text colour.
  P.setColor(QPalette::Window, S.FaceTop);
  P.setColor(QPalette::WindowText, S.Text);
  P.setColor(QPalette::Button, S.FaceBottom);
  P.setColor(QPalette::ButtonText, S.Text);
  P.setColor(QPalette::Highlight, S.HotBorder);
  P.setColor(QPalette::HighlightedText, ReadableTextOn(S.HotBorder));
  return P;
}

double ContrastRatio(const QColor& A, const QColor& B) {
  const auto Luminance = [](const QColor& C) {
    const auto Linear = [](double Channel) {
      return Channel <= 0.04045 ? Channel / 12.92 : std::pow((Channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Linear(C.redF()) + 0.7152 * Linear(C.greenF()) + 0.0722 * Linear(C.blueF());
  };
  const double La = Luminance(A);
  const double Lb = Luminance(B);
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

QColor ReadableTextOn(const QColor& Background) {
  const QColor Black(Qt::black);
  const QColor White(Qt::white);
  return ContrastRatio(Background, Black) >= ContrastRatio(Background, White) ? Black : White;
}
