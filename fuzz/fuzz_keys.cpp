// Arbitrary key sequences: every byte picks one key or setting (some read the bytes after
// them: places for rounding and display, raw 80-bit values, a short text). Never crash, keep
// the stacks consistent, report errors in the one documented way, and let the paper list
// grow by a bounded number of lines per key.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/calc_engine.h"
#include "format/formatters.h"

namespace {

class TReader {
 public:
  TReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  bool AtEnd() const { return FPos >= FSize; }
  uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  // Ten bytes as an x87 extended value, whatever pattern they hold.
  Extended Raw() {
    unsigned char Bytes[sizeof(Extended)] = {};
    for (int i = 0; i < 10; ++i) Bytes[i] = Byte();
    Extended Value;
    std::memcpy(&Value, Bytes, sizeof Value);
    return Value;
  }
  QString Text() {
    const size_t Length = Byte() % 16;
    QString Result;
    for (size_t i = 0; i < Length && !AtEnd(); ++i) Result += QChar(Byte());
    return Result;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

struct TFuzzHost {
  std::unique_ptr<TQorFloatFormatter> Formatter;

  void NewFormatter(TQorCalcEngine& E, uint8_t Options) {
    Formatter = std::make_unique<TQorFloatFormatter>();
    Formatter->SetShowThousands(Options & 1);
    Formatter->SetLakhFormatting(Options & 2);
    Formatter->SetTrimTrailingZeroes(Options & 4);
    Formatter->SetSciRange(Options & 8);
    Formatter->SetBracketsForNegative(Options & 16);
    if (Options & 32) {
      TFormatSettings Record = DefaultFormatSettings();
      Record.DecimalSeparator = u',';
      Record.ThousandSeparator = u'.';
      Formatter->FormatSettingsObject().SetFormatSettings(Record);
    }
    E.SetFormatter(Formatter.get());
  }
};

void PressOne(uint8_t Op, TQorCalcEngine& E, TFuzzHost& Host, TReader& In) {
  switch (Op % 64) {
    case 0: E.InputDigit(In.Byte() % 10); break;
    case 1: E.InputDigit(Op / 64); break;
    case 2: E.InputDecimalSeparator(); break;
    case 3: E.InputThousandsSeparator(); break;
    case 4: E.InputBackspace(); break;
    case 5: E.DoExp(); break;
    case 6: E.DoChangeSign(); break;
    case 7: E.InputValue(In.Raw()); break;
    case 8: E.InputString(In.Text()); break;
    case 9: E.InputPi(); break;
    case 10: E.InputRandom(); break;
    case 11: E.ClearDisplay(); break;
    case 12: E.AllClear(); break;
    case 13: E.DoAdd(); break;
    case 14: E.DoSubtract(); break;
    case 15: E.DoMultiply(); break;
    case 16: E.DoDivide(); break;
    case 17: E.DoPower(); break;
    case 18: E.DoPercent(); break;
    case 19: E.InputLeftBracket(); break;
    case 20: E.InputRightBracket(); break;
    case 21: E.DoResult(); break;
    case 22: E.DoEquals(); break;
    case 23: E.DoInv(); break;
    case 24: E.DoHyp(); break;
    case 25: E.DoSin(); break;
    case 26: E.DoCos(); break;
    case 27: E.DoTan(); break;
    case 28: E.DoLog(); break;
    case 29: E.DoLg2(); break;
    case 30: E.DoLN(); break;
    case 31: E.DoSqRoot(); break;
    case 32: E.DoSquare(); break;
    case 33: E.DoInvert(); break;
    case 34: E.DoAbs(); break;
    case 35: E.DoFloor(); break;
    case 36: E.DoCeiling(); break;
    case 37: E.DoSign(); break;
    case 38: E.DoGamma(); break;
    case 39: E.DoLnGamma(); break;
    case 40: E.DoRound(static_cast<int8_t>(In.Byte()) % 25); break;
    case 41: E.ToggleAngleMode(); break;
    case 42: E.MemoryAdd(); break;
    case 43: E.MemorySubtract(); break;
    case 44: E.MemoryClear(); break;
    case 45: E.MemoryRecall(); break;
    case 46: E.PaperLine(); break;
    case 47: E.SetDecimalPlaces(In.Byte() % 19); break;
    case 48: E.SetAngleMode(static_cast<TQorAngleMode>(In.Byte() % 3)); break;
    case 49: E.SetGradMode(!E.GradMode()); break;
    case 50: E.SetPrecedence(!E.Precedence()); break;
    case 51: E.SetPrefixFunctions(!E.PrefixFunctions()); break;
    case 52: E.SetBinaryPercent(!E.BinaryPercent()); break;
    case 53: E.SetOperatorSameLine(!E.OperatorSameLine()); break;
    case 54: E.SetMemoryHistory(!E.MemoryHistory()); break;
    case 55: E.SetIgnoreError(!E.IgnoreError()); break;
    case 56: E.SetMemory(In.Raw()); break;
    case 57: E.SetVariable(In.Byte() % 12, In.Raw()); break;
    case 58: Host.NewFormatter(E, In.Byte()); break;
    case 59: E.SetFormatter(nullptr); break;
    case 60: Host.Formatter.reset(); break;  // the engine must let go by itself
    case 61: E.InputGoldenRatio(); break;
    case 62: E.InputSpeedOfLight(); break;
    default: E.InputNaturalConstant(); break;
  }
}

// The unary percent and the memory addition and subtraction hand a fault of their own
// arithmetic to the caller; every other key reports its errors itself.
bool MayRaise(uint8_t Op) {
  const int Key = Op % 64;
  return Key == 18 || Key == 42 || Key == 43;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TReader In(Data, Size);
  TFuzzHost Host;
  TQorCalcEngine E;
  const QString ErrorText = E.GetName(ectErrorMsg);
  const QString ErrorLine = E.GetName(ectPaperErrLine);
  E.OnError = [&](TQorCalcEngine* Sender) {
    if (Sender->GetDisplayStr() != ErrorText || Sender->GetLastError().isEmpty()) std::abort();
    const int Lines = Sender->GetHistoryLength();
    if (Lines < 1 || Lines > 2 || !Sender->GetLastHistoryEntry().endsWith(ErrorLine)) std::abort();
    if (Sender->OperandN() != -1 || Sender->OperatorN() != -1) std::abort();
  };

  while (!In.AtEnd()) {
    const uint8_t Op = In.Byte();
    const int LinesBefore = E.GetHistoryLength();
    try {
      PressOne(Op, E, Host, In);
    } catch (const EQorMathError&) {
      if (!MayRaise(Op)) std::abort();
    }
    if (E.OperandN() < -1 || E.OperatorN() < -1) std::abort();
    // No key writes more than a handful of lines (value, function, operator, result, memory).
    if (E.GetHistoryLength() > LinesBefore + 4) std::abort();
    (void)E.GetAsFloat();
    (void)E.GetMemoryContents();
  }
  E.SetFormatter(nullptr);
  return 0;
}
