// Engine state, number entry, display, constants, clearing and the error report.
#include "engine/calc_engine.h"

#include <QDate>
#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/engine_constants.h"
#include "format/float_to_text.h"
#include "format/formatters.h"
#include "format/number_text.h"
#include "math/float_faults.h"

namespace {

constexpr int InitialStackLength = 20;
constexpr qsizetype EntryCapacity = 32;

// The characters that act as signs at the start of a number.
bool isSignChar(QChar ch) { return ch == u'+' || ch == u'-'; }

// Whether an entry of an optional minus and plain digits reads as zero, without reading it:
// only all zeros do (a whole number beyond the extended range is an overflow, not a zero).
// Anything else is left to the reader.
enum class ZeroTest { Zero, NonZero, Unknown };

ZeroTest plainDigitsZeroTest(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = n > 0 && text[0] == u'-' ? 1 : 0;
  if (i == n) return ZeroTest::Unknown;
  bool allZero = true;
  for (; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return ZeroTest::Unknown;
    allZero = allZero && c == u'0';
  }
  return allZero ? ZeroTest::Zero : ZeroTest::NonZero;
}

// Sets To to the text of From in a buffer of To's own, which it keeps from one text to the
// next: the entry and the display then never share one, so a number typed after another
// reuses both instead of giving one up and making another.
void copyText(QString& to, const QString& from) {
  if (&to == &from) return;
  if (!to.isDetached() || to.capacity() < from.size()) {
    to = QString();
    to.reserve(std::max(from.size(), EntryCapacity));
  }
  to.resize(from.size());
  std::copy(from.cbegin(), from.cend(), to.begin());
}

// The random generator starts from the day number of the local date (days since
// 30 December 1899, the calendar's day zero).
uint64_t daySeed() { return static_cast<uint64_t>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

}  // namespace

CalcEngine::CalcEngine()
    : m_strings(std::make_unique<CalculatorStrings>()),
      m_operandStack(InitialStackLength),
      m_operatorStack(InitialStackLength) {
  allClear();
  m_random.seed(daySeed());
}

CalcEngine::~CalcEngine() { setFormatter(nullptr); }

void CalcEngine::notifierDestroyed(BaseClass* sender) {
  if (sender != nullptr && sender == m_formatter) {
    m_formatter = nullptr;
    m_recordValid = false;
    m_styleValid = false;
  }
  BaseClass::notifierDestroyed(sender);
}

void CalcEngine::notifierChanged(BaseClass* sender) {
  if (sender != nullptr && sender == m_formatter) m_styleValid = false;
  if (sender != nullptr && sender == m_formatter && m_formatter->getDecimalPlaces() != m_decimalPlaces)
    decimalPlacesChanged();
}

QString CalcEngine::getName(ResCalc resCalc) const { return m_strings->getName(m_language, resCalc); }

// ---- shared helpers ----

// The engine reads only the separators and the currency text of the record. A plain float
// formatter without a hook hands out its held record, so those fields are all that need
// copying; any other formatter is asked for the whole record.
const FormatSettings& CalcEngine::readFormatRecord() const {
  if (m_formatter == nullptr) return defaultFormatSettings();
  if (m_keyDepth == 0 || !m_recordValid) {
    if (typeid(*m_formatter) == typeid(FloatFormatter) && !m_formatter->onCustomFormatting()) {
      const FormatSettings& held = m_formatter->formatSettingsObject().settings();
      m_formatRecord.decimalSeparator = held.decimalSeparator;
      m_formatRecord.thousandSeparator = held.thousandSeparator;
      m_formatRecord.currencyString = held.currencyString;
    } else {
      m_formatRecord = m_formatter->getFormatSettings();
    }
    m_recordValid = m_keyDepth > 0;
  }
  return m_formatRecord;
}

void CalcEngine::raiseMathError(ResMath Id) const { throw MathError(getMathStr(m_language, Id)); }

// The grouping of the display text reads the format record and the lakh option at the key,
// whether the text is written now or when it is read.
void CalcEngine::setDisplay(const QString& text) {
  if (m_formatter != nullptr && m_formatter->getShowThousands()) {
    const NumberSeparators separators = NumberSeparators::of(formatRecord());
    const bool lakh = m_formatter->getLakhFormatting();
    if (onDisplayChange) {
      m_displayValue = insertThousandSeparators(text, separators, lakh);
      m_displayState = DisplayState::Written;
    } else {
      copyText(m_displayValue, text);
      m_displaySeparators = separators;
      m_displayLakh = lakh;
      m_displayState = DisplayState::Entry;
    }
  } else {
    copyText(m_displayValue, text);
    m_displayState = DisplayState::Written;
  }
  if (onDisplayChange) onDisplayChange(this);
}

void CalcEngine::showValue(Extended value) {
  if (onDisplayChange) {
    setDisplay(valueToStr(value));
    return;
  }
  m_displayDeferred = deferValue(value);
  m_displayGrouped = m_formatter != nullptr && m_formatter->getShowThousands();
  if (m_displayGrouped) {
    m_displaySeparators = NumberSeparators::of(formatRecord());
    m_displayLakh = m_formatter->getLakhFormatting();
  }
  m_displayValue.truncate(0);
  m_displayState = DisplayState::Value;
}

const QString& CalcEngine::displayText() const {
  switch (m_displayState) {
    case DisplayState::Written: break;
    case DisplayState::Entry:
      m_displayValue = insertThousandSeparators(m_displayValue, m_displaySeparators, m_displayLakh);
      break;
    case DisplayState::Value:
      m_displayValue = m_displayGrouped ? insertThousandSeparators(m_displayDeferred.text(),
                                                                   m_displaySeparators, m_displayLakh)
                                        : m_displayDeferred.text();
      break;
  }
  m_displayState = DisplayState::Written;
  return m_displayValue;
}

// Without a formatter values are written in the plain fixed form with the process default's
// separators.
FloatFormOptions CalcEngine::valueForm() const {
  if (m_formatter != nullptr) return m_formatter->formOptions();
  FloatFormOptions plain;
  plain.separators = NumberSeparators::of(defaultFormatSettings());
  return plain;
}

bool CalcEngine::hostCodeMayRun() const {
  return typeid(*this) != typeid(CalcEngine) || onDisplayChange || onHistoryChange || onMemoryChange ||
         onError || onClearToggles || onSetToggles || onDecimalPlacesChange || onAngleModeChange ||
         onLanguageChange || m_strings->onGetName() ||
         (m_formatter != nullptr &&
          (typeid(*m_formatter) != typeid(FloatFormatter) || m_formatter->onCustomFormatting()));
}

const CalcEngine::ValueStyle& CalcEngine::readValueStyle() const {
  m_style.form = valueForm();
  m_style.decimals = decimalPlaces();
  m_styleValid = m_keyDepth > 0 && !hostCodeMayRun();
  return m_style;
}

QString CalcEngine::valueToStr(Extended value) const {
  return extendedToFormStr(value, valueForm(), decimalPlaces());
}

void CalcEngine::showTop() {
  if (m_operandN < 0)
    setDisplay(QStringLiteral("0"));
  else
    showValue(m_operandStack[m_operandN]);
}

// Both stacks grow by four entries whenever the top reaches the last one.
void CalcEngine::pushOperand(Extended value) {
  if (m_operandN >= static_cast<int>(m_operandStack.size()) - 1) m_operandStack.resize(m_operandN + 5);
  ++m_operandN;
  m_operandStack[m_operandN] = value;
}

void CalcEngine::pushOperator(QChar code) {
  if (m_operatorN >= static_cast<int>(m_operatorStack.size()) - 1) m_operatorStack.resize(m_operatorN + 5);
  ++m_operatorN;
  m_operatorStack[m_operatorN] = code;
}

Extended CalcEngine::operand(int index) const {
  return index >= 0 && index <= m_operandN ? m_operandStack[index] : 0;
}

QChar CalcEngine::operatorCode(int index) const {
  return index >= 0 && index <= m_operatorN ? m_operatorStack[index] : QChar();
}

void CalcEngine::clearToggles() {
  if (!m_inv && !m_hyp) return;
  m_inv = false;
  m_hyp = false;
  if (onClearToggles) onClearToggles(this);
}

Extended CalcEngine::entryValue() const { return readNumber(m_value); }

// A number beyond the 80-bit range is the overflow it is, never a quiet 0.
Extended CalcEngine::readNumber(const QString& text) const {
  Extended x = 0;
  if (readExtended(text, formatRecord(), x) == NumberReading::OutOfRange) throw MathError(FloatOverflowText);
  return x;
}

void CalcEngine::flushEntry() {
  if (m_value.isEmpty()) return;
  const Extended x = entryValue();
  pushOperand(x);
  addPaperValue(x);
  m_value.truncate(0);  // its buffer serves the next number
}

void CalcEngine::reportError(const QString& message, const QString* afterClear) {
  allClear();
  if (afterClear != nullptr) addPaperText(*afterClear, false);
  setDisplay(getName(ectErrorMsg));
  m_lastError = message;
  addPaperText(getName(ectPaperErrLine), false);
  if (onError) onError(this);
}

// ---- number entry ----

void CalcEngine::appendToEntry(QChar ch) {
  if (m_lastCh == u'=') {
    // A result is showing: a new number starts a new calculation.
    clearToggles();
    m_operandN = -1;
    m_operatorN = -1;
    m_value.clear();
    m_lastCh = u' ';
  }
  // The display shares the entry text; let it go so that appending does not copy it. Room for
  // a typical number at once spares the reallocations of growing one character at a time.
  m_displayValue.clear();
  m_displayState = DisplayState::Written;
  if (m_value.capacity() < EntryCapacity) m_value.reserve(EntryCapacity);
  if (isSignChar(ch) && m_lastCh != u'E')
    m_value.prepend(ch);
  else
    m_value.append(ch);
  if (m_value.size() == 2 && isSignChar(m_value[0]) && isSignChar(m_value[1])) {
    if (m_value[0] == u'-')
      m_value.clear();  // "--" and "-+"
    else if (m_value[1] == u'-')
      m_value = QStringLiteral("-");  // "+-"
  }
  if (!m_entryDisplayHeld) setDisplay(m_value);
  clearToggles();
  m_lastCh = ch;
}

void CalcEngine::inputDigit(ZeroToNine digit) {
  const KeyScope scope(*this);
  if (digit > 9) return;
  if (m_value.size() == 1 && m_value.front() == u'0') m_value.clear();
  appendToEntry(QChar(u'0' + digit));
  // Never two zeros in front of a number. Plain digits are judged without reading the
  // whole entry again for every digit.
  if (m_value.contains(formatRecord().decimalSeparator)) return;
  const ZeroTest Test = plainDigitsZeroTest(m_value);
  if (Test == ZeroTest::NonZero) return;
  if (Test == ZeroTest::Zero || getAsFloat() == 0) {
    m_value = m_value.startsWith(u'-') ? QStringLiteral("-0") : QStringLiteral("0");
    if (!m_entryDisplayHeld) setDisplay(m_value);  // the display shows the zero the entry keeps
  }
}

void CalcEngine::inputDecimalSeparator() {
  const KeyScope scope(*this);
  m_lastCh = u'.';
  const QChar separator = formatRecord().decimalSeparator;
  if (!m_value.contains(separator)) {
    if (m_value.isEmpty()) m_value = QStringLiteral("0");
    m_value.append(separator);
  }
  clearToggles();
  if (!m_entryDisplayHeld) setDisplay(m_value);
}

void CalcEngine::inputNumberText(QStringView text) {
  const KeyScope scope(*this);
  const QChar separator = formatRecord().decimalSeparator;
  if (m_value.isEmpty() && m_lastCh != u'=') {
    // A fresh entry: what the keys would leave, written at once. Leading zeros of the whole part
    // go (a lone 0 stays), a separator on an empty entry comes after a 0, a second separator is
    // ignored.
    qsizetype start = 0;
    while (start < text.size() && text[start] == u'0') ++start;
    // The first separator, and whether a second one follows, in one pass.
    qsizetype at = -1;
    bool secondSeparator = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] != separator) continue;
      if (at >= 0) {
        secondSeparator = true;
        break;
      }
      at = i;
    }
    if (start == text.size() || start == at) --start;  // the 0 in front of nothing or a separator
    // The buffer kept from the last number usually has the room already.
    const qsizetype room = std::max<qsizetype>(text.size() + 1, EntryCapacity);
    if (m_value.capacity() < room) m_value.reserve(room);
    if (start < 0) m_value.append(u'0');
    const QStringView kept = text.sliced(std::max<qsizetype>(start, 0));
    if (!secondSeparator) {
      m_value.append(kept);
    } else {
      for (qsizetype i = std::max<qsizetype>(start, 0); i < text.size(); ++i)
        if (text[i] != separator || i == at) m_value.append(text[i]);
    }
    // The last key leaves its own mark, as the digit and separator keys do: an operator typed
    // next is one, not the sign of a new number.
    for (qsizetype i = text.size(); i-- > 0;) {
      if (text[i] == separator) {
        m_lastCh = u'.';
        break;
      }
      if (text[i] >= u'0' && text[i] <= u'9') {
        m_lastCh = text[i];
        break;
      }
    }
    setDisplay(m_value);
    clearToggles();
    return;
  }
  m_entryDisplayHeld = true;
  for (const QChar c : text) {
    if (c == separator)
      inputDecimalSeparator();
    else if (c >= u'0' && c <= u'9')
      inputDigit(static_cast<ZeroToNine>(c.unicode() - u'0'));
  }
  m_entryDisplayHeld = false;
  setDisplay(m_value);
}

void CalcEngine::inputThousandsSeparator() {
  const KeyScope scope(*this);
  m_lastCh = u',';
  if (!m_value.isEmpty()) m_value.append(formatRecord().thousandSeparator);
  clearToggles();
  setDisplay(m_value);
}

void CalcEngine::inputBackspace() {
  const KeyScope scope(*this);
  if (!m_value.isEmpty()) {
    m_value.chop(1);
    setDisplay(m_value);
  }
  clearToggles();
}

void CalcEngine::doExp() {
  const KeyScope scope(*this);
  if (m_value.contains(u'E')) return;
  m_value.append(u'E');
  setDisplay(m_value);
  clearToggles();
  m_lastCh = u'E';
}

void CalcEngine::doChangeSign() {
  const KeyScope scope(*this);
  if (!m_value.isEmpty()) {
    const qsizetype p = m_value.indexOf(u'E');
    if (p >= 0) {
      // Work on the exponent: "1E5" becomes "1E-5"; a zero exponent becomes a lone "-".
      const int64_t exponent = -static_cast<int64_t>(parseInt(m_value.mid(p + 1), formatRecord()));
      m_value.truncate(p + 1);
      if (exponent == 0)
        m_value.append(u'-');
      else
        m_value.append(QString::number(exponent));
    } else if (Extended x = 0;
               readExtended(m_value, formatRecord(), x) != NumberReading::OutOfRange && x == 0) {
      m_value = QStringLiteral("-");
    } else if (m_value.startsWith(u'-')) {
      m_value.remove(0, 1);
    } else {
      m_value.prepend(u'-');
    }
    setDisplay(m_value);
    m_lastCh = u' ';
    return;
  }
  const Extended r = m_operandN >= 0 ? -m_operandStack[m_operandN] : 0;
  m_value.clear();
  pushOperand(r);
  showValue(r);
  addPaperText(QStringLiteral("+/-"), false);
  m_lastCh = u' ';
}

// ---- finished values and constants ----

void CalcEngine::inputValue(Extended value) {
  const KeyScope scope(*this);
  protect([&] {
    pushOperand(value);
    showValue(value);
    m_value.clear();
    m_lastCh = u' ';
    addPaperText(displayText(), false);
  });
}

void CalcEngine::inputString(const QString& value) {
  const KeyScope scope(*this);
  protect([&] {
    const Extended x = readNumber(value);
    m_value.clear();
    pushOperand(x);
    showValue(x);
    m_lastCh = u' ';
  });
}

void CalcEngine::inputConstant(Extended value) {
  const KeyScope scope(*this);
  pushOperand(value);
  showValue(value);
  addPaperText(displayText(), false);
  m_value.clear();
  m_lastCh = u' ';
}

void CalcEngine::inputPi() { inputConstant(engineConstant("pi").value); }
void CalcEngine::inputNaturalConstant() { inputConstant(engineConstant("e").value); }
void CalcEngine::inputGamma() { inputConstant(engineConstant("euler").value); }
void CalcEngine::inputGoldenRatio() { inputConstant(engineConstant("golden").value); }
void CalcEngine::inputCatalansConstant() { inputConstant(engineConstant("catalan").value); }
void CalcEngine::inputSpeedOfLight() { inputConstant(engineConstant("light").value); }
void CalcEngine::inputGravity() { inputConstant(engineConstant("gravity").value); }

void CalcEngine::inputRandom() {
  m_random.seed(static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  // 64 random bits scaled by 2^-64: exact in the 64-bit significand, so always below 1.
  inputConstant(static_cast<Extended>(m_random()) * 0x1p-64L);
}

// ---- clearing ----

void CalcEngine::clearDisplay() {
  const KeyScope scope(*this);
  clearToggles();
  m_lastCh = u' ';
  m_value.clear();
  setDisplay(QStringLiteral("0"));
}

void CalcEngine::allClear() {
  const KeyScope scope(*this);
  m_operandN = -1;
  m_operatorN = -1;
  m_lastError.clear();
  clearHistory();
  clearDisplay();
}

// ---- value and settings ----

Extended CalcEngine::getAsFloat() {
  if (!m_value.isEmpty()) {
    // An entry beyond the range reads as the infinity of its sign, never as 0.
    Extended x = 0;
    readExtended(m_value, formatRecord(), x);
    return x;
  }
  if (m_operandN >= 0) return m_operandStack[m_operandN];
  return 0;
}

Extended CalcEngine::getVariable(int index) const {
  return index >= 0 && index <= 9 ? m_variables[index] : 0;
}

void CalcEngine::setVariable(int index, Extended value) {
  if (index >= 0 && index <= 9) m_variables[index] = value;
}

// With a formatter the places are its own: it tells the engine of the change, as it tells of
// a change made by anyone else.
void CalcEngine::setDecimalPlaces(uint8_t value) {
  if (m_formatter != nullptr) {
    m_formatter->setDecimalPlaces(value);
    return;
  }
  if (value == m_decimalPlaces) return;
  m_decimalPlaces = value;
  decimalPlacesChanged();
}

void CalcEngine::decimalPlacesChanged() {
  const KeyScope scope(*this);
  m_styleValid = false;
  m_decimalPlaces = decimalPlaces();
  showValue(getAsFloat());
  if (onDecimalPlacesChange) onDecimalPlacesChange(this);
}

// A formatter whose places differ from the engine's brings its own.
void CalcEngine::setFormatter(FloatFormatter* value) {
  m_recordValid = false;
  m_styleValid = false;
  if (m_formatter != nullptr) {
    m_formatter->unregisterForNotification(this);
    m_formatter = nullptr;
  }
  if (value != nullptr) {
    m_formatter = value;
    m_formatter->registerForNotification(this);
    if (m_formatter->getDecimalPlaces() != m_decimalPlaces) decimalPlacesChanged();
  }
}

void CalcEngine::setLanguage(Language value) {
  if (value == m_language) return;
  m_language = value;
  if (onLanguageChange) onLanguageChange(this, value);
}

void CalcEngine::setGradMode(bool value) { m_enableGrads = value; }
void CalcEngine::setPrefixFunctions(bool value) { m_prefixFunctions = value; }
void CalcEngine::setMemoryHistory(bool value) { m_memoryHistory = value; }
void CalcEngine::setOperatorSameLine(bool value) { m_operatorSameLine = value; }
