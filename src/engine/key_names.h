#pragma once

#include <QStringView>

class TQorCalcEngine;

// A key of the engine that takes no argument.
using TQorEngineKey = void (TQorCalcEngine::*)();

// The engine's argument-free keys by the names scripts give them, in lower case: "+", "=",
// "sin", "1/x", "m+", "pi", "e" (Euler's number), "mode", "line" … Nothing for another name.
TQorEngineKey EngineKeyByName(QStringView Name);
