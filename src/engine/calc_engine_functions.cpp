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

bool IsGammaPole(Extended X) { return X <= 0 && std::nearbyint(X) == X; }

}  // namespace

// ---- toggles ----

void TQorCalcEngine::DoInv() {
  const bool WasOn = FInv;
  FInv = !FInv;
  if (WasOn) {
    if (OnClearToggles) OnClearToggles(this);
  } else if (OnSetToggles) {
    OnSetToggles(this);
  }
}

void TQorCalcEngine::DoHyp() {
  const bool WasOn = FHyp;
  FHyp = !FHyp;
  if (WasOn) {
    if (OnClearToggles) OnClearToggles(this);
  } else if (OnSetToggles) {
    OnSetToggles(this);
  }
}

// ---- paper texts that follow the toggles ----

void TQorCalcEngine::PaperSin() {
  AddPaperText(GetName(FInv && FHyp ? ectArsinhPaper
                       : FInv       ? ectArcsinPaper
                       : FHyp       ? ectSinhPaper
                                    : ectSinPaper),
               false);
}

void TQorCalcEngine::PaperCos() {
  AddPaperText(GetName(FInv && FHyp ? ectArcoshPaper
                       : FInv       ? ectArccosPaper
                       : FHyp       ? ectCoshPaper
                                    : ectCosPaper),
               false);
}

void TQorCalcEngine::PaperTan() {
  AddPaperText(GetName(FInv && FHyp ? ectArtanhPaper
                       : FInv       ? ectArctanPaper
                       : FHyp       ? ectTanhPaper
                                    : ectTanPaper),
               false);
}

void TQorCalcEngine::PaperLog() { AddPaperText(GetName(FInv ? ect10toXPaper : ectLogPaper), false); }
void TQorCalcEngine::PaperLog2() { AddPaperText(GetName(FInv ? ectInvLog2Paper : ectLog2Paper), false); }
void TQorCalcEngine::PaperLn() { AddPaperText(GetName(FInv ? ectEtoXPaper : ectLnPaper), false); }

// ---- computations ----
//
// Every function value is the correctly rounded 80-bit result of its 80-bit argument; angles in
// degrees and grads are reduced exactly, so sin 180° is 0 and tan 45° is 1. Errors come only
// where there is no 80-bit answer: outside the domain, at a pole, or beyond the range.

TAngleUnit TQorCalcEngine::AngleUnit() const {
  switch (FAngleMode) {
    case amDegrees: return TAngleUnit::Degrees;
    case amGradiants: return TAngleUnit::Grads;
    default: return TAngleUnit::Radians;
  }
}

Extended TQorCalcEngine::CalcSin(Extended X) {
  const Extended R = CheckFloat([&] {
    if (FInv && FHyp) return ArSinh(X);
    if (FInv) {
      if (std::fabs(X) > 1) RaiseMathError(emtInvalidValue);
      return Rounded::ArcSin(X, AngleUnit());
    }
    if (FHyp) return Rounded::Sinh(X);
    return Rounded::Sin(X, AngleUnit());
  });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcCos(Extended X) {
  const Extended R = CheckFloat([&] {
    if (FInv && FHyp) return ArCosh(X);
    if (FInv) {
      if (std::fabs(X) > 1) RaiseMathError(emtInvalidValue);
      return Rounded::ArcCos(X, AngleUnit());
    }
    if (FHyp) return Rounded::Cosh(X);
    return Rounded::Cos(X, AngleUnit());
  });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcTan(Extended X) {
  const Extended R = CheckFloat([&] {
    if (FInv && FHyp) return ArTanh(X);
    if (FInv) return Rounded::ArcTan(X, AngleUnit());
    if (FHyp) return Rounded::Tanh(X);
    // Only degrees and grads reach the poles exactly (an odd multiple of 90° or 100 grads);
    // no 80-bit value is an odd multiple of pi/2.
    const Extended T = Rounded::Tan(X, AngleUnit());
    if (std::isinf(T)) RaiseMathError(emtDivideByZero);
    return T;
  });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcLog(Extended X) {
  const Extended R = CheckFloat([&] {
    if (FInv) return Rounded::Exp10(X);
    if (!(X > 0)) RaiseMathError(emtValueGZero);
    return Rounded::Log10(X);
  });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcLg2(Extended X) {
  const Extended R = CheckFloat([&] {
    if (FInv) return Rounded::Exp2(X);
    if (!(X > 0)) RaiseMathError(emtValueGZero);
    return Rounded::Log2(X);
  });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcLN(Extended X) {
  // ln 0 is the floating-point division by zero, ln of a negative value the invalid operation.
  const Extended R = CheckFloat([&] { return FInv ? Rounded::Exp(X) : Rounded::Ln(X); });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcSqRoot(Extended X) {
  // A negative value has no real root: always an error, never a quiet 0.
  if (X < 0) RaiseMathError(emtSqRootNeg);
  const Extended R = CheckFloat([&] { return std::sqrt(X); });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcSquare(Extended X) {
  const Extended R = CheckFloat([&] { return X * X; });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcAbs(Extended X) {
  const Extended R = std::fabs(X);
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcFloor(Extended X) {
  const Extended R = CheckFloat([&] { return static_cast<Extended>(TolerantFloor(X)); });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcCeiling(Extended X) {
  const Extended R = CheckFloat([&] { return static_cast<Extended>(TolerantCeil(X)); });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcSign(Extended X) {
  const Extended R = X < 0 ? -1 : X > 0 ? 1 : 0;
  ClearToggles();
  return R;
}

// Gamma has its poles at 0 and the negative integers; elsewhere it is defined, and 1754! is the
// largest factorial in range.
Extended TQorCalcEngine::CalcGamma(Extended X) {
  if (IsGammaPole(X)) RaiseMathError(emtNotDefinedForValue);
  const Extended R = CheckFloat([&] { return Rounded::Gamma(X); });
  ClearToggles();
  return R;
}

// ln Γ: where Γ is negative there is no real logarithm (the invalid operation).
Extended TQorCalcEngine::CalcLnGamma(Extended X) {
  if (IsGammaPole(X)) RaiseMathError(emtNotDefinedForValue);
  const Extended R = CheckFloat([&] { return Rounded::LnGamma(X); });
  ClearToggles();
  return R;
}

Extended TQorCalcEngine::CalcCubeRoot(Extended X) {
  const Extended R = Root(X, 3);
  ClearToggles();
  return R;
}

// n! is Γ(n + 1): exact while it fits in 64 bits of mantissa, correctly rounded up to 1754!.
Extended TQorCalcEngine::CalcFactorial(Extended X) {
  if (X < 0 && std::nearbyint(X) == X) RaiseMathError(emtNotDefinedForValue);
  const Extended R = CheckFloat([&] { return Rounded::Factorial(X); });
  ClearToggles();
  return R;
}

// A pending prefix function meets its operand: force the toggles its code stands for and
// replace the top operand by the result.
void TQorCalcEngine::ApplyFunction(QChar Code) {
  using TCalc = Extended (TQorCalcEngine::*)(Extended);
  TCalc Calc = nullptr;
  bool ForceInv = false;
  bool ForceHyp = false;
  switch (Code.unicode()) {
    case u'S': Calc = &TQorCalcEngine::CalcSin; break;
    case u's': Calc = &TQorCalcEngine::CalcSin, ForceInv = true; break;
    case u'R': Calc = &TQorCalcEngine::CalcSin, ForceHyp = true; break;
    case u'r': Calc = &TQorCalcEngine::CalcSin, ForceInv = ForceHyp = true; break;
    case u'C': Calc = &TQorCalcEngine::CalcCos; break;
    case u'c': Calc = &TQorCalcEngine::CalcCos, ForceInv = true; break;
    case u'D': Calc = &TQorCalcEngine::CalcCos, ForceHyp = true; break;
    case u'd': Calc = &TQorCalcEngine::CalcCos, ForceInv = ForceHyp = true; break;
    case u'T': Calc = &TQorCalcEngine::CalcTan; break;
    case u't': Calc = &TQorCalcEngine::CalcTan, ForceInv = true; break;
    case u'U': Calc = &TQorCalcEngine::CalcTan, ForceHyp = true; break;
    case u'u': Calc = &TQorCalcEngine::CalcTan, ForceInv = ForceHyp = true; break;
    case u'L': Calc = &TQorCalcEngine::CalcLog; break;
    case u'l': Calc = &TQorCalcEngine::CalcLog, ForceInv = true; break;
    case u'W': Calc = &TQorCalcEngine::CalcLg2; break;
    case u'w': Calc = &TQorCalcEngine::CalcLg2, ForceInv = true; break;
    case u'N': Calc = &TQorCalcEngine::CalcLN; break;
    case u'n': Calc = &TQorCalcEngine::CalcLN, ForceInv = true; break;
    case u'Q': Calc = &TQorCalcEngine::CalcSqRoot; break;
    case u'q': Calc = &TQorCalcEngine::CalcSquare; break;
    case u'a': Calc = &TQorCalcEngine::CalcAbs; break;
    case u'f': Calc = &TQorCalcEngine::CalcFloor; break;
    case u'i': Calc = &TQorCalcEngine::CalcCeiling; break;
    case u'g': Calc = &TQorCalcEngine::CalcSign; break;
    case u'G': Calc = &TQorCalcEngine::CalcGamma; break;
    case u'A': Calc = &TQorCalcEngine::CalcLnGamma; break;
    case u'B': Calc = &TQorCalcEngine::CalcCubeRoot; break;
    default: return;
  }
  if (ForceInv) FInv = true;
  if (ForceHyp) FHyp = true;
  const Extended R = (this->*Calc)(FOperandStack[FOperandN]);
  FOperandStack[FOperandN] = R;
}

// ---- the four families of function keys ----

Extended TQorCalcEngine::TakeValue(TValueSource& Source) {
  if (!FValue.isEmpty()) {
    Source = TValueSource::Entry;
    const Extended X = EntryValue();
    AddPaperValue(X);
    return X;
  }
  if (FOperandN >= 0) {
    Source = TValueSource::Top;
    return FOperandStack[FOperandN];
  }
  Source = TValueSource::None;
  return 0;
}

// The result goes on top; the operand it came from stays beneath it.
void TQorCalcEngine::PushResult(Extended Result) {
  FValue.clear();
  PushOperand(Result);
  ShowValue(Result);
}

void TQorCalcEngine::TrigKey(QChar Plain, QChar Inv, QChar Hyp, QChar InvHyp, void (TQorCalcEngine::*Paper)(),
                             Extended (TQorCalcEngine::*Calc)(Extended)) {
  const TKeyScope Scope(*this);
  if (FPrefixFunctions) {
    // The toggles stay set until the function is applied (or a digit clears them).
    FValue.clear();
    PushOperator(FInv && FHyp ? InvHyp : FInv ? Inv : FHyp ? Hyp : Plain);
    (this->*Paper)();
    ShowTop();
  } else {
    Protect([&] {
      TValueSource Source;
      const Extended X = TakeValue(Source);
      (this->*Paper)();
      PushResult((this->*Calc)(X));
    });
  }
  FLastCh = u' ';
}

void TQorCalcEngine::LogKey(QChar Plain, QChar Inv, void (TQorCalcEngine::*Paper)(),
                            Extended (TQorCalcEngine::*Calc)(Extended)) {
  const TKeyScope Scope(*this);
  if (FPrefixFunctions) {
    FValue.clear();
    PushOperator(FInv ? Inv : Plain);
    (this->*Paper)();
    ShowTop();
  } else {
    Protect([&] {
      TValueSource Source;
      const Extended X = TakeValue(Source);
      (this->*Paper)();
      PushResult(Source == TValueSource::None ? 0 : (this->*Calc)(X));
    });
  }
  FLastCh = u' ';
}

void TQorCalcEngine::PlainKey(QChar Code, TQorResCalc PaperText, Extended (TQorCalcEngine::*Calc)(Extended)) {
  const TKeyScope Scope(*this);
  if (FPrefixFunctions) {
    FValue.clear();
    PushOperator(Code);
    AddPaperText(GetName(PaperText), false);
    ClearToggles();
    ShowTop();
  } else {
    Protect([&] {
      TValueSource Source;
      const Extended X = TakeValue(Source);
      PushResult(Source == TValueSource::None ? 0 : (this->*Calc)(X));
    });
    // The function's name follows the value line, and the error line after a failure.
    AddPaperText(GetName(PaperText), false);
  }
  FLastCh = u' ';
}

void TQorCalcEngine::DoSin() {
  TrigKey(u'S', u's', u'R', u'r', &TQorCalcEngine::PaperSin, &TQorCalcEngine::CalcSin);
}
void TQorCalcEngine::DoCos() {
  TrigKey(u'C', u'c', u'D', u'd', &TQorCalcEngine::PaperCos, &TQorCalcEngine::CalcCos);
}
void TQorCalcEngine::DoTan() {
  TrigKey(u'T', u't', u'U', u'u', &TQorCalcEngine::PaperTan, &TQorCalcEngine::CalcTan);
}
void TQorCalcEngine::DoLog() { LogKey(u'L', u'l', &TQorCalcEngine::PaperLog, &TQorCalcEngine::CalcLog); }
void TQorCalcEngine::DoLg2() { LogKey(u'W', u'w', &TQorCalcEngine::PaperLog2, &TQorCalcEngine::CalcLg2); }
void TQorCalcEngine::DoLN() { LogKey(u'N', u'n', &TQorCalcEngine::PaperLn, &TQorCalcEngine::CalcLN); }
void TQorCalcEngine::DoAbs() { PlainKey(u'a', ectAbsPaper, &TQorCalcEngine::CalcAbs); }
void TQorCalcEngine::DoFloor() { PlainKey(u'f', ectFloorPaper, &TQorCalcEngine::CalcFloor); }
void TQorCalcEngine::DoCeiling() { PlainKey(u'i', ectCeilingPaper, &TQorCalcEngine::CalcCeiling); }
void TQorCalcEngine::DoSign() { PlainKey(u'g', ectSignPaper, &TQorCalcEngine::CalcSign); }
void TQorCalcEngine::DoGamma() { PlainKey(u'G', ectGammaPaper, &TQorCalcEngine::CalcGamma); }
void TQorCalcEngine::DoLnGamma() { PlainKey(u'A', ectLnGammaPaper, &TQorCalcEngine::CalcLnGamma); }
void TQorCalcEngine::DoCubeRoot() { PlainKey(u'B', ectCubeRootPaper, &TQorCalcEngine::CalcCubeRoot); }

void TQorCalcEngine::DoFactorial() {
  const TKeyScope Scope(*this);
  ClearToggles();
  Protect([&] {
    if (!FValue.isEmpty()) {
      const Extended X = EntryValue();
      AddPaperText(FValue, false);
      FValue.clear();
      PushResult(CalcFactorial(X));
    } else if (FOperandN >= 0) {
      // The value in front is the top operand: its factorial takes its place.
      FOperandStack[FOperandN] = CalcFactorial(FOperandStack[FOperandN]);
      ShowTop();
    } else {
      PushResult(CalcFactorial(0));
    }
  });
  AddPaperChar(u'!', false);
  FLastCh = u' ';
}

// ---- keys that always apply at once ----

void TQorCalcEngine::DoSqRoot() {
  const TKeyScope Scope(*this);
  if (FPrefixFunctions) {
    FValue.clear();
    if (FInv) {
      PushOperator(u'q');
      AddPaperText(GetName(ectSquarePaper), false);
    } else {
      PushOperator(u'Q');
      AddPaperText(GetName(ectSqrtPaper), false);
    }
    ClearToggles();
    ShowTop();
    FLastCh = u' ';
    return;
  }
  if (FInv) {
    ClearToggles();
    DoSquare();
    return;
  }
  // On an error the "sqrt" line is written between the all-clear and the error line.
  const QString SqrtText = GetName(ectSqrtPaper);
  Protect(
      [&] {
        Extended R = 0;
        if (!FValue.isEmpty()) {
          const Extended X = EntryValue();
          AddPaperValue(X);
          R = CalcSqRoot(X);
        } else if (FOperandN >= 0) {
          R = CalcSqRoot(FOperandStack[FOperandN]);
        }
        PushResult(R);
        AddPaperText(SqrtText, false);
      },
      &SqrtText);
  FLastCh = u' ';
}

void TQorCalcEngine::DoSquare() {
  const TKeyScope Scope(*this);
  if (FInv) {
    ClearToggles();
    DoSqRoot();
    return;
  }
  Protect([&] {
    TValueSource Source;
    const Extended X = TakeValue(Source);
    PushResult(CheckFloat([&] { return X * X; }));
  });
  AddPaperText(GetName(ectSquarePaper), false);
  FLastCh = u' ';
}

void TQorCalcEngine::DoInvert() {
  const TKeyScope Scope(*this);
  ClearToggles();
  Protect([&] {
    TValueSource Source;
    const Extended X = TakeValue(Source);
    // Nothing to work on counts as 0, and 1/0 has no value.
    if (Source == TValueSource::None || X == 0) RaiseMathError(emtDivideByZero);
    PushResult(CheckFloat([&] { return 1 / X; }));
  });
  AddPaperText(GetName(ectInvertPaper), false);
  FLastCh = u' ';
}

void TQorCalcEngine::DoRound(int Places) {
  const TKeyScope Scope(*this);
  ClearToggles();
  Protect([&] {
    TValueSource Source;
    const Extended X = TakeValue(Source);
    PushResult(Source == TValueSource::None ? 0 : CheckFloat([&] { return RoundToDecimals(X, Places); }));
  });
  QString Text = GetName(ectRoundPaper);
  if (Places != 0) Text += u' ' + QString::number(Places);
  AddPaperText(Text, false);
  FLastCh = u' ';
}

// ---- angle modes ----

void TQorCalcEngine::SetAngleMode(TQorAngleMode Value) {
  if (Value == FAngleMode) return;
  FAngleMode = Value;
  if (OnAngleModeChange) OnAngleModeChange(this);
}

void TQorCalcEngine::ToggleAngleMode() {
  const TKeyScope Scope(*this);
  switch (FAngleMode) {
    case amDegrees: FAngleMode = amRadians; break;
    case amRadians: FAngleMode = FEnableGrads ? amGradiants : amDegrees; break;
    default: FAngleMode = amDegrees; break;
  }
  AddPaperText(GetAngleModeStr(), false);
  if (OnAngleModeChange) OnAngleModeChange(this);
}

QString TQorCalcEngine::GetAngleModeStr() const {
  switch (FAngleMode) {
    case amRadians: return GetName(ectRadAbbrev);
    case amGradiants: return GetName(ectGraAbbrev);
    default: return GetName(ectDegAbbrev);
  }
}
