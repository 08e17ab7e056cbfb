/*
 * The descriptive statistics dialog: an editable value list, read-only result fields each with a
 * radio button choosing the figure to return, a sample or population choice, and the chart. Values
 * come from typing (re-read at Compute only when the list was edited), a file or the clipboard.
 * Parsing, sorting and computing run on a worker thread through runJob while the window's thread
 * waits in an event loop and shows a progress box once the job runs long. showResults then copies
 * the figures from DescStats into the fields. checkTransfer takes the checked figure, which
 * showDescStatsDialog hands back with its paper-trail text.
 */
#include "desc_stats_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <thread>

#include "app/shell/documents.h"
#include "controls/field_errors.h"
#include "dialog_support.h"
#include "format/formatter_component.h"
#include "tools/desc_stats.h"

namespace {

using Getter = std::optional<Extended> (*)(DescStats&);

struct ResultDef {
  const char* name;
  const char* caption;
  const char* hint;
  const char* paperLabel;  // the paper-trail line of a transfer starts with it
  Getter get;
};

// Figures that need at least one value are asked for only when there are values; otherwise the
// result is empty.
template <Extended (DescStats::*get)()>
std::optional<Extended> plain(DescStats& s) {
  return s.noValues() > 0 ? std::optional<Extended>((s.*get)()) : std::optional<Extended>();
}
// For getters that can themselves give no figure, such as a mode that does not exist.
template <std::optional<Extended> (DescStats::*get)()>
std::optional<Extended> maybe(DescStats& s) {
  return (s.*get)();
}

// The results beside the list, top to bottom, each with its button to return it.
const std::array<ResultDef, 11> ResultDefs{{
    {"Mean", "Mean:", "Arithmetic Mean or Average", "Mean: ", &plain<&DescStats::mean>},
    {"Median", "Median:", "Median (or Second Quartile)", "Median: ", &plain<&DescStats::median>},
    {"Mode", "Mode:", "Mode (may not exist)", "Mode: ", &maybe<&DescStats::mode>},
    {"Range", "Range:", "Range", "Range: ", &plain<&DescStats::Range>},
    {"Variance", "Variance:", "Variance", "Variance: ", &maybe<&DescStats::variance>},
    {"StdDev", "Std Dev:", "Standard Deviation", "StdDev: ", &maybe<&DescStats::stdDev>},
    {"Skew", "Skew:", "Skew or Skewness", "Skew: ", &maybe<&DescStats::skew>},
    {"Kurtosis", "Kurtosis:", "Kurtosis", "Kurtosis: ", &maybe<&DescStats::kurtosis>},
    {"Qtr1", "1st Quartile:", "First Quartile", "1st Quartile: ", &plain<&DescStats::quartile1>},
    {"Qtr3", "3rd Quartile:", "Third Quartile", "3rd Quartile: ", &plain<&DescStats::quartile3>},
    {"IQR", "IQR:", "Inter-Quartile Range", "IQR: ", &plain<&DescStats::iqr>},
}};

// What Copy Results writes beyond the fields: every statistic of the object.
struct CopyDef {
  const char* name;
  Getter get;
};
// Copy Results writes these rows in this order, after the count.
const std::array<CopyDef, 17> CopyDefs{{
    {"Sum", &plain<&DescStats::sum>},
    {"Mean", &plain<&DescStats::mean>},
    {"Median", &plain<&DescStats::median>},
    {"Mode", &maybe<&DescStats::mode>},
    {"Modal Frequency",
     [](DescStats& s) {
       // The modal frequency is given only when a mode exists.
       return !s.mode() ? std::optional<Extended>()
                        : std::optional<Extended>(static_cast<Extended>(s.modalFreq()));
     }},
    {"Minimum", &plain<&DescStats::minimum>},
    {"Maximum", &plain<&DescStats::maximum>},
    {"Range", &plain<&DescStats::Range>},
    {"Variance", &maybe<&DescStats::variance>},
    {"Std Dev", &maybe<&DescStats::stdDev>},
    {"Skew", &maybe<&DescStats::skew>},
    {"Kurtosis", &maybe<&DescStats::kurtosis>},
    {"1st Quartile", &plain<&DescStats::quartile1>},
    {"3rd Quartile", &plain<&DescStats::quartile3>},
    {"IQR", &plain<&DescStats::iqr>},
    {"Lower Fence", &plain<&DescStats::fenceLower>},
    {"Upper Fence", &plain<&DescStats::fenceUpper>},
}};

constexpr int margin = 8;
constexpr int gap = 4;
// A job shorter than this runs without a progress box.
constexpr int QuietMilliseconds = 250;

}  // namespace

// def points into ResultDefs. Each field and button is made from one entry of it.
struct DescStatsForm::Result {
  const ResultDef* def;
  LabeledFloatEdit* field;
  QRadioButton* button;
};

DescStatsForm::DescStatsForm(DescStats& stats, const ToolLinks& links, QWidget* parent)
    : FieldToolForm(parent, helpTopic::DescriptiveStatistics, false, links,
                    QStringLiteral("Descriptive Statistics")),
      m_stats(stats) {
  QPushButton* computeBtn = addToolButton(
      "ComputeBtn", QStringLiteral("Compute"),
      QStringLiteral("<b>Computes</b> the Descriptive Statistics.<br>ShortCut: [Alt-C]"), Qt::Key_C);
  connect(computeBtn, &QPushButton::clicked, this, [this] { compute(); });
  QPushButton* loadBtn = addToolButton(
      "LoadBtn", QStringLiteral("Load..."),
      QStringLiteral("<b>Loads</b> a column of numbers<br>from a text or CSV file.<br>ShortCut: [Alt-O]"),
      Qt::Key_O);
  connect(loadBtn, &QPushButton::clicked, this, [this] { loadBtnClick(); });
  QPushButton* pasteBtn = addToolButton(
      "PasteBtn", QStringLiteral("Paste"),
      QStringLiteral("<b>Pastes</b> a column of numbers<br>from the Clipboard.<br>ShortCut: [Alt-P]"),
      Qt::Key_P);
  connect(pasteBtn, &QPushButton::clicked, this, [this] { pasteValues(); });
  QPushButton* copyBtn = addToolButton(
      "CopyResultsBtn", QStringLiteral("Copy Results"),
      QStringLiteral("<b>Copies</b> every statistic<br>to the Clipboard.<br>ShortCut: [Alt-R]"), Qt::Key_R);
  connect(copyBtn, &QPushButton::clicked, this, [this] { copyResults(); });

  m_valueList = new QPlainTextEdit(mainPanel());
  m_valueList->setObjectName(QStringLiteral("ValueList"));
  m_valueList->setLineWrapMode(QPlainTextEdit::NoWrap);
  setHint(m_valueList,
          QStringLiteral("Enter a list of valid Floating point values.<br>Thousands Separators and "
                         "Expontential Notation allowed."));

  m_noValues = addField<LabeledInt64Edit>("NoValues", QStringLiteral("No. of Values:"));
  m_noValues->setFieldReadOnly(true);
  setHint(m_noValues, QStringLiteral("Number of Values"));

  m_returnGroup = new QButtonGroup(this);
  // All the radio buttons share one group, so at most one is checked; Mean starts checked.
  for (const ResultDef& def : ResultDefs) {
    auto* field = addField<LabeledFloatEdit>(def.name, QString::fromLatin1(def.caption));
    field->setFieldReadOnly(true);
    setHint(field, QString::fromLatin1(def.hint));
    auto* button = new QRadioButton(mainPanel());
    button->setObjectName(QString::fromLatin1(def.name) + QStringLiteral("RB"));
    setHint(button, QStringLiteral("Select Value to Return"));
    m_returnGroup->addButton(button);
    m_results.push_back({&def, field, button});
  }
  m_results.front().button->setChecked(true);

  m_dataTypeRG = new QGroupBox(QStringLiteral("Data Type"), mainPanel());
  m_dataTypeRG->setObjectName(QStringLiteral("DataTypeRG"));
  setHint(m_dataTypeRG,
          QStringLiteral("Controls whether the Data above is from a Sample or a Population.<br>If "
                         "changed then Compute is automatically done."));
  auto* typeLayout = new QHBoxLayout(m_dataTypeRG);
  m_sampleRB = new QRadioButton(QStringLiteral("Sample"), m_dataTypeRG);
  m_sampleRB->setObjectName(QStringLiteral("SampleRB"));
  m_populationRB = new QRadioButton(QStringLiteral("Population"), m_dataTypeRG);
  m_populationRB->setObjectName(QStringLiteral("PopulationRB"));
  typeLayout->addWidget(m_sampleRB);
  typeLayout->addWidget(m_populationRB);
  (m_stats.statsType() == stPopulation ? m_populationRB : m_sampleRB)->setChecked(true);
  // The two buttons are exclusive within their group box, so this one signal fires on every
  // switch. It is connected only after the initial check, so building the form does not compute.
  connect(m_populationRB, &QRadioButton::toggled, this, [this](bool population) {
    m_stats.setStatsType(population ? stPopulation : stSample);
    compute();
  });

  m_chart = new DescStatsChart(mainPanel());
  // The load options offer only a point or a comma, so any other separator of the formatter falls
  // back to a point.
  m_loadOptions.decimalSeparator =
      links.formatter ? links.formatter->formatSettings().settings().decimalSeparator : u'.';
  if (m_loadOptions.decimalSeparator != u',') m_loadOptions.decimalSeparator = u'.';
  blankResults();
}

DescStatsForm::~DescStatsForm() = default;

void DescStatsForm::setVisible(bool visible) {
  // The list is filled, computed and focused only on the first showing.
  const bool first = visible && firstActivation();
  FieldToolForm::setVisible(visible);
  if (!first) return;
  fillList();
  // Compute runs only when the statistics object already holds values.
  if (m_stats.count() > 0) compute();
  m_valueList->setFocus(Qt::OtherFocusReason);
}

QString DescStatsForm::valueText(Extended value) const {
  const QChar decimal =
      links().formatter ? links().formatter->formatSettings().settings().decimalSeparator : QChar(u'.');
  // Values are written at full precision with the formatter's decimal separator, a point when
  // there is no formatter.
  return fullPrecisionText(value, decimal);
}

void DescStatsForm::fillList() {
  const int64_t count = m_stats.storedCount();
  // Above listLimit the list shows a summary and becomes read-only. m_summary also makes
  // listEdited false, so Compute never parses the summary text.
  m_summary = count > listLimit;
  m_valueList->setReadOnly(m_summary);
  if (m_summary) {
    const QString Number = links().formatter ? links().formatter->int64ToStr(count) : QString::number(count);
    QString summary = QStringLiteral("%1 values").arg(Number);
    if (!m_loadedFrom.isEmpty()) summary += QStringLiteral(" from ") + m_loadedFrom;
    m_valueList->setPlainText(summary + QStringLiteral("\n(too many to list: Clear to type values)"));
  } else {
    QStringList lines;
    lines.reserve(count);
    for (int64_t i = 0; i < count; ++i)
      if (!m_stats.isNullAt(i)) lines << valueText(m_stats.valueAt(i));
    m_valueList->setPlainText(lines.join(u'\n'));
  }
  // Filling the list is not an edit, so the next Compute does not re-read it.
  m_valueList->document()->setModified(false);
}

bool DescStatsForm::listEdited() const { return !m_summary && m_valueList->document()->isModified(); }

// The job runs on a worker thread while this thread polls every 15 ms. For the first 250 ms the
// loop excludes user input. After that a window-modal progress box is shown until the job ends.
// Progress is scaled to 0..1000: done 300 of total 1200 shows 250. The worker is joined before
// returning, so the locals it captures by reference stay valid.
void DescStatsForm::runJob(const QString& title, bool cancellable,
                           const std::function<void(StatsLoadProgress&)>& job) {
  StatsLoadProgress progress;
  // The caller's hook sees the progress object before the job starts.
  if (onJobStarted) onJobStarted(progress);
  std::atomic<bool> finished{false};
  std::thread worker([&] {
    job(progress);
    finished = true;
  });
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(15);
  QProgressDialog* box = nullptr;
  QElapsedTimer calendarClock;
  calendarClock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (finished) {
      loop.quit();
      return;
    }
    if (!box && calendarClock.elapsed() >= QuietMilliseconds) {
      loop.quit();  // on to the loop that lets the user press Cancel
      return;
    }
    if (box) {
      const int64_t total = progress.total;
      if (total > 0) box->setValue(static_cast<int>(progress.done * 1000 / total));
    }
  });
  poll.start();
  // First without the user's input: a short job ends before anything could be pressed, and the
  // clicks wait for it.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!finished) {
    QProgressDialog shown(title, cancellable ? QStringLiteral("Cancel") : QString(), 0, 1000, this);
    shown.setObjectName(QStringLiteral("StatsProgress"));
    shown.setWindowModality(Qt::WindowModal);
    shown.setMinimumDuration(0);
    shown.setAutoClose(false);
    shown.setAutoReset(false);
    if (!cancellable) shown.setCancelButton(nullptr);
    // With no total known, a range of 0..0 shows a busy indicator instead of a percentage.
    if (progress.total == 0) shown.setRange(0, 0);
    // Cancel only sets a flag; the job decides when to stop.
    QObject::connect(&shown, &QProgressDialog::canceled, &loop, [&progress] { progress.cancel = true; });
    box = &shown;
    shown.show();
    // The job may have finished while the box was being shown, and then no second loop is needed.
    if (!finished) loop.exec();
    box = nullptr;
  }
  worker.join();
}

void DescStatsForm::compute() {
  // The list text is read here, on the window's thread, and only when it was edited.
  const bool reread = listEdited();
  const QString text = reread ? m_valueList->toPlainText() : QString();
  const FloatFormatter* reader = links().formatter ? &links().formatter->getFloatFormatter() : nullptr;
  StatsChartData chart;
  QString failure;
  runJob(QStringLiteral("Computing the statistics..."), false, [&](StatsLoadProgress&) {
    try {
      if (reread) {
        m_stats.clear();
        // A parse error thrown here is caught below and reported after the job, on the window's
        // thread.
        addDescStatsLines(m_stats, text, reader);
      }
      if (!m_stats.sorted()) m_stats.sort();
      // Every result is worked out here, off the window's thread; the fields only read them.
      m_stats.noValues();
      chart = makeStatsChartData(m_stats);
    } catch (const Error& error) {
      failure = error.message();
    }
  });
  // The edited text counts as read even after a failure, so it is not parsed again until it
  // changes.
  if (reread) m_valueList->document()->setModified(false);
  if (!failure.isEmpty()) reportFieldError(failure);
  // After a failure the chart gets default, empty data and is blanked.
  m_chart->setData(std::move(chart));
  showResults();
}

void DescStatsForm::blankResults() {
  m_noValues->setValue(0);
  for (Result& r : m_results) r.field->setNull(true);
}

void DescStatsForm::showResults() {
  // Asking for the count here does not recompute, since the job has already worked everything out.
  const int64_t count = m_stats.noValues();
  if (count == 0) {
    // Nothing to show: the figures of an earlier list must not stay beside an empty one.
    blankResults();
    return;
  }
  m_noValues->setValue(count);
  QRadioButton* mean = m_results.front().button;
  for (Result& r : m_results) {
    const std::optional<Extended> value = r.def->get(m_stats);
    r.field->setAsNullable(value);
    // A figure that does not exist has its field nulled and its radio button hidden. If that
    // button was checked, the choice moves back to Mean, which exists whenever there are values.
    r.button->setVisible(value.has_value());
    if (!value && r.button->isChecked()) mean->setChecked(true);
  }
}

void DescStatsForm::clearBtnClick() {
  m_summary = false;
  m_loadedFrom.clear();
  m_valueList->setReadOnly(false);
  m_valueList->clear();
  // Marking the empty list as edited makes Compute re-read it, which clears the statistics object.
  m_valueList->document()->setModified(true);
  compute();
  m_valueList->setFocus(Qt::OtherFocusReason);
}

bool DescStatsForm::checkTransfer() {
  // A list edited since the last Compute is computed now: the figure handed back is the list's.
  if (listEdited()) compute();
  if (m_stats.noValues() == 0) {
    reportFieldError(QStringLiteral("There are no values to compute: type, load or paste some first."));
    return false;
  }
  // showResults never leaves a checked button on a null field, so the checked figure is the one
  // taken.
  for (const Result& r : m_results) {
    if (!r.button->isChecked() || r.field->null()) continue;
    m_transferValue = r.field->asFloat();
    m_transferText = QString::fromLatin1(r.def->paperLabel) + r.field->text();
  }
  return true;
}

bool DescStatsForm::dialogKeyPress(QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  // Only a plain Enter in the list is handled; Enter elsewhere, or with Ctrl or Alt, falls through
  // to the dialog.
  if (!enter || !m_valueList->hasFocus() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  // In the list Enter starts a new line rather than transferring.
  if (!m_valueList->isReadOnly()) m_valueList->textCursor().insertBlock();
  return true;
}

// The column is read on the worker thread and stored only when it was neither cancelled nor
// failed, so the earlier values stay on a cancel or an error.
bool DescStatsForm::takeColumn(const std::function<StatsColumn(StatsLoadProgress&)>& read,
                               const QString& source) {
  StatsColumn column;
  StatsChartData chart;
  runJob(QStringLiteral("Reading %1...").arg(source), true, [&](StatsLoadProgress& progress) {
    column = read(progress);
    // The last moment a cancel may still leave everything as it was.
    if (progress.cancel) column.cancelled = true;
    if (column.cancelled || !column.error.isEmpty()) return;
    m_stats.assign(std::move(column.values));
    m_stats.sort();
    m_stats.noValues();
    chart = makeStatsChartData(m_stats);
  });
  if (column.cancelled) return false;
  if (!column.error.isEmpty()) {
    reportFieldError(source + QStringLiteral(": ") + column.error);
    return false;
  }
  // The source is set before fillList so that a summary can name where the values came from.
  m_loadedFrom = source;
  fillList();
  m_chart->setData(std::move(chart));
  showResults();
  return true;
}

bool DescStatsForm::loadFile(const QString& fileName, const StatsColumnOptions& options) {
  // The options become the defaults for the next Load or Paste, even when this load fails.
  m_loadOptions = options;
  return takeColumn(
      [fileName, options](StatsLoadProgress& progress) {
        return loadStatsColumnFile(fileName, options, &progress);
      },
      QFileInfo(fileName).fileName());
}

bool DescStatsForm::pasteValues() {
  // The clipboard is read on the window's thread before the job starts.
  const QByteArray text = QApplication::clipboard()->text().toUtf8();
  const StatsColumnOptions options = m_loadOptions;
  return takeColumn(
      [text, options](StatsLoadProgress& progress) {
        StatsColumnOptions plain = options;
        plain.skipHeader = false;
        StatsColumn column = readStatsColumn(text, plain, &progress);
        // A column copied with its heading: the first line names it.
        if (column.error.startsWith(QStringLiteral("Line 1 "))) {
          plain.skipHeader = true;
          column = readStatsColumn(text, plain, &progress);
        }
        return column;
      },
      QStringLiteral("the Clipboard"));
}

QString DescStatsForm::resultsText() {
  if (listEdited()) compute();
  // Tab-separated rows: the count first, then each CopyDefs figure, with an empty cell for one
  // that does not exist, plus a closing newline.
  QStringList lines{QStringLiteral("No. of Values\t%1").arg(m_stats.noValues())};
  for (const CopyDef& def : CopyDefs) {
    const std::optional<Extended> value = def.get(m_stats);
    lines << QString::fromLatin1(def.name) + u'\t' + (!value ? QString() : valueText(*value));
  }
  return lines.join(u'\n') + u'\n';
}

void DescStatsForm::copyResults() { QApplication::clipboard()->setText(resultsText()); }

void DescStatsForm::loadBtnClick() {
  const QString fileName = QFileDialog::getOpenFileName(
      this, QStringLiteral("Load Values"), QString(),
      QStringLiteral("Text and CSV files (*.txt *.csv *.tsv *.dat);;All files (*)"));
  if (fileName.isEmpty()) return;
  QDialog ask(this);
  ask.setObjectName(QStringLiteral("LoadOptionsDlg"));
  ask.setWindowTitle(QStringLiteral("Load Values"));
  auto* form = new QFormLayout(&ask);
  auto* column = new QSpinBox(&ask);
  column->setObjectName(QStringLiteral("ColumnSpin"));
  column->setRange(1, 1000);
  column->setValue(m_loadOptions.column);
  auto* header = new QCheckBox(QStringLiteral("The first line is a header"), &ask);
  header->setObjectName(QStringLiteral("HeaderCB"));
  header->setChecked(m_loadOptions.skipHeader);
  auto* decimal = new QComboBox(&ask);
  decimal->setObjectName(QStringLiteral("DecimalSepCB"));
  decimal->addItems({QStringLiteral("Point (1.5)"), QStringLiteral("Comma (1,5)")});
  decimal->setCurrentIndex(m_loadOptions.decimalSeparator == u',' ? 1 : 0);
  form->addRow(QStringLiteral("File:"), new QLabel(QFileInfo(fileName).fileName(), &ask));
  form->addRow(QStringLiteral("Column:"), column);
  form->addRow(QString(), header);
  form->addRow(QStringLiteral("Decimal separator:"), decimal);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Load"));
  connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
  form->addRow(buttons);
  // Cancelling the options box loads nothing and leaves the saved options unchanged.
  if (ask.exec() != QDialog::Accepted) return;
  StatsColumnOptions options;
  options.column = column->value();
  options.skipHeader = header->isChecked();
  options.decimalSeparator = decimal->currentIndex() == 1 ? u',' : u'.';
  loadFile(fileName, options);
}

void DescStatsForm::updateLayout() {
  const int fieldHeight = m_noValues->sizeHint().height();
  // The value list matches the height of the result column: No. of Values plus eleven results,
  // with eleven gaps between them. With 22-pixel fields and 4-pixel gaps that is 308 pixels.
  const int columnHeight = 12 * fieldHeight + 11 * gap;
  m_valueList->setGeometry(margin, margin, 170, columnHeight);
  m_dataTypeRG->move(margin, m_valueList->y() + m_valueList->height() + margin);
  m_dataTypeRG->resize(m_dataTypeRG->sizeHint().expandedTo(QSize(m_valueList->width(), 0)));
  const int left = m_valueList->x() + m_valueList->width() + 16 + captionWidth(m_noValues);
  int top = margin;
  m_noValues->move(left, top);
  int buttonsRight = left + m_noValues->width();
  for (Result& r : m_results) {
    top += fieldHeight + gap;
    r.field->move(left, top);
    r.field->resize(r.field->width(), fieldHeight);
    // Each radio button sits just right of its field, centred on it vertically.
    r.button->move(r.field->x() + r.field->width() + 4,
                   top + (fieldHeight - r.button->sizeHint().height()) / 2);
    r.button->resize(r.button->sizeHint());
    buttonsRight = std::max(buttonsRight, r.button->x() + r.button->width());
  }
  m_noValues->resize(m_noValues->width(), fieldHeight);
  // The chart sits to the right of the furthest radio button and is as tall as the list.
  m_chart->setGeometry(buttonsRight + 12, margin, 240, columnHeight);
  setPanelSize(m_chart->x() + m_chart->width() + 12, m_dataTypeRG->y() + m_dataTypeRG->height() + margin);
  FieldToolForm::updateLayout();
}

bool showDescStatsDialog(DescStats& stats, Extended& value, QString& text, const ToolLinks& links,
                         QWidget* parent) {
  DescStatsForm form(stats, links, parent);
  // On Cancel the text is cleared and the value is left untouched.
  if (!form.execute()) {
    text.clear();
    return false;
  }
  value = form.transferValue();
  text = form.transferText();
  return true;
}
