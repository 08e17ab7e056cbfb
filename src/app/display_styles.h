#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>

// The looks the program offers, named after the office and desktop looks they imitate.
enum class TTMSStyle {
  tsOffice2010Blue,
  tsOffice2003Blue,
  tsWindowsVista,
  tsWindows7,
  tsOffice2003Silver,
  tsOffice2003Olive,
  tsOffice2007Luna,
  tsOffice2007Obsidian,
  tsOffice2010Black,
  tsWindows8,
  tsWindowsXP,
};

// The program numbers its styles 0 to 10 ("Window Style"); any other number is the factory look.
TTMSStyle NorixStyle2TMSStyle(int Index);
// The names shown for the eleven styles, by index.
const QStringList& DisplayStyleNames();

// The colours one look is made of. Gradients run from top to bottom.
struct TStyleColours {
  QColor PanelTop, PanelBottom;
  QColor Text;
  QColor FaceTop, FaceBottom, Border;
  QColor HotTop, HotBottom, HotBorder, HotText;
  QColor DownTop, DownBottom, DownBorder;
  QColor FocusBorder;
  QColor MenuBack, MenuSelected, MenuText;
  int Radius;
};

const TStyleColours& StyleColours(TTMSStyle Style);

// The application-wide style sheet of a look. With OwnClearButtons the AC and C keys keep
// their own red look, bordered like every other key.
QString StyleSheet(TTMSStyle Style, bool OwnClearButtons);
// The palette that goes with it, for what a style sheet does not reach (dialog faces, text). The
// selection's text is black or white, whichever reads better on the selection colour.
QPalette StylePalette(TTMSStyle Style, const QPalette& Base);

// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1 (the
// same) to 21 (black and white); text wants at least 4.5.
double ContrastRatio(const QColor& A, const QColor& B);
// Black or white, whichever has the higher contrast on Background (never below 4.5).
QColor ReadableTextOn(const QColor& Background);
