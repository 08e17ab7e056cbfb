// Binary operators, precedence, brackets, equals and percent.
#include <cmath>

#include "engine/calc_engine.h"
#include "format/number_text.h"
#include "math/float_faults.h"
#include "math/math_tools.h"

namespace {

constexpr Extended OneHundredth = 0.01L;

}  // namespace

void TQorCalcEngine::DoAdd() { DoOperator(u'+'); }
void TQorCalcEngine::DoSubtract() { DoOperator(u'-'); }
void TQorCalcEngine::DoMultiply() { DoOperator(u'*'); }
void TQorCalcEngine::DoDivide() { DoOperator(u'/'); }

void TQorCalcEngine::DoPower() {
  DoOperator(FInv ? u'@' : u'^');
  ClearToggles();
}

bool TQorCalcEngine::StopsReduction(QChar Incoming, QChar Top) const {
  if (Top == u'(' || IsFunctionCode(Incoming)) return true;
  if (!FPrecedence) return false;
  const bool TopAdds = Top == u'+' || Top == u'-';
  if ((Incoming == u'*' || Incoming == u'/') && TopAdds) return true;
  return (Incoming == u'^' || Incoming == u'@' || Incoming == u'%') &&
         (TopAdds || Top == u'*' || Top == u'/');
}

void TQorCalcEngine::DoOperator(QChar Code) {
  const TKeyScope Scope(*this);
  // '+' and '-' at the start of a number are signs: first of all, after another operator,
  // after '(' or after the exponent mark.
  if ((Code == u'+' || Code == u'-') && ((FValue.isEmpty() && FOperandN == -1) ||
                                         FOperatorCodes.Contains(FLastCh) || IsFunctionCode(FLastCh))) {
    AppendToEntry(Code);
    return;
  }
  Protect([&] {
    FlushEntry();
    while (FOperatorN >= 0 && !StopsReduction(Code, FOperatorStack[FOperatorN])) ApplyTopOperator();
    PushOperator(Code);
    ShowTop();
  });
  if (Code == u'@')
    AddPaperText(GetName(ectXpwrInvYPaper), true);
  else if (Code == u'^')
    AddPaperText(GetName(ectXpwrYPaper), true);
  else
    AddPaperChar(Code, true);
  ClearToggles();
  FLastCh = Code;
}

// X to the power Y, correctly rounded; exact whenever the power is an 80-bit value (3^40, 10^25).
Extended TQorCalcEngine::Power(Extended X, Extended Y) const {
  if (Y == 0) return 1;
  if (X == 0) {
    if (Y < 0) RaiseMathError(emtZeroToNegPower);
    return 0;
  }
  if (X < 0 && std::nearbyint(Y) != Y) RaiseMathError(emtInvalidXtoY);
  return CheckFloat([&] { return Rounded::Pow(X, Y); });
}

// The Y-th root of X: X to the power 1/Y with 1/Y exact, so an odd root of a negative base is
// real (the cube root of -8 is -2).
Extended TQorCalcEngine::Root(Extended X, Extended Y) const {
  if (Y == 0) RaiseMathError(emtDivideByZero);
  if (X == 0) {
    if (Y < 0) RaiseMathError(emtZeroToNegPower);
    return 0;
  }
  if (X < 0 && !(std::nearbyint(Y) == Y && std::fmod(Y, 2) != 0)) RaiseMathError(emtInvalidXtoY);
  return CheckFloat([&] { return Rounded::Root(X, Y); });
}

void TQorCalcEngine::ApplyTopOperator() {
  const QChar Code = FOperatorStack[FOperatorN];
  const int N = FOperandN;
  Extended* S = FOperandStack.data();

  // Binary operators need two operands; a missing one is an error unless errors are ignored,
  // in which case the code is dropped.
  auto HasTwoOperands = [&] {
    if (N >= 1) return true;
    if (!FIgnoreError) RaiseMathError(emtInvalidEquation);
    --FOperatorN;
    return false;
  };

  switch (Code.unicode()) {
    case u'+':
    case u'-':
    case u'*':
      if (!HasTwoOperands()) return;
      S[N - 1] = CheckFloat([&] {
        if (Code == u'+') return S[N] + S[N - 1];
        if (Code == u'-') return S[N - 1] - S[N];
        return S[N - 1] * S[N];
      });
      FOperandN = N - 1;
      break;
    case u'/':
      if (!HasTwoOperands()) return;
      if (S[N] == 0) RaiseMathError(emtDivideByZero);
      S[N - 1] = CheckFloat([&] { return S[N - 1] / S[N]; });
      FOperandN = N - 1;
      break;
    case u'^':
      if (!HasTwoOperands()) return;
      S[N - 1] = Power(S[N - 1], S[N]);
      FOperandN = N - 1;
      break;
    case u'@':
      // A root without its degree is dropped quietly.
      if (N >= 1) {
        S[N - 1] = Root(S[N - 1], S[N]);
        FOperandN = N - 1;
      }
      break;
    case u'%':
      if (!HasTwoOperands()) return;
      if (FBinaryPercent) {
        S[N - 1] = CheckFloat([&] { return (OneHundredth * S[N - 1]) * S[N]; });
        FOperandN = N - 1;
      } else {
        // Percent mode was switched off while this one waited: it becomes "x percent of y"
        // in place.
        S[N] = CheckFloat([&] { return (OneHundredth * S[N - 1]) * S[N]; });
        ShowTop();
      }
      break;
    default:
      if (IsFunctionCode(Code)) {
        if (N < 0) {
          // A prefix function with nothing to work on is a missing operand.
          if (!FIgnoreError) RaiseMathError(emtInvalidEquation);
          break;
        }
        ApplyFunction(Code);
      }
      break;
  }
  --FOperatorN;
}

void TQorCalcEngine::InputLeftBracket() {
  const TKeyScope Scope(*this);
  // A lone minus before a bracket negates the bracket.
  if (FValue == u"-") {
    InputDigit(1);
    DoMultiply();
  }
  FValue.clear();
  PushOperator(u'(');
  ShowTop();
  AddPaperChar(u'(', true);
  FLastCh = u'(';
}

void TQorCalcEngine::InputRightBracket() {
  const TKeyScope Scope(*this);
  // The top is shown only when the brackets closed without an error, so an error stays on
  // display.
  Protect([&] {
    FlushEntry();
    while (FOperatorN >= 0 && FOperatorStack[FOperatorN] != u'(') ApplyTopOperator();
    if (FOperatorN >= 0) --FOperatorN;
    ShowTop();
  });
  AddPaperChar(u')', false);
  FLastCh = u')';
}

void TQorCalcEngine::DoResult() {
  const TKeyScope Scope(*this);
  Protect([&] {
    FlushEntry();
    while (FOperatorN >= 0) ApplyTopOperator();
    if (FOperandN >= 1) {
      FOperandStack[0] = FOperandStack[FOperandN];
      FOperandN = 0;
    }
    if (FOperandN < 0) {
      if (!DisplayText().contains(GetName(ectErrorMsg))) SetDisplay(QStringLiteral("0"));
    } else {
      ShowTop();
    }
    ClearToggles();
  });
}

void TQorCalcEngine::DoEquals() {
  const TKeyScope Scope(*this);
  DoResult();
  AddPaperChar(u'=', true);
  AddPaperText(DisplayText(), false);
  FLastCh = u'=';
}

void TQorCalcEngine::DoPercent() {
  const TKeyScope Scope(*this);
  if (FBinaryPercent) {
    DoOperator(u'%');
    ClearToggles();
    FLastCh = u' ';
    return;
  }
  // "x percent of the value before it"; no error report here: a fault of the product is
  // raised to the caller.
  Extended R = 0;
  if (!FValue.isEmpty()) {
    const Extended X = EntryValue();
    if (FOperatorSameLine) {
      AddPaperText(FValue + u'%', false);
    } else {
      AddPaperText(FValue, false);
      AddPaperChar(u'%', false);
    }
    if (FOperandN >= 0) R = CheckFloat([&] { return (FOperandStack[FOperandN] * X) * OneHundredth; });
  } else {
    // The value in front of the key is the top operand (after a bracket, a constant, a recalled
    // or pasted value): the percentage takes its place, as it takes the place of a typed one.
    if (FOperandN >= 1)
      R = CheckFloat(
          [&] { return (FOperandStack[FOperandN - 1] * FOperandStack[FOperandN]) * OneHundredth; });
    if (FOperandN >= 0) --FOperandN;
    AddPaperChar(u'%', false);
  }
  FValue.clear();
  PushOperand(R);
  ShowValue(R);
}

void TQorCalcEngine::SetPrecedence(bool Value) { FPrecedence = Value; }

void TQorCalcEngine::SetBinaryPercent(bool Value) {
  if (Value == FBinaryPercent) return;
  FBinaryPercent = Value;
  FFunctionCodes.Include(u'%', !Value);
}
