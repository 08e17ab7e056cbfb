// Expressions: the text is turned into one operation code per key and the codes are fed to
// the engine's own keys, so a result follows every setting exactly as if it had been keyed.
#include <QVarLengthArray>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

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

// The words of an expression and their operation codes, looked up without building a string
// for every word.
const std::unordered_map<std::u16string_view, char16_t>& WordCodes() {
  static const std::unordered_map<std::u16string_view, char16_t> Codes = {
      {u"x", u'*'},
      {u"pi", u'P'},
      {u"sqrt", u'Q'},
      {u"log", u'L'},
      {u"exp", u'E'},
      {u"e", EulersNumberCode.unicode()},
      {u"ln", u'N'},
      {u"lg2", u'W'},
      {u"cos", u'C'},
      {u"sin", u'S'},
      {u"tan", u'T'},
      {u"arccos", u'c'},
      {u"invcos", u'c'},
      {u"arcsin", u's'},
      {u"invsin", u's'},
      {u"arctan", u't'},
      {u"invtan", u't'},
      {u"cosh", u'D'},
      {u"hypcos", u'D'},
      {u"sinh", u'R'},
      {u"hypsin", u'R'},
      {u"tanh", u'U'},
      {u"hyptan", u'U'},
      {u"arcosh", u'd'},
      {u"invhypcos", u'd'},
      {u"hypinvcos", u'd'},
      {u"arsinh", u'r'},
      {u"invhypsin", u'r'},
      {u"hypinvsin", u'r'},
      {u"artanh", u'u'},
      {u"invhyptan", u'u'},
      {u"hypinvtan", u'u'},
      {u"abs", u'a'},
      {u"floor", u'f'},
      {u"ceil", u'i'},
      {u"ceiling", u'i'},
      {u"sgn", u'g'},
      {u"sign", u'g'},
      {u"gamma", u'G'},
      {u"lngamma", u'A'},
      {u"mc", u'K'},
      {u"mr", u'k'},
      {u"madd", u'M'},
      {u"msub", u'm'},
      {u"rnd", u'Z'},
      // The names other calculators and programming languages give the same functions.
      {u"asin", u's'},
      {u"acos", u'c'},
      {u"atan", u't'},
      {u"asinh", u'r'},
      {u"acosh", u'd'},
      {u"atanh", u'u'},
      {u"log10", u'L'},
      {u"log2", u'W'},
      {u"cbrt", u'B'},
  };
  return Codes;
}

bool IsDigitCode(char16_t Code) { return QChar::isDigit(Code); }

// A text written as a copy of a source text with changes. While it agrees with the source it
// is only counted, so that the usual expression, whose codes are its own characters, is never
// copied; the first change copies what agreed into Own, where the rest is written.
class TEchoText {
 public:
  TEchoText(std::u16string_view Source, std::u16string& Own) : FSource(Source), FOwn(Own) {}

  void operator+=(char16_t C) {
    if (FEcho && FSize < FSource.size() && FSource[FSize] == C)
      ++FSize;
    else
      Write(C);
  }
  void operator+=(std::u16string_view Text) {
    if (FEcho && FSource.substr(FSize, Text.size()) == Text) {
      FSize += Text.size();
      return;
    }
    for (const char16_t C : Text) *this += C;
  }
  bool empty() const { return FSize == 0; }
  char16_t back() const { return FEcho ? FSource[FSize - 1] : FOwn.back(); }
  // Valid while the source and Own are.
  std::u16string_view view() const { return FEcho ? FSource.substr(0, FSize) : std::u16string_view(FOwn); }

 private:
  // Out of line, so that the agreeing case stays small enough to be inlined.
  [[gnu::noinline]] void Write(char16_t C) {
    if (FEcho) {
      FOwn.clear();
      FOwn.reserve(FSource.size() * 2 + 8);
      FOwn.append(FSource.substr(0, FSize));
      FEcho = false;
    }
    FOwn.push_back(C);
    ++FSize;
  }

  std::u16string_view FSource;
  std::u16string& FOwn;
  size_t FSize = 0;
  bool FEcho = true;
};

// The operation codes of an expression, at most two per character of its text. An operand
// written right after another one multiplies it, as on other scientific calculators: a number
// or a closing bracket followed by a constant, an opening bracket or (with prefix functions) a
// function word, so "2pi", "2(3)" and "2 sin 30" are products; a key would have dropped the
// number instead.
class TCodes {
 public:
  TCodes(bool PrefixFunctions, QChar Decimal, std::u16string_view Text, std::u16string& Own)
      : FPrefix(PrefixFunctions), FDecimal(Decimal.unicode()), FCodes(Text, Own) {}

  void operator+=(char16_t Code) {
    if (!FCodes.empty() && StartsOperand(Code) && EndsOperand(FCodes.back())) FCodes += u'*';
    FCodes += Code;
  }
  // Digits in a row: only the first may need a sign in front of it, the others follow a digit.
  void AddDigits(std::u16string_view Digits) {
    *this += Digits.front();
    FCodes += Digits.substr(1);
  }
  // Whether the last code ends a number, so that an "e" after it is the exponent mark.
  bool AfterNumber() const {
    return !FCodes.empty() && (IsDigitCode(FCodes.back()) || FCodes.back() == FDecimal);
  }
  std::u16string_view text() const { return FCodes.view(); }

 private:
  bool EndsOperand(char16_t Code) const {
    return IsDigitCode(Code) || Code == FDecimal || Code == u')' || Code == u'!' || IsValueCode(Code);
  }
  bool StartsOperand(char16_t Code) const {
    return Code == u'(' || IsValueCode(Code) || (FPrefix && IsPrefixFunctionCode(Code)) ||
           (IsDigitCode(Code) && !IsDigitCode(FCodes.back()) && FCodes.back() != FDecimal);
  }

  bool FPrefix;
  char16_t FDecimal;
  TEchoText FCodes;
};

// The code of a word; false, with ErrorToken set to the word, for an unknown one.
bool TokenToCode(std::u16string_view Word, char16_t& Code, QString& ErrorToken) {
  const auto& Codes = WordCodes();
  const auto It = Codes.find(Word);
  if (It != Codes.cend()) {
    Code = It->second;
    return true;
  }
  ErrorToken = QString::fromUtf16(Word.data(), static_cast<qsizetype>(Word.size()));
  return false;
}

// A word that is not one of the known ones may still hold one: one trailing digit is split off
// ("sin2" is sin then 2, "x3" is times 3), and a leading x multiplies ("2xpi" is 2 times pi).
// False, with ErrorToken set, for a word that means nothing.
bool FlushToken(std::u16string_view Word, TCodes& Codes, QString& ErrorToken) {
  char16_t Code = 0;
  if (TokenToCode(Word, Code, ErrorToken)) {
    Codes += Code;
    return true;
  }
  if (IsDigitCode(Word.back())) {
    ErrorToken.clear();
    const std::u16string_view Rest = Word.substr(0, Word.size() - 1);
    if (!Rest.empty()) {
      if (!TokenToCode(Rest, Code, ErrorToken)) return false;
      Codes += Code;
    }
    Codes += Word.back();
    return true;
  }
  if (Word.front() == u'x') {
    ErrorToken.clear();
    Codes += u'*';
    const std::u16string_view Rest = Word.substr(1);
    if (Rest.empty()) return true;
    if (!TokenToCode(Rest, Code, ErrorToken)) return false;
    Codes += Code;
    return true;
  }
  return false;
}

enum class TFolding : uint8_t { None, Ascii, Full };

// What lower-casing a text takes: nothing, A..Z mapped to a..z, or the full mapping. One pass
// without branches, since every expression passes here whole.
TFolding FoldingOf(QStringView Text) {
  unsigned Wide = 0;
  unsigned Upper = 0;
  for (const QChar C : Text) {
    const char16_t U = C.unicode();
    Wide |= U & 0xFF80u;
    Upper |= static_cast<char16_t>(U - u'A') < 26 ? 1u : 0u;
  }
  if (Wide != 0) return TFolding::Full;
  return Upper != 0 ? TFolding::Ascii : TFolding::None;
}

// QString::toLower(), without its cost for the usual text of plain ASCII characters (where
// it only maps A..Z to a..z).
QString LowerCase(QStringView Text) {
  const TFolding Folding = FoldingOf(Text);
  if (Folding == TFolding::Full) return Text.toString().toLower();
  QString Lower = Text.toString();
  if (Folding == TFolding::Ascii)
    for (QChar& C : Lower)
      if (C >= u'A' && C <= u'Z') C = QChar(C.unicode() + (u'a' - u'A'));
  return Lower;
}

QString LowerCase(const QString& Text) {
  return FoldingOf(Text) == TFolding::None ? Text : LowerCase(QStringView(Text));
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
  // One pass without branches: the text is usually plain and without the character.
  const char16_t FoldedFirst = Fold(First);
  unsigned Found = 0;
  for (const QChar C : Text) {
    const char16_t U = C.unicode();
    Found |= (U >= 0x80 || Fold(U) == FoldedFirst) ? 1u : 0u;
  }
  return Found != 0;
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
  // The keys are written to Own where they differ from the codes.
  TStructure(bool PrefixFunctions, QChar Decimal, std::u16string_view Codes, std::u16string& Own)
      : FPrefix(PrefixFunctions),
        FDecimal(Decimal),
        FIn(Codes.data(), static_cast<qsizetype>(Codes.size())),
        FOut(Codes, Own) {}

  bool Rewrite() {
    FExpectOperand = true;
    for (FAt = 0; FAt < FIn.size();) {
      if (!Step()) return false;
    }
    return true;
  }
  // The keys, valid while the codes and Own are.
  std::u16string_view Keys() const { return FOut.view(); }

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
        FOut += C.unicode();
        if (FAt + 1 < FIn.size() && IsSign(FIn[FAt + 1])) FOut += FIn[++FAt].unicode();
        continue;
      } else {
        break;
      }
      FOut += C.unicode();
    }
    return true;
  }

  // An operand ended: the functions that waited for it are applied, and the signs that waited
  // for them are closed.
  void Complete() {
    while (!FOwners.empty() && FOwners.back() != oBracket) {
      if (FOwners.back() == oWrapper1) FOut += u')';
      if (FOwners.back() == oWrapper2) FOut += u"))";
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
      FOut += C.unicode();
      ++FAt;
      FOwners.push_back(oBracket);
      FExpectOperand = true;
      return true;
    }
    if (IsValueCode(C)) {
      FJustOpened = false;
      FOut += C.unicode();
      ++FAt;
      Complete();
      return true;
    }
    if (FPrefix && IsPrefixFunctionCode(C)) {
      FOut += C.unicode();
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
    const QChar Before = FOut.empty() ? QChar() : QChar(FOut.back());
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
      FOut += u"(-(";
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
      FOut += C.unicode();
      ++FAt;
      return true;
    }
    if (FExpectOperand) {
      if (IsSign(C)) return Signed();
      return Operand();
    }
    FJustOpened = false;
    if (IsBinary(C)) {
      FOut += C.unicode();
      ++FAt;
      FExpectOperand = true;
      return true;
    }
    if (C == u')') {
      FOut += C.unicode();
      ++FAt;
      while (!FOwners.empty() && FOwners.back() != oBracket) FOwners.pop_back();
      if (!FOwners.empty()) FOwners.pop_back();
      Complete();
      return true;
    }
    // Percent, factorial, equals and a value after a memory action follow an operand.
    FOut += C.unicode();
    ++FAt;
    if (IsValueCode(C)) Complete();
    return true;
  }

  bool FPrefix;
  QChar FDecimal;
  QStringView FIn;
  TEchoText FOut;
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

// The texts behind the keys of an expression; the keys are a view of one of them.
struct TQorCalcEngine::TExpressionTexts {
  QString Text;              // trimmed, in lower case, the variables written out
  std::u16string Codes;      // the operation codes, where they differ from the text
  std::u16string Structure;  // the keys, where they differ from the codes
};

std::u16string_view TQorCalcEngine::TokenizeExpression(const QString& Text, const TFormatSettings& Record,
                                                       QString& ErrorToken, bool& Malformed,
                                                       TExpressionTexts& Texts) const {
  ErrorToken.clear();
  Malformed = false;
  const char16_t Decimal = Record.DecimalSeparator.unicode();
  const char16_t Thousand = Record.ThousandSeparator.unicode();
  qsizetype First = 0;
  qsizetype Last = Text.size();
  while (First < Last && IsBlank(Text[First])) ++First;
  while (Last > First && IsBlank(Text[Last - 1])) --Last;
  // A text without blanks around it and without capitals is shared rather than copied.
  const QStringView Trimmed = QStringView(Text).sliced(First, Last - First);
  QString& T = Texts.Text;
  T = Trimmed.size() == Text.size() && FoldingOf(Trimmed) == TFolding::None ? Text : LowerCase(Trimmed);
  qsizetype Keep = T.size();
  while (Keep > 0 && IsTrailingOperator(T[Keep - 1])) --Keep;
  T.truncate(Keep);
  T = SubstituteVariables(T, Record);

  TCodes Codes(
      FPrefixFunctions, Decimal,
      std::u16string_view(reinterpret_cast<const char16_t*>(T.constData()), static_cast<size_t>(T.size())),
      Texts.Codes);
  // The word being read; its characters need not stand together (a thousands separator
  // inside it is skipped).
  QVarLengthArray<char16_t, 32> Word;
  const auto WordView = [&Word] { return std::u16string_view(Word.constData(), Word.size()); };
  const auto IsLoneE = [&Word] { return Word.size() == 1 && Word[0] == u'e'; };
  const auto IsPlainDigit = [Decimal, Thousand](char16_t Ch) {
    return Ch >= u'0' && Ch <= u'9' && Ch != Decimal && Ch != Thousand;
  };
  const QStringView Chars(T);
  for (qsizetype i = 0; i < Chars.size(); ++i) {
    const char16_t Ch = Chars[i].unicode();
    if (IsPlainDigit(Ch) && Word.isEmpty()) {
      // A run of digits outside a word enters as it stands, one code per digit.
      qsizetype End = i + 1;
      while (End < Chars.size() && IsPlainDigit(Chars[End].unicode())) ++End;
      Codes.AddDigits(std::u16string_view(reinterpret_cast<const char16_t*>(Chars.data()) + i,
                                          static_cast<size_t>(End - i)));
      i = End - 1;
    } else if (Ch <= 32) {
      if (!Word.isEmpty() && !FlushToken(WordView(), Codes, ErrorToken)) return {};
      Word.clear();
    } else if (Ch == Thousand) {
      continue;
    } else if (IsOperatorChar(Ch) || Ch == Decimal) {
      if (IsLoneE() && (Ch == u'+' || Ch == u'-') && Codes.AfterNumber()) {
        // The sign of an exponent: "1e-5".
        Codes += u'e';
      } else if (!Word.isEmpty() && !FlushToken(WordView(), Codes, ErrorToken)) {
        return {};
      }
      Codes += Ch;
      Word.clear();
    } else if (IsDigitCode(Ch) && Word.isEmpty()) {
      Codes += Ch;
    } else if (IsDigitCode(Ch) && IsLoneE() && Codes.AfterNumber()) {
      Codes += u'e';
      Codes += Ch;
      Word.clear();
    } else {
      Word.append(Ch);
    }
  }
  if (!Word.isEmpty() && !FlushToken(WordView(), Codes, ErrorToken)) return {};
  TStructure Structure(FPrefixFunctions, Decimal, Codes.text(), Texts.Structure);
  if (!Structure.Rewrite()) {
    Malformed = true;
    return {};
  }
  return Structure.Keys();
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
  TExpressionTexts Texts;
  const std::u16string_view Codes = TokenizeExpression(Text, Record, ErrorToken, Malformed, Texts);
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
  const auto InNumber = [Decimal](char16_t Code) {
    return (Code >= u'0' && Code <= u'9') || Code == Decimal.unicode();
  };
  const size_t Size = Codes.size();
  for (size_t i = 0; i < Size;) {
    size_t End = i;
    while (End < Size && InNumber(Codes[End])) ++End;
    if (End - i > 1) {
      InputNumberText(QStringView(Codes.data() + i, static_cast<qsizetype>(End - i)));
      i = End;
    } else {
      FeedCode(Codes[i++], Decimal, Thousand);
    }
  }
  DoEquals();
  return GetAsFloat();
}
