#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

// The numbers a paper line holds and the texts numbers leave the roll in. They read and write text
// only, so the file writers use them without the trail's commands and dialogs.

// The value a paper line stands for, as Transfer takes it: the number the line holds in the
// forms the number reader accepts (thousand separators, signs, brackets for negatives), else 0.
// An operator that the engine wrote in front of a value ("+ 12.5", "- 3", "x ^ y 2") is not
// part of it: "- 3" gives 3, not -3.
Extended paperLineValue(const QString& Line, const FormatSettings& settings);
// The same, telling a line that holds no number (nullopt) from one that holds 0.
std::optional<Extended> paperLineNumber(QStringView Line, const FormatSettings& settings);

// A number as other programs read it: no grouping, "." as the decimal point, and the fewest
// digits that give the same 80-bit value back ("1234.5", "0.1", "1e+25"). Empty for infinity
// and naN, which are not numbers to hand on.
QString plainNumberText(Extended value);

// A number from the clipboard: the program's own text (grouped, in the regional separators),
// else the plain form above; blanks, tabs and line ends around it are passed over. Nothing else
// counts as a number.
std::optional<Extended> clipboardNumber(const QString& text, const FormatSettings& settings);
