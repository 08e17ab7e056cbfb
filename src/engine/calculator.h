#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "engine/calc_engine.h"
#include "foundation/base_classes.h"

class TQorFormatter;
class TQorStoreCtrl;

enum TQorCalculatorType { ctCustom, ctStandard, ctScientific };

// Where a pop-up calculator form opens; 4 is the centre of the screen.
using TQorFormPosition = int;
inline constexpr TQorFormPosition poScreenCenter = 4;

class TQorCalculator;
using TQorCalcFormEvent = std::function<void(TQorCalculator* Sender)>;
using TQorCalcExecuteEvent = std::function<void(TQorCalculator* Sender, bool& Result)>;
using TQorCalcExecutePosEvent =
    std::function<void(TQorCalculator* Sender, int LeftPos, int TopPos, bool& Result)>;
using TQorIntegerEvent = std::function<void(TQorCalculator* Sender, int& Value)>;

// The component a form or data module holds to get a calculator: it owns one engine, forwards
// the engine's settings and events, links the shared formatter, look-and-feel settings and
// settings store, and loads and saves the calculator's settings in a section of the store.
// It also keeps the settings of the pop-up calculator forms, which are stored only.
class TQorCalculator : public TQorBaseComponent {
 public:
  explicit TQorCalculator(TComponent* Owner = nullptr);
  ~TQorCalculator() override;

  void NotifierDestroyed(TComponent* Sender) override;

  TQorCalcEngine* GetCalcEngine() const { return FCalcEngine.get(); }
  TQorCalcEngine& CalcEngine() const { return *FCalcEngine; }

  // ---- links ----
  // The look-and-feel object only needs to be known and followed, so any component will do.
  TComponent* UICtrl() const { return FUICtrl; }
  virtual void SetUICtrl(TComponent* Value);
  TQorFormatter* Formatter() const { return FFormatter; }
  // Hands the engine the float formatter of the component's float settings (or none).
  virtual void SetFormatter(TQorFormatter* Value);
  TQorStoreCtrl* StoreCtrl() const { return FStoreCtrl; }
  virtual void SetStoreCtrl(TQorStoreCtrl* Value);
  const QString& StoreSection() const { return FStoreSection; }
  void SetStoreSection(const QString& Value) { FStoreSection = Value; }

  // ---- forwarded to the engine ----
  virtual TQorLanguage GetLanguage() const { return FCalcEngine->GetLanguage(); }
  virtual void SetLanguage(TQorLanguage Value) { FCalcEngine->SetLanguage(Value); }
  virtual TQorLanguageChangeEvent GetOnLanguageChange() const { return FCalcEngine->OnLanguageChange; }
  virtual void SetOnLanguageChange(TQorLanguageChangeEvent Value) {
    FCalcEngine->OnLanguageChange = std::move(Value);
  }
  virtual Extended GetVariable(int Index) const { return FCalcEngine->GetVariable(Index); }
  virtual void SetVariable(int Index, Extended Value) { FCalcEngine->SetVariable(Index, Value); }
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
  virtual bool GetIgnoreError() const { return FCalcEngine->IgnoreError(); }
  virtual void SetIgnoreError(bool Value) { FCalcEngine->SetIgnoreError(Value); }

  virtual TQorCalcNotifyEvent GetOnError() const { return FCalcEngine->OnError; }
  virtual void SetOnError(TQorCalcNotifyEvent Value) { FCalcEngine->OnError = std::move(Value); }
  virtual TQorCalcNotifyEvent GetOnHistoryChange() const { return FCalcEngine->OnHistoryChange; }
  virtual void SetOnHistoryChange(TQorCalcNotifyEvent Value) {
    FCalcEngine->OnHistoryChange = std::move(Value);
  }
  virtual TQorCalcNotifyEvent GetOnDisplayChange() const { return FCalcEngine->OnDisplayChange; }
  virtual void SetOnDisplayChange(TQorCalcNotifyEvent Value) {
    FCalcEngine->OnDisplayChange = std::move(Value);
  }
  virtual TQorCalcNotifyEvent GetOnMemoryChange() const { return FCalcEngine->OnMemoryChange; }
  virtual void SetOnMemoryChange(TQorCalcNotifyEvent Value) {
    FCalcEngine->OnMemoryChange = std::move(Value);
  }
  virtual TQorCalcNotifyEvent GetOnDecimalPlacesChange() const { return FCalcEngine->OnDecimalPlacesChange; }
  virtual void SetOnDecimalPlacesChange(TQorCalcNotifyEvent Value) {
    FCalcEngine->OnDecimalPlacesChange = std::move(Value);
  }
  virtual TQorCalcNotifyEvent GetOnAngleModeChange() const { return FCalcEngine->OnAngleModeChange; }
  virtual void SetOnAngleModeChange(TQorCalcNotifyEvent Value) {
    FCalcEngine->OnAngleModeChange = std::move(Value);
  }

  Extended Value() const { return FCalcEngine->GetAsFloat(); }
  void SetValue(Extended Value) { FCalcEngine->InputValue(Value); }
  Extended AsFloat() const { return FCalcEngine->GetAsFloat(); }
  void SetAsFloat(Extended Value) { FCalcEngine->InputValue(Value); }
  Extended Memory() const { return FCalcEngine->Memory(); }
  // Also the memory that the pop-up calculator forms start with.
  void SetMemory(Extended Value);
  QString ValueDisplayed() const { return FCalcEngine->GetDisplayStr(); }
  const QString& LastError() const { return FLastError; }
  Extended EvaluateStr(const QString& S) { return FCalcEngine->EvaluateStr(S); }

  // ---- the component's own settings ----
  bool LoadMemoryAtStart() const { return FUseMemory; }
  void SetLoadMemoryAtStart(bool Value) { FUseMemory = Value; }
  bool StoreValue() const { return FStoreValue; }
  void SetStoreValue(bool Value) { FStoreValue = Value; }
  const QString& Expression() const { return FExpression; }
  void SetExpression(const QString& Value) { FExpression = Value; }
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& Value) { FTitle = Value; }
  const QString& ExitHint() const { return FExitHint; }
  void SetExitHint(const QString& Value) { FExitHint = Value; }
  const QString& DisplayFont() const { return FDisplayFont; }
  void SetDisplayFont(const QString& Value) { FDisplayFont = Value; }
  bool SmallCalc() const { return FSmallCalc; }
  void SetSmallCalc(bool Value) { FSmallCalc = Value; }
  int LeftPos() const { return FLeftPos; }
  void SetLeftPos(int Value) { FLeftPos = Value; }
  int TopPos() const { return FTopPos; }
  void SetTopPos(int Value) { FTopPos = Value; }
  bool UsePos() const { return FUsePos; }
  void SetUsePos(bool Value) { FUsePos = Value; }
  bool OverrideDecimalPlaces() const { return FOverrideDecimalPlaces; }
  void SetOverrideDecimalPlaces(bool Value) { FOverrideDecimalPlaces = Value; }
  bool ReadOnlyDecimalPlaces() const { return FReadOnlyDecimalPlaces; }
  void SetReadOnlyDecimalPlaces(bool Value) { FReadOnlyDecimalPlaces = Value; }
  bool StayOnTop() const { return FStayOnTop; }
  void SetStayOnTop(bool Value) { FStayOnTop = Value; }
  TQorFormPosition Position() const { return FPosition; }
  void SetPosition(TQorFormPosition Value) { FPosition = Value; }
  TQorCalculatorType CalculatorType() const { return FCalculatorType; }
  void SetCalculatorType(TQorCalculatorType Value) { FCalculatorType = Value; }
  Extended PopupMemory() const { return FPopupMemory; }

  TQorCalcFormEvent OnStartCalculator;
  TQorCalcFormEvent OnStartSciCalculator;
  TQorCalcExecuteEvent OnExecute;
  TQorCalcExecutePosEvent OnExecutePos;
  TQorIntegerEvent OnPopUpHeight;
  TQorIntegerEvent OnPopUpWidth;

  // Read and write the calculator's settings in StoreSection of the linked store; nothing
  // happens without a store or with a store that stores nothing.
  virtual void LoadFromStore();
  virtual void SaveToStore();

  static inline const QString DefaultPopupFont = QStringLiteral("Arial");

 private:
  // Runs Step with the store's sections switched to StoreSection and the store open; the
  // sections are restored and the store closed whatever happens.
  template <typename Step>
  void WithStore(Step&& Run);
  template <typename T>
  void Relink(T*& Field, T* Value);

  TComponent* FUICtrl = nullptr;
  TQorFormatter* FFormatter = nullptr;
  TQorStoreCtrl* FStoreCtrl = nullptr;
  QString FStoreSection = QStringLiteral("Defaults");
  std::unique_ptr<TQorCalcEngine> FCalcEngine;
  QString FLastError;
  bool FUseMemory = true;
  QString FExpression;
  QString FTitle;
  QString FDisplayFont = DefaultPopupFont;
  bool FSmallCalc = false;
  int FLeftPos = 0;
  int FTopPos = 0;
  bool FUsePos = false;
  bool FOverrideDecimalPlaces = false;
  bool FReadOnlyDecimalPlaces = false;
  bool FStayOnTop = false;
  QString FExitHint;
  TQorFormPosition FPosition = poScreenCenter;
  bool FStoreValue = true;
  TQorCalculatorType FCalculatorType = ctStandard;
  Extended FPopupMemory = 0;
};
