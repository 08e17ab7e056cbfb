#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "calendar/calendar_globals.h"
#include "foundation/extended.h"
#include "foundation/format_settings.h"

// Strict readers of the text given to the tool commands. The tools' own readers are forgiving,
// as the desktop fields need them to be: they read what they can and give 0 or midnight for
// the rest. A script deserves better, so the command line checks the whole text first and the
// tools' readers only ever see text that they read correctly.

// A number: an optional sign, digits grouped by the thousands separator in threes (or lakh
// style) or not at all, at most one decimal separator, an optional exponent. Nothing else, no
// percent sign, brackets or trailing sign. "nan", "inf" and "infinity" (signed or not, any
// case) are told apart: they name values that have no place in a calculation.
enum class NumberRead { Ok, NotANumber, OutOfRange, NotFinite };
NumberRead readStrictNumber(QStringView text, const FormatSettings& settings, Extended& value);

// Whether Text is a time of day the time reader reads as written: its words (noon, midnight,
// now), hours from now ("+1.5"), digits alone (930, 0930, 093015, 093015250) or hours,
// minutes and seconds split by ":", the time separator or one blank, each with an optional
// am/pm mark after it.
bool isTimeText(const QString& text, const FormatSettings& settings, const TimeStrings& strings);

// What a date text names beside its numbers, for a check of the value read.
struct DateTextWords {
  int month = 0;      // 1..12 when a month name was given
  int dayOfWeek = 0;  // 1 (Sunday)..7 when a day name was given
};
// The words of Text when it is a date the date reader reads as written: its words (today,
// yesterday, tomorrow), days from today ("-7"), digits alone, or one to three numbers and at
// most one month name, day name and era mark, split by single separators (- / \ . , or the
// date separator, with blanks around them). Nothing otherwise.
std::optional<DateTextWords> dateTextShape(const QString& text, const FormatSettings& settings,
                                           const DateStrings& strings);

// An angle in degrees, minutes and seconds, written out in the one form the angle reader reads
// without guessing ("12°30'15\"", sign apart); nothing when Text is not an angle: one to three
// unsigned numbers after an optional sign, either all marked with their units (° d deg degs,
// ' m min mins, " s sec secs) in that order, or none of them, split by blanks.
struct DmsText {
  bool negative = false;
  QString magnitude;
};
std::optional<DmsText> canonicalDmsText(const QString& text, const FormatSettings& settings);

// A fraction as the fraction reader reads it: "7/4", "-1 3/4" or a whole number, the numbers
// made of digits (with proper grouping), the sign in front only. A number beyond 64 bits sets
// outOfRange (the text is still a fraction, just not one that can be held).
struct FractionParts {
  bool negative = false;
  bool outOfRange = false;
  quint64 whole = 0;
  quint64 numerator = 0;
  quint64 denominator = 1;
};
std::optional<FractionParts> readFractionText(const QString& text, const FormatSettings& settings);
