// Engine state, number entry, display, constants, clearing and the error report.
#include "engine/calc_engine.h"

#include <QDate>
#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/engine_keys.h"
#include "format/float_to_text.h"
#include "format/formatters.h"
#include "format/number_text.h"
#include "math/float_faults.h"

namespace {

constexpr int InitialStackLength = 20;
constexpr qsizetype EntryCapacity = 32;

// The characters that act as signs at the start of a number.
bool IsSignChar(QChar Ch) { return Ch == u'+' || Ch == u'-'; }

// Whether an entry of an optional minus and plain digits reads as zero, without reading it:
// only all zeros do (a whole number beyond the extended range is an overflow, not a zero).
// Anything else is left to the reader.
enum class TZeroTest { Zero, NonZero, Unknown };

TZeroTest PlainDigitsZeroTest(const QString& Text) {
  const qsizetype N = Text.size();
  qsizetype i = N > 0 && Text[0] == u'-' ? 1 : 0;
  if (i == N) return TZeroTest::Unknown;
  bool AllZero = true;
  for (; i < N; ++i) {
    const char16_t C = Text[i].unicode();
    if (C < u'0' || C > u'9') return TZeroTest::Unknown;
    AllZero = AllZero && C == u'0';
  }
  return AllZero ? TZeroTest::Zero : TZeroTest::NonZero;
}

// Sets To to the text of From in a buffer of To's own, which it keeps from one text to the
// next: the entry and the display then never share one, so a number typed after another
// reuses both instead of giving one up and making another.
void CopyText(QString& To, const QString& From) {
  if (&To == &From) return;
  if (!To.isDetached() || To.capacity() < From.size()) {
    To = QString();
    To.reserve(std::max(From.size(), EntryCapacity));
  }
  To.resize(From.size());
  std::copy(From.cbegin(), From.cend(), To.begin());
}

// The random generator starts from the day number of the local date (days since
// 30 December 1899, the calendar's day zero).
uint64_t DaySeed() { return static_cast<uint64_t>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

}  // namespace

TQorCalcEngine::TQorCalcEngine()
    : FStrings(std::make_unique<TQorCalculatorStrings>()),
      FOperandStack(InitialStackLength),
      FOperatorStack(InitialStackLength) {
  AllClear();
  FRandom.seed(DaySeed());
}

TQorCalcEngine::~TQorCalcEngine() { SetFormatter(nullptr); }

void TQorCalcEngine::NotifierDestroyed(TQorBaseClass* Sender) {
  if (Sender != nullptr && Sender == FFormatter) {
    FFormatter = nullptr;
    FRecordValid = false;
    FStyleValid = false;
  }
  TQorBaseClass::NotifierDestroyed(Sender);
}

void TQorCalcEngine::NotifierChanged(TQorBaseClass* Sender) {
  if (Sender != nullptr && Sender == FFormatter) FStyleValid = false;
  if (Sender != nullptr && Sender == FFormatter && FFormatter->GetDecimalPlaces() != FDecimalPlaces)
    DecimalPlacesChanged();
}

QString TQorCalcEngine::GetName(TQorResCalc ResCalc) const { return FStrings->GetName(FLanguage, ResCalc); }

// ---- shared helpers ----

// The engine reads only the separators and the currency text of the record. A plain float
// formatter without a hook hands out its held record, so those fields are all that need
// copying; any other formatter is asked for the whole record.
const TFormatSettings& TQorCalcEngine::ReadFormatRecord() const {
  if (FFormatter == nullptr) return DefaultFormatSettings();
  if (FKeyDepth == 0 || !FRecordValid) {
    if (typeid(*FFormatter) == typeid(TQorFloatFormatter) && !FFormatter->OnCustomFormatting()) {
      const TFormatSettings& Held = FFormatter->FormatSettingsObject().Settings();
      FFormatRecord.DecimalSeparator = Held.DecimalSeparator;
      FFormatRecord.ThousandSeparator = Held.ThousandSeparator;
      FFormatRecord.CurrencyString = Held.CurrencyString;
    } else {
      FFormatRecord = FFormatter->GetFormatSettings();
    }
    FRecordValid = FKeyDepth > 0;
  }
  return FFormatRecord;
}

void TQorCalcEngine::RaiseMathError(TQorResMath Id) const { throw EQorMathError(GetMathStr(FLanguage, Id)); }

// The grouping of the display text reads the format record and the lakh option at the key,
// whether the text is written now or when it is read.
void TQorCalcEngine::SetDisplay(const QString& Text) {
  if (FFormatter != nullptr && FFormatter->GetShowThousands()) {
    const TNumberSeparators Separators = TNumberSeparators::Of(FormatRecord());
    const bool Lakh = FFormatter->GetLakhFormatting();
    if (OnDisplayChange) {
      FDisplayValue = InsertThousandSeparators(Text, Separators, Lakh);
      FDisplayState = TDisplayState::Written;
    } else {
      CopyText(FDisplayValue, Text);
      FDisplaySeparators = Separators;
      FDisplayLakh = Lakh;
      FDisplayState = TDisplayState::Entry;
    }
  } else {
    CopyText(FDisplayValue, Text);
    FDisplayState = TDisplayState::Written;
  }
  if (OnDisplayChange) OnDisplayChange(this);
}

void TQorCalcEngine::ShowValue(Extended Value) {
  if (OnDisplayChange) {
    SetDisplay(ValueToStr(Value));
    return;
  }
  FDisplayDeferred = DeferValue(Value);
  FDisplayGrouped = FFormatter != nullptr && FFormatter->GetShowThousands();
  if (FDisplayGrouped) {
    FDisplaySeparators = TNumberSeparators::Of(FormatRecord());
    FDisplayLakh = FFormatter->GetLakhFormatting();
  }
  FDisplayValue.truncate(0);
  FDisplayState = TDisplayState::Value;
}

const QString& TQorCalcEngine::DisplayText() const {
  switch (FDisplayState) {
    case TDisplayState::Written: break;
    case TDisplayState::Entry:
      FDisplayValue = InsertThousandSeparators(FDisplayValue, FDisplaySeparators, FDisplayLakh);
      break;
    case TDisplayState::Value:
      FDisplayValue = FDisplayGrouped ? InsertThousandSeparators(FDisplayDeferred.Text(), FDisplaySeparators,
                                                                 FDisplayLakh)
                                      : FDisplayDeferred.Text();
      break;
  }
  FDisplayState = TDisplayState::Written;
  return FDisplayValue;
}

// Without a formatter values are written in the plain fixed form with the process default's
// separators.
TFloatFormOptions TQorCalcEngine::ValueForm() const {
  if (FFormatter != nullptr) return FFormatter->FormOptions();
  TFloatFormOptions Plain;
  Plain.Separators = TNumberSeparators::Of(DefaultFormatSettings());
  return Plain;
}

bool TQorCalcEngine::HostCodeMayRun() const {
  return typeid(*this) != typeid(TQorCalcEngine) || OnDisplayChange || OnHistoryChange || OnMemoryChange ||
         OnError || OnClearToggles || OnSetToggles || OnDecimalPlacesChange || OnAngleModeChange ||
         OnLanguageChange || FStrings->OnGetName() ||
         (FFormatter != nullptr &&
          (typeid(*FFormatter) != typeid(TQorFloatFormatter) || FFormatter->OnCustomFormatting()));
}

const TQorCalcEngine::TValueStyle& TQorCalcEngine::ReadValueStyle() const {
  FStyle.Form = ValueForm();
  FStyle.Decimals = DecimalPlaces();
  FStyleValid = FKeyDepth > 0 && !HostCodeMayRun();
  return FStyle;
}

QString TQorCalcEngine::ValueToStr(Extended Value) const {
  return ExtendedToFormStr(Value, ValueForm(), DecimalPlaces());
}

void TQorCalcEngine::ShowTop() {
  if (FOperandN < 0)
    SetDisplay(QStringLiteral("0"));
  else
    ShowValue(FOperandStack[FOperandN]);
}

// Both stacks grow by four entries whenever the top reaches the last one.
void TQorCalcEngine::PushOperand(Extended Value) {
  if (FOperandN >= static_cast<int>(FOperandStack.size()) - 1) FOperandStack.resize(FOperandN + 5);
  ++FOperandN;
  FOperandStack[FOperandN] = Value;
}

void TQorCalcEngine::PushOperator(QChar Code) {
  if (FOperatorN >= static_cast<int>(FOperatorStack.size()) - 1) FOperatorStack.resize(FOperatorN + 5);
  ++FOperatorN;
  FOperatorStack[FOperatorN] = Code;
}

Extended TQorCalcEngine::Operand(int Index) const {
  return Index >= 0 && Index <= FOperandN ? FOperandStack[Index] : 0;
}

QChar TQorCalcEngine::OperatorCode(int Index) const {
  return Index >= 0 && Index <= FOperatorN ? FOperatorStack[Index] : QChar();
}

void TQorCalcEngine::ClearToggles() {
  if (!FInv && !FHyp) return;
  FInv = false;
  FHyp = false;
  if (OnClearToggles) OnClearToggles(this);
}

Extended TQorCalcEngine::EntryValue() const { return ReadNumber(FValue); }

// A number beyond the 80-bit range is the overflow it is, never a quiet 0.
Extended TQorCalcEngine::ReadNumber(const QString& Text) const {
  Extended X = 0;
  if (ReadExtended(Text, FormatRecord(), X) == TNumberReading::OutOfRange)
    throw EQorMathError(FloatOverflowText);
  return X;
}

void TQorCalcEngine::FlushEntry() {
  if (FValue.isEmpty()) return;
  const Extended X = EntryValue();
  PushOperand(X);
  AddPaperValue(X);
  FValue.truncate(0);  // its buffer serves the next number
}

void TQorCalcEngine::ReportError(const QString& Message, const QString* AfterClear) {
  AllClear();
  if (AfterClear != nullptr) AddPaperText(*AfterClear, false);
  SetDisplay(GetName(ectErrorMsg));
  FLastError = Message;
  AddPaperText(GetName(ectPaperErrLine), false);
  if (OnError) OnError(this);
}

// ---- number entry ----

void TQorCalcEngine::AppendToEntry(QChar Ch) {
  if (FLastCh == u'=') {
    // A result is showing: a new number starts a new calculation.
    ClearToggles();
    FOperandN = -1;
    FOperatorN = -1;
    FValue.clear();
    FLastCh = u' ';
  }
  // The display shares the entry text; let it go so that appending does not copy it. Room for
  // a typical number at once spares the reallocations of growing one character at a time.
  FDisplayValue.clear();
  FDisplayState = TDisplayState::Written;
  if (FValue.capacity() < EntryCapacity) FValue.reserve(EntryCapacity);
  if (IsSignChar(Ch) && FLastCh != u'E')
    FValue.prepend(Ch);
  else
    FValue.append(Ch);
  if (FValue.size() == 2 && IsSignChar(FValue[0]) && IsSignChar(FValue[1])) {
    if (FValue[0] == u'-')
      FValue.clear();  // "--" and "-+"
    else if (FValue[1] == u'-')
      FValue = QStringLiteral("-");  // "+-"
  }
  if (!FEntryDisplayHeld) SetDisplay(FValue);
  ClearToggles();
  FLastCh = Ch;
}

void TQorCalcEngine::InputDigit(TQorZeroToNine Digit) {
  const TKeyScope Scope(*this);
  if (Digit > 9) return;
  if (FValue.size() == 1 && FValue.front() == u'0') FValue.clear();
  AppendToEntry(QChar(u'0' + Digit));
  // Never two zeros in front of a number. Plain digits are judged without reading the
  // whole entry again for every digit.
  if (FValue.contains(FormatRecord().DecimalSeparator)) return;
  const TZeroTest Test = PlainDigitsZeroTest(FValue);
  if (Test == TZeroTest::NonZero) return;
  if (Test == TZeroTest::Zero || GetAsFloat() == 0) {
    FValue = FValue.startsWith(u'-') ? QStringLiteral("-0") : QStringLiteral("0");
    if (!FEntryDisplayHeld) SetDisplay(FValue);  // the display shows the zero the entry keeps
  }
}

void TQorCalcEngine::InputDecimalSeparator() {
  const TKeyScope Scope(*this);
  FLastCh = u'.';
  const QChar Separator = FormatRecord().DecimalSeparator;
  if (!FValue.contains(Separator)) {
    if (FValue.isEmpty()) FValue = QStringLiteral("0");
    FValue.append(Separator);
  }
  ClearToggles();
  if (!FEntryDisplayHeld) SetDisplay(FValue);
}

void TQorCalcEngine::InputNumberText(QStringView Text) {
  const TKeyScope Scope(*this);
  const QChar Separator = FormatRecord().DecimalSeparator;
  if (FValue.isEmpty() && FLastCh != u'=') {
    // A fresh entry: what the keys would leave, written at once. Leading zeros of the whole part
    // go (a lone 0 stays), a separator on an empty entry comes after a 0, a second separator is
    // ignored.
    qsizetype Start = 0;
    while (Start < Text.size() && Text[Start] == u'0') ++Start;
    // The first separator, and whether a second one follows, in one pass.
    qsizetype At = -1;
    bool SecondSeparator = false;
    for (qsizetype i = 0; i < Text.size(); ++i) {
      if (Text[i] != Separator) continue;
      if (At >= 0) {
        SecondSeparator = true;
        break;
      }
      At = i;
    }
    if (Start == Text.size() || Start == At) --Start;  // the 0 in front of nothing or a separator
    // The buffer kept from the last number usually has the room already.
    const qsizetype Room = std::max<qsizetype>(Text.size() + 1, EntryCapacity);
    if (FValue.capacity() < Room) FValue.reserve(Room);
    if (Start < 0) FValue.append(u'0');
    const QStringView Kept = Text.sliced(std::max<qsizetype>(Start, 0));
    if (!SecondSeparator) {
      FValue.append(Kept);
    } else {
      for (qsizetype i = std::max<qsizetype>(Start, 0); i < Text.size(); ++i)
        if (Text[i] != Separator || i == At) FValue.append(Text[i]);
    }
    // The last key leaves its own mark, as the digit and separator keys do: an operator typed
    // next is one, not the sign of a new number.
    for (qsizetype i = Text.size(); i-- > 0;) {
      if (Text[i] == Separator) {
        FLastCh = u'.';
        break;
      }
      if (Text[i] >= u'0' && Text[i] <= u'9') {
        FLastCh = Text[i];
        break;
      }
    }
    SetDisplay(FValue);
    ClearToggles();
    return;
  }
  FEntryDisplayHeld = true;
  for (const QChar C : Text) {
    if (C == Separator)
      InputDecimalSeparator();
    else if (C >= u'0' && C <= u'9')
      InputDigit(static_cast<TQorZeroToNine>(C.unicode() - u'0'));
  }
  FEntryDisplayHeld = false;
  SetDisplay(FValue);
}

void TQorCalcEngine::InputThousandsSeparator() {
  const TKeyScope Scope(*this);
  FLastCh = u',';
  if (!FValue.isEmpty()) FValue.append(FormatRecord().ThousandSeparator);
  ClearToggles();
  SetDisplay(FValue);
}

void TQorCalcEngine::InputBackspace() {
  const TKeyScope Scope(*this);
  if (!FValue.isEmpty()) {
    FValue.chop(1);
    SetDisplay(FValue);
  }
  ClearToggles();
}

void TQorCalcEngine::DoExp() {
  const TKeyScope Scope(*this);
  if (FValue.contains(u'E')) return;
  FValue.append(u'E');
  SetDisplay(FValue);
  ClearToggles();
  FLastCh = u'E';
}

void TQorCalcEngine::DoChangeSign() {
  const TKeyScope Scope(*this);
  if (!FValue.isEmpty()) {
    const qsizetype P = FValue.indexOf(u'E');
    if (P >= 0) {
      // Work on the exponent: "1E5" becomes "1E-5"; a zero exponent becomes a lone "-".
      const int64_t Exponent = -static_cast<int64_t>(ParseInt(FValue.mid(P + 1), FormatRecord()));
      FValue.truncate(P + 1);
      if (Exponent == 0)
        FValue.append(u'-');
      else
        FValue.append(QString::number(Exponent));
    } else if (Extended X = 0;
               ReadExtended(FValue, FormatRecord(), X) != TNumberReading::OutOfRange && X == 0) {
      FValue = QStringLiteral("-");
    } else if (FValue.startsWith(u'-')) {
      FValue.remove(0, 1);
    } else {
      FValue.prepend(u'-');
    }
    SetDisplay(FValue);
    FLastCh = u' ';
    return;
  }
  const Extended R = FOperandN >= 0 ? -FOperandStack[FOperandN] : 0;
  FValue.clear();
  PushOperand(R);
  ShowValue(R);
  AddPaperText(QStringLiteral("+/-"), false);
  FLastCh = u' ';
}

// ---- finished values and constants ----

void TQorCalcEngine::InputValue(Extended Value) {
  const TKeyScope Scope(*this);
  Protect([&] {
    PushOperand(Value);
    ShowValue(Value);
    FValue.clear();
    FLastCh = u' ';
    AddPaperText(DisplayText(), false);
  });
}

void TQorCalcEngine::InputString(const QString& Value) {
  const TKeyScope Scope(*this);
  Protect([&] {
    const Extended X = ReadNumber(Value);
    FValue.clear();
    PushOperand(X);
    ShowValue(X);
    FLastCh = u' ';
  });
}

void TQorCalcEngine::InputConstant(Extended Value) {
  const TKeyScope Scope(*this);
  PushOperand(Value);
  ShowValue(Value);
  AddPaperText(DisplayText(), false);
  FValue.clear();
  FLastCh = u' ';
}

void TQorCalcEngine::InputPi() { InputConstant(EngineConstant("pi").Value); }
void TQorCalcEngine::InputNaturalConstant() { InputConstant(EngineConstant("e").Value); }
void TQorCalcEngine::InputGamma() { InputConstant(EngineConstant("euler").Value); }
void TQorCalcEngine::InputGoldenRatio() { InputConstant(EngineConstant("golden").Value); }
void TQorCalcEngine::InputCatalansConstant() { InputConstant(EngineConstant("catalan").Value); }
void TQorCalcEngine::InputSpeedOfLight() { InputConstant(EngineConstant("light").Value); }
void TQorCalcEngine::InputGravity() { InputConstant(EngineConstant("gravity").Value); }

void TQorCalcEngine::InputRandom() {
  FRandom.seed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  // 64 random bits scaled by 2^-64: exact in the 64-bit significand, so always below 1.
  InputConstant(static_cast<Extended>(FRandom()) * 0x1p-64L);
}

// ---- clearing ----

void TQorCalcEngine::ClearDisplay() {
  const TKeyScope Scope(*this);
  ClearToggles();
  FLastCh = u' ';
  FValue.clear();
  SetDisplay(QStringLiteral("0"));
}

void TQorCalcEngine::AllClear() {
  const TKeyScope Scope(*this);
  FOperandN = -1;
  FOperatorN = -1;
  FLastError.clear();
  ClearHistory();
  ClearDisplay();
}

// ---- value and settings ----

Extended TQorCalcEngine::GetAsFloat() {
  if (!FValue.isEmpty()) {
    // An entry beyond the range reads as the infinity of its sign, never as 0.
    Extended X = 0;
    ReadExtended(FValue, FormatRecord(), X);
    return X;
  }
  if (FOperandN >= 0) return FOperandStack[FOperandN];
  return 0;
}

Extended TQorCalcEngine::GetVariable(int Index) const {
  return Index >= 0 && Index <= 9 ? FVariables[Index] : 0;
}

void TQorCalcEngine::SetVariable(int Index, Extended Value) {
  if (Index >= 0 && Index <= 9) FVariables[Index] = Value;
}

// With a formatter the places are its own: it tells the engine of the change, as it tells of
// a change made by anyone else.
void TQorCalcEngine::SetDecimalPlaces(uint8_t Value) {
  if (FFormatter != nullptr) {
    FFormatter->SetDecimalPlaces(Value);
    return;
  }
  if (Value == FDecimalPlaces) return;
  FDecimalPlaces = Value;
  DecimalPlacesChanged();
}

void TQorCalcEngine::DecimalPlacesChanged() {
  const TKeyScope Scope(*this);
  FStyleValid = false;
  FDecimalPlaces = DecimalPlaces();
  ShowValue(GetAsFloat());
  if (OnDecimalPlacesChange) OnDecimalPlacesChange(this);
}

// A formatter whose places differ from the engine's brings its own.
void TQorCalcEngine::SetFormatter(TQorFloatFormatter* Value) {
  FRecordValid = false;
  FStyleValid = false;
  if (FFormatter != nullptr) {
    FFormatter->UnregisterForNotification(this);
    FFormatter = nullptr;
  }
  if (Value != nullptr) {
    FFormatter = Value;
    FFormatter->RegisterForNotification(this);
    if (FFormatter->GetDecimalPlaces() != FDecimalPlaces) DecimalPlacesChanged();
  }
}

void TQorCalcEngine::SetLanguage(TQorLanguage Value) {
  if (Value == FLanguage) return;
  FLanguage = Value;
  if (OnLanguageChange) OnLanguageChange(this, Value);
}

void TQorCalcEngine::SetGradMode(bool Value) { FEnableGrads = Value; }
void TQorCalcEngine::SetPrefixFunctions(bool Value) { FPrefixFunctions = Value; }
void TQorCalcEngine::SetMemoryHistory(bool Value) { FMemoryHistory = Value; }
void TQorCalcEngine::SetOperatorSameLine(bool Value) { FOperatorSameLine = Value; }
