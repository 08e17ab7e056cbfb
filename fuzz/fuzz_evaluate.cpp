// evaluateStr over arbitrary text: never crash or hang, leave the engine at rest after the
// final equals (nothing pending, at most the result on the stack), report every error with
// the error display and a single paper line, and return the value the engine then holds.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/calc_engine.h"
#include "format/formatters.h"

namespace {

// The first byte picks the engine's settings, so every mode meets every text.
void configure(CalcEngine& e, uint8_t choice) {
  e.setPrefixFunctions((choice & 1) == 0);
  e.setPrecedence((choice & 2) == 0);
  e.setBinaryPercent((choice & 4) != 0);
  e.setIgnoreError((choice & 8) != 0);
  e.setOperatorSameLine((choice & 16) != 0);
  e.setMemoryHistory((choice & 16) != 0);
  e.setAngleMode(static_cast<AngleMode>((choice >> 5) % 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

  std::unique_ptr<FloatFormatter> formatter;
  CalcEngine e;
  configure(e, choice);
  if (choice & 128) {
    formatter = std::make_unique<FloatFormatter>();
    formatter->setShowThousands(true);
    formatter->setTrimTrailingZeroes(true);
    formatter->setSciRange(true);
    e.setFormatter(formatter.get());
  }
  e.setVariable(1, 2.5L);
  e.setVariable(9, -1E30L);

  const QString errorText = e.getName(ectErrorMsg);
  const QString errorLine = e.getName(ectPaperErrLine);
  e.onError = [&](CalcEngine* sender) {
    if (sender->getDisplayStr() != errorText) std::abort();
    if (sender->getLastError().isEmpty()) std::abort();
    // The square-root key names itself before the error line; nothing else survives.
    const int lines = sender->getHistoryLength();
    if (lines < 1 || lines > 2 || !sender->getLastHistoryEntry().endsWith(errorLine)) std::abort();
  };

  Extended result = 0;
  try {
    result = e.evaluateStr(text);
  } catch (const MathError&) {
    // The memory keys and the unary percent hand an overflow of their own arithmetic to the
    // caller; the engine is left mid-expression.
    return 0;
  }
  if (e.operatorN() != -1 || e.operandN() > 0) std::abort();
  const Extended now = e.getAsFloat();
  if (!(now == result || (now != now && result != result))) std::abort();
  if (e.ignoreError() && e.getLastError().startsWith(e.getName(ectUnknownFunction))) std::abort();
  e.setFormatter(nullptr);
  return 0;
}
