#include "calc_commands.h"

#include "engine/calculator.h"
#include "engine/engine_keys.h"
#include "format/float_to_text.h"
#include "format/formatter_component.h"
#include "foundation/errors.h"

QString EqnWithoutEntry(const QString& Eqn, QChar DecimalSeparator, QChar ThousandSeparator) {
  qsizetype End = Eqn.size();
  while (End > 0) {
    const QChar C = Eqn[End - 1];
    const bool PartOfNumber = (C >= u'0' && C <= u'9') || C == DecimalSeparator || C == ThousandSeparator;
    if (!PartOfNumber) break;
    --End;
  }
  return Eqn.left(End);
}

QString EqnWithoutLastDigit(const QString& Eqn) {
  if (!Eqn.isEmpty() && Eqn.back() >= u'0' && Eqn.back() <= u'9') return Eqn.chopped(1);
  return Eqn;
}

QString EqnForEditing(const QString& Eqn) {
  static const QString Hanging = QStringLiteral("+-*/^@x");
  qsizetype End = Eqn.size();
  while (End > 0 && Hanging.contains(Eqn[End - 1])) --End;
  return Eqn.left(End).trimmed();
}

QString EqnValueText(Extended Value, int Decimals, const TFormatSettings& Settings) {
  return ExtendedToFixedStr(Value, Settings, static_cast<uint8_t>(Decimals));
}

TCalcCommands::TCalcCommands(TQorCalculator& Calculator, TQorFormatter& Formatter)
    : FCalculator(Calculator), FFormatter(Formatter) {}

template <typename Step>
bool TCalcCommands::Guarded(Step&& Run) {
  try {
    Run();
    return true;
  } catch (const EQorError& Error) {
    if (OnError) OnError(Error.Message());
    return false;
  }
}

TQorCalcEngine& TCalcCommands::Engine() const { return FCalculator.CalcEngine(); }

int TCalcCommands::Places() const { return Engine().DecimalPlaces(); }

QChar TCalcCommands::DecimalSeparator() const {
  return FFormatter.FormatSettings().Settings().DecimalSeparator;
}

QChar TCalcCommands::ThousandSeparator() const {
  return FFormatter.FormatSettings().Settings().ThousandSeparator;
}

void TCalcCommands::Key(const TQorEngineKey& Key, const QString& EqnText) {
  if (Guarded([&] { Key.Press(Engine()); })) FEqn += EqnText;
}

void TCalcCommands::Digit(int Digit) {
  Engine().InputDigit(static_cast<TQorZeroToNine>(Digit));
  FEqn += QChar(u'0' + Digit);
}

void TCalcCommands::DecimalPoint() {
  Engine().InputDecimalSeparator();
  FEqn += DecimalSeparator();
}

void TCalcCommands::ThousandsSeparator() {
  if (!FFormatter.FloatSettings().ShowThousands()) return;
  Engine().InputThousandsSeparator();
  FEqn += ThousandSeparator();
}

void TCalcCommands::Equals() {
  Engine().DoEquals();
  if (OnResult) OnResult(Engine().AsFloat());
  FEqn += u'=';
}

void TCalcCommands::ToggleAngleMode() {
  Engine().ToggleAngleMode();
  if (OnAngleModeShown) OnAngleModeShown();
  FEqn += u' ' + Engine().GetAngleModeStr() + u' ';
}

void TCalcCommands::MemoryClear() {
  Engine().MemoryClear();
  if (OnMemoryShown) OnMemoryShown();
  FEqn += QStringLiteral(" MC  ");
}

void TCalcCommands::MemoryAdd() {
  if (!Guarded([&] { Engine().MemoryAdd(); })) return;
  if (OnMemoryShown) OnMemoryShown();
  FEqn += QStringLiteral(" MAdd ");
}

void TCalcCommands::MemorySubtract() {
  if (!Guarded([&] { Engine().MemorySubtract(); })) return;
  if (OnMemoryShown) OnMemoryShown();
  FEqn += QStringLiteral(" MSub ");
}

void TCalcCommands::MemoryRecall() {
  Engine().MemoryRecall();
  FEqn += QStringLiteral(" MR ");
}

void TCalcCommands::AllClear(bool AlsoMemory) {
  if (AlsoMemory) Engine().MemoryClear();
  Engine().AllClear();
  Engine().PaperLine();
  FEqn.clear();
}

void TCalcCommands::Clear() {
  Engine().ClearDisplay();
  FEqn = EqnWithoutEntry(FEqn, DecimalSeparator(), ThousandSeparator());
}

void TCalcCommands::Backspace() {
  Engine().InputBackspace();
  FEqn = EqnWithoutLastDigit(FEqn);
}

void TCalcCommands::EnterValue(Extended Value) {
  Engine().InputValue(Value);
  FEqn += EqnValueText(Value, Places(), FFormatter.FormatSettings().Settings());
}

void TCalcCommands::EngineConstant(const TQorEngineKey& Key) {
  Key.Press(Engine());
  FEqn += EqnValueText(Key.Constant->Value, Places(), FFormatter.FormatSettings().Settings());
}

void TCalcCommands::SetDecimalPlaces(int Places) {
  const auto Value = static_cast<uint8_t>(Places);
  // The display formatter holds the places; the engine follows it.
  FCalculator.SetDecimalPlaces(Value);
  if (OnMemoryShown) OnMemoryShown();
}
