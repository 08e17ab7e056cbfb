#pragma once

#include <QString>

#include "calendar_globals.h"
#include "foundation/format_settings.h"

// Date-time numbers to text and back. Nothing here raises: writers give the empty text for a
// value they cannot write, readers report failure (or give 0) for text they cannot read. The
// plain variants use the process's regional settings and the process-wide words.

// A date written with a date pattern of the settings' letters: d dd (day), ddd dddd (day
// names), ddddd dddddd (the short and the long date format), m mm (month), mmm mmmm (month
// names), yy (two-digit year), yyyy (four-digit year), "/" for the date separator and quoted
// literals. Empty text for a date outside years 1 to 9999.
QString FormatDateText(const QString& Pattern, const TQorYMD& Date, const TFormatSettings& Settings);

// The date of the whole part of x (taken by truncation) in the regional short date format.
// BlankZero gives the empty text for a whole part of 0; UseCommonNames writes today, yesterday
// and tomorrow as their words.
QString DateToText(bool BlankZero, bool UseCommonNames, double X);
// As DateToText, with the whole part taken by tolerant floor and the settings' short date format.
QString DateToTextEx(const TFormatSettings& Settings, const TQorDateStrings& Strings, bool BlankZero,
                     bool UseCommonNames, double X);
// Eight digits, year month day: 20240315.
QString DateToCompactText(bool BlankZero, double X);
// Digits only (after an optional "-" that negates the year), read by their count and the
// settings' date order. 0 when they give no valid date.
double CompactTextToDate(const QString& Text, const TFormatSettings& Settings, TQorYearImplied YearImplied);
double CompactTextToDate(const QString& Text, TQorYearImplied YearImplied);

// The forgiving date reader. It accepts the words of Strings, "+n" and "-n" days from today,
// day and month names, era marks (BC, BCE, AD, CE and the custom pair, as words of their own),
// the separators - / \ . , and blanks, one to three numbers in the settings' date order, and
// compact digit strings. Years of one or two digits are completed by YearImplied. On failure
// Date is 0 and the result false.
bool TryTextToDate(const QString& Text, const TFormatSettings& Settings, TQorYearImplied YearImplied,
                   const TQorDateStrings& Strings, double& Date);
// The same reader for dates written in the Julian calendar (today, offsets and words through
// the Julian day arithmetic); the result is the date-time number of that day.
bool TryTextToJulianDate(const QString& Text, const TFormatSettings& Settings, TQorYearImplied YearImplied,
                         const TQorDateStrings& Strings, double& Date);
// 0 (30 December 1899) for text that gives no date.
double TextToDateEx(const QString& Text, const TFormatSettings& Settings, const TQorDateStrings& Strings,
                    TQorYearImplied YearImplied);
double TextToDate(const QString& Text, TQorYearImplied YearImplied);

// The time of day of x: h:mm, h:mm:ss or h:mm:ss.sss, in 24-hour form or with the settings' AM
// and PM strings. BlankZero gives the empty text below one millisecond; UseCommonNames writes
// midnight and noon as their words.
QString TimeToText(bool BlankZero, TQorTimeDisplay Display, TQorTimeLayout Layout, bool UseCommonNames,
                   double X);
QString TimeToTextEx(const TFormatSettings& Settings, const TQorTimeStrings& Strings, bool BlankZero,
                     bool UseCommonNames, TQorTimeLayout Layout, TQorTimeDisplay Display, double X);

// The forgiving time reader: the words of Strings, "+h" and "-h" hours from now, am and pm marks
// (with AMPMAllowFirst also their first letters alone), digit strings hh, hmm, hhmm, hmmss,
// hhmmss and hhmmssmmm, and hours, minutes and seconds split by ":", blanks or the settings' time
// separator. Text that cannot be read gives midnight with success; only parts out of range
// (25:00) fail, leaving Time at 0.
bool TryTextToTime(const QString& Text, const TFormatSettings& Settings, bool AMPMAllowFirst,
                   const TQorTimeStrings& Strings, double& Time);
double TextToTimeEx(const QString& Text, const TFormatSettings& Settings, bool AMPMAllowFirst,
                    const TQorTimeStrings& Strings);
double TextToTime(const QString& Text, bool AMPMAllowFirst);

// Strict readers that accept exactly the settings' short date format, and the short or long
// time format.
bool TryStrictTextToDate(const QString& Text, const TFormatSettings& Settings, double& Date);
bool TryStrictTextToTime(const QString& Text, const TFormatSettings& Settings, double& Time);
