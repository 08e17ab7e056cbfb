#pragma once

#include <QStringView>
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/calc_engine.h"
#include "engine/engine_constants.h"

// The engine's vocabulary: its keys that take no argument, by the names that scripts, the keypad
// and the menus give them, one for each operation and one for each constant of
// engine_constants.h. Every face reads these tables, so a new constant or key is one row there
// or here.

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

// A key by name where the name is written in the code: looked up while compiling, so a name
// the engine does not know does not build.
consteval const EngineKey& engineKey(std::string_view name) {
  for (const EngineKey& key : EngineKeys)
    if (key.name == name) return key;
  throw "not a key of the engine";
}

// A key by the name a script gives it, in lower case; null for any other name.
const EngineKey* engineKeyByName(QStringView name);
