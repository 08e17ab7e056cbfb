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

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool atEnd() const { return m_pos >= m_size; }
  uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  // Ten bytes as an x87 extended value, whatever pattern they hold.
  Extended raw() {
    unsigned char bytes[sizeof(Extended)] = {};
    for (int i = 0; i < 10; ++i) bytes[i] = byte();
    Extended value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  QString text() {
    const size_t length = byte() % 16;
    QString result;
    for (size_t i = 0; i < length && !atEnd(); ++i) result += QChar(byte());
    return result;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

struct FuzzHost {
  std::unique_ptr<FloatFormatter> formatter;

  void newFormatter(CalcEngine& e, uint8_t options) {
    formatter = std::make_unique<FloatFormatter>();
    formatter->setShowThousands(options & 1);
    formatter->setLakhFormatting(options & 2);
    formatter->setTrimTrailingZeroes(options & 4);
    formatter->setSciRange(options & 8);
    formatter->setBracketsForNegative(options & 16);
    if (options & 32) {
      FormatSettings record = defaultFormatSettings();
      record.decimalSeparator = u',';
      record.thousandSeparator = u'.';
      formatter->formatSettingsObject().setFormatSettings(record);
    }
    e.setFormatter(formatter.get());
  }
};

void pressOne(uint8_t op, CalcEngine& e, FuzzHost& host, Reader& in) {
  switch (op % 64) {
    case 0: e.inputDigit(in.byte() % 10); break;
    case 1: e.inputDigit(op / 64); break;
    case 2: e.inputDecimalSeparator(); break;
    case 3: e.inputThousandsSeparator(); break;
    case 4: e.inputBackspace(); break;
    case 5: e.doExp(); break;
    case 6: e.doChangeSign(); break;
    case 7: e.inputValue(in.raw()); break;
    case 8: e.inputString(in.text()); break;
    case 9: e.inputPi(); break;
    case 10: e.inputRandom(); break;
    case 11: e.clearDisplay(); break;
    case 12: e.allClear(); break;
    case 13: e.doAdd(); break;
    case 14: e.doSubtract(); break;
    case 15: e.doMultiply(); break;
    case 16: e.doDivide(); break;
    case 17: e.doPower(); break;
    case 18: e.doPercent(); break;
    case 19: e.inputLeftBracket(); break;
    case 20: e.inputRightBracket(); break;
    case 21: e.doResult(); break;
    case 22: e.doEquals(); break;
    case 23: e.doInv(); break;
    case 24: e.doHyp(); break;
    case 25: e.doSin(); break;
    case 26: e.doCos(); break;
    case 27: e.doTan(); break;
    case 28: e.doLog(); break;
    case 29: e.doLg2(); break;
    case 30: e.doLN(); break;
    case 31: e.doSqRoot(); break;
    case 32: e.doSquare(); break;
    case 33: e.doInvert(); break;
    case 34: e.doAbs(); break;
    case 35: e.doFloor(); break;
    case 36: e.doCeiling(); break;
    case 37: e.doSign(); break;
    case 38: e.doGamma(); break;
    case 39: e.doLnGamma(); break;
    case 40: e.doRound(static_cast<int8_t>(in.byte()) % 25); break;
    case 41: e.toggleAngleMode(); break;
    case 42: e.memoryAdd(); break;
    case 43: e.memorySubtract(); break;
    case 44: e.memoryClear(); break;
    case 45: e.memoryRecall(); break;
    case 46: e.paperLine(); break;
    case 47: e.setDecimalPlaces(in.byte() % 19); break;
    case 48: e.setAngleMode(static_cast<AngleMode>(in.byte() % 3)); break;
    case 49: e.setGradMode(!e.gradMode()); break;
    case 50: e.setPrecedence(!e.precedence()); break;
    case 51: e.setPrefixFunctions(!e.prefixFunctions()); break;
    case 52: e.setBinaryPercent(!e.binaryPercent()); break;
    case 53: e.setOperatorSameLine(!e.operatorSameLine()); break;
    case 54: e.setMemoryHistory(!e.memoryHistory()); break;
    case 55: e.setIgnoreError(!e.ignoreError()); break;
    case 56: e.setMemory(in.raw()); break;
    case 57: e.setVariable(in.byte() % 12, in.raw()); break;
    case 58: host.newFormatter(e, in.byte()); break;
    case 59: e.setFormatter(nullptr); break;
    case 60: host.formatter.reset(); break;  // the engine must let go by itself
    case 61: e.inputGoldenRatio(); break;
    case 62: e.inputSpeedOfLight(); break;
    default: e.inputNaturalConstant(); break;
  }
}

// The unary percent and the memory addition and subtraction hand a fault of their own
// arithmetic to the caller; every other key reports its errors itself.
bool mayRaise(uint8_t op) {
  const int key = op % 64;
  return key == 18 || key == 42 || key == 43;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  FuzzHost host;
  CalcEngine e;
  const QString errorText = e.getName(ectErrorMsg);
  const QString errorLine = e.getName(ectPaperErrLine);
  e.onError = [&](CalcEngine* sender) {
    if (sender->getDisplayStr() != errorText || sender->getLastError().isEmpty()) std::abort();
    const int lines = sender->getHistoryLength();
    if (lines < 1 || lines > 2 || !sender->getLastHistoryEntry().endsWith(errorLine)) std::abort();
    if (sender->operandN() != -1 || sender->operatorN() != -1) std::abort();
  };

  while (!in.atEnd()) {
    const uint8_t op = in.byte();
    const int linesBefore = e.getHistoryLength();
    try {
      pressOne(op, e, host, in);
    } catch (const MathError&) {
      if (!mayRaise(op)) std::abort();
    }
    if (e.operandN() < -1 || e.operatorN() < -1) std::abort();
    // No key writes more than a handful of lines (value, function, operator, result, memory).
    if (e.getHistoryLength() > linesBefore + 4) std::abort();
    (void)e.getAsFloat();
    (void)e.getMemoryContents();
  }
  e.setFormatter(nullptr);
  return 0;
}
