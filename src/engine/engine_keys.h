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
struct EngineConstant {
  std::string_view name;
  Extended value;
};

inline constexpr EngineConstant EngineConstants[] = {
    {"pi", 3.14159265358979323846L},
    {"e", 2.71828182845904523536L},      // Euler's number
    {"euler", 0.57721566490153286061L},  // the Euler-Mascheroni constant
    {"golden", 1.61803398874989484820L},
    {"catalan", 0.91596559417721901505L},
    {"light", 299792458.0L},  // speed of light in m/s
    {"gravity", 9.80665L},    // standard gravity in m/s/s
};

using EngineOperation = void (CalcEngine::*)();

// A key that takes no argument: an operation of the engine, or a constant that it enters.
struct EngineKey {
  std::string_view name;
  EngineOperation operation = nullptr;
  const EngineConstant* constant = nullptr;

  void press(CalcEngine& engine) const {
    if (operation)
      (engine.*operation)();
    else
      engine.inputConstant(constant->value);
  }
};

// The operations by the names scripts give them, in lower case.
inline constexpr EngineKey EngineOperations[] = {
    {".", &CalcEngine::inputDecimalSeparator},
    {",", &CalcEngine::inputThousandsSeparator},
    {"+", &CalcEngine::doAdd},
    {"-", &CalcEngine::doSubtract},
    {"*", &CalcEngine::doMultiply},
    {"/", &CalcEngine::doDivide},
    {"^", &CalcEngine::doPower},
    {"%", &CalcEngine::doPercent},
    {"(", &CalcEngine::inputLeftBracket},
    {")", &CalcEngine::inputRightBracket},
    {"=", &CalcEngine::doEquals},
    {"result", &CalcEngine::doResult},
    {"exp", &CalcEngine::doExp},
    {"+/-", &CalcEngine::doChangeSign},
    {"bs", &CalcEngine::inputBackspace},
    {"c", &CalcEngine::clearDisplay},
    {"ac", &CalcEngine::allClear},
    {"inv", &CalcEngine::doInv},
    {"hyp", &CalcEngine::doHyp},
    {"mode", &CalcEngine::toggleAngleMode},
    {"sin", &CalcEngine::doSin},
    {"cos", &CalcEngine::doCos},
    {"tan", &CalcEngine::doTan},
    {"log", &CalcEngine::doLog},
    {"ln", &CalcEngine::doLN},
    {"lg2", &CalcEngine::doLg2},
    {"sqrt", &CalcEngine::doSqRoot},
    {"sqr", &CalcEngine::doSquare},
    {"1/x", &CalcEngine::doInvert},
    {"abs", &CalcEngine::doAbs},
    {"floor", &CalcEngine::doFloor},
    {"ceil", &CalcEngine::doCeiling},
    {"sign", &CalcEngine::doSign},
    {"gamma", &CalcEngine::doGamma},
    {"lngamma", &CalcEngine::doLnGamma},
    {"rnd", &CalcEngine::inputRandom},
    {"mc", &CalcEngine::memoryClear},
    {"mr", &CalcEngine::memoryRecall},
    {"m+", &CalcEngine::memoryAdd},
    {"m-", &CalcEngine::memorySubtract},
    {"line", &CalcEngine::paperLine},
};

// Every key: the operations, then one key per constant, named as the constant.
inline constexpr auto EngineKeys = [] {
  std::array<EngineKey, std::size(EngineOperations) + std::size(EngineConstants)> keys{};
  std::size_t i = 0;
  for (const EngineKey& key : EngineOperations) keys[i++] = key;
  for (const EngineConstant& constant : EngineConstants) keys[i++] = {constant.name, nullptr, &constant};
  return keys;
}();

// A constant or a key by name where the name is written in the code: looked up while
// compiling, so a name the engine does not know does not build.
consteval const EngineConstant& engineConstant(std::string_view name) {
  for (const EngineConstant& constant : EngineConstants)
    if (constant.name == name) return constant;
  throw "not a constant of the engine";
}

consteval const EngineKey& engineKey(std::string_view name) {
  for (const EngineKey& key : EngineKeys)
    if (key.name == name) return key;
  throw "not a key of the engine";
}

// A key by the name a script gives it, in lower case; null for any other name.
const EngineKey* engineKeyByName(QStringView name);
