#include "calculator.h"

#include "format/formatter_component.h"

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
}

TQorCalculator::~TQorCalculator() {
  FCalcEngine->SetFormatter(nullptr);
  FCalcEngine.reset();
  SetUICtrl(nullptr);
  SetFormatter(nullptr);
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

void TQorCalculator::NotifierDestroyed(TComponent* Sender) {
  if (Sender == nullptr) return;
  if (Sender == FUICtrl) FUICtrl = nullptr;
  if (Sender == FFormatter) {
    // The float formatter went with its component; the engine has already let go of it.
    FFormatter = nullptr;
    if (FCalcEngine) FCalcEngine->SetFormatter(nullptr);
  }
}
