#pragma once

#include <QStringView>
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/calc_engine.h"

// The engine's vocabulary: its constants and its keys that take no argument, by the names that
// scripts, the keypad and the menus give them. Every face reads these tables, so a new
// constant or key is one row here.

// A constant of the engine: its name and its nearest extended value.
struct TQorEngineConstant {
  std::string_view Name;
  Extended Value;
};

inline constexpr TQorEngineConstant EngineConstants[] = {
    {"pi", 3.14159265358979323846L},
    {"e", 2.71828182845904523536L},      // Euler's number
    {"euler", 0.57721566490153286061L},  // the Euler-Mascheroni constant
    {"golden", 1.61803398874989484820L},
    {"catalan", 0.91596559417721901505L},
    {"light", 299792458.0L},  // speed of light in m/s
    {"gravity", 9.80665L},    // standard gravity in m/s/s
};

using TQorEngineOperation = void (TQorCalcEngine::*)();

// A key that takes no argument: an operation of the engine, or a constant that it enters.
struct TQorEngineKey {
  std::string_view Name;
  TQorEngineOperation Operation = nullptr;
  const TQorEngineConstant* Constant = nullptr;

  void Press(TQorCalcEngine& Engine) const {
    if (Operation)
      (Engine.*Operation)();
    else
      Engine.InputConstant(Constant->Value);
  }
};

// The operations by the names scripts give them, in lower case.
inline constexpr TQorEngineKey EngineOperations[] = {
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
    {"rnd", &TQorCalcEngine::InputRandom},
    {"mc", &TQorCalcEngine::MemoryClear},
    {"mr", &TQorCalcEngine::MemoryRecall},
    {"m+", &TQorCalcEngine::MemoryAdd},
    {"m-", &TQorCalcEngine::MemorySubtract},
    {"line", &TQorCalcEngine::PaperLine},
};

// Every key: the operations, then one key per constant, named as the constant.
inline constexpr auto EngineKeys = [] {
  std::array<TQorEngineKey, std::size(EngineOperations) + std::size(EngineConstants)> Keys{};
  std::size_t i = 0;
  for (const TQorEngineKey& Key : EngineOperations) Keys[i++] = Key;
  for (const TQorEngineConstant& Constant : EngineConstants) Keys[i++] = {Constant.Name, nullptr, &Constant};
  return Keys;
}();

// A constant or a key by name where the name is written in the code: looked up while
// compiling, so a name the engine does not know does not build.
consteval const TQorEngineConstant& EngineConstant(std::string_view Name) {
  for (const TQorEngineConstant& Constant : EngineConstants)
    if (Constant.Name == Name) return Constant;
  throw "not a constant of the engine";
}

consteval const TQorEngineKey& EngineKey(std::string_view Name) {
  for (const TQorEngineKey& Key : EngineKeys)
    if (Key.Name == Name) return Key;
  throw "not a key of the engine";
}

// A key by the name a script gives it, in lower case; null for any other name.
const TQorEngineKey* EngineKeyByName(QStringView Name);
