#pragma once

#include <QString>
#include <memory>

#include "engine/calc_engine.h"
#include "foundation/base_classes.h"

class Formatter;

// The component a form or data module holds to get a calculator: it owns one engine, forwards
// the engine's settings and links the shared formatter and look-and-feel settings.
class Calculator : public BaseComponent {
 public:
  explicit Calculator(Component* owner = nullptr);
  ~Calculator() override;

  void notifierDestroyed(Component* sender) override;

  CalcEngine& calcEngine() const { return *m_calcEngine; }

  // ---- links ----
  // The look-and-feel object only needs to be known and followed, so any component will do.
  Component* uiCtrl() const { return m_uiCtrl; }
  virtual void setUICtrl(Component* value);
  Formatter* formatter() const { return m_formatter; }
  // Hands the engine the float formatter of the component's float settings (or none).
  virtual void setFormatter(Formatter* value);

  // ---- forwarded to the engine ----
  virtual bool getRadians() const { return m_calcEngine->angleMode() == amRadians; }
  virtual void setRadians(bool value) { m_calcEngine->setAngleMode(value ? amRadians : amDegrees); }
  virtual uint8_t getDecimalPlaces() const { return m_calcEngine->decimalPlaces(); }
  virtual void setDecimalPlaces(uint8_t value) { m_calcEngine->setDecimalPlaces(value); }
  virtual bool getPrecedence() const { return m_calcEngine->precedence(); }
  virtual void setPrecedence(bool value) { m_calcEngine->setPrecedence(value); }
  virtual bool getOperatorSameLine() const { return m_calcEngine->operatorSameLine(); }
  virtual void setOperatorSameLine(bool value) { m_calcEngine->setOperatorSameLine(value); }
  virtual bool getPrefixFunctions() const { return m_calcEngine->prefixFunctions(); }
  virtual void setPrefixFunctions(bool value) { m_calcEngine->setPrefixFunctions(value); }
  virtual bool getBinaryPercent() const { return m_calcEngine->binaryPercent(); }
  virtual void setBinaryPercent(bool value) { m_calcEngine->setBinaryPercent(value); }
  void setValue(Extended value) { m_calcEngine->inputValue(value); }
  void setMemory(Extended value) { m_calcEngine->setMemory(value); }
  Extended evaluateStr(const QString& s) { return m_calcEngine->evaluateStr(s); }

 private:
  template <typename T>
  void relink(T*& field, T* value);

  Component* m_uiCtrl = nullptr;
  Formatter* m_formatter = nullptr;
  std::unique_ptr<CalcEngine> m_calcEngine;
};
