/*
 * Declares the identifiers of the global texts, and the table that maps each identifier in each
 * language to its text.
 */
#pragma once

#include "message_table.h"

// Identifiers of the global words and messages.
enum ResGlobal : int {
  egtColor,
  egtColors,
  egtEmpty,
  egtField,
  egtFieldIsNull,
  egtPointerMustBeNil,
  egtReason,
  egtTAB,
  egtAbort,
  egtCancel,
  egtFalse,
  egtNo,
  egtOff,
  egtOK,
  egtOn,
  egtTrue,
  egtYes,
  egtError,
  egtFileNotFound,
  egtFolderNotFound,
  egtInfo,
  egtNA,
  egtUnaccept,
  egtUnknownError,
  egtWarning,
  egtDays,
  egtHours,
  egtInvalidDate,
  egtInvalidDateTime,
  egtInvalidDOW,
  egtInvalidMonth,
  egtInvalidTime,
  egtInvalidWeek,
  egtMidnight,
  egtMins,
  egtMonths,
  egtMSecs,
  egtNoon,
  egtNow,
  egtSecs,
  egtToday,
  egtTomorrow,
  egtWeeks,
  egtYears,
  egtYesterday,
  egtGST,
  egtGSTStr,
  egtLST,
  egtLSTStr,
  egtPlanet,
  egtPlanets,
  egtStar,
  egtStars,
  egtUT,
  egtUTStr,
  egtAquarius,
  egtAries,
  egtCancer,
  egtCapricorn,
  egtGemini,
  egtLeo,
  egtLibra,
  egtPisces,
  egtSagittarius,
  egtScorpio,
  egtTaurus,
  egtVirgo,
  egtEarth,
  egtJupiter,
  egtMars,
  egtMercury,
  egtMoon,
  egtNeptune,
  egtPluto,
  egtSaturn,
  egtSun,
  egtUranus,
  egtVenus,
  egtCustomFormat,
};

// Must equal the number of identifiers above: egtCustomFormat, the last one, has ordinal 78, so
// there are 79 texts.
constexpr int TQorResGlobalCount = 79;

// Keys come from MessageTable. German (ordinal 8) with egtOK (13) gives key 8013; when there is no
// German text, the lookup falls back to key 13, the English OK.
class GlobalStrings : public MessageTable<ResGlobal> {
 public:
  GlobalStrings();
  // The process-wide table, created and filled by the first lookup.
  static GlobalStrings& instance();
};

using GlobalEvent = GlobalStrings::Event;

// Any language is accepted; without its own text the English one is returned.
QString getGlobalStr(Language language, ResGlobal Id);
// Looks up in DefaultLanguage.
QString getGlobalStr(ResGlobal Id);
