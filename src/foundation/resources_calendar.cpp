/*
 * Supplies the calendar texts in international English: date-picker captions and hints, month
 * names of two calendars in two spellings each, and holiday names. The constructor loads the array
 * below into one table, which the first Instance() call creates. Both GetCalendarStr overloads
 * look texts up in that table.
 */
#include "resources_calendar.h"

namespace {

// International English, in identifier order.
const char* const English[] = {
    "Cancel",
    "OK",
    "Choose Date",
    "&Fast Dates",
    "WNo",
    "End &of the Year",
    "&Next Month",
    "&Previous Month",
    "Start of the &Year",
    "&Today",
    "Day of Week",
    "Choose Desired Month",
    "Next Month",
    "Non-Work Day",
    "Previous Month",
    "Week Number",
    "Work Day",
    "Choose Desired Year",
    "Muharram",
    "Shawwaal",
    "Zul Qa''dah",
    "Zul Hijjah",
    "Safar",
    "Rabi-ul-Awwal",
    "Rabi-us-Thaani",
    "Jumad-al-Ula",
    "Jumad-as-Thaani",
    "Rajab",
    "Sha''baan",
    "Ramadaan",
    "Muharram",
    "Shawwal",
    "Dhu ''l-Qa`da",
    "Dhu ''l-Hijja",
    "Safar",
    "Rabi''al-Awwal",
    "Rabi''ath-Thani",
    "Jumada l-Ula",
    "Jumada t-Tania",
    "Rajab",
    "Sha''ban",
    "Ramadan",
    "Nisan",
    "Tevet",
    "Shevat",
    "Adar",
    "Iyyar",
    "Siwan",
    "Tammuz",
    "Av",
    "Elul",
    "Tishri",
    "Marcheshvan",
    "Kislev",
    "Nissan",
    "Tevet",
    "Shvet",
    "Adar",
    "Iyar",
    "Sivan",
    "Tamuz",
    "Ab",
    "Elul",
    "Tishrei",
    "Marcheshvan",
    "Kislev",
    "ANZAC Day",
    "Australia Day",
    "Canada Day",
    "Halloween",
    "Independence Day (US)",
    "Labor Day (US)",
    "Memorial Day (US)",
    "Remembrance Day",
    "Thanksgiving Day (Can)",
    "Thanksgiving Day (US)",
    "All Saints Day",
    "All Souls Day",
    "Ascension Day",
    "Ash Wednesday",
    "Christmas Day",
    "Corpus Christi",
    "Easter Sunday",
    "Feast of the Ephiphany",
    "First Sunday of Advent",
    "Good Friday",
    "Maunday Thursday",
    "Pentecost Sunday",
    "Reformation Day",
    "Shrove Tuesday",
    "St Patrick's Day",
    "Trinity Sunday",
    "Hanukkah",
    "Passover",
    "Rosh Hashanah",
    "Yom Kippur",
};
// A text's position is its identifier, so one entry too many or too few would shift every later
// text; this stops the build when the array and the identifier count disagree.
static_assert(std::size(English) == TQorResCalendarCount);

}  // namespace

TQorCalendarStrings::TQorCalendarStrings() {
  // Entry i becomes the text of identifier i, so names that appear twice, such as Muharram or
  // Safar, are still separate texts.
  AddEnglish(English);
}

TQorCalendarStrings& TQorCalendarStrings::Instance() {
  // C++ runs this construction once, on the first call, even when several threads make that call
  // together; every later call returns the same table.
  static TQorCalendarStrings Table;
  return Table;
}

QString GetCalendarStr(TQorLanguage Language, TQorResCalendar Id) { return TQorCalendarStrings::Instance().GetName(Language, Id); }

// Reads DefaultLanguage at each call and then defers to the two-argument form.
QString GetCalendarStr(TQorResCalendar Id) { return GetCalendarStr(DefaultLanguage, Id); }
