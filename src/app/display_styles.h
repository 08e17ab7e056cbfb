#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>

// The looks the program offers, named after the office and desktop looks they imitate.
enum class TMSStyle {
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
TMSStyle norixStyle2TMSStyle(int index);
// The names shown for the eleven styles, by index.
const QStringList& displayStyleNames();

// The colours one look is made of. Gradients run from top to bottom.
struct StyleColours {
  QColor panelTop, panelBottom;
  QColor text;
  QColor faceTop, faceBottom, border;
  QColor hotTop, hotBottom, hotBorder, hotText;
  QColor downTop, downBottom, downBorder;
  QColor focusBorder;
  QColor menuBack, menuSelected, menuText;
  int radius;
};

const StyleColours& styleColours(TMSStyle style);

// The application-wide style sheet of a look. With ownClearButtons the AC and C keys keep
// their own red look, bordered like every other key.
QString styleSheetText(TMSStyle style, bool ownClearButtons);
// The palette that goes with it, for what a style sheet does not reach (dialog faces, text). The
// selection's text is black or white, whichever reads better on the selection colour.
QPalette stylePalette(TMSStyle style, const QPalette& base);

// The contrast ratio of two colours as the web's accessibility guidelines define it, from 1 (the
// same) to 21 (black and white); text wants at least 4.5.
double contrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever has the higher contrast on Background (never below 4.5).
QColor readableTextOn(const QColor& background);
