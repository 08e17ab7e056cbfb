#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator_strings.h"
#include "format/formatters.h"
#include "foundation/base_classes.h"
#include "foundation/errors.h"
#include "foundation/extended.h"
#include "foundation/format_settings.h"
#include "foundation/language.h"
#include "foundation/resources_math.h"
#include "math/rounded_functions.h"

enum AngleMode : uint8_t { amDegrees, amRadians, amGradiants };

// A digit key, 0..9; other values are ignored.
using ZeroToNine = uint8_t;

class CalcEngine;
using CalcNotifyEvent = std::function<void(CalcEngine* sender)>;

// The keystroke-driven calculator: the number being typed, a stack of operands, a stack of
// pending operators and prefix functions (one-character operation codes), the memory, ten
// variables and the paper lines. It never touches a user interface: every visible change is
// reported through the events below, which are called synchronously and only when assigned.
//
// Errors inside a key's protected step are reported by the engine itself (display "Error!",
// the paper error line, getLastError, onError). The exceptions are the memory addition and
// subtraction and the unary percent, whose own arithmetic faults (overflow) are raised to the
// caller as MathError.
class CalcEngine : public BaseClass {
 public:
  CalcEngine();
  ~CalcEngine() override;

  void notifierDestroyed(BaseClass* sender) override;
  // A change of the attached formatter's decimal places is a change of the engine's.
  void notifierChanged(BaseClass* sender) override;

  // ---- state, entry and display ----
  QString getDisplayStr() const { return displayText(); }
  QString getLastError() const { return m_lastError; }
  QString getName(ResCalc resCalc) const;
  // The message table; its onGetName hook sees every text the engine looks up.
  CalculatorStrings& strings() { return *m_strings; }

  void inputDigit(ZeroToNine digit);
  void inputDecimalSeparator();
  // Digits and decimal separators typed one after another, as their keys would enter them, with
  // the display written once at the end instead of after every key.
  void inputNumberText(QStringView text);
  void inputThousandsSeparator();
  void inputBackspace();
  void doExp();
  void doChangeSign();
  void inputValue(Extended value);
  void inputString(const QString& value);
  virtual void inputConstant(Extended value);
  void inputPi();
  void inputNaturalConstant();
  void inputGamma();
  void inputGoldenRatio();
  void inputCatalansConstant();
  void inputSpeedOfLight();
  void inputGravity();
  void inputRandom();
  void clearDisplay();
  void allClear();

  virtual Extended getAsFloat();
  Extended asFloat() { return getAsFloat(); }
  virtual Extended getVariable(int index) const;
  virtual void setVariable(int index, Extended value);

  // The number being typed, exactly as typed ("" when nothing is being typed).
  const QString& entryText() const { return m_value; }
  // The class of the last key (' ', '=', an operator, '(' ...).
  QChar lastCh() const { return m_lastCh; }
  // Index of the top operand, -1 when the stack is empty; Operand(i) for 0 <= i <= operandN().
  int operandN() const { return m_operandN; }
  Extended operand(int index) const;
  // Index of the top operation code, -1 when none is pending.
  int operatorN() const { return m_operatorN; }
  QChar operatorCode(int index) const;

  // ---- settings ----
  virtual Language getLanguage() const { return m_language; }
  virtual void setLanguage(Language value);
  FloatFormatter* formatter() const { return m_formatter; }
  // The formatter is not owned; the host detaches it (setFormatter(nullptr)) before freeing it.
  virtual void setFormatter(FloatFormatter* value);
  // The places values are shown with: the attached formatter's, which it owns, else the
  // engine's own. Setting them sets the formatter's, and a change either way reformats the
  // display and fires onDecimalPlacesChange.
  uint8_t decimalPlaces() const {
    return m_formatter != nullptr ? m_formatter->getDecimalPlaces() : m_decimalPlaces;
  }
  virtual void setDecimalPlaces(uint8_t value);
  bool gradMode() const { return m_enableGrads; }
  virtual void setGradMode(bool value);
  bool binaryPercent() const { return m_binaryPercent; }
  virtual void setBinaryPercent(bool value);
  bool prefixFunctions() const { return m_prefixFunctions; }
  virtual void setPrefixFunctions(bool value);
  bool precedence() const { return m_precedence; }
  virtual void setPrecedence(bool value);
  bool memoryHistory() const { return m_memoryHistory; }
  virtual void setMemoryHistory(bool value);
  bool operatorSameLine() const { return m_operatorSameLine; }
  virtual void setOperatorSameLine(bool value);
  AngleMode angleMode() const { return m_angleMode; }
  virtual void setAngleMode(AngleMode value);
  bool ignoreError() const { return m_ignoreError; }
  void setIgnoreError(bool value) { m_ignoreError = value; }

  // ---- operators, brackets, equals ----
  void doAdd();
  void doSubtract();
  void doMultiply();
  void doDivide();
  void doPower();
  void doPercent();
  void inputLeftBracket();
  void inputRightBracket();
  void doResult();
  void doEquals();

  // ---- functions, toggles, angle modes ----
  void doInv();
  void doHyp();
  bool isInv() const { return m_inv; }
  bool isHyp() const { return m_hyp; }
  void doSin();
  void doCos();
  void doTan();
  void doLog();
  void doLg2();
  void doLN();
  void doSqRoot();
  void doSquare();
  void doInvert();
  void doAbs();
  void doFloor();
  void doCeiling();
  void doSign();
  void doGamma();
  void doLnGamma();
  void doCubeRoot();
  // n!: the value in front of the key (typed, or the top operand) becomes Γ(n + 1).
  void doFactorial();
  void doRound(int places);
  void toggleAngleMode();
  QString getAngleModeStr() const;

  // The computations behind the function keys; each reads the toggles and clears them.
  virtual Extended calcSin(Extended x);
  virtual Extended calcCos(Extended x);
  virtual Extended calcTan(Extended x);
  virtual Extended calcLog(Extended x);
  virtual Extended calcLg2(Extended x);
  virtual Extended calcLN(Extended x);
  virtual Extended calcSqRoot(Extended x);
  virtual Extended calcSquare(Extended x);
  virtual Extended calcAbs(Extended x);
  virtual Extended calcFloor(Extended x);
  virtual Extended calcCeiling(Extended x);
  virtual Extended calcSign(Extended x);
  virtual Extended calcGamma(Extended x);
  virtual Extended calcLnGamma(Extended x);
  virtual Extended calcCubeRoot(Extended x);
  virtual Extended calcFactorial(Extended x);

  // ---- memory and paper ----
  // Every paper line is written through these three. sameLine lets an operator wait for the
  // next line while operatorSameLine is on.
  virtual void addPaperText(const QString& text, bool sameLine);
  virtual void addPaperChar(QChar ch, bool sameLine);
  virtual void addPaperValue(Extended value);
  void paperLine();
  void clearHistory();
  QString getLastHistoryEntry() const;
  int getHistoryLength() const { return m_paperDropped + static_cast<int>(m_historyStack.size()); }
  // Paper line Index (0 = oldest), "" outside the list or for a line no longer kept.
  QString getHistoryEntry(int index) const;
  // Whether every paper line is kept for reading back (on by default). A caller that follows
  // the lines as they come (onHistoryChange) or ignores them turns it off: then only the last
  // line is kept, the length still counts every line, and a long expression costs no memory
  // per paper line.
  void setKeepPaper(bool value) { m_keepPaper = value; }

  Extended memory() const { return m_memory; }
  virtual void setMemory(Extended value);
  QString getMemoryContents() const;
  void memoryAdd();
  void memorySubtract();
  void memoryClear();
  void memoryRecall();

  // ---- expressions ----
  Extended evaluateStr(const QString& s);

  // ---- events ----
  CalcNotifyEvent onDisplayChange;
  CalcNotifyEvent onHistoryChange;
  CalcNotifyEvent onMemoryChange;
  CalcNotifyEvent onError;
  CalcNotifyEvent onClearToggles;
  CalcNotifyEvent onSetToggles;
  CalcNotifyEvent onDecimalPlacesChange;
  CalcNotifyEvent onAngleModeChange;
  LanguageChangeEvent onLanguageChange;

 protected:
  virtual void paperLog();
  virtual void paperLog2();
  virtual void paperLn();
  virtual void paperSin();
  virtual void paperCos();
  virtual void paperTan();

 private:
  // Where a function key found its argument.
  enum class ValueSource { Entry, Top, None };

  // A value and everything that writing its text reads, taken when the value is shown or
  // written to the paper, so that the text can be written later exactly as it would have
  // been written then.
  struct DeferredValue {
    Extended value = 0;
    FloatFormOptions form;
    uint8_t decimals = 0;

    QString text() const { return extendedToFormStr(value, form, decimals); }
  };
  // How the display text is held. While nobody watches the display (no onDisplayChange) it
  // is written only when read: the entry text waits for its grouping, a value for its text.
  enum class DisplayState : uint8_t { Written, Entry, Value };
  // A paper line. Text is the whole line, or the part in front of a value written only when
  // the line is read (Deferred indexes m_deferredLines), which happens while nobody watches
  // the paper (no onHistoryChange).
  struct PaperLine {
    QString text;
    int deferred = -1;
  };

  // ---- shared by every key ----
  void setDisplay(const QString& text);
  // Shows a value: the same text as setDisplay(valueToStr(Value)).
  void showValue(Extended value);
  const QString& displayText() const;
  FloatFormOptions valueForm() const;
  // The form and places values are written with. They are read once per key while no code of
  // the host can run during the key (no event, hook or override) to change them, and for every
  // value otherwise.
  struct ValueStyle {
    FloatFormOptions form;
    uint8_t decimals = 0;
  };
  // Read once per key: the repeated reads are inline, the first is not.
  const ValueStyle& valueStyle() const { return m_keyDepth > 0 && m_styleValid ? m_style : readValueStyle(); }
  const ValueStyle& readValueStyle() const;
  bool hostCodeMayRun() const;
  DeferredValue deferValue(Extended value) const {
    const ValueStyle& style = valueStyle();
    return {value, style.form, style.decimals};
  }
  QString valueToStr(Extended value) const;
  void pushOperand(Extended value);
  void pushOperator(QChar code);
  void appendToEntry(QChar ch);
  void clearToggles();
  void flushEntry();
  void showTop();
  // Takes the places now in force as the known ones and shows the value with them.
  void decimalPlacesChanged();
  // The format record of the attached formatter, else the process default. A formatter's
  // record is fetched anew for every key (a custom-formatting hook may hand out a different
  // one each time) but only once per key. Only its separators and currency text are read.
  const FormatSettings& formatRecord() const {
    return m_formatter != nullptr && m_keyDepth > 0 && m_recordValid ? m_formatRecord : readFormatRecord();
  }
  const FormatSettings& readFormatRecord() const;
  // Marks one key operation; the outermost one takes a fresh snapshot of the format record.
  class KeyScope {
   public:
    explicit KeyScope(const CalcEngine& engine) : m_engine(engine) {
      if (m_engine.m_keyDepth++ == 0) {
        m_engine.m_recordValid = false;
        m_engine.m_styleValid = false;
      }
    }
    ~KeyScope() { --m_engine.m_keyDepth; }
    KeyScope(const KeyScope&) = delete;
    KeyScope& operator=(const KeyScope&) = delete;

   private:
    const CalcEngine& m_engine;
  };
  [[noreturn]] void raiseMathError(ResMath Id) const;
  // The common error report. afterClear, when given, is written as a paper line right after
  // the all-clear (the square-root key names itself before the error line).
  void reportError(const QString& message, const QString* afterClear = nullptr);
  // Runs one protected step; an error ends the step and is reported. False after an error.
  template <typename Step>
  bool protect(Step&& run, const QString* afterClear = nullptr) {
    try {
      run();
      return true;
    } catch (const Error& e) {
      reportError(e.message(), afterClear);
      return false;
    }
  }

  // ---- operators ----
  void doOperator(QChar code);
  bool stopsReduction(QChar incoming, QChar top) const;
  // Applies the code on top of the operator stack; raises without popping on an error.
  void applyTopOperator();
  void applyFunction(QChar code);
  bool isFunctionCode(QChar code) const { return m_functionCodes.contains(code); }

  // ---- functions ----
  Extended takeValue(ValueSource& source);
  void pushResult(Extended result);
  void trigKey(QChar plain, QChar inv, QChar hyp, QChar invHyp, void (CalcEngine::*paper)(),
               Extended (CalcEngine::*calc)(Extended));
  void logKey(QChar plain, QChar inv, void (CalcEngine::*paper)(), Extended (CalcEngine::*calc)(Extended));
  void plainKey(QChar code, ResCalc paperText, Extended (CalcEngine::*calc)(Extended));
  // The number being typed, and a number text, read; beyond the 80-bit range they raise the
  // floating-point overflow.
  Extended entryValue() const;
  Extended readNumber(const QString& text) const;
  AngleUnit angleUnit() const;
  Extended power(Extended x, Extended y) const;
  Extended root(Extended x, Extended y) const;

  // ---- memory and paper ----
  QString memoryContentsLine() const;
  void appendPaperLine(QString Line);
  // With KeepPaper off, the lines kept so far make room for the next one.
  void dropKeptPaper();
  const QString& paperText(int index) const;

  // ---- expressions ----
  // The keys of an expression; empty with errorToken set for an unknown word, or with Malformed
  // set for a formula that has no meaning (an operator where an operand belongs).
  struct ExpressionTexts;
  std::u16string_view tokenizeExpression(const QString& text, const FormatSettings& record,
                                         QString& errorToken, bool& malformed, ExpressionTexts& texts) const;
  QString substituteVariables(const QString& text, const FormatSettings& record) const;
  void feedCode(QChar code, QChar decimal, QChar thousand);

  std::unique_ptr<CalculatorStrings> m_strings;
  FloatFormatter* m_formatter = nullptr;
  // The places without a formatter; with one, its places when last seen, which tells a change
  // of places from its other changes and stays in force when it is detached.
  uint8_t m_decimalPlaces = 4;
  QString m_value;
  mutable QString m_displayValue;
  mutable DisplayState m_displayState = DisplayState::Written;
  // The unwritten display: its value, and the grouping setDisplay would apply.
  DeferredValue m_displayDeferred;
  bool m_displayGrouped = false;
  bool m_displayLakh = false;
  NumberSeparators m_displaySeparators;
  QString m_lastError;
  QChar m_lastCh = u' ';
  AngleMode m_angleMode = amRadians;
  bool m_inv = false;
  bool m_hyp = false;
  int m_operandN = -1;
  std::array<Extended, 10> m_variables{};
  std::vector<Extended> m_operandStack;
  Extended m_memory = 0;
  int m_operatorN = -1;
  std::vector<QChar> m_operatorStack;
  bool m_binaryPercent = false;
  bool m_prefixFunctions = true;
  bool m_precedence = true;
  bool m_memoryHistory = false;
  mutable std::vector<PaperLine> m_historyStack;
  std::vector<DeferredValue> m_deferredLines;
  bool m_keepPaper = true;
  int m_paperDropped = 0;  // lines counted but no longer kept (KeepPaper off)
  bool m_enableGrads = false;
  QString m_historyHold;
  bool m_operatorSameLine = false;
  Language m_language = DefaultLanguage;
  bool m_ignoreError = false;
  // A set of operation codes (all of them ASCII), asked once or more for every key.
  class CodeSet {
   public:
    explicit CodeSet(std::u16string_view codes) {
      for (const char16_t c : codes) include(c, true);
    }
    bool contains(QChar code) const {
      const char16_t c = code.unicode();
      return c < 128 && ((m_bits[c >> 6] >> (c & 63)) & 1) != 0;
    }
    void include(char16_t code, bool on) {
      const uint64_t bit = uint64_t{1} << (code & 63);
      m_bits[code >> 6] = on ? m_bits[code >> 6] | bit : m_bits[code >> 6] & ~bit;
    }

   private:
    std::array<uint64_t, 2> m_bits{};
  };
  const CodeSet m_operatorCodes{u"+-*/^@E("};
  // '%' counts among the function codes exactly while percent is unary.
  CodeSet m_functionCodes{u"LNWSCTDRUQlnwsctdruqafigGAB%"};

  std::mt19937_64 m_random;
  mutable FormatSettings m_formatRecord;
  mutable bool m_recordValid = false;
  mutable ValueStyle m_style;
  mutable bool m_styleValid = false;
  mutable int m_keyDepth = 0;
  bool m_entryDisplayHeld = false;  // while inputNumberText types: the display waits for the end
};
