// Function keys, the Inverse and Hyperbolic toggles and the angle modes.
#include <cmath>

#include "engine/calc_engine.h"
#include "format/number_text.h"
#include "math/compare.h"
#include "math/float_faults.h"
#include "math/hyperbolics.h"
#include "math/math_tools.h"
#include "math/rounded_functions.h"

namespace {

bool isGammaPole(Extended x) { return x <= 0 && std::nearbyint(x) == x; }

}  // namespace

// ---- toggles ----

void CalcEngine::doInv() {
  const bool wasOn = m_inv;
  m_inv = !m_inv;
  if (wasOn) {
    if (onClearToggles) onClearToggles(this);
  } else if (onSetToggles) {
    onSetToggles(this);
  }
}

void CalcEngine::doHyp() {
  const bool wasOn = m_hyp;
  m_hyp = !m_hyp;
  if (wasOn) {
    if (onClearToggles) onClearToggles(this);
  } else if (onSetToggles) {
    onSetToggles(this);
  }
}

// ---- paper texts that follow the toggles ----

void CalcEngine::paperSin() {
  addPaperText(getName(m_inv && m_hyp ? ectArsinhPaper
                       : m_inv        ? ectArcsinPaper
                       : m_hyp        ? ectSinhPaper
                                      : ectSinPaper),
               false);
}

void CalcEngine::paperCos() {
  addPaperText(getName(m_inv && m_hyp ? ectArcoshPaper
                       : m_inv        ? ectArccosPaper
                       : m_hyp        ? ectCoshPaper
                                      : ectCosPaper),
               false);
}

void CalcEngine::paperTan() {
  addPaperText(getName(m_inv && m_hyp ? ectArtanhPaper
                       : m_inv        ? ectArctanPaper
                       : m_hyp        ? ectTanhPaper
                                      : ectTanPaper),
               false);
}

void CalcEngine::paperLog() { addPaperText(getName(m_inv ? ect10toXPaper : ectLogPaper), false); }
void CalcEngine::paperLog2() { addPaperText(getName(m_inv ? ectInvLog2Paper : ectLog2Paper), false); }
void CalcEngine::paperLn() { addPaperText(getName(m_inv ? ectEtoXPaper : ectLnPaper), false); }

// ---- computations ----
//
// Every function value is the correctly rounded 80-bit result of its 80-bit argument; angles in
// degrees and grads are reduced exactly, so sin 180° is 0 and tan 45° is 1. Errors come only
// where there is no 80-bit answer: outside the domain, at a pole, or beyond the range.

AngleUnit CalcEngine::angleUnit() const {
  switch (m_angleMode) {
    case amDegrees: return AngleUnit::Degrees;
    case amGradiants: return AngleUnit::Grads;
    default: return AngleUnit::Radians;
  }
}

Extended CalcEngine::calcSin(Extended x) {
  const Extended r = checkFloat([&] {
    if (m_inv && m_hyp) return arSinh(x);
    if (m_inv) {
      if (std::fabs(x) > 1) raiseMathError(emtInvalidValue);
      return rounded::arcSin(x, angleUnit());
    }
    if (m_hyp) return rounded::sinh(x);
    return rounded::sin(x, angleUnit());
  });
  clearToggles();
  return r;
}

Extended CalcEngine::calcCos(Extended x) {
  const Extended r = checkFloat([&] {
    if (m_inv && m_hyp) return arCosh(x);
    if (m_inv) {
      if (std::fabs(x) > 1) raiseMathError(emtInvalidValue);
      return rounded::arcCos(x, angleUnit());
    }
    if (m_hyp) return rounded::cosh(x);
    return rounded::cos(x, angleUnit());
  });
  clearToggles();
  return r;
}

Extended CalcEngine::calcTan(Extended x) {
  const Extended r = checkFloat([&] {
    if (m_inv && m_hyp) return arTanh(x);
    if (m_inv) return rounded::arcTan(x, angleUnit());
    if (m_hyp) return rounded::tanh(x);
    // Only degrees and grads reach the poles exactly (an odd multiple of 90° or 100 grads);
    // no 80-bit value is an odd multiple of pi/2.
    const Extended t = rounded::tan(x, angleUnit());
    if (std::isinf(t)) raiseMathError(emtDivideByZero);
    return t;
  });
  clearToggles();
  return r;
}

Extended CalcEngine::calcLog(Extended x) {
  const Extended r = checkFloat([&] {
    if (m_inv) return rounded::exp10(x);
    if (!(x > 0)) raiseMathError(emtValueGZero);
    return rounded::log10(x);
  });
  clearToggles();
  return r;
}

Extended CalcEngine::calcLg2(Extended x) {
  const Extended r = checkFloat([&] {
    if (m_inv) return rounded::exp2(x);
    if (!(x > 0)) raiseMathError(emtValueGZero);
    return rounded::log2(x);
  });
  clearToggles();
  return r;
}

Extended CalcEngine::calcLN(Extended x) {
  // ln 0 is the floating-point division by zero, ln of a negative value the invalid operation.
  const Extended r = checkFloat([&] { return m_inv ? rounded::exp(x) : rounded::ln(x); });
  clearToggles();
  return r;
}

Extended CalcEngine::calcSqRoot(Extended x) {
  // A negative value has no real root: always an error, never a quiet 0.
  if (x < 0) raiseMathError(emtSqRootNeg);
  const Extended r = checkFloat([&] { return std::sqrt(x); });
  clearToggles();
  return r;
}

Extended CalcEngine::calcSquare(Extended x) {
  const Extended r = checkFloat([&] { return x * x; });
  clearToggles();
  return r;
}

Extended CalcEngine::calcAbs(Extended x) {
  const Extended r = std::fabs(x);
  clearToggles();
  return r;
}

Extended CalcEngine::calcFloor(Extended x) {
  const Extended r = checkFloat([&] { return static_cast<Extended>(tolerantFloor(x)); });
  clearToggles();
  return r;
}

Extended CalcEngine::calcCeiling(Extended x) {
  const Extended r = checkFloat([&] { return static_cast<Extended>(tolerantCeil(x)); });
  clearToggles();
  return r;
}

Extended CalcEngine::calcSign(Extended x) {
  const Extended r = x < 0 ? -1 : x > 0 ? 1 : 0;
  clearToggles();
  return r;
}

// Gamma has its poles at 0 and the negative integers; elsewhere it is defined, and 1754! is the
// largest factorial in range.
Extended CalcEngine::calcGamma(Extended x) {
  if (isGammaPole(x)) raiseMathError(emtNotDefinedForValue);
  const Extended r = checkFloat([&] { return rounded::gamma(x); });
  clearToggles();
  return r;
}

// ln Γ: where Γ is negative there is no real logarithm (the invalid operation).
Extended CalcEngine::calcLnGamma(Extended x) {
  if (isGammaPole(x)) raiseMathError(emtNotDefinedForValue);
  const Extended r = checkFloat([&] { return rounded::lnGamma(x); });
  clearToggles();
  return r;
}

Extended CalcEngine::calcCubeRoot(Extended x) {
  const Extended r = root(x, 3);
  clearToggles();
  return r;
}

// n! is Γ(n + 1): exact while it fits in 64 bits of mantissa, correctly rounded up to 1754!.
Extended CalcEngine::calcFactorial(Extended x) {
  if (x < 0 && std::nearbyint(x) == x) raiseMathError(emtNotDefinedForValue);
  const Extended r = checkFloat([&] { return rounded::factorial(x); });
  clearToggles();
  return r;
}

// A pending prefix function meets its operand: force the toggles its code stands for and
// replace the top operand by the result.
void CalcEngine::applyFunction(QChar code) {
  using Calc = Extended (CalcEngine::*)(Extended);
  Calc calc = nullptr;
  bool forceInv = false;
  bool forceHyp = false;
  switch (code.unicode()) {
    case u'S': calc = &CalcEngine::calcSin; break;
    case u's': calc = &CalcEngine::calcSin, forceInv = true; break;
    case u'R': calc = &CalcEngine::calcSin, forceHyp = true; break;
    case u'r': calc = &CalcEngine::calcSin, forceInv = forceHyp = true; break;
    case u'C': calc = &CalcEngine::calcCos; break;
    case u'c': calc = &CalcEngine::calcCos, forceInv = true; break;
    case u'D': calc = &CalcEngine::calcCos, forceHyp = true; break;
    case u'd': calc = &CalcEngine::calcCos, forceInv = forceHyp = true; break;
    case u'T': calc = &CalcEngine::calcTan; break;
    case u't': calc = &CalcEngine::calcTan, forceInv = true; break;
    case u'U': calc = &CalcEngine::calcTan, forceHyp = true; break;
    case u'u': calc = &CalcEngine::calcTan, forceInv = forceHyp = true; break;
    case u'L': calc = &CalcEngine::calcLog; break;
    case u'l': calc = &CalcEngine::calcLog, forceInv = true; break;
    case u'W': calc = &CalcEngine::calcLg2; break;
    case u'w': calc = &CalcEngine::calcLg2, forceInv = true; break;
    case u'N': calc = &CalcEngine::calcLN; break;
    case u'n': calc = &CalcEngine::calcLN, forceInv = true; break;
    case u'Q': calc = &CalcEngine::calcSqRoot; break;
    case u'q': calc = &CalcEngine::calcSquare; break;
    case u'a': calc = &CalcEngine::calcAbs; break;
    case u'f': calc = &CalcEngine::calcFloor; break;
    case u'i': calc = &CalcEngine::calcCeiling; break;
    case u'g': calc = &CalcEngine::calcSign; break;
    case u'G': calc = &CalcEngine::calcGamma; break;
    case u'A': calc = &CalcEngine::calcLnGamma; break;
    case u'B': calc = &CalcEngine::calcCubeRoot; break;
    default: return;
  }
  if (forceInv) m_inv = true;
  if (forceHyp) m_hyp = true;
  const Extended r = (this->*calc)(m_operandStack[m_operandN]);
  m_operandStack[m_operandN] = r;
}

// ---- the four families of function keys ----

Extended CalcEngine::takeValue(ValueSource& source) {
  if (!m_value.isEmpty()) {
    source = ValueSource::Entry;
    const Extended x = entryValue();
    addPaperValue(x);
    return x;
  }
  if (m_operandN >= 0) {
    source = ValueSource::Top;
    return m_operandStack[m_operandN];
  }
  source = ValueSource::None;
  return 0;
}

// The result goes on top; the operand it came from stays beneath it.
void CalcEngine::pushResult(Extended result) {
  m_value.clear();
  pushOperand(result);
  showValue(result);
}

void CalcEngine::trigKey(QChar plain, QChar inv, QChar hyp, QChar invHyp, void (CalcEngine::*paper)(),
                         Extended (CalcEngine::*calc)(Extended)) {
  const KeyScope scope(*this);
  if (m_prefixFunctions) {
    // The toggles stay set until the function is applied (or a digit clears them).
    m_value.clear();
    pushOperator(m_inv && m_hyp ? invHyp : m_inv ? inv : m_hyp ? hyp : plain);
    (this->*paper)();
    showTop();
  } else {
    protect([&] {
      ValueSource source;
      const Extended x = takeValue(source);
      (this->*paper)();
      pushResult((this->*calc)(x));
    });
  }
  m_lastCh = u' ';
}

void CalcEngine::logKey(QChar plain, QChar inv, void (CalcEngine::*paper)(),
                        Extended (CalcEngine::*calc)(Extended)) {
  const KeyScope scope(*this);
  if (m_prefixFunctions) {
    m_value.clear();
    pushOperator(m_inv ? inv : plain);
    (this->*paper)();
    showTop();
  } else {
    protect([&] {
      ValueSource source;
      const Extended x = takeValue(source);
      (this->*paper)();
      pushResult(source == ValueSource::None ? 0 : (this->*calc)(x));
    });
  }
  m_lastCh = u' ';
}

void CalcEngine::plainKey(QChar code, ResCalc paperText, Extended (CalcEngine::*calc)(Extended)) {
  const KeyScope scope(*this);
  if (m_prefixFunctions) {
    m_value.clear();
    pushOperator(code);
    addPaperText(getName(paperText), false);
    clearToggles();
    showTop();
  } else {
    protect([&] {
      ValueSource source;
      const Extended x = takeValue(source);
      pushResult(source == ValueSource::None ? 0 : (this->*calc)(x));
    });
    // The function's name follows the value line, and the error line after a failure.
    addPaperText(getName(paperText), false);
  }
  m_lastCh = u' ';
}

void CalcEngine::doSin() { trigKey(u'S', u's', u'R', u'r', &CalcEngine::paperSin, &CalcEngine::calcSin); }
void CalcEngine::doCos() { trigKey(u'C', u'c', u'D', u'd', &CalcEngine::paperCos, &CalcEngine::calcCos); }
void CalcEngine::doTan() { trigKey(u'T', u't', u'U', u'u', &CalcEngine::paperTan, &CalcEngine::calcTan); }
void CalcEngine::doLog() { logKey(u'L', u'l', &CalcEngine::paperLog, &CalcEngine::calcLog); }
void CalcEngine::doLg2() { logKey(u'W', u'w', &CalcEngine::paperLog2, &CalcEngine::calcLg2); }
void CalcEngine::doLN() { logKey(u'N', u'n', &CalcEngine::paperLn, &CalcEngine::calcLN); }
void CalcEngine::doAbs() { plainKey(u'a', ectAbsPaper, &CalcEngine::calcAbs); }
void CalcEngine::doFloor() { plainKey(u'f', ectFloorPaper, &CalcEngine::calcFloor); }
void CalcEngine::doCeiling() { plainKey(u'i', ectCeilingPaper, &CalcEngine::calcCeiling); }
void CalcEngine::doSign() { plainKey(u'g', ectSignPaper, &CalcEngine::calcSign); }
void CalcEngine::doGamma() { plainKey(u'G', ectGammaPaper, &CalcEngine::calcGamma); }
void CalcEngine::doLnGamma() { plainKey(u'A', ectLnGammaPaper, &CalcEngine::calcLnGamma); }
void CalcEngine::doCubeRoot() { plainKey(u'B', ectCubeRootPaper, &CalcEngine::calcCubeRoot); }

void CalcEngine::doFactorial() {
  const KeyScope scope(*this);
  clearToggles();
  protect([&] {
    if (!m_value.isEmpty()) {
      const Extended x = entryValue();
      addPaperText(m_value, false);
      m_value.clear();
      pushResult(calcFactorial(x));
    } else if (m_operandN >= 0) {
      // The value in front is the top operand: its factorial takes its place.
      m_operandStack[m_operandN] = calcFactorial(m_operandStack[m_operandN]);
      showTop();
    } else {
      pushResult(calcFactorial(0));
    }
  });
  addPaperChar(u'!', false);
  m_lastCh = u' ';
}

// ---- keys that always apply at once ----

void CalcEngine::doSqRoot() {
  const KeyScope scope(*this);
  if (m_prefixFunctions) {
    m_value.clear();
    if (m_inv) {
      pushOperator(u'q');
      addPaperText(getName(ectSquarePaper), false);
    } else {
      pushOperator(u'Q');
      addPaperText(getName(ectSqrtPaper), false);
    }
    clearToggles();
    showTop();
    m_lastCh = u' ';
    return;
  }
  if (m_inv) {
    clearToggles();
    doSquare();
    return;
  }
  // On an error the "sqrt" line is written between the all-clear and the error line.
  const QString sqrtText = getName(ectSqrtPaper);
  protect(
      [&] {
        Extended r = 0;
        if (!m_value.isEmpty()) {
          const Extended x = entryValue();
          addPaperValue(x);
          r = calcSqRoot(x);
        } else if (m_operandN >= 0) {
          r = calcSqRoot(m_operandStack[m_operandN]);
        }
        pushResult(r);
        addPaperText(sqrtText, false);
      },
      &sqrtText);
  m_lastCh = u' ';
}

void CalcEngine::doSquare() {
  const KeyScope scope(*this);
  if (m_inv) {
    clearToggles();
    doSqRoot();
    return;
  }
  protect([&] {
    ValueSource source;
    const Extended x = takeValue(source);
    pushResult(checkFloat([&] { return x * x; }));
  });
  addPaperText(getName(ectSquarePaper), false);
  m_lastCh = u' ';
}

void CalcEngine::doInvert() {
  const KeyScope scope(*this);
  clearToggles();
  protect([&] {
    ValueSource source;
    const Extended x = takeValue(source);
    // Nothing to work on counts as 0, and 1/0 has no value.
    if (source == ValueSource::None || x == 0) raiseMathError(emtDivideByZero);
    pushResult(checkFloat([&] { return 1 / x; }));
  });
  addPaperText(getName(ectInvertPaper), false);
  m_lastCh = u' ';
}

void CalcEngine::doRound(int places) {
  const KeyScope scope(*this);
  clearToggles();
  protect([&] {
    ValueSource source;
    const Extended x = takeValue(source);
    pushResult(source == ValueSource::None ? 0 : checkFloat([&] { return roundToDecimals(x, places); }));
  });
  QString text = getName(ectRoundPaper);
  if (places != 0) text += u' ' + QString::number(places);
  addPaperText(text, false);
  m_lastCh = u' ';
}

// ---- angle modes ----

void CalcEngine::setAngleMode(AngleMode value) {
  if (value == m_angleMode) return;
  m_angleMode = value;
  if (onAngleModeChange) onAngleModeChange(this);
}

void CalcEngine::toggleAngleMode() {
  const KeyScope scope(*this);
  switch (m_angleMode) {
    case amDegrees: m_angleMode = amRadians; break;
    case amRadians: m_angleMode = m_enableGrads ? amGradiants : amDegrees; break;
    default: m_angleMode = amDegrees; break;
  }
  addPaperText(getAngleModeStr(), false);
  if (onAngleModeChange) onAngleModeChange(this);
}

QString CalcEngine::getAngleModeStr() const {
  switch (m_angleMode) {
    case amRadians: return getName(ectRadAbbrev);
    case amGradiants: return getName(ectGraAbbrev);
    default: return getName(ectDegAbbrev);
  }
}
