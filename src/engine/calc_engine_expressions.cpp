// Expressions: the text is turned into one operation code per key and the codes are fed to
// the engine's own keys, so a result follows every setting exactly as if it had been keyed.
#include <QHash>
#include <QVarLengthArray>
#include <array>
#include <string_view>

#include "engine/calc_engine.h"
#include "format/float_to_text.h"

namespace {

// Decimal places of a variable's text: more than the fixed form writes, so nothing is lost.
constexpr uint8_t VariableDecimals = 19;

bool IsBlank(QChar Ch) { return Ch.unicode() <= 32; }

bool IsOperatorChar(QChar Ch) {
  switch (Ch.unicode()) {
    case u'+':
    case u'-':
    case u'/':
    case u'*':
    case u'^':
    case u'%':
    case u'@':
    case u'(':
    case u')':
    case u'!':
    case u'=': return true;
    default: return false;
  }
}

// A dangling operator or multiplication sign at the end is dropped.
bool IsTrailingOperator(QChar Ch) {
  switch (Ch.unicode()) {
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'^':
    case u'@':
    case u'x': return true;
    default: return false;
  }
}

// "e" standing alone is Euler's number; after a number it is the exponent mark ('e').
constexpr QChar EulersNumberCode = u'O';

// What a code stands for in a product written without its sign: codes that are a whole
// operand (constants, recalls), and the prefix functions that wait for one. One table lookup,
// since every code of every expression passes here.
enum TCodeKind : uint8_t { ckOther, ckValue, ckFunction };

constexpr std::array<TCodeKind, 128> CodeKinds = [] {
  std::array<TCodeKind, 128> Kinds{};
  for (const char C : std::string_view("PkZ")) Kinds[static_cast<unsigned char>(C)] = ckValue;
  Kinds[EulersNumberCode.unicode()] = ckValue;
  for (const char C : std::string_view("QLENWCSTcstDRUdruafigGAB"))
    Kinds[static_cast<unsigned char>(C)] = ckFunction;
  return Kinds;
}();

TCodeKind KindOf(QChar Code) { return Code.unicode() < 128 ? CodeKinds[Code.unicode()] : ckOther; }
bool IsValueCode(QChar Code) { return KindOf(Code) == ckValue; }
bool IsPrefixFunctionCode(QChar Code) { return KindOf(Code) == ckFunction; }

const QHash<QString, QChar>& WordCodes() {
  static const QHash<QString, QChar> Codes = {
      {QStringLiteral("x"), u'*'},
      {QStringLiteral("pi"), u'P'},
      {QStringLiteral("sqrt"), u'Q'},
      {QStringLiteral("log"), u'L'},
      {QStringLiteral("exp"), u'E'},
      {QStringLiteral("e"), EulersNumberCode},
      {QStringLiteral("ln"), u'N'},
      {QStringLiteral("lg2"), u'W'},
      {QStringLiteral("cos"), u'C'},
      {QStringLiteral("sin"), u'S'},
      {QStringLiteral("tan"), u'T'},
      {QStringLiteral("arccos"), u'c'},
      {QStringLiteral("invcos"), u'c'},
      {QStringLiteral("arcsin"), u's'},
      {QStringLiteral("invsin"), u's'},
      {QStringLiteral("arctan"), u't'},
      {QStringLiteral("invtan"), u't'},
      {QStringLiteral("cosh"), u'D'},
      {QStringLiteral("hypcos"), u'D'},
      {QStringLiteral("sinh"), u'R'},
      {QStringLiteral("hypsin"), u'R'},
      {QStringLiteral("tanh"), u'U'},
      {QStringLiteral("hyptan"), u'U'},
      {QStringLiteral("arcosh"), u'd'},
      {QStringLiteral("invhypcos"), u'd'},
      {QStringLiteral("hypinvcos"), u'd'},
      {QStringLiteral("arsinh"), u'r'},
      {QStringLiteral("invhypsin"), u'r'},
      {QStringLiteral("hypinvsin"), u'r'},
      {QStringLiteral("artanh"), u'u'},
      {QStringLiteral("invhyptan"), u'u'},
      {QStringLiteral("hypinvtan"), u'u'},
      {QStringLiteral("abs"), u'a'},
      {QStringLiteral("floor"), u'f'},
      {QStringLiteral("ceil"), u'i'},
      {QStringLiteral("ceiling"), u'i'},
      {QStringLiteral("sgn"), u'g'},
      {QStringLiteral("sign"), u'g'},
      {QStringLiteral("gamma"), u'G'},
      {QStringLiteral("lngamma"), u'A'},
      {QStringLiteral("mc"), u'K'},
      {QStringLiteral("mr"), u'k'},
      {QStringLiteral("madd"), u'M'},
      {QStringLiteral("msub"), u'm'},
      {QStringLiteral("rnd"), u'Z'},
      // The names other calculators and programming languages give the same functions.
      {QStringLiteral("asin"), u's'},
      {QStringLiteral("acos"), u'c'},
      {QStringLiteral("atan"), u't'},
      {QStringLiteral("asinh"), u'r'},
      {QStringLiteral("acosh"), u'd'},
      {QStringLiteral("atanh"), u'u'},
      {QStringLiteral("log10"), u'L'},
      {QStringLiteral("log2"), u'W'},
      {QStringLiteral("cbrt"), u'B'},
  };
  return Codes;
}

// The operation codes of an expression, at most two per character of its text. An operand
// written right after another one multiplies it, as on other scientific calculators: a number
// or a closing bracket followed by a constant, an opening bracket or (with prefix functions) a
// function word, so "2pi", "2(3)" and "2 sin 30" are products; a key would have dropped the
// number instead.
class TCodes {
 public:
  TCodes(bool PrefixFunctions, QChar Decimal) : FPrefix(PrefixFunctions), FDecimal(Decimal) {}

  void operator+=(QChar Code) {
    if (!FCodes.isEmpty() && EndsOperand(FCodes.back()) && StartsOperand(Code)) FCodes += u'*';
    FCodes += Code;
  }
  // Whether the last code ends a number, so that an "e" after it is the exponent mark.
  bool AfterNumber() const {
    return !FCodes.isEmpty() && (FCodes.back().isDigit() || FCodes.back() == FDecimal);
  }
  QString text() const { return QString(FCodes.constData(), FCodes.size()); }

 private:
  bool EndsOperand(QChar Code) const {
    return Code.isDigit() || Code == FDecimal || Code == u')' || Code == u'!' || IsValueCode(Code);
  }
  bool StartsOperand(QChar Code) const {
    return Code == u'(' || IsValueCode(Code) || (FPrefix && IsPrefixFunctionCode(Code)) ||
           (Code.isDigit() && !FCodes.back().isDigit() && FCodes.back() != FDecimal);
  }

  bool FPrefix;
  QChar FDecimal;
  QVarLengthArray<QChar, 128> FCodes;
};

QChar TokenToCode(const QString& Word, QString& ErrorToken) {
  const auto& Codes = WordCodes();
  const auto It = Codes.constFind(Word);
  if (It != Codes.cend()) return It.value();
  ErrorToken = Word;
  return u' ';
}

void FlushToken(const QString& Word, TCodes& Codes, QString& ErrorToken) {
  const QChar Code = TokenToCode(Word, ErrorToken);
  if (Code != u' ' || Word.isEmpty()) {
    Codes += Code;
    return;
  }
  if (Word.back().isDigit()) {
    // One trailing digit is split off: "sin2" is sin then 2, "x3" is times 3.
    ErrorToken.clear();
    const QString Rest = Word.chopped(1);
    if (!Rest.isEmpty()) Codes += TokenToCode(Rest, ErrorToken);
    Codes += Word.back();
  } else if (Word.front() == u'x') {
    // A leading x multiplies: "2xpi" is 2 times pi.
    ErrorToken.clear();
    Codes += u'*';
    const QString Rest = Word.mid(1);
    if (!Rest.isEmpty()) Codes += TokenToCode(Rest, ErrorToken);
  } else {
    Codes += Code;
  }
}

// QString::toLower(), without its cost for the usual text of plain ASCII characters (where
// it only maps A..Z to a..z).
QString LowerCase(QStringView Text) {
  bool Upper = false;
  for (const QChar C : Text) {
    const char16_t U = C.unicode();
    if (U >= 0x80) return Text.toString().toLower();
    Upper = Upper || (U >= u'A' && U <= u'Z');
  }
  QString Lower = Text.toString();
  if (Upper)
    for (QChar& C : Lower)
      if (C >= u'A' && C <= u'Z') C = QChar(C.unicode() + (u'a' - u'A'));
  return Lower;
}

QString LowerCase(const QString& Text) {
  for (const QChar C : Text)
    if (C.unicode() >= 0x80 || (C >= u'A' && C <= u'Z')) return LowerCase(QStringView(Text));
  return Text;
}

// Whether Text may hold Needle, ignoring case. A case-insensitive match compares folded
// characters; for a text of plain ASCII characters and an ASCII first character of the
// needle, folding is mapping A..Z to a..z, so a text without that first character in either
// case cannot hold the needle. Anything else is left to the search.
bool MayHoldIgnoringCase(const QString& Text, const QString& Needle) {
  const auto Fold = [](char16_t U) {
    return U >= u'A' && U <= u'Z' ? static_cast<char16_t>(U + (u'a' - u'A')) : U;
  };
  const char16_t First = Needle.front().unicode();
  if (First >= 0x80) return true;
  for (const QChar C : Text) {
    const char16_t U = C.unicode();
    if (U >= 0x80 || Fold(U) == Fold(First)) return true;
  }
  return false;
}

// The second pass over the codes: what a keystroke calculator would misread in a formula is
// rewritten into keys that mean what the formula says, and what has no meaning is refused.
//  - A sign where an operand is expected belongs to that operand. Signs in a row combine
//    ("--2" is 2, "+-1" is -1). Before a number it is the number's own sign, which binds before
//    "^" as on the keypad ("-2^2" is 4); before a constant, a recall or a function it binds the
//    same way ("-pi" is (-(pi)), "-sin 1" is (-(sin 1))), where a key would drop it. Before a
//    bracket it keeps the keypad's meaning (-1 times the bracket, so "-(2)^2" is -4), wrapped in
//    a bracket of its own after "^", a root or "/" and after a function word.
//  - A number after a function word may carry its sign ("abs -123").
//  - An operator, a percent or factorial sign or a closing bracket where an operand is expected,
//    and a number with a second decimal separator or one in its exponent, are refused.
// Returns false for a refused expression.
class TStructure {
 public:
  TStructure(bool PrefixFunctions, QChar Decimal) : FPrefix(PrefixFunctions), FDecimal(Decimal) {}

  bool Rewrite(const QString& Codes, QString& Out) {
    FIn = QStringView(Codes);
    FOut.clear();
    FOut.reserve(Codes.size() + 8);
    FExpectOperand = true;
    for (FAt = 0; FAt < FIn.size();) {
      if (!Step()) return false;
    }
    Out = FOut;
    return true;
  }

 private:
  enum TOwner : uint8_t { oBracket, oFunction, oWrapper1, oWrapper2 };

  bool IsSign(QChar C) const { return C == u'+' || C == u'-'; }
  bool StartsNumber(QChar C) const { return (C >= u'0' && C <= u'9') || C == FDecimal; }
  bool IsBinary(QChar C) const {
    return C == u'*' || C == u'/' || C == u'^' || C == u'@' || C == u'+' || C == u'-';
  }

  // One number: digits with at most one separator, then an exponent mark with an optional sign
  // and digits. False for a malformed one.
  bool CopyNumber() {
    bool Separator = false;
    bool Exponent = false;
    for (; FAt < FIn.size(); ++FAt) {
      const QChar C = FIn[FAt];
      if (C >= u'0' && C <= u'9') {
      } else if (C == FDecimal) {
        if (Separator || Exponent) return false;
        Separator = true;
      } else if (C == u'e' && !Exponent) {
        Exponent = true;
        FOut += C;
        if (FAt + 1 < FIn.size() && IsSign(FIn[FAt + 1])) FOut += FIn[++FAt];
        continue;
      } else {
        break;
      }
      FOut += C;
    }
    return true;
  }

  // An operand ended: the functions that waited for it are applied, and the signs that waited
  // for them are closed.
  void Complete() {
    while (!FOwners.empty() && FOwners.back() != oBracket) {
      if (FOwners.back() == oWrapper1) FOut += u')';
      if (FOwners.back() == oWrapper2) FOut += QStringLiteral("))");
      FOwners.pop_back();
    }
    FExpectOperand = false;
  }

  bool AfterFunctionWord() const { return !FOwners.empty() && FOwners.back() == oFunction && FJustOpened; }

  bool Operand() {
    const QChar C = FIn[FAt];
    if (StartsNumber(C)) {
      FJustOpened = false;
      if (!CopyNumber()) return false;
      Complete();
      return true;
    }
    if (C == u'(') {
      FJustOpened = false;
      FOut += C;
      ++FAt;
      FOwners.push_back(oBracket);
      FExpectOperand = true;
      return true;
    }
    if (IsValueCode(C)) {
      FJustOpened = false;
      FOut += C;
      ++FAt;
      Complete();
      return true;
    }
    if (FPrefix && IsPrefixFunctionCode(C)) {
      FOut += C;
      ++FAt;
      FOwners.push_back(oFunction);
      FJustOpened = true;
      FExpectOperand = true;
      return true;
    }
    return false;
  }

  bool Signed() {
    bool Negative = false;
    for (; FAt < FIn.size() && IsSign(FIn[FAt]); ++FAt) Negative = Negative != (FIn[FAt] == u'-');
    if (FAt == FIn.size()) return false;
    const QChar C = FIn[FAt];
    const QChar Before = FOut.isEmpty() ? QChar() : FOut.back();
    const bool Tight = AfterFunctionWord() || Before == u'^' || Before == u'@' || Before == u'/';
    if (StartsNumber(C)) {
      // The number's own sign, in a bracket of its own after a function word.
      const bool Wrap = AfterFunctionWord();
      FJustOpened = false;
      if (Wrap) FOut += u'(';
      if (Negative) FOut += u'-';
      if (!CopyNumber()) return false;
      if (Wrap) FOut += u')';
      Complete();
      return true;
    }
    if (!Negative) return Operand();
    if (C == u'(') {
      if (Tight) {
        FOut += u'(';
        FOwners.push_back(oWrapper1);
      }
      FOut += u'-';
      return Operand();
    }
    if (IsValueCode(C) || (FPrefix && IsPrefixFunctionCode(C))) {
      FOut += QStringLiteral("(-(");
      FOwners.push_back(oWrapper2);
      FJustOpened = false;
      return Operand();
    }
    return false;
  }

  bool Step() {
    const QChar C = FIn[FAt];
    // Keys that are no part of the formula's structure: memory actions, digits of other
    // scripts (which enter nothing), and functions written after their operand.
    if (C == u'K' || C == u'M' || C == u'm' || (C.isDigit() && C.unicode() > 127) ||
        (!FPrefix && IsPrefixFunctionCode(C))) {
      FOut += C;
      ++FAt;
      return true;
    }
    if (FExpectOperand) {
      if (IsSign(C)) return Signed();
      return Operand();
    }
    FJustOpened = false;
    if (IsBinary(C)) {
      FOut += C;
      ++FAt;
      FExpectOperand = true;
      return true;
    }
    if (C == u')') {
      FOut += C;
      ++FAt;
      while (!FOwners.empty() && FOwners.back() != oBracket) FOwners.pop_back();
      if (!FOwners.empty()) FOwners.pop_back();
      Complete();
      return true;
    }
    // Percent, factorial, equals and a value after a memory action follow an operand.
    FOut += C;
    ++FAt;
    if (IsValueCode(C)) Complete();
    return true;
  }

  bool FPrefix;
  QChar FDecimal;
  QStringView FIn;
  QString FOut;
  qsizetype FAt = 0;
  bool FExpectOperand = true;
  bool FJustOpened = false;  // the last code was a function word still waiting for its operand
  std::vector<TOwner> FOwners;
};

}  // namespace

// A variable is written with the separators the walk reads, so that it also reads back
// under a formatter whose separators are not the process default's.
QString TQorCalcEngine::SubstituteVariables(const QString& Text, const TFormatSettings& Record) const {
  QString Result = LowerCase(Text);
  if (!Result.contains(u'v') || !Result.contains(QLatin1String("var"))) return LowerCase(Result);
  for (int i = 0; i <= 9; ++i) {
    const QString Name = QStringLiteral("var") + QChar(u'0' + i);
    if (!Result.contains(Name)) continue;
    // In a bracket of its own, so that it is one operand wherever it stands ("2var1", "-var1").
    Result.replace(Name, u'(' + ExtendedToFixedStr(FVariables[i], Record, VariableDecimals) + u')');
  }
  // A value beyond the fixed form is written with an upper-case exponent mark; lower-case it
  // so that it reads as the exponent and not as an unknown word.
  return LowerCase(Result);
}

QString TQorCalcEngine::TokenizeExpression(const QString& Text, const TFormatSettings& Record,
                                           QString& ErrorToken, bool& Malformed) const {
  ErrorToken.clear();
  Malformed = false;
  const QChar Decimal = Record.DecimalSeparator;
  const QChar Thousand = Record.ThousandSeparator;
  qsizetype First = 0;
  qsizetype Last = Text.size();
  while (First < Last && IsBlank(Text[First])) ++First;
  while (Last > First && IsBlank(Text[Last - 1])) --Last;
  QString T = LowerCase(QStringView(Text).sliced(First, Last - First));
  qsizetype Keep = T.size();
  while (Keep > 0 && IsTrailingOperator(T[Keep - 1])) --Keep;
  T.truncate(Keep);
  T = SubstituteVariables(T, Record);

  TCodes Codes(FPrefixFunctions, Decimal);
  QString Word;
  for (const QChar Ch : std::as_const(T)) {
    if (IsBlank(Ch)) {
      if (!Word.isEmpty()) FlushToken(Word, Codes, ErrorToken);
      Word.clear();
    } else if (Ch == Thousand) {
      continue;
    } else if (IsOperatorChar(Ch) || Ch == Decimal) {
      if (Word == u"e" && (Ch == u'+' || Ch == u'-') && Codes.AfterNumber()) {
        // The sign of an exponent: "1e-5".
        Codes += u'e';
      } else if (!Word.isEmpty()) {
        FlushToken(Word, Codes, ErrorToken);
      }
      Codes += Ch;
      Word.clear();
    } else if (Ch.isDigit() && Word.isEmpty()) {
      Codes += Ch;
    } else if (Ch.isDigit() && Word == u"e" && Codes.AfterNumber()) {
      Codes += u'e';
      Codes += Ch;
      Word.clear();
    } else {
      Word += Ch;
    }
    if (!ErrorToken.isEmpty()) return QString();
  }
  if (!Word.isEmpty()) FlushToken(Word, Codes, ErrorToken);
  if (!ErrorToken.isEmpty()) return QString();
  QString Structured;
  if (!TStructure(FPrefixFunctions, Decimal).Rewrite(Codes.text(), Structured)) {
    Malformed = true;
    return QString();
  }
  return Structured;
}

void TQorCalcEngine::FeedCode(QChar Code, QChar Decimal, QChar Thousand) {
  // Each function word applies exactly its own toggles: those of an outer word still waiting
  // for its operand must not reach an inner one ("arccos(cos(1))" is 1).
  if (IsPrefixFunctionCode(Code)) ClearToggles();
  if (Code == Decimal) {
    InputDecimalSeparator();
    return;
  }
  if (Code == Thousand) {
    InputThousandsSeparator();
    return;
  }
  const char16_t C = Code.unicode();
  if (C >= u'0' && C <= u'9') {
    InputDigit(static_cast<TQorZeroToNine>(C - u'0'));
    return;
  }
  switch (C) {
    case u'(': InputLeftBracket(); break;
    case u')': InputRightBracket(); break;
    case u'+': DoAdd(); break;
    case u'-': DoSubtract(); break;
    case u'*': DoMultiply(); break;
    case u'/': DoDivide(); break;
    case u'%': DoPercent(); break;
    case u'^': DoPower(); break;
    case u'@':
      DoInv();
      DoPower();
      break;
    case u'=': DoEquals(); break;
    case u'P': InputPi(); break;
    case EulersNumberCode.unicode(): InputNaturalConstant(); break;
    case u'B': DoCubeRoot(); break;
    case u'!': DoFactorial(); break;
    case u'Q': DoSqRoot(); break;
    case u'L': DoLog(); break;
    case u'E':
      DoInv();
      DoLN();
      break;
    case u'e': DoExp(); break;
    case u'N': DoLN(); break;
    case u'W': DoLg2(); break;
    case u'C': DoCos(); break;
    case u'S': DoSin(); break;
    case u'T': DoTan(); break;
    case u'c':
      DoInv();
      DoCos();
      break;
    case u's':
      DoInv();
      DoSin();
      break;
    case u't':
      DoInv();
      DoTan();
      break;
    case u'D':
      DoHyp();
      DoCos();
      break;
    case u'R':
      DoHyp();
      DoSin();
      break;
    case u'U':
      DoHyp();
      DoTan();
      break;
    case u'd':
      DoInv();
      DoHyp();
      DoCos();
      break;
    case u'r':
      DoInv();
      DoHyp();
      DoSin();
      break;
    case u'u':
      DoHyp();
      DoInv();
      DoTan();
      break;
    case u'a': DoAbs(); break;
    case u'f': DoFloor(); break;
    case u'i': DoCeiling(); break;
    case u'g': DoSign(); break;
    case u'G': DoGamma(); break;
    case u'A': DoLnGamma(); break;
    case u'K': MemoryClear(); break;
    case u'k': MemoryRecall(); break;
    case u'M': MemoryAdd(); break;
    case u'm': MemorySubtract(); break;
    case u'Z': InputRandom(); break;
    default: break;  // blanks and digits of other scripts trigger no key
  }
}

Extended TQorCalcEngine::EvaluateStr(const QString& S) {
  const TKeyScope Scope(*this);
  FLastError.clear();
  const TFormatSettings& Record = FormatRecord();
  const QChar Decimal = Record.DecimalSeparator;
  const QChar Thousand = Record.ThousandSeparator;
  QString Text = S;
  if (!Record.CurrencyString.isEmpty() && MayHoldIgnoringCase(Text, Record.CurrencyString))
    Text.remove(Record.CurrencyString, Qt::CaseInsensitive);

  QString ErrorToken;
  bool Malformed = false;
  const QString Codes = TokenizeExpression(Text, Record, ErrorToken, Malformed);
  if (!ErrorToken.isEmpty() || Malformed) {
    AllClear();
    if (FIgnoreError) return 0;
    SetDisplay(GetName(ectErrorMsg));
    FLastError = Malformed ? GetMathStr(FLanguage, emtInvalidEquation)
                           : GetName(ectUnknownFunction) + QStringLiteral(" - ") + ErrorToken;
    AddPaperText(GetName(ectPaperErrLine), false);
    if (OnError) OnError(this);
    return 0;
  }

  AllClear();
  // A number is typed in one step; every other code is its key.
  const auto InNumber = [Decimal](QChar Code) { return (Code >= u'0' && Code <= u'9') || Code == Decimal; };
  for (qsizetype i = 0; i < Codes.size();) {
    qsizetype End = i;
    while (End < Codes.size() && InNumber(Codes[End])) ++End;
    if (End - i > 1) {
      InputNumberText(QStringView(Codes).sliced(i, End - i));
      i = End;
    } else {
      FeedCode(Codes[i++], Decimal, Thousand);
    }
  }
  DoEquals();
  return GetAsFloat();
}
