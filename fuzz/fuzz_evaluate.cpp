// EvaluateStr over arbitrary text: never crash or hang, leave the engine at rest after the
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
void Configure(TQorCalcEngine& E, uint8_t Choice) {
  E.SetPrefixFunctions((Choice & 1) == 0);
  E.SetPrecedence((Choice & 2) == 0);
  E.SetBinaryPercent((Choice & 4) != 0);
  E.SetIgnoreError((Choice & 8) != 0);
  E.SetOperatorSameLine((Choice & 16) != 0);
  E.SetMemoryHistory((Choice & 16) != 0);
  E.SetAngleMode(static_cast<TQorAngleMode>((Choice >> 5) % 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const uint8_t Choice = Data[0];
  const QString Text =
      QString::fromUtf8(reinterpret_cast<const char*>(Data + 1), static_cast<qsizetype>(Size - 1));

  std::unique_ptr<TQorFloatFormatter> Formatter;
  TQorCalcEngine E;
  Configure(E, Choice);
  if (Choice & 128) {
    Formatter = std::make_unique<TQorFloatFormatter>();
    Formatter->SetShowThousands(true);
    Formatter->SetTrimTrailingZeroes(true);
    Formatter->SetSciRange(true);
    E.SetFormatter(Formatter.get());
  }
  E.SetVariable(1, 2.5L);
  E.SetVariable(9, -1E30L);

  const QString ErrorText = E.GetName(ectErrorMsg);
  const QString ErrorLine = E.GetName(ectPaperErrLine);
  E.OnError = [&](TQorCalcEngine* Sender) {
    if (Sender->GetDisplayStr() != ErrorText) std::abort();
    if (Sender->GetLastError().isEmpty()) std::abort();
    // The square-root key names itself before the error line; nothing else survives.
    const int Lines = Sender->GetHistoryLength();
    if (Lines < 1 || Lines > 2 || !Sender->GetLastHistoryEntry().endsWith(ErrorLine)) std::abort();
  };

  Extended Result = 0;
  try {
    Result = E.EvaluateStr(Text);
  } catch (const EQorMathError&) {
    // The memory keys and the unary percent hand an overflow of their own arithmetic to the
    // caller; the engine is left mid-expression.
    return 0;
  }
  if (E.OperatorN() != -1 || E.OperandN() > 0) std::abort();
  const Extended Now = E.GetAsFloat();
  if (!(Now == Result || (Now != Now && Result != Result))) std::abort();
  if (E.IgnoreError() && E.GetLastError().startsWith(E.GetName(ectUnknownFunction))) std::abort();
  E.SetFormatter(nullptr);
  return 0;
}
