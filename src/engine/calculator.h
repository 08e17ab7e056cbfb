#pragma once

#include <QString>
#include <memory>

#include "engine/calc_engine.h"
#include "foundation/base_classes.h"

class TQorFormatter;

// The component a form or data module holds to get a calculator: it owns one engine, forwards
// the engine's settings and links the shared formatter and look-and-feel settings.
class TQorCalculator : public TQorBaseComponent {
 public:
  explicit TQorCalculator(TComponent* Owner = nullptr);
  ~TQorCalculator() override;

  void NotifierDestroyed(TComponent* Sender) override;

  TQorCalcEngine& CalcEngine() const { return *FCalcEngine; }

  // ---- links ----
  // The look-and-feel object only needs to be known and followed, so any component will do.
  TComponent* UICtrl() const { return FUICtrl; }
  virtual void SetUICtrl(TComponent* Value);
  TQorFormatter* Formatter() const { return FFormatter; }
  // Hands the engine the float formatter of the component's float settings (or none).
  virtual void SetFormatter(TQorFormatter* Value);

  // ---- forwarded to the engine ----
  virtual bool GetRadians() const { return FCalcEngine->AngleMode() == amRadians; }
  virtual void SetRadians(bool Value) { FCalcEngine->SetAngleMode(Value ? amRadians : amDegrees); }
  virtual uint8_t GetDecimalPlaces() const { return FCalcEngine->DecimalPlaces(); }
  virtual void SetDecimalPlaces(uint8_t Value) { FCalcEngine->SetDecimalPlaces(Value); }
  virtual bool GetPrecedence() const { return FCalcEngine->Precedence(); }
  virtual void SetPrecedence(bool Value) { FCalcEngine->SetPrecedence(Value); }
  virtual bool GetOperatorSameLine() const { return FCalcEngine->OperatorSameLine(); }
  virtual void SetOperatorSameLine(bool Value) { FCalcEngine->SetOperatorSameLine(Value); }
  virtual bool GetPrefixFunctions() const { return FCalcEngine->PrefixFunctions(); }
  virtual void SetPrefixFunctions(bool Value) { FCalcEngine->SetPrefixFunctions(Value); }
  virtual bool GetBinaryPercent() const { return FCalcEngine->BinaryPercent(); }
  virtual void SetBinaryPercent(bool Value) { FCalcEngine->SetBinaryPercent(Value); }
  void SetValue(Extended Value) { FCalcEngine->InputValue(Value); }
  void SetMemory(Extended Value) { FCalcEngine->SetMemory(Value); }
  Extended EvaluateStr(const QString& S) { return FCalcEngine->EvaluateStr(S); }

 private:
  template <typename T>
  void Relink(T*& Field, T* Value);

  TComponent* FUICtrl = nullptr;
  TQorFormatter* FFormatter = nullptr;
  std::unique_ptr<TQorCalcEngine> FCalcEngine;
};
