#pragma once

#include <string_view>

#include "foundation/extended.h"

// The engine's constants by the names that scripts, the keypad and the menus give them. The
// engine enters them by name and the key table makes a key of each, so they sit below both.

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

// A constant by name where the name is written in the code: looked up while compiling, so a
// name the engine does not know does not build.
consteval const EngineConstant& engineConstant(std::string_view name) {
  for (const EngineConstant& constant : EngineConstants)
    if (constant.name == name) return constant;
  throw "not a constant of the engine";
}
