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

enum TQorAngleMode : uint8_t { amDegrees, amRadians, amGradiants };

// A digit key, 0..9; other values are ignored.
using TQorZeroToNine = uint8_t;

class TQorCalcEngine;
using TQorCalcNotifyEvent = std::function<void(TQorCalcEngine* Sender)>;

// The keystroke-driven calculator: the number being typed, a stack of operands, a stack of
// pending operators and prefix functions (one-character operation codes), the memory, ten
// variables and the paper lines. It never touches a user interface: every visible change is
// reported through the events below, which are called synchronously and only when assigned.
//
// Errors inside a key's protected step are reported by the engine itself (display "Error!",
// the paper error line, GetLastError, OnError). The exceptions are the memory addition and
// subtraction and the unary percent, whose own arithmetic faults (overflow) are raised to the
// caller as EQorMathError.
class TQorCalcEngine : public TQorBaseClass {
 public:
  TQorCalcEngine();
  ~TQorCalcEngine() override;

  void NotifierDestroyed(TQorBaseClass* Sender) override;
  // A change of the attached formatter's decimal places is a change of the engine's.
  void NotifierChanged(TQorBaseClass* Sender) override;

  // ---- state, entry and display ----
  QString GetDisplayStr() const { return DisplayText(); }
  QString GetLastError() const { return FLastError; }
  QString GetName(TQorResCalc ResCalc) const;
  // The message table; its OnGetName hook sees every text the engine looks up.
  TQorCalculatorStrings& Strings() { return *FStrings; }

  void InputDigit(TQorZeroToNine Digit);
  void InputDecimalSeparator();
  // Digits and decimal separators typed one after another, as their keys would enter them, with
  // the display written once at the end instead of after every key.
  void InputNumberText(QStringView Text);
  void InputThousandsSeparator();
  void InputBackspace();
  void DoExp();
  void DoChangeSign();
  void InputValue(Extended Value);
  void InputString(const QString& Value);
  virtual void InputConstant(Extended Value);
  void InputPi();
  void InputNaturalConstant();
  void InputGamma();
  void InputGoldenRatio();
  void InputCatalansConstant();
  void InputSpeedOfLight();
  void InputGravity();
  void InputRandom();
  void ClearDisplay();
  void AllClear();

  virtual Extended GetAsFloat();
  Extended AsFloat() { return GetAsFloat(); }
  virtual Extended GetVariable(int Index) const;
  virtual void SetVariable(int Index, Extended Value);

  // The number being typed, exactly as typed ("" when nothing is being typed).
  const QString& EntryText() const { return FValue; }
  // The class of the last key (' ', '=', an operator, '(' ...).
  QChar LastCh() const { return FLastCh; }
  // Index of the top operand, -1 when the stack is empty; Operand(i) for 0 <= i <= OperandN().
  int OperandN() const { return FOperandN; }
  Extended Operand(int Index) const;
  // Index of the top operation code, -1 when none is pending.
  int OperatorN() const { return FOperatorN; }
  QChar OperatorCode(int Index) const;

  // ---- settings ----
  virtual TQorLanguage GetLanguage() const { return FLanguage; }
  virtual void SetLanguage(TQorLanguage Value);
  TQorFloatFormatter* Formatter() const { return FFormatter; }
  // The formatter is not owned; the host detaches it (SetFormatter(nullptr)) before freeing it.
  virtual void SetFormatter(TQorFloatFormatter* Value);
  // The places values are shown with: the attached formatter's, which it owns, else the
  // engine's own. Setting them sets the formatter's, and a change either way reformats the
  // display and fires OnDecimalPlacesChange.
  uint8_t DecimalPlaces() const {
    return FFormatter != nullptr ? FFormatter->GetDecimalPlaces() : FDecimalPlaces;
  }
  virtual void SetDecimalPlaces(uint8_t Value);
  bool GradMode() const { return FEnableGrads; }
  virtual void SetGradMode(bool Value);
  bool BinaryPercent() const { return FBinaryPercent; }
  virtual void SetBinaryPercent(bool Value);
  bool PrefixFunctions() const { return FPrefixFunctions; }
  virtual void SetPrefixFunctions(bool Value);
  bool Precedence() const { return FPrecedence; }
  virtual void SetPrecedence(bool Value);
  bool MemoryHistory() const { return FMemoryHistory; }
  virtual void SetMemoryHistory(bool Value);
  bool OperatorSameLine() const { return FOperatorSameLine; }
  virtual void SetOperatorSameLine(bool Value);
  TQorAngleMode AngleMode() const { return FAngleMode; }
  virtual void SetAngleMode(TQorAngleMode Value);
  bool IgnoreError() const { return FIgnoreError; }
  void SetIgnoreError(bool Value) { FIgnoreError = Value; }

  // ---- operators, brackets, equals ----
  void DoAdd();
  void DoSubtract();
  void DoMultiply();
  void DoDivide();
  void DoPower();
  void DoPercent();
  void InputLeftBracket();
  void InputRightBracket();
  void DoResult();
  void DoEquals();

  // ---- functions, toggles, angle modes ----
  void DoInv();
  void DoHyp();
  bool IsInv() const { return FInv; }
  bool IsHyp() const { return FHyp; }
  void DoSin();
  void DoCos();
  void DoTan();
  void DoLog();
  void DoLg2();
  void DoLN();
  void DoSqRoot();
  void DoSquare();
  void DoInvert();
  void DoAbs();
  void DoFloor();
  void DoCeiling();
  void DoSign();
  void DoGamma();
  void DoLnGamma();
  void DoCubeRoot();
  // n!: the value in front of the key (typed, or the top operand) becomes Γ(n + 1).
  void DoFactorial();
  void DoRound(int Places);
  void ToggleAngleMode();
  QString GetAngleModeStr() const;

  // The computations behind the function keys; each reads the toggles and clears them.
  virtual Extended CalcSin(Extended X);
  virtual Extended CalcCos(Extended X);
  virtual Extended CalcTan(Extended X);
  virtual Extended CalcLog(Extended X);
  virtual Extended CalcLg2(Extended X);
  virtual Extended CalcLN(Extended X);
  virtual Extended CalcSqRoot(Extended X);
  virtual Extended CalcSquare(Extended X);
  virtual Extended CalcAbs(Extended X);
  virtual Extended CalcFloor(Extended X);
  virtual Extended CalcCeiling(Extended X);
  virtual Extended CalcSign(Extended X);
  virtual Extended CalcGamma(Extended X);
  virtual Extended CalcLnGamma(Extended X);
  virtual Extended CalcCubeRoot(Extended X);
  virtual Extended CalcFactorial(Extended X);

  // ---- memory and paper ----
  // Every paper line is written through these three. SameLine lets an operator wait for the
  // next line while OperatorSameLine is on.
  virtual void AddPaperText(const QString& Text, bool SameLine);
  virtual void AddPaperChar(QChar Ch, bool SameLine);
  virtual void AddPaperValue(Extended Value);
  void PaperLine();
  void ClearHistory();
  QString GetLastHistoryEntry() const;
  int GetHistoryLength() const { return FPaperDropped + static_cast<int>(FHistoryStack.size()); }
  // Paper line Index (0 = oldest), "" outside the list or for a line no longer kept.
  QString GetHistoryEntry(int Index) const;
  // Whether every paper line is kept for reading back (on by default). A caller that follows
  // the lines as they come (OnHistoryChange) or ignores them turns it off: then only the last
  // line is kept, the length still counts every line, and a long expression costs no memory
  // per paper line.
  void SetKeepPaper(bool Value) { FKeepPaper = Value; }

  Extended Memory() const { return FMemory; }
  virtual void SetMemory(Extended Value);
  QString GetMemoryContents() const;
  void MemoryAdd();
  void MemorySubtract();
  void MemoryClear();
  void MemoryRecall();

  // ---- expressions ----
  Extended EvaluateStr(const QString& S);

  // ---- events ----
  TQorCalcNotifyEvent OnDisplayChange;
  TQorCalcNotifyEvent OnHistoryChange;
  TQorCalcNotifyEvent OnMemoryChange;
  TQorCalcNotifyEvent OnError;
  TQorCalcNotifyEvent OnClearToggles;
  TQorCalcNotifyEvent OnSetToggles;
  TQorCalcNotifyEvent OnDecimalPlacesChange;
  TQorCalcNotifyEvent OnAngleModeChange;
  TQorLanguageChangeEvent OnLanguageChange;

 protected:
  virtual void PaperLog();
  virtual void PaperLog2();
  virtual void PaperLn();
  virtual void PaperSin();
  virtual void PaperCos();
  virtual void PaperTan();

 private:
  // Where a function key found its argument.
  enum class TValueSource { Entry, Top, None };

  // A value and everything that writing its text reads, taken when the value is shown or
  // written to the paper, so that the text can be written later exactly as it would have
  // been written then.
  struct TDeferredValue {
    Extended Value = 0;
    TFloatFormOptions Form;
    uint8_t Decimals = 0;

    QString Text() const { return ExtendedToFormStr(Value, Form, Decimals); }
  };
  // How the display text is held. While nobody watches the display (no OnDisplayChange) it
  // is written only when read: the entry text waits for its grouping, a value for its text.
  enum class TDisplayState : uint8_t { Written, Entry, Value };
  // A paper line. Text is the whole line, or the part in front of a value written only when
  // the line is read (Deferred indexes FDeferredLines), which happens while nobody watches
  // the paper (no OnHistoryChange).
  struct TPaperLine {
    QString Text;
    int Deferred = -1;
  };

  // ---- shared by every key ----
  void SetDisplay(const QString& Text);
  // Shows a value: the same text as SetDisplay(ValueToStr(Value)).
  void ShowValue(Extended Value);
  const QString& DisplayText() const;
  TFloatFormOptions ValueForm() const;
  // The form and places values are written with. They are read once per key while no code of
  // the host can run during the key (no event, hook or override) to change them, and for every
  // value otherwise.
  struct TValueStyle {
    TFloatFormOptions Form;
    uint8_t Decimals = 0;
  };
  // Read once per key: the repeated reads are inline, the first is not.
  const TValueStyle& ValueStyle() const { return FKeyDepth > 0 && FStyleValid ? FStyle : ReadValueStyle(); }
  const TValueStyle& ReadValueStyle() const;
  bool HostCodeMayRun() const;
  TDeferredValue DeferValue(Extended Value) const {
    const TValueStyle& Style = ValueStyle();
    return {Value, Style.Form, Style.Decimals};
  }
  QString ValueToStr(Extended Value) const;
  void PushOperand(Extended Value);
  void PushOperator(QChar Code);
  void AppendToEntry(QChar Ch);
  void ClearToggles();
  void FlushEntry();
  void ShowTop();
  // Takes the places now in force as the known ones and shows the value with them.
  void DecimalPlacesChanged();
  // The format record of the attached formatter, else the process default. A formatter's
  // record is fetched anew for every key (a custom-formatting hook may hand out a different
  // one each time) but only once per key. Only its separators and currency text are read.
  const TFormatSettings& FormatRecord() const {
    return FFormatter != nullptr && FKeyDepth > 0 && FRecordValid ? FFormatRecord : ReadFormatRecord();
  }
  const TFormatSettings& ReadFormatRecord() const;
  // Marks one key operation; the outermost one takes a fresh snapshot of the format record.
  class TKeyScope {
   public:
    explicit TKeyScope(const TQorCalcEngine& Engine) : FEngine(Engine) {
      if (FEngine.FKeyDepth++ == 0) {
        FEngine.FRecordValid = false;
        FEngine.FStyleValid = false;
      }
    }
    ~TKeyScope() { --FEngine.FKeyDepth; }
    TKeyScope(const TKeyScope&) = delete;
    TKeyScope& operator=(const TKeyScope&) = delete;

   private:
    const TQorCalcEngine& FEngine;
  };
  [[noreturn]] void RaiseMathError(TQorResMath Id) const;
  // The common error report. AfterClear, when given, is written as a paper line right after
  // the all-clear (the square-root key names itself before the error line).
  void ReportError(const QString& Message, const QString* AfterClear = nullptr);
  // Runs one protected step; an error ends the step and is reported. False after an error.
  template <typename Step>
  bool Protect(Step&& Run, const QString* AfterClear = nullptr) {
    try {
      Run();
      return true;
    } catch (const EQorError& E) {
      ReportError(E.Message(), AfterClear);
      return false;
    }
  }

  // ---- operators ----
  void DoOperator(QChar Code);
  bool StopsReduction(QChar Incoming, QChar Top) const;
  // Applies the code on top of the operator stack; raises without popping on an error.
  void ApplyTopOperator();
  void ApplyFunction(QChar Code);
  bool IsFunctionCode(QChar Code) const { return FFunctionCodes.Contains(Code); }

  // ---- functions ----
  Extended TakeValue(TValueSource& Source);
  void PushResult(Extended Result);
  void TrigKey(QChar Plain, QChar Inv, QChar Hyp, QChar InvHyp, void (TQorCalcEngine::*Paper)(),
               Extended (TQorCalcEngine::*Calc)(Extended));
  void LogKey(QChar Plain, QChar Inv, void (TQorCalcEngine::*Paper)(),
              Extended (TQorCalcEngine::*Calc)(Extended));
  void PlainKey(QChar Code, TQorResCalc PaperText, Extended (TQorCalcEngine::*Calc)(Extended));
  // The number being typed, and a number text, read; beyond the 80-bit range they raise the
  // floating-point overflow.
  Extended EntryValue() const;
  Extended ReadNumber(const QString& Text) const;
  TAngleUnit AngleUnit() const;
  Extended Power(Extended X, Extended Y) const;
  Extended Root(Extended X, Extended Y) const;

  // ---- memory and paper ----
  QString MemoryContentsLine() const;
  void AppendPaperLine(QString Line);
  // With KeepPaper off, the lines kept so far make room for the next one.
  void DropKeptPaper();
  const QString& PaperText(int Index) const;

  // ---- expressions ----
  // The keys of an expression; empty with ErrorToken set for an unknown word, or with Malformed
  // set for a formula that has no meaning (an operator where an operand belongs).
  struct TExpressionTexts;
  std::u16string_view TokenizeExpression(const QString& Text, const TFormatSettings& Record,
                                         QString& ErrorToken, bool& Malformed, TExpressionTexts& Texts) const;
  QString SubstituteVariables(const QString& Text, const TFormatSettings& Record) const;
  void FeedCode(QChar Code, QChar Decimal, QChar Thousand);

  std::unique_ptr<TQorCalculatorStrings> FStrings;
  TQorFloatFormatter* FFormatter = nullptr;
  // The places without a formatter; with one, its places when last seen, which tells a change
  // of places from its other changes and stays in force when it is detached.
  uint8_t FDecimalPlaces = 4;
  QString FValue;
  mutable QString FDisplayValue;
  mutable TDisplayState FDisplayState = TDisplayState::Written;
  // The unwritten display: its value, and the grouping SetDisplay would apply.
  TDeferredValue FDisplayDeferred;
  bool FDisplayGrouped = false;
  bool FDisplayLakh = false;
  TNumberSeparators FDisplaySeparators;
  QString FLastError;
  QChar FLastCh = u' ';
  TQorAngleMode FAngleMode = amRadians;
  bool FInv = false;
  bool FHyp = false;
  int FOperandN = -1;
  std::array<Extended, 10> FVariables{};
  std::vector<Extended> FOperandStack;
  Extended FMemory = 0;
  int FOperatorN = -1;
  std::vector<QChar> FOperatorStack;
  bool FBinaryPercent = false;
  bool FPrefixFunctions = true;
  bool FPrecedence = true;
  bool FMemoryHistory = false;
  mutable std::vector<TPaperLine> FHistoryStack;
  std::vector<TDeferredValue> FDeferredLines;
  bool FKeepPaper = true;
  int FPaperDropped = 0;  // lines counted but no longer kept (KeepPaper off)
  bool FEnableGrads = false;
  QString FHistoryHold;
  bool FOperatorSameLine = false;
  TQorLanguage FLanguage = DefaultLanguage;
  bool FIgnoreError = false;
  // A set of operation codes (all of them ASCII), asked once or more for every key.
  class TCodeSet {
   public:
    explicit TCodeSet(std::u16string_view Codes) {
      for (const char16_t C : Codes) Include(C, true);
    }
    bool Contains(QChar Code) const {
      const char16_t C = Code.unicode();
      return C < 128 && ((FBits[C >> 6] >> (C & 63)) & 1) != 0;
    }
    void Include(char16_t Code, bool On) {
      const uint64_t Bit = uint64_t{1} << (Code & 63);
      FBits[Code >> 6] = On ? FBits[Code >> 6] | Bit : FBits[Code >> 6] & ~Bit;
    }

   private:
    std::array<uint64_t, 2> FBits{};
  };
  const TCodeSet FOperatorCodes{u"+-*/^@E("};
  // '%' counts among the function codes exactly while percent is unary.
  TCodeSet FFunctionCodes{u"LNWSCTDRUQlnwsctdruqafigGAB%"};

  std::mt19937_64 FRandom;
  mutable TFormatSettings FFormatRecord;
  mutable bool FRecordValid = false;
  mutable TValueStyle FStyle;
  mutable bool FStyleValid = false;
  mutable int FKeyDepth = 0;
  bool FEntryDisplayHeld = false;  // while InputNumberText types: the display waits for the end
};
