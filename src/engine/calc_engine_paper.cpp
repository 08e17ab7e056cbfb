// The memory register and the paper lines.
#include "engine/calc_engine.h"
#include "math/float_faults.h"

namespace {

// The one-character lines of the operators and brackets, shared rather than made anew.
QString charText(QChar ch) {
  switch (ch.unicode()) {
    case u'+': return QStringLiteral("+");
    case u'-': return QStringLiteral("-");
    case u'*': return QStringLiteral("*");
    case u'/': return QStringLiteral("/");
    case u'(': return QStringLiteral("(");
    case u')': return QStringLiteral(")");
    case u'=': return QStringLiteral("=");
    case u'%': return QStringLiteral("%");
    default: return QString(ch);
  }
}

}  // namespace

// ---- paper lines ----

void CalcEngine::dropKeptPaper() {
  if (m_keepPaper || m_historyStack.empty()) return;
  m_paperDropped += static_cast<int>(m_historyStack.size());
  m_historyStack.clear();
  m_deferredLines.clear();
}

void CalcEngine::appendPaperLine(QString Line) {
  // An operator held back starts the line.
  if (!m_historyHold.isEmpty()) {
    Line = m_historyHold + u' ' + Line;
    m_historyHold.clear();
  }
  dropKeptPaper();
  m_historyStack.push_back({std::move(Line)});
  if (onHistoryChange) onHistoryChange(this);
}

void CalcEngine::addPaperText(const QString& text, bool sameLine) {
  if (sameLine && m_operatorSameLine) {
    m_historyHold = text;
    return;
  }
  appendPaperLine(text);
}

void CalcEngine::addPaperChar(QChar ch, bool sameLine) { addPaperText(charText(ch), sameLine); }

void CalcEngine::addPaperValue(Extended value) {
  if (onHistoryChange) {
    appendPaperLine(valueToStr(value));
    return;
  }
  // Nobody reads the line now: keep the value and write its text when the line is read.
  dropKeptPaper();
  m_deferredLines.push_back(deferValue(value));
  PaperLine Line{QString(), static_cast<int>(m_deferredLines.size()) - 1};
  if (!m_historyHold.isEmpty()) {
    Line.text = m_historyHold + u' ';
    m_historyHold.clear();
  }
  m_historyStack.push_back(std::move(Line));
}

const QString& CalcEngine::paperText(int index) const {
  PaperLine& Line = m_historyStack[index];
  if (Line.deferred >= 0) {
    Line.text += m_deferredLines[Line.deferred].text();
    Line.deferred = -1;
  }
  return Line.text;
}

void CalcEngine::paperLine() { addPaperText(getName(ectPaperLine), false); }

void CalcEngine::clearHistory() {
  // The held operator survives: it starts the next line written.
  m_historyStack.clear();
  m_deferredLines.clear();
  m_paperDropped = 0;
}

QString CalcEngine::getLastHistoryEntry() const {
  return m_historyStack.empty() ? QString() : paperText(static_cast<int>(m_historyStack.size()) - 1);
}

QString CalcEngine::getHistoryEntry(int index) const {
  const int kept = index - m_paperDropped;
  return kept >= 0 && kept < static_cast<int>(m_historyStack.size()) ? paperText(kept) : QString();
}

// ---- memory ----

void CalcEngine::setMemory(Extended value) {
  m_memory = value;
  if (onMemoryChange) onMemoryChange(this);
}

QString CalcEngine::getMemoryContents() const { return valueToStr(m_memory); }

// "M: " is a fixed text of its own, not one of the translated engine texts.
QString CalcEngine::memoryContentsLine() const {
  return QStringLiteral("[M: ") + valueToStr(m_memory) + QStringLiteral(" ]");
}

// The memory keys have no error report: doResult reports its own errors, and an overflow of
// the memory arithmetic itself is raised to the caller with the memory unchanged.
void CalcEngine::memoryAdd() {
  const KeyScope scope(*this);
  doResult();
  if (m_operandN >= 0) m_memory = checkFloat([&] { return m_operandStack[m_operandN] + m_memory; });
  clearToggles();
  addPaperText(getName(ectMemAddPaper), false);
  if (m_memoryHistory) addPaperText(memoryContentsLine(), false);
  if (onMemoryChange) onMemoryChange(this);
}

void CalcEngine::memorySubtract() {
  const KeyScope scope(*this);
  doResult();
  if (m_operandN >= 0) m_memory = checkFloat([&] { return m_memory - m_operandStack[m_operandN]; });
  clearToggles();
  addPaperText(getName(ectMemSubPaper), false);
  if (m_memoryHistory) addPaperText(memoryContentsLine(), false);
  if (onMemoryChange) onMemoryChange(this);
}

void CalcEngine::memoryClear() {
  const KeyScope scope(*this);
  m_memory = 0;
  clearToggles();
  addPaperText(getName(ectMemClrPaper), false);
  if (m_memoryHistory) addPaperText(memoryContentsLine(), false);
  if (onMemoryChange) onMemoryChange(this);
}

void CalcEngine::memoryRecall() {
  const KeyScope scope(*this);
  pushOperand(m_memory);
  showValue(m_memory);
  m_value.clear();
  clearToggles();
  addPaperText(getName(ectMemRecPaper), false);
  if (m_memoryHistory) addPaperText(memoryContentsLine(), false);
  m_lastCh = u' ';
}
