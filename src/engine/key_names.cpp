/*
 * Maps the names scripts give the engine's argument-free keys to the TQorCalcEngine members that
 * perform them. The table pairs each lower-case name with a member pointer, and EngineKeyByName
 * scans it in order. The caller invokes the returned pointer on an engine, as (engine.*key)().
 */
#include "key_names.h"

#include <QLatin1String>

#include "calc_engine.h"

namespace {

struct TNamedKey {
  // Read through QLatin1String, so a name must stay within Latin-1 characters.
  const char* Name;
  TQorEngineKey Press;
};

// Every name is distinct, so the scan's first match is the only one. Constants such as "pi" or
// "gravity" are entered by their own input members.
const TNamedKey NamedKeys[] = {
    {".", &TQorCalcEngine::InputDecimalSeparator},
    {",", &TQorCalcEngine::InputThousandsSeparator},
    {"+", &TQorCalcEngine::DoAdd},
    {"-", &TQorCalcEngine::DoSubtract},
    {"*", &TQorCalcEngine::DoMultiply},
    {"/", &TQorCalcEngine::DoDivide},
    {"^", &TQorCalcEngine::DoPower},
    {"%", &TQorCalcEngine::DoPercent},
    {"(", &TQorCalcEngine::InputLeftBracket},
    {")", &TQorCalcEngine::InputRightBracket},
    {"=", &TQorCalcEngine::DoEquals},
    {"result", &TQorCalcEngine::DoResult},
    {"exp", &TQorCalcEngine::DoExp},
    {"+/-", &TQorCalcEngine::DoChangeSign},
    {"bs", &TQorCalcEngine::InputBackspace},
    {"c", &TQorCalcEngine::ClearDisplay},
    {"ac", &TQorCalcEngine::AllClear},
    {"inv", &TQorCalcEngine::DoInv},
    {"hyp", &TQorCalcEngine::DoHyp},
    {"mode", &TQorCalcEngine::ToggleAngleMode},
    {"sin", &TQorCalcEngine::DoSin},
    {"cos", &TQorCalcEngine::DoCos},
    {"tan", &TQorCalcEngine::DoTan},
    {"log", &TQorCalcEngine::DoLog},
    {"ln", &TQorCalcEngine::DoLN},
    {"lg2", &TQorCalcEngine::DoLg2},
    {"sqrt", &TQorCalcEngine::DoSqRoot},
    {"sqr", &TQorCalcEngine::DoSquare},
    {"1/x", &TQorCalcEngine::DoInvert},
    {"abs", &TQorCalcEngine::DoAbs},
    {"floor", &TQorCalcEngine::DoFloor},
    {"ceil", &TQorCalcEngine::DoCeiling},
    {"sign", &TQorCalcEngine::DoSign},
    {"gamma", &TQorCalcEngine::DoGamma},
    {"lngamma", &TQorCalcEngine::DoLnGamma},
    {"pi", &TQorCalcEngine::InputPi},
    {"e", &TQorCalcEngine::InputNaturalConstant},
    {"euler", &TQorCalcEngine::InputGamma},
    {"golden", &TQorCalcEngine::InputGoldenRatio},
    {"catalan", &TQorCalcEngine::InputCatalansConstant},
    {"light", &TQorCalcEngine::InputSpeedOfLight},
    {"gravity", &TQorCalcEngine::InputGravity},
    {"rnd", &TQorCalcEngine::InputRandom},
    {"mc", &TQorCalcEngine::MemoryClear},
    {"mr", &TQorCalcEngine::MemoryRecall},
    {"m+", &TQorCalcEngine::MemoryAdd},
    {"m-", &TQorCalcEngine::MemorySubtract},
    {"line", &TQorCalcEngine::PaperLine},
};

}  // namespace

// A linear scan over the 48 rows. The comparison is exact, so "Sin" or " sin" finds nothing.
TQorEngineKey EngineKeyByName(QStringView Name) {
  for (const TNamedKey& Key : NamedKeys)
    if (Name == QLatin1String(Key.Name)) return Key.Press;
  // A null member pointer: callers must check it before invoking, since calling through null is
  // undefined.
  return nullptr;
}
