#include "calculator.h"

#include "format/formatter_component.h"
#include "format/store_ctrl.h"

TQorCalculator::TQorCalculator(TComponent* Owner)
    : TQorBaseComponent(Owner), FCalcEngine(std::make_unique<TQorCalcEngine>()) {
  TQorCalcEngine& E = *FCalcEngine;
  E.SetPrecedence(true);
  E.SetDecimalPlaces(4);
  E.SetOperatorSameLine(false);
  E.SetPrefixFunctions(true);
  E.SetBinaryPercent(false);
  E.SetAngleMode(amRadians);
  // The calculator starts with the operand 0 (and its paper line).
  E.InputValue(0);
  E.SetMemory(0);
  FTitle = E.GetName(ectCalculator);
  FExitHint = E.GetName(ectExitHint);
}

TQorCalculator::~TQorCalculator() {
  FCalcEngine->SetFormatter(nullptr);
  FCalcEngine.reset();
  SetUICtrl(nullptr);
  SetFormatter(nullptr);
  SetStoreCtrl(nullptr);
}

template <typename T>
void TQorCalculator::Relink(T*& Field, T* Value) {
  if (Field == Value) return;
  if (Field) Field->UnregisterForNotification(this);
  Field = Value;
  if (Field) Field->RegisterForNotification(this);
}

void TQorCalculator::SetUICtrl(TComponent* Value) {
  if (FUICtrl == Value) return;
  // A plain component cannot tell anyone it goes; only library components are followed.
  auto* OldLinked = dynamic_cast<TQorBaseComponent*>(FUICtrl);
  if (OldLinked) OldLinked->UnregisterForNotification(this);
  FUICtrl = Value;
  if (auto* NewLinked = dynamic_cast<TQorBaseComponent*>(FUICtrl)) NewLinked->RegisterForNotification(this);
}

void TQorCalculator::SetFormatter(TQorFormatter* Value) {
  if (FFormatter == Value) return;
  Relink(FFormatter, Value);
  if (FCalcEngine) FCalcEngine->SetFormatter(FFormatter ? &FFormatter->GetFloatFormatter() : nullptr);
}

void TQorCalculator::SetStoreCtrl(TQorStoreCtrl* Value) { Relink(FStoreCtrl, Value); }

void TQorCalculator::NotifierDestroyed(TComponent* Sender) {
  if (Sender == nullptr) return;
  if (Sender == FUICtrl) FUICtrl = nullptr;
  if (Sender == FFormatter) {
    // The float formatter went with its component; the engine has already let go of it.
    FFormatter = nullptr;
    if (FCalcEngine) FCalcEngine->SetFormatter(nullptr);
  }
  if (Sender == FStoreCtrl) FStoreCtrl = nullptr;
}

void TQorCalculator::SetMemory(Extended Value) {
  FPopupMemory = Value;
  FCalcEngine->SetMemory(Value);
}

template <typename Step>
void TQorCalculator::WithStore(Step&& Run) {
  if (FStoreCtrl == nullptr || FStoreCtrl->StorageType() == stNone) return;
  TQorStoreCtrl& Store = *FStoreCtrl;
  const QString OldIni = Store.IniSection();
  const QString OldReg = Store.RegSection();
  struct Restore {
    TQorStoreCtrl& Store;
    const QString& Ini;
    const QString& Reg;
    ~Restore() {
      Store.CloseStorage();
      Store.SetIniSection(Ini);
      Store.SetRegSection(Reg);
    }
  } Guard{Store, OldIni, OldReg};
  Store.SetIniSection(FStoreSection);
  Store.SetRegSection(FStoreSection);
  Store.OpenStorage();
  Run(Store);
}

void TQorCalculator::LoadFromStore() {
  WithStore([this](TQorStoreCtrl& Store) {
    TQorCalcEngine& E = *FCalcEngine;
    E.SetAngleMode(Store.ReadBoolean(QStringLiteral("Radians"), GetRadians()) ? amRadians : amDegrees);
    // The display writes at most 18 places; anything else in the file is damage.
    const int Places = Store.ReadInteger(QStringLiteral("Decimal Places"), E.DecimalPlaces());
    if (Places >= 0 && Places <= 18) E.SetDecimalPlaces(static_cast<uint8_t>(Places));
    FUseMemory = Store.ReadBoolean(QStringLiteral("Use Memory"), FUseMemory);
    E.SetMemory(FUseMemory ? Store.ReadExtended(QStringLiteral("Memory"), E.Memory()) : Extended{0});
    E.SetPrefixFunctions(Store.ReadBoolean(QStringLiteral("Prefix Functions"), E.PrefixFunctions()));
    E.SetPrecedence(Store.ReadBoolean(QStringLiteral("Precedence"), E.Precedence()));
    FPosition = Store.ReadInteger(QStringLiteral("Position"), FPosition);
    FStayOnTop = Store.ReadBoolean(QStringLiteral("Stay On Top"), FStayOnTop);
    E.SetOperatorSameLine(Store.ReadBoolean(QStringLiteral("Operator Same Line"), E.OperatorSameLine()));
    E.SetBinaryPercent(Store.ReadBoolean(QStringLiteral("Binary Percent"), E.BinaryPercent()));
    FDisplayFont = Store.ReadString(QStringLiteral("Display Font"), FDisplayFont);
  });
}

void TQorCalculator::SaveToStore() {
  WithStore([this](TQorStoreCtrl& Store) {
    const TQorCalcEngine& E = *FCalcEngine;
    Store.WriteBoolean(QStringLiteral("Radians"), E.AngleMode() == amRadians);
    Store.WriteInteger(QStringLiteral("Decimal Places"), E.DecimalPlaces());
    Store.WriteBoolean(QStringLiteral("Use Memory"), FUseMemory);
    Store.WriteExtended(QStringLiteral("Memory"), 18, E.Memory());
    Store.WriteBoolean(QStringLiteral("Prefix Functions"), E.PrefixFunctions());
    Store.WriteBoolean(QStringLiteral("Precedence"), E.Precedence());
    Store.WriteInteger(QStringLiteral("Position"), FPosition);
    Store.WriteBoolean(QStringLiteral("Stay On Top"), FStayOnTop);
    Store.WriteBoolean(QStringLiteral("Operator Same Line"), E.OperatorSameLine());
    Store.WriteBoolean(QStringLiteral("Binary Percent"), E.BinaryPercent());
    Store.WriteString(QStringLiteral("Display Font"), FDisplayFont);
  });
}
