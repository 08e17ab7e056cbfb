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
QString formatDateText(const QString& pattern, const YMD& date, const FormatSettings& settings);

// The date of the whole part of x (taken by truncation) in the regional short date format.
// blankZero gives the empty text for a whole part of 0; useCommonNames writes today, yesterday
// and tomorrow as their words.
QString dateToText(bool blankZero, bool useCommonNames, double x);
// As dateToText, with the whole part taken by tolerant floor and the settings' short date format.
QString dateToTextEx(const FormatSettings& settings, const DateStrings& strings, bool blankZero,
                     bool useCommonNames, double x);
// Eight digits, year month day: 20240315.
QString dateToCompactText(bool blankZero, double x);
// Digits only (after an optional "-" that negates the year), read by their count and the
// settings' date order. 0 when they give no valid date.
double compactTextToDate(const QString& text, const FormatSettings& settings, YearImplied yearImplied);
double compactTextToDate(const QString& text, YearImplied yearImplied);

// The forgiving date reader. It accepts the words of Strings, "+n" and "-n" days from today,
// day and month names, era marks (BC, BCE, AD, CE and the custom pair, as words of their own),
// the separators - / \ . , and blanks, one to three numbers in the settings' date order, and
// compact digit strings. Years of one or two digits are completed by yearImplied. On failure
// Date is 0 and the result false.
bool tryTextToDate(const QString& text, const FormatSettings& settings, YearImplied yearImplied,
                   const DateStrings& strings, double& date);
// The same reader for dates written in the Julian calendar (today, offsets and words through
// the Julian day arithmetic); the result is the date-time number of that day.
bool tryTextToJulianDate(const QString& text, const FormatSettings& settings, YearImplied yearImplied,
                         const DateStrings& strings, double& date);
// 0 (30 December 1899) for text that gives no date.
double textToDateEx(const QString& text, const FormatSettings& settings, const DateStrings& strings,
                    YearImplied yearImplied);
double textToDate(const QString& text, YearImplied yearImplied);

// The time of day of x: h:mm, h:mm:ss or h:mm:ss.sss, in 24-hour form or with the settings' AM
// and PM strings. blankZero gives the empty text below one millisecond; useCommonNames writes
// midnight and noon as their words.
QString timeToText(bool blankZero, TimeDisplay display, TimeLayout layout, bool useCommonNames, double x);
QString timeToTextEx(const FormatSettings& settings, const TimeStrings& strings, bool blankZero,
                     bool useCommonNames, TimeLayout layout, TimeDisplay display, double x);

// The forgiving time reader: the words of Strings, "+h" and "-h" hours from now, am and pm marks
// (with ampmAllowFirst also their first letters alone), digit strings hh, hmm, hhmm, hmmss,
// hhmmss and hhmmssmmm, and hours, minutes and seconds split by ":", blanks or the settings' time
// separator. Text that cannot be read gives midnight with success; only parts out of range
// (25:00) fail, leaving Time at 0.
bool tryTextToTime(const QString& text, const FormatSettings& settings, bool ampmAllowFirst,
                   const TimeStrings& strings, double& time);
double textToTimeEx(const QString& text, const FormatSettings& settings, bool ampmAllowFirst,
                    const TimeStrings& strings);
double textToTime(const QString& text, bool ampmAllowFirst);

// Strict readers that accept exactly the settings' short date format, and the short or long
// time format.
bool tryStrictTextToDate(const QString& text, const FormatSettings& settings, double& date);
bool tryStrictTextToTime(const QString& text, const FormatSettings& settings, double& time);
