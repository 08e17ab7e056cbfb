/*
 * Supplies the program-wide words and messages in international English: answers, errors, time
 * units and astronomical names. The first call to either GetGlobalStr overload creates the single
 * table, and its constructor loads this array.
 */
#include "resources_globals.h"

namespace {

// International English, in identifier order.
const char* const English[] = {
    "colour",
    "colours",
    "<empty>",
    "Field",
    "Field is Null",
    "Pointer must be nil",
    "Reason",
    "<TAB>",
    "Abort",
    "Cancel",
    "False",
    "No",
    "Off",
    "OK",
    "On",
    "True",
    "Yes",
    "Error!",
    "File Not Found!",
    "Folder Not Found!",
    "Information!",
    "N/A",
    "Your entered Value is not acceptable!",
    "Unknown Error",
    "Warning!",
    "days",
    "hours",
    "Invalid Date",
    "Invalid Date/Time",
    "Invalid Day of the Week",
    "Invalid Month",
    "Invalid Time",
    "Invalid Week",
    "Midnight",
    "mins",
    "months",
    "msecs",
    "Noon",
    "Now",
    "secs",
    "Today",
    "Tomorrow",
    "weeks",
    "years",
    "Yesterday",
    "GST",
    "Greenwich Sidereal Time",
    "LST",
    "Local Sidereal Time",
    "planet",
    "planets",
    "star",
    "stars",
    "UT",
    "Universal Time",
    "Aquarius",
    "Aries",
    "Cancer",
    "Capricorn",
    "Gemini",
    "Leo",
    "Libra",
    "Pisces",
    "Sagittarius",
    "Scorpio",
    "Taurus",
    "Virgo",
    "Earth",
    "Jupiter",
    "Mars",
    "Mercury",
    "Moon",
    "Neptune",
    "Pluto",
    "Saturn",
    "Sun",
    "Uranus",
    "Venus",
    "Format can only be changed for FormatType = edfCustom",
};
// The array must hold exactly TQorResGlobalCount texts in identifier order, or the build stops;
// otherwise a gap would give later identifiers their neighbours' texts.
static_assert(std::size(English) == TQorResGlobalCount);

}  // namespace

TQorGlobalStrings::TQorGlobalStrings() {
  // Loads each text under the identifier of its position.
  AddEnglish(English);
}

// Built on the first call and kept until the program ends.
TQorGlobalStrings& TQorGlobalStrings::Instance() {
  static TQorGlobalStrings Table;
  return Table;
}

QString GetGlobalStr(TQorLanguage Language, TQorResGlobal Id) { return TQorGlobalStrings::Instance().GetName(Language, Id); }

// Reads DefaultLanguage at each call rather than once at start-up.
QString GetGlobalStr(TQorResGlobal Id) { return GetGlobalStr(DefaultLanguage, Id); }
