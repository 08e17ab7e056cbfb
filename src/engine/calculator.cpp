#include "calculator.h"

#include "format/formatter_component.h"

Calculator::Calculator(Component* owner)
    : BaseComponent(owner), m_calcEngine(std::make_unique<CalcEngine>()) {
  CalcEngine& e = *m_calcEngine;
  e.setPrecedence(true);
  e.setDecimalPlaces(4);
  e.setOperatorSameLine(false);
  e.setPrefixFunctions(true);
  e.setBinaryPercent(false);
  e.setAngleMode(amRadians);
  // The calculator starts with the operand 0 (and its paper line).
  e.inputValue(0);
  e.setMemory(0);
}

Calculator::~Calculator() {
  m_calcEngine->setFormatter(nullptr);
  m_calcEngine.reset();
  setUICtrl(nullptr);
  setFormatter(nullptr);
}

template <typename T>
void Calculator::relink(T*& field, T* value) {
  if (field == value) return;
  if (field) field->unregisterForNotification(this);
  field = value;
  if (field) field->registerForNotification(this);
}

void Calculator::setUICtrl(Component* value) {
  if (m_uiCtrl == value) return;
  // A plain component cannot tell anyone it goes; only library components are followed.
  auto* oldLinked = dynamic_cast<BaseComponent*>(m_uiCtrl);
  if (oldLinked) oldLinked->unregisterForNotification(this);
  m_uiCtrl = value;
  if (auto* newLinked = dynamic_cast<BaseComponent*>(m_uiCtrl)) newLinked->registerForNotification(this);
}

void Calculator::setFormatter(Formatter* value) {
  if (m_formatter == value) return;
  relink(m_formatter, value);
  if (m_calcEngine) m_calcEngine->setFormatter(m_formatter ? &m_formatter->getFloatFormatter() : nullptr);
}

void Calculator::notifierDestroyed(Component* sender) {
  if (sender == nullptr) return;
  if (sender == m_uiCtrl) m_uiCtrl = nullptr;
  if (sender == m_formatter) {
    // The float formatter went with its component; the engine has already let go of it.
    m_formatter = nullptr;
    if (m_calcEngine) m_calcEngine->setFormatter(nullptr);
  }
}
