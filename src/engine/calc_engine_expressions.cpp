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

bool isBlank(QChar ch) { return ch.unicode() <= 32; }

bool isOperatorChar(QChar ch) {
  switch (ch.unicode()) {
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
bool isTrailingOperator(QChar ch) {
  switch (ch.unicode()) {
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
enum CodeKind : uint8_t { ckOther, ckValue, ckFunction };

constexpr std::array<CodeKind, 128> CodeKinds = [] {
  std::array<CodeKind, 128> kinds{};
  for (const char c : std::string_view("PkZ")) kinds[static_cast<unsigned char>(c)] = ckValue;
  kinds[EulersNumberCode.unicode()] = ckValue;
  for (const char c : std::string_view("QLENWCSTcstDRUdruafigGAB"))
    kinds[static_cast<unsigned char>(c)] = ckFunction;
  return kinds;
}();

CodeKind kindOf(QChar code) { return code.unicode() < 128 ? CodeKinds[code.unicode()] : ckOther; }
bool isValueCode(QChar code) { return kindOf(code) == ckValue; }
bool isPrefixFunctionCode(QChar code) { return kindOf(code) == ckFunction; }

// The words of an expression and their operation codes, looked up without building a string
// for every word.
const std::unordered_map<std::u16string_view, char16_t>& wordCodes() {
  static const std::unordered_map<std::u16string_view, char16_t> codes = {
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
  return codes;
}

bool isDigitCode(char16_t code) { return QChar::isDigit(code); }

// A text written as a copy of a source text with changes. While it agrees with the source it
// is only counted, so that the usual expression, whose codes are its own characters, is never
// copied; the first change copies what agreed into Own, where the rest is written.
class EchoText {
 public:
  EchoText(std::u16string_view source, std::u16string& own) : m_source(source), m_own(own) {}

  void operator+=(char16_t c) {
    if (m_echo && m_size < m_source.size() && m_source[m_size] == c)
      ++m_size;
    else
      write(c);
  }
  void operator+=(std::u16string_view text) {
    if (m_echo && m_source.substr(m_size, text.size()) == text) {
      m_size += text.size();
      return;
    }
    for (const char16_t c : text) *this += c;
  }
  bool empty() const { return m_size == 0; }
  char16_t back() const { return m_echo ? m_source[m_size - 1] : m_own.back(); }
  // Valid while the source and Own are.
  std::u16string_view view() const {
    return m_echo ? m_source.substr(0, m_size) : std::u16string_view(m_own);
  }

 private:
  // Out of line, so that the agreeing case stays small enough to be inlined.
  [[gnu::noinline]] void write(char16_t c) {
    if (m_echo) {
      m_own.clear();
      m_own.reserve(m_source.size() * 2 + 8);
      m_own.append(m_source.substr(0, m_size));
      m_echo = false;
    }
    m_own.push_back(c);
    ++m_size;
  }

  std::u16string_view m_source;
  std::u16string& m_own;
  size_t m_size = 0;
  bool m_echo = true;
};

// The operation codes of an expression, at most two per character of its text. An operand
// written right after another one multiplies it, as on other scientific calculators: a number
// or a closing bracket followed by a constant, an opening bracket or (with prefix functions) a
// function word, so "2pi", "2(3)" and "2 sin 30" are products; a key would have dropped the
// number instead.
class Codes {
 public:
  Codes(bool prefixFunctions, QChar decimal, std::u16string_view text, std::u16string& own)
      : m_prefix(prefixFunctions), m_decimal(decimal.unicode()), m_codes(text, own) {}

  void operator+=(char16_t code) {
    if (!m_codes.empty() && startsOperand(code) && endsOperand(m_codes.back())) m_codes += u'*';
    m_codes += code;
  }
  // Digits in a row: only the first may need a sign in front of it, the others follow a digit.
  void addDigits(std::u16string_view digits) {
    *this += digits.front();
    m_codes += digits.substr(1);
  }
  // Whether the last code ends a number, so that an "e" after it is the exponent mark.
  bool afterNumber() const {
    return !m_codes.empty() && (isDigitCode(m_codes.back()) || m_codes.back() == m_decimal);
  }
  std::u16string_view text() const { return m_codes.view(); }

 private:
  bool endsOperand(char16_t code) const {
    return isDigitCode(code) || code == m_decimal || code == u')' || code == u'!' || isValueCode(code);
  }
  bool startsOperand(char16_t code) const {
    return code == u'(' || isValueCode(code) || (m_prefix && isPrefixFunctionCode(code)) ||
           (isDigitCode(code) && !isDigitCode(m_codes.back()) && m_codes.back() != m_decimal);
  }

  bool m_prefix;
  char16_t m_decimal;
  EchoText m_codes;
};

// The code of a word; false, with errorToken set to the word, for an unknown one.
bool tokenToCode(std::u16string_view word, char16_t& code, QString& errorToken) {
  const auto& codes = wordCodes();
  const auto it = codes.find(word);
  if (it != codes.cend()) {
    code = it->second;
    return true;
  }
  errorToken = QString::fromUtf16(word.data(), static_cast<qsizetype>(word.size()));
  return false;
}

// A word that is not one of the known ones may still hold one: one trailing digit is split off
// ("sin2" is sin then 2, "x3" is times 3), and a leading x multiplies ("2xpi" is 2 times pi).
// False, with errorToken set, for a word that means nothing.
bool flushToken(std::u16string_view word, Codes& codes, QString& errorToken) {
  char16_t code = 0;
  if (tokenToCode(word, code, errorToken)) {
    codes += code;
    return true;
  }
  if (isDigitCode(word.back())) {
    errorToken.clear();
    const std::u16string_view rest = word.substr(0, word.size() - 1);
    if (!rest.empty()) {
      if (!tokenToCode(rest, code, errorToken)) return false;
      codes += code;
    }
    codes += word.back();
    return true;
  }
  if (word.front() == u'x') {
    errorToken.clear();
    codes += u'*';
    const std::u16string_view rest = word.substr(1);
    if (rest.empty()) return true;
    if (!tokenToCode(rest, code, errorToken)) return false;
    codes += code;
    return true;
  }
  return false;
}

enum class Folding : uint8_t { None, Ascii, Full };

// What lower-casing a text takes: nothing, A..Z mapped to a..z, or the full mapping. One pass
// without branches, since every expression passes here whole.
Folding foldingOf(QStringView text) {
  unsigned wide = 0;
  unsigned upper = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    wide |= u & 0xFF80u;
    upper |= static_cast<char16_t>(u - u'A') < 26 ? 1u : 0u;
  }
  if (wide != 0) return Folding::Full;
  return upper != 0 ? Folding::Ascii : Folding::None;
}

// QString::toLower(), without its cost for the usual text of plain ASCII characters (where
// it only maps A..Z to a..z).
QString lowerCase(QStringView text) {
  const Folding folding = foldingOf(text);
  if (folding == Folding::Full) return text.toString().toLower();
  QString lower = text.toString();
  if (folding == Folding::Ascii)
    for (QChar& c : lower)
      if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  return lower;
}

QString lowerCase(const QString& text) {
  return foldingOf(text) == Folding::None ? text : lowerCase(QStringView(text));
}

// Whether Text may hold Needle, ignoring case. A case-insensitive match compares folded
// characters; for a text of plain ASCII characters and an ASCII first character of the
// needle, folding is mapping A..Z to a..z, so a text without that first character in either
// case cannot hold the needle. Anything else is left to the search.
bool mayHoldIgnoringCase(const QString& text, const QString& needle) {
  const auto fold = [](char16_t u) {
    return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
  };
  const char16_t first = needle.front().unicode();
  if (first >= 0x80) return true;
  // One pass without branches: the text is usually plain and without the character.
  const char16_t foldedFirst = fold(first);
  unsigned found = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    found |= (u >= 0x80 || fold(u) == foldedFirst) ? 1u : 0u;
  }
  return found != 0;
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
class Structure {
 public:
  // The keys are written to Own where they differ from the codes.
  Structure(bool prefixFunctions, QChar decimal, std::u16string_view codes, std::u16string& own)
      : m_prefix(prefixFunctions),
        m_decimal(decimal),
        m_in(codes.data(), static_cast<qsizetype>(codes.size())),
        m_out(codes, own) {}

  bool rewrite() {
    m_expectOperand = true;
    for (m_at = 0; m_at < m_in.size();) {
      if (!step()) return false;
    }
    return true;
  }
  // The keys, valid while the codes and Own are.
  std::u16string_view keys() const { return m_out.view(); }

 private:
  enum Owner : uint8_t { oBracket, oFunction, oWrapper1, oWrapper2 };

  bool isSign(QChar c) const { return c == u'+' || c == u'-'; }
  bool startsNumber(QChar c) const { return (c >= u'0' && c <= u'9') || c == m_decimal; }
  bool isBinary(QChar c) const {
    return c == u'*' || c == u'/' || c == u'^' || c == u'@' || c == u'+' || c == u'-';
  }

  // One number: digits with at most one separator, then an exponent mark with an optional sign
  // and digits. False for a malformed one.
  bool copyNumber() {
    bool separator = false;
    bool exponent = false;
    for (; m_at < m_in.size(); ++m_at) {
      const QChar c = m_in[m_at];
      if (c >= u'0' && c <= u'9') {
      } else if (c == m_decimal) {
        if (separator || exponent) return false;
        separator = true;
      } else if (c == u'e' && !exponent) {
        exponent = true;
        m_out += c.unicode();
        if (m_at + 1 < m_in.size() && isSign(m_in[m_at + 1])) m_out += m_in[++m_at].unicode();
        continue;
      } else {
        break;
      }
      m_out += c.unicode();
    }
    return true;
  }

  // An operand ended: the functions that waited for it are applied, and the signs that waited
  // for them are closed.
  void complete() {
    while (!m_owners.empty() && m_owners.back() != oBracket) {
      if (m_owners.back() == oWrapper1) m_out += u')';
      if (m_owners.back() == oWrapper2) m_out += u"))";
      m_owners.pop_back();
    }
    m_expectOperand = false;
  }

  bool afterFunctionWord() const { return !m_owners.empty() && m_owners.back() == oFunction && m_justOpened; }

  bool operand() {
    const QChar c = m_in[m_at];
    if (startsNumber(c)) {
      m_justOpened = false;
      if (!copyNumber()) return false;
      complete();
      return true;
    }
    if (c == u'(') {
      m_justOpened = false;
      m_out += c.unicode();
      ++m_at;
      m_owners.push_back(oBracket);
      m_expectOperand = true;
      return true;
    }
    if (isValueCode(c)) {
      m_justOpened = false;
      m_out += c.unicode();
      ++m_at;
      complete();
      return true;
    }
    if (m_prefix && isPrefixFunctionCode(c)) {
      m_out += c.unicode();
      ++m_at;
      m_owners.push_back(oFunction);
      m_justOpened = true;
      m_expectOperand = true;
      return true;
    }
    return false;
  }

  bool signedValue() {
    bool negative = false;
    for (; m_at < m_in.size() && isSign(m_in[m_at]); ++m_at) negative = negative != (m_in[m_at] == u'-');
    if (m_at == m_in.size()) return false;
    const QChar c = m_in[m_at];
    const QChar before = m_out.empty() ? QChar() : QChar(m_out.back());
    const bool tight = afterFunctionWord() || before == u'^' || before == u'@' || before == u'/';
    if (startsNumber(c)) {
      // The number's own sign, in a bracket of its own after a function word.
      const bool wrap = afterFunctionWord();
      m_justOpened = false;
      if (wrap) m_out += u'(';
      if (negative) m_out += u'-';
      if (!copyNumber()) return false;
      if (wrap) m_out += u')';
      complete();
      return true;
    }
    if (!negative) return operand();
    if (c == u'(') {
      if (tight) {
        m_out += u'(';
        m_owners.push_back(oWrapper1);
      }
      m_out += u'-';
      return operand();
    }
    if (isValueCode(c) || (m_prefix && isPrefixFunctionCode(c))) {
      m_out += u"(-(";
      m_owners.push_back(oWrapper2);
      m_justOpened = false;
      return operand();
    }
    return false;
  }

  bool step() {
    const QChar c = m_in[m_at];
    // Keys that are no part of the formula's structure: memory actions, digits of other
    // scripts (which enter nothing), and functions written after their operand.
    if (c == u'K' || c == u'M' || c == u'm' || (c.isDigit() && c.unicode() > 127) ||
        (!m_prefix && isPrefixFunctionCode(c))) {
      m_out += c.unicode();
      ++m_at;
      return true;
    }
    if (m_expectOperand) {
      if (isSign(c)) return signedValue();
      return operand();
    }
    m_justOpened = false;
    if (isBinary(c)) {
      m_out += c.unicode();
      ++m_at;
      m_expectOperand = true;
      return true;
    }
    if (c == u')') {
      m_out += c.unicode();
      ++m_at;
      while (!m_owners.empty() && m_owners.back() != oBracket) m_owners.pop_back();
      if (!m_owners.empty()) m_owners.pop_back();
      complete();
      return true;
    }
    // Percent, factorial, equals and a value after a memory action follow an operand.
    m_out += c.unicode();
    ++m_at;
    if (isValueCode(c)) complete();
    return true;
  }

  bool m_prefix;
  QChar m_decimal;
  QStringView m_in;
  EchoText m_out;
  qsizetype m_at = 0;
  bool m_expectOperand = true;
  bool m_justOpened = false;  // the last code was a function word still waiting for its operand
  std::vector<Owner> m_owners;
};

}  // namespace

// A variable is written with the separators the walk reads, so that it also reads back
// under a formatter whose separators are not the process default's.
QString CalcEngine::substituteVariables(const QString& text, const FormatSettings& record) const {
  QString result = lowerCase(text);
  if (!result.contains(u'v') || !result.contains(QLatin1String("var"))) return lowerCase(result);
  for (int i = 0; i <= 9; ++i) {
    const QString name = QStringLiteral("var") + QChar(u'0' + i);
    if (!result.contains(name)) continue;
    // In a bracket of its own, so that it is one operand wherever it stands ("2var1", "-var1").
    result.replace(name, u'(' + extendedToFixedStr(m_variables[i], record, VariableDecimals) + u')');
  }
  // A value beyond the fixed form is written with an upper-case exponent mark; lower-case it
  // so that it reads as the exponent and not as an unknown word.
  return lowerCase(result);
}

// The texts behind the keys of an expression; the keys are a view of one of them.
struct CalcEngine::ExpressionTexts {
  QString text;              // trimmed, in lower case, the variables written out
  std::u16string codes;      // the operation codes, where they differ from the text
  std::u16string structure;  // the keys, where they differ from the codes
};

std::u16string_view CalcEngine::tokenizeExpression(const QString& text, const FormatSettings& record,
                                                   QString& errorToken, bool& malformed,
                                                   ExpressionTexts& texts) const {
  errorToken.clear();
  malformed = false;
  const char16_t decimal = record.decimalSeparator.unicode();
  const char16_t thousand = record.thousandSeparator.unicode();
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  // A text without blanks around it and without capitals is shared rather than copied.
  const QStringView trimmed = QStringView(text).sliced(first, last - first);
  QString& t = texts.text;
  t = trimmed.size() == text.size() && foldingOf(trimmed) == Folding::None ? text : lowerCase(trimmed);
  qsizetype keep = t.size();
  while (keep > 0 && isTrailingOperator(t[keep - 1])) --keep;
  t.truncate(keep);
  t = substituteVariables(t, record);

  Codes codes(
      m_prefixFunctions, decimal,
      std::u16string_view(reinterpret_cast<const char16_t*>(t.constData()), static_cast<size_t>(t.size())),
      texts.codes);
  // The word being read; its characters need not stand together (a thousands separator
  // inside it is skipped).
  QVarLengthArray<char16_t, 32> word;
  const auto wordView = [&word] { return std::u16string_view(word.constData(), word.size()); };
  const auto isLoneE = [&word] { return word.size() == 1 && word[0] == u'e'; };
  const auto isPlainDigit = [decimal, thousand](char16_t ch) {
    return ch >= u'0' && ch <= u'9' && ch != decimal && ch != thousand;
  };
  const QStringView chars(t);
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const char16_t ch = chars[i].unicode();
    if (isPlainDigit(ch) && word.isEmpty()) {
      // A run of digits outside a word enters as it stands, one code per digit.
      qsizetype end = i + 1;
      while (end < chars.size() && isPlainDigit(chars[end].unicode())) ++end;
      codes.addDigits(std::u16string_view(reinterpret_cast<const char16_t*>(chars.data()) + i,
                                          static_cast<size_t>(end - i)));
      i = end - 1;
    } else if (ch <= 32) {
      if (!word.isEmpty() && !flushToken(wordView(), codes, errorToken)) return {};
      word.clear();
    } else if (ch == thousand) {
      continue;
    } else if (isOperatorChar(ch) || ch == decimal) {
      if (isLoneE() && (ch == u'+' || ch == u'-') && codes.afterNumber()) {
        // The sign of an exponent: "1e-5".
        codes += u'e';
      } else if (!word.isEmpty() && !flushToken(wordView(), codes, errorToken)) {
        return {};
      }
      codes += ch;
      word.clear();
    } else if (isDigitCode(ch) && word.isEmpty()) {
      codes += ch;
    } else if (isDigitCode(ch) && isLoneE() && codes.afterNumber()) {
      codes += u'e';
      codes += ch;
      word.clear();
    } else {
      word.append(ch);
    }
  }
  if (!word.isEmpty() && !flushToken(wordView(), codes, errorToken)) return {};
  Structure structure(m_prefixFunctions, decimal, codes.text(), texts.structure);
  if (!structure.rewrite()) {
    malformed = true;
    return {};
  }
  return structure.keys();
}

void CalcEngine::feedCode(QChar code, QChar decimal, QChar thousand) {
  // Each function word applies exactly its own toggles: those of an outer word still waiting
  // for its operand must not reach an inner one ("arccos(cos(1))" is 1).
  if (isPrefixFunctionCode(code)) clearToggles();
  if (code == decimal) {
    inputDecimalSeparator();
    return;
  }
  if (code == thousand) {
    inputThousandsSeparator();
    return;
  }
  const char16_t c = code.unicode();
  if (c >= u'0' && c <= u'9') {
    inputDigit(static_cast<ZeroToNine>(c - u'0'));
    return;
  }
  switch (c) {
    case u'(': inputLeftBracket(); break;
    case u')': inputRightBracket(); break;
    case u'+': doAdd(); break;
    case u'-': doSubtract(); break;
    case u'*': doMultiply(); break;
    case u'/': doDivide(); break;
    case u'%': doPercent(); break;
    case u'^': doPower(); break;
    case u'@':
      doInv();
      doPower();
      break;
    case u'=': doEquals(); break;
    case u'P': inputPi(); break;
    case EulersNumberCode.unicode(): inputNaturalConstant(); break;
    case u'B': doCubeRoot(); break;
    case u'!': doFactorial(); break;
    case u'Q': doSqRoot(); break;
    case u'L': doLog(); break;
    case u'E':
      doInv();
      doLN();
      break;
    case u'e': doExp(); break;
    case u'N': doLN(); break;
    case u'W': doLg2(); break;
    case u'C': doCos(); break;
    case u'S': doSin(); break;
    case u'T': doTan(); break;
    case u'c':
      doInv();
      doCos();
      break;
    case u's':
      doInv();
      doSin();
      break;
    case u't':
      doInv();
      doTan();
      break;
    case u'D':
      doHyp();
      doCos();
      break;
    case u'R':
      doHyp();
      doSin();
      break;
    case u'U':
      doHyp();
      doTan();
      break;
    case u'd':
      doInv();
      doHyp();
      doCos();
      break;
    case u'r':
      doInv();
      doHyp();
      doSin();
      break;
    case u'u':
      doHyp();
      doInv();
      doTan();
      break;
    case u'a': doAbs(); break;
    case u'f': doFloor(); break;
    case u'i': doCeiling(); break;
    case u'g': doSign(); break;
    case u'G': doGamma(); break;
    case u'A': doLnGamma(); break;
    case u'K': memoryClear(); break;
    case u'k': memoryRecall(); break;
    case u'M': memoryAdd(); break;
    case u'm': memorySubtract(); break;
    case u'Z': inputRandom(); break;
    default: break;  // blanks and digits of other scripts trigger no key
  }
}

Extended CalcEngine::evaluateStr(const QString& s) {
  const KeyScope scope(*this);
  m_lastError.clear();
  const FormatSettings& record = formatRecord();
  const QChar decimal = record.decimalSeparator;
  const QChar thousand = record.thousandSeparator;
  QString text = s;
  if (!record.currencyString.isEmpty() && mayHoldIgnoringCase(text, record.currencyString))
    text.remove(record.currencyString, Qt::CaseInsensitive);

  QString errorToken;
  bool malformed = false;
  ExpressionTexts texts;
  const std::u16string_view codes = tokenizeExpression(text, record, errorToken, malformed, texts);
  if (!errorToken.isEmpty() || malformed) {
    allClear();
    if (m_ignoreError) return 0;
    setDisplay(getName(ectErrorMsg));
    m_lastError = malformed ? getMathStr(m_language, emtInvalidEquation)
                            : getName(ectUnknownFunction) + QStringLiteral(" - ") + errorToken;
    addPaperText(getName(ectPaperErrLine), false);
    if (onError) onError(this);
    return 0;
  }

  allClear();
  // A number is typed in one step; every other code is its key.
  const auto inNumber = [decimal](char16_t code) {
    return (code >= u'0' && code <= u'9') || code == decimal.unicode();
  };
  const size_t size = codes.size();
  for (size_t i = 0; i < size;) {
    size_t end = i;
    while (end < size && inNumber(codes[end])) ++end;
    if (end - i > 1) {
      inputNumberText(QStringView(codes.data() + i, static_cast<qsizetype>(end - i)));
      i = end;
    } else {
      feedCode(codes[i++], decimal, thousand);
    }
  }
  doEquals();
  return getAsFloat();
}
