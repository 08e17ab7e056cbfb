// The memory register and the paper lines.
#include "engine/calc_engine.h"
#include "math/float_faults.h"

namespace {

// The one-character lines of the operators and brackets, shared rather than made anew.
QString CharText(QChar Ch) {
  switch (Ch.unicode()) {
    case u'+': return QStringLiteral("+");
    case u'-': return QStringLiteral("-");
    case u'*': return QStringLiteral("*");
    case u'/': return QStringLiteral("/");
    case u'(': return QStringLiteral("(");
    case u')': return QStringLiteral(")");
    case u'=': return QStringLiteral("=");
    case u'%': return QStringLiteral("%");
    default: return QString(Ch);
  }
}

}  // namespace

// ---- paper lines ----

void TQorCalcEngine::DropKeptPaper() {
  if (FKeepPaper || FHistoryStack.empty()) return;
  FPaperDropped += static_cast<int>(FHistoryStack.size());
  FHistoryStack.clear();
  FDeferredLines.clear();
}

void TQorCalcEngine::AppendPaperLine(QString Line) {
  // An operator held back starts the line.
  if (!FHistoryHold.isEmpty()) {
    Line = FHistoryHold + u' ' + Line;
    FHistoryHold.clear();
  }
  DropKeptPaper();
  FHistoryStack.push_back({std::move(Line)});
  if (OnHistoryChange) OnHistoryChange(this);
}

void TQorCalcEngine::AddPaperText(const QString& Text, bool SameLine) {
  if (SameLine && FOperatorSameLine) {
    FHistoryHold = Text;
    return;
  }
  AppendPaperLine(Text);
}

void TQorCalcEngine::AddPaperChar(QChar Ch, bool SameLine) { AddPaperText(CharText(Ch), SameLine); }

void TQorCalcEngine::AddPaperValue(Extended Value) {
  if (OnHistoryChange) {
    AppendPaperLine(ValueToStr(Value));
    return;
  }
  // Nobody reads the line now: keep the value and write its text when the line is read.
  DropKeptPaper();
  FDeferredLines.push_back(DeferValue(Value));
  TPaperLine Line{QString(), static_cast<int>(FDeferredLines.size()) - 1};
  if (!FHistoryHold.isEmpty()) {
    Line.Text = FHistoryHold + u' ';
    FHistoryHold.clear();
  }
  FHistoryStack.push_back(std::move(Line));
}

const QString& TQorCalcEngine::PaperText(int Index) const {
  TPaperLine& Line = FHistoryStack[Index];
  if (Line.Deferred >= 0) {
    Line.Text += FDeferredLines[Line.Deferred].Text();
    Line.Deferred = -1;
  }
  return Line.Text;
}

void TQorCalcEngine::PaperLine() { AddPaperText(GetName(ectPaperLine), false); }

void TQorCalcEngine::ClearHistory() {
  // The held operator survives: it starts the next line written.
  FHistoryStack.clear();
  FDeferredLines.clear();
  FPaperDropped = 0;
}

QString TQorCalcEngine::GetLastHistoryEntry() const {
  return FHistoryStack.empty() ? QString() : PaperText(static_cast<int>(FHistoryStack.size()) - 1);
}

QString TQorCalcEngine::GetHistoryEntry(int Index) const {
  const int Kept = Index - FPaperDropped;
  return Kept >= 0 && Kept < static_cast<int>(FHistoryStack.size()) ? PaperText(Kept) : QString();
}

// ---- memory ----

void TQorCalcEngine::SetMemory(Extended Value) {
  FMemory = Value;
  if (OnMemoryChange) OnMemoryChange(this);
}

QString TQorCalcEngine::GetMemoryContents() const { return ValueToStr(FMemory); }

// "M: " is a fixed text of its own, not one of the translated engine texts.
QString TQorCalcEngine::MemoryContentsLine() const {
  return QStringLiteral("[M: ") + ValueToStr(FMemory) + QStringLiteral(" ]");
}

// The memory keys have no error report: DoResult reports its own errors, and an overflow of
// the memory arithmetic itself is raised to the caller with the memory unchanged.
void TQorCalcEngine::MemoryAdd() {
  const TKeyScope Scope(*this);
  DoResult();
  if (FOperandN >= 0) FMemory = CheckFloat([&] { return FOperandStack[FOperandN] + FMemory; });
  ClearToggles();
  AddPaperText(GetName(ectMemAddPaper), false);
  if (FMemoryHistory) AddPaperText(MemoryContentsLine(), false);
  if (OnMemoryChange) OnMemoryChange(this);
}

void TQorCalcEngine::MemorySubtract() {
  const TKeyScope Scope(*this);
  DoResult();
  if (FOperandN >= 0) FMemory = CheckFloat([&] { return FMemory - FOperandStack[FOperandN]; });
  ClearToggles();
  AddPaperText(GetName(ectMemSubPaper), false);
  if (FMemoryHistory) AddPaperText(MemoryContentsLine(), false);
  if (OnMemoryChange) OnMemoryChange(this);
}

void TQorCalcEngine::MemoryClear() {
  const TKeyScope Scope(*this);
  FMemory = 0;
  ClearToggles();
  AddPaperText(GetName(ectMemClrPaper), false);
  if (FMemoryHistory) AddPaperText(MemoryContentsLine(), false);
  if (OnMemoryChange) OnMemoryChange(this);
}

void TQorCalcEngine::MemoryRecall() {
  const TKeyScope Scope(*this);
  PushOperand(FMemory);
  ShowValue(FMemory);
  FValue.clear();
  ClearToggles();
  AddPaperText(GetName(ectMemRecPaper), false);
  if (FMemoryHistory) AddPaperText(MemoryContentsLine(), false);
  FLastCh = u' ';
}
