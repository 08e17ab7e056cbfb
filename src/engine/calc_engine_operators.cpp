// Binary operators, precedence, brackets, equals and percent.
#include <cmath>

#include "engine/calc_engine.h"
#include "format/number_text.h"
#include "math/float_faults.h"
#include "math/math_tools.h"

namespace {

constexpr Extended OneHundredth = 0.01L;

}  // namespace

void CalcEngine::doAdd() { doOperator(u'+'); }
void CalcEngine::doSubtract() { doOperator(u'-'); }
void CalcEngine::doMultiply() { doOperator(u'*'); }
void CalcEngine::doDivide() { doOperator(u'/'); }

void CalcEngine::doPower() {
  doOperator(m_inv ? u'@' : u'^');
  clearToggles();
}

bool CalcEngine::stopsReduction(QChar incoming, QChar top) const {
  if (top == u'(' || isFunctionCode(incoming)) return true;
  if (!m_precedence) return false;
  const bool topAdds = top == u'+' || top == u'-';
  if ((incoming == u'*' || incoming == u'/') && topAdds) return true;
  return (incoming == u'^' || incoming == u'@' || incoming == u'%') &&
         (topAdds || top == u'*' || top == u'/');
}

void CalcEngine::doOperator(QChar code) {
  const KeyScope scope(*this);
  // '+' and '-' at the start of a number are signs: first of all, after another operator,
  // after '(' or after the exponent mark.
  if ((code == u'+' || code == u'-') && ((m_value.isEmpty() && m_operandN == -1) ||
                                         m_operatorCodes.contains(m_lastCh) || isFunctionCode(m_lastCh))) {
    appendToEntry(code);
    return;
  }
  protect([&] {
    flushEntry();
    while (m_operatorN >= 0 && !stopsReduction(code, m_operatorStack[m_operatorN])) applyTopOperator();
    pushOperator(code);
    showTop();
  });
  if (code == u'@')
    addPaperText(getName(ectXpwrInvYPaper), true);
  else if (code == u'^')
    addPaperText(getName(ectXpwrYPaper), true);
  else
    addPaperChar(code, true);
  clearToggles();
  m_lastCh = code;
}

// X to the power Y, correctly rounded; exact whenever the power is an 80-bit value (3^40, 10^25).
Extended CalcEngine::power(Extended x, Extended y) const {
  if (y == 0) return 1;
  if (x == 0) {
    if (y < 0) raiseMathError(emtZeroToNegPower);
    return 0;
  }
  if (x < 0 && std::nearbyint(y) != y) raiseMathError(emtInvalidXtoY);
  return checkFloat([&] { return rounded::pow(x, y); });
}

// The Y-th root of X: X to the power 1/Y with 1/Y exact, so an odd root of a negative base is
// real (the cube root of -8 is -2).
Extended CalcEngine::root(Extended x, Extended y) const {
  if (y == 0) raiseMathError(emtDivideByZero);
  if (x == 0) {
    if (y < 0) raiseMathError(emtZeroToNegPower);
    return 0;
  }
  if (x < 0 && !(std::nearbyint(y) == y && std::fmod(y, 2) != 0)) raiseMathError(emtInvalidXtoY);
  return checkFloat([&] { return rounded::root(x, y); });
}

void CalcEngine::applyTopOperator() {
  const QChar code = m_operatorStack[m_operatorN];
  const int n = m_operandN;
  Extended* s = m_operandStack.data();

  // Binary operators need two operands; a missing one is an error unless errors are ignored,
  // in which case the code is dropped.
  auto hasTwoOperands = [&] {
    if (n >= 1) return true;
    if (!m_ignoreError) raiseMathError(emtInvalidEquation);
    --m_operatorN;
    return false;
  };

  switch (code.unicode()) {
    case u'+':
    case u'-':
    case u'*':
      if (!hasTwoOperands()) return;
      s[n - 1] = checkFloat([&] {
        if (code == u'+') return s[n] + s[n - 1];
        if (code == u'-') return s[n - 1] - s[n];
        return s[n - 1] * s[n];
      });
      m_operandN = n - 1;
      break;
    case u'/':
      if (!hasTwoOperands()) return;
      if (s[n] == 0) raiseMathError(emtDivideByZero);
      s[n - 1] = checkFloat([&] { return s[n - 1] / s[n]; });
      m_operandN = n - 1;
      break;
    case u'^':
      if (!hasTwoOperands()) return;
      s[n - 1] = power(s[n - 1], s[n]);
      m_operandN = n - 1;
      break;
    case u'@':
      // A root without its degree is dropped quietly.
      if (n >= 1) {
        s[n - 1] = root(s[n - 1], s[n]);
        m_operandN = n - 1;
      }
      break;
    case u'%':
      if (!hasTwoOperands()) return;
      if (m_binaryPercent) {
        s[n - 1] = checkFloat([&] { return (OneHundredth * s[n - 1]) * s[n]; });
        m_operandN = n - 1;
      } else {
        // Percent mode was switched off while this one waited: it becomes "x percent of y"
        // in place.
        s[n] = checkFloat([&] { return (OneHundredth * s[n - 1]) * s[n]; });
        showTop();
      }
      break;
    default:
      if (isFunctionCode(code)) {
        if (n < 0) {
          // A prefix function with nothing to work on is a missing operand.
          if (!m_ignoreError) raiseMathError(emtInvalidEquation);
          break;
        }
        applyFunction(code);
      }
      break;
  }
  --m_operatorN;
}

void CalcEngine::inputLeftBracket() {
  const KeyScope scope(*this);
  // A lone minus before a bracket negates the bracket.
  if (m_value == u"-") {
    inputDigit(1);
    doMultiply();
  }
  m_value.clear();
  pushOperator(u'(');
  showTop();
  addPaperChar(u'(', true);
  m_lastCh = u'(';
}

void CalcEngine::inputRightBracket() {
  const KeyScope scope(*this);
  // The top is shown only when the brackets closed without an error, so an error stays on
  // display.
  protect([&] {
    flushEntry();
    while (m_operatorN >= 0 && m_operatorStack[m_operatorN] != u'(') applyTopOperator();
    if (m_operatorN >= 0) --m_operatorN;
    showTop();
  });
  addPaperChar(u')', false);
  m_lastCh = u')';
}

void CalcEngine::doResult() {
  const KeyScope scope(*this);
  protect([&] {
    flushEntry();
    while (m_operatorN >= 0) applyTopOperator();
    if (m_operandN >= 1) {
      m_operandStack[0] = m_operandStack[m_operandN];
      m_operandN = 0;
    }
    if (m_operandN < 0) {
      if (!displayText().contains(getName(ectErrorMsg))) setDisplay(QStringLiteral("0"));
    } else {
      showTop();
    }
    clearToggles();
  });
}

void CalcEngine::doEquals() {
  const KeyScope scope(*this);
  doResult();
  addPaperChar(u'=', true);
  addPaperText(displayText(), false);
  m_lastCh = u'=';
}

void CalcEngine::doPercent() {
  const KeyScope scope(*this);
  if (m_binaryPercent) {
    doOperator(u'%');
    clearToggles();
    m_lastCh = u' ';
    return;
  }
  // "x percent of the value before it"; no error report here: a fault of the product is
  // raised to the caller.
  Extended r = 0;
  if (!m_value.isEmpty()) {
    const Extended x = entryValue();
    if (m_operatorSameLine) {
      addPaperText(m_value + u'%', false);
    } else {
      addPaperText(m_value, false);
      addPaperChar(u'%', false);
    }
    if (m_operandN >= 0) r = checkFloat([&] { return (m_operandStack[m_operandN] * x) * OneHundredth; });
  } else {
    // The value in front of the key is the top operand (after a bracket, a constant, a recalled
    // or pasted value): the percentage takes its place, as it takes the place of a typed one.
    if (m_operandN >= 1)
      r = checkFloat(
          [&] { return (m_operandStack[m_operandN - 1] * m_operandStack[m_operandN]) * OneHundredth; });
    if (m_operandN >= 0) --m_operandN;
    addPaperChar(u'%', false);
  }
  m_value.clear();
  pushOperand(r);
  showValue(r);
}

void CalcEngine::setPrecedence(bool value) { m_precedence = value; }

void CalcEngine::setBinaryPercent(bool value) {
  if (value == m_binaryPercent) return;
  m_binaryPercent = value;
  m_functionCodes.include(u'%', !value);
}
