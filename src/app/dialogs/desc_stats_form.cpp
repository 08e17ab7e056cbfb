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

using TGetter = std::optional<Extended> (*)(TQorDescStats&);

struct TResultDef {
  const char* Name;
  const char* Caption;
  const char* Hint;
  const char* PaperLabel;  // the paper-trail line of a transfer starts with it
  TGetter Get;
};

template <Extended (TQorDescStats::*Get)()>
std::optional<Extended> Plain(TQorDescStats& S) {
  return S.NoValues() > 0 ? std::optional<Extended>((S.*Get)()) : std::optional<Extended>();
}
template <std::optional<Extended> (TQorDescStats::*Get)()>
std::optional<Extended> Maybe(TQorDescStats& S) {
  return (S.*Get)();
}

// The results beside the list, top to bottom, each with its button to return it.
const std::array<TResultDef, 11> ResultDefs{{
    {"Mean", "Mean:", "Arithmetic Mean or Average", "Mean: ", &Plain<&TQorDescStats::Mean>},
    {"Median", "Median:", "Median (or Second Quartile)", "Median: ", &Plain<&TQorDescStats::Median>},
    {"Mode", "Mode:", "Mode (may not exist)", "Mode: ", &Maybe<&TQorDescStats::Mode>},
    {"Range", "Range:", "Range", "Range: ", &Plain<&TQorDescStats::Range>},
    {"Variance", "Variance:", "Variance", "Variance: ", &Maybe<&TQorDescStats::Variance>},
    {"StdDev", "Std Dev:", "Standard Deviation", "StdDev: ", &Maybe<&TQorDescStats::StdDev>},
    {"Skew", "Skew:", "Skew or Skewness", "Skew: ", &Maybe<&TQorDescStats::Skew>},
    {"Kurtosis", "Kurtosis:", "Kurtosis", "Kurtosis: ", &Maybe<&TQorDescStats::Kurtosis>},
    {"Qtr1", "1st Quartile:", "First Quartile", "1st Quartile: ", &Plain<&TQorDescStats::Quartile1>},
    {"Qtr3", "3rd Quartile:", "Third Quartile", "3rd Quartile: ", &Plain<&TQorDescStats::Quartile3>},
    {"IQR", "IQR:", "Inter-Quartile Range", "IQR: ", &Plain<&TQorDescStats::IQR>},
}};

// What Copy Results writes beyond the fields: every statistic of the object.
struct TCopyDef {
  const char* Name;
  TGetter Get;
};
const std::array<TCopyDef, 17> CopyDefs{{
    {"Sum", &Plain<&TQorDescStats::Sum>},
    {"Mean", &Plain<&TQorDescStats::Mean>},
    {"Median", &Plain<&TQorDescStats::Median>},
    {"Mode", &Maybe<&TQorDescStats::Mode>},
    {"Modal Frequency",
     [](TQorDescStats& S) {
       return !S.Mode() ? std::optional<Extended>()
                        : std::optional<Extended>(static_cast<Extended>(S.ModalFreq()));
     }},
    {"Minimum", &Plain<&TQorDescStats::Minimum>},
    {"Maximum", &Plain<&TQorDescStats::Maximum>},
    {"Range", &Plain<&TQorDescStats::Range>},
    {"Variance", &Maybe<&TQorDescStats::Variance>},
    {"Std Dev", &Maybe<&TQorDescStats::StdDev>},
    {"Skew", &Maybe<&TQorDescStats::Skew>},
    {"Kurtosis", &Maybe<&TQorDescStats::Kurtosis>},
    {"1st Quartile", &Plain<&TQorDescStats::Quartile1>},
    {"3rd Quartile", &Plain<&TQorDescStats::Quartile3>},
    {"IQR", &Plain<&TQorDescStats::IQR>},
    {"Lower Fence", &Plain<&TQorDescStats::FenceLower>},
    {"Upper Fence", &Plain<&TQorDescStats::FenceUpper>},
}};

constexpr int Margin = 8;
constexpr int Gap = 4;
// A job shorter than this runs without a progress box.
constexpr int QuietMilliseconds = 250;

}  // namespace

struct TDescStatsForm::TResult {
  const TResultDef* Def;
  TQorLabeledFloatEdit* Field;
  QRadioButton* Button;
};

TDescStatsForm::TDescStatsForm(TQorDescStats& Stats, const TToolLinks& Links, QWidget* Parent)
    : TFieldToolForm(Parent, HelpTopic::DescriptiveStatistics, false, Links,
                     QStringLiteral("Descriptive Statistics")),
      FStats(Stats) {
  QPushButton* ComputeBtn = AddToolButton(
      "ComputeBtn", QStringLiteral("Compute"),
      QStringLiteral("<b>Computes</b> the Descriptive Statistics.<br>ShortCut: [Alt-C]"), Qt::Key_C);
  connect(ComputeBtn, &QPushButton::clicked, this, [this] { Compute(); });
  QPushButton* LoadBtn = AddToolButton(
      "LoadBtn", QStringLiteral("Load..."),
      QStringLiteral("<b>Loads</b> a column of numbers<br>from a text or CSV file.<br>ShortCut: [Alt-O]"),
      Qt::Key_O);
  connect(LoadBtn, &QPushButton::clicked, this, [this] { LoadBtnClick(); });
  QPushButton* PasteBtn = AddToolButton(
      "PasteBtn", QStringLiteral("Paste"),
      QStringLiteral("<b>Pastes</b> a column of numbers<br>from the Clipboard.<br>ShortCut: [Alt-P]"),
      Qt::Key_P);
  connect(PasteBtn, &QPushButton::clicked, this, [this] { PasteValues(); });
  QPushButton* CopyBtn = AddToolButton(
      "CopyResultsBtn", QStringLiteral("Copy Results"),
      QStringLiteral("<b>Copies</b> every statistic<br>to the Clipboard.<br>ShortCut: [Alt-R]"), Qt::Key_R);
  connect(CopyBtn, &QPushButton::clicked, this, [this] { CopyResults(); });

  FValueList = new QPlainTextEdit(MainPanel());
  FValueList->setObjectName(QStringLiteral("ValueList"));
  FValueList->setLineWrapMode(QPlainTextEdit::NoWrap);
  SetHint(FValueList,
          QStringLiteral("Enter a list of valid Floating point values.<br>Thousands Separators and "
                         "Expontential Notation allowed."));

  FNoValues = AddField<TQorLabeledInt64Edit>("NoValues", QStringLiteral("No. of Values:"));
  FNoValues->SetFieldReadOnly(true);
  SetHint(FNoValues, QStringLiteral("Number of Values"));

  FReturnGroup = new QButtonGroup(this);
  for (const TResultDef& Def : ResultDefs) {
    auto* Field = AddField<TQorLabeledFloatEdit>(Def.Name, QString::fromLatin1(Def.Caption));
    Field->SetFieldReadOnly(true);
    SetHint(Field, QString::fromLatin1(Def.Hint));
    auto* Button = new QRadioButton(MainPanel());
    Button->setObjectName(QString::fromLatin1(Def.Name) + QStringLiteral("RB"));
    SetHint(Button, QStringLiteral("Select Value to Return"));
    FReturnGroup->addButton(Button);
    FResults.push_back({&Def, Field, Button});
  }
  FResults.front().Button->setChecked(true);

  FDataTypeRG = new QGroupBox(QStringLiteral("Data Type"), MainPanel());
  FDataTypeRG->setObjectName(QStringLiteral("DataTypeRG"));
  SetHint(FDataTypeRG,
          QStringLiteral("Controls whether the Data above is from a Sample or a Population.<br>If "
                         "changed then Compute is automatically done."));
  auto* TypeLayout = new QHBoxLayout(FDataTypeRG);
  FSampleRB = new QRadioButton(QStringLiteral("Sample"), FDataTypeRG);
  FSampleRB->setObjectName(QStringLiteral("SampleRB"));
  FPopulationRB = new QRadioButton(QStringLiteral("Population"), FDataTypeRG);
  FPopulationRB->setObjectName(QStringLiteral("PopulationRB"));
  TypeLayout->addWidget(FSampleRB);
  TypeLayout->addWidget(FPopulationRB);
  (FStats.StatsType() == stPopulation ? FPopulationRB : FSampleRB)->setChecked(true);
  connect(FPopulationRB, &QRadioButton::toggled, this, [this](bool Population) {
    FStats.SetStatsType(Population ? stPopulation : stSample);
    Compute();
  });

  FChart = new TDescStatsChart(MainPanel());
  FLoadOptions.DecimalSeparator =
      Links.Formatter ? Links.Formatter->FormatSettings().Settings().DecimalSeparator : u'.';
  if (FLoadOptions.DecimalSeparator != u',') FLoadOptions.DecimalSeparator = u'.';
  BlankResults();
}

TDescStatsForm::~TDescStatsForm() = default;

void TDescStatsForm::setVisible(bool Visible) {
  const bool First = Visible && FirstActivation();
  TFieldToolForm::setVisible(Visible);
  if (!First) return;
  FillList();
  if (FStats.Count() > 0) Compute();
  FValueList->setFocus(Qt::OtherFocusReason);
}

QString TDescStatsForm::ValueText(Extended Value) const {
  const QChar Decimal =
      Links().Formatter ? Links().Formatter->FormatSettings().Settings().DecimalSeparator : QChar(u'.');
  return FullPrecisionText(Value, Decimal);
}

void TDescStatsForm::FillList() {
  const int64_t Count = FStats.StoredCount();
  FSummary = Count > ListLimit;
  FValueList->setReadOnly(FSummary);
  if (FSummary) {
    const QString Number = Links().Formatter ? Links().Formatter->Int64ToStr(Count) : QString::number(Count);
    QString Summary = QStringLiteral("%1 values").arg(Number);
    if (!FLoadedFrom.isEmpty()) Summary += QStringLiteral(" from ") + FLoadedFrom;
    FValueList->setPlainText(Summary + QStringLiteral("\n(too many to list: Clear to type values)"));
  } else {
    QStringList Lines;
    Lines.reserve(Count);
    for (int64_t i = 0; i < Count; ++i)
      if (!FStats.IsNullAt(i)) Lines << ValueText(FStats.ValueAt(i));
    FValueList->setPlainText(Lines.join(u'\n'));
  }
  FValueList->document()->setModified(false);
}

bool TDescStatsForm::ListEdited() const { return !FSummary && FValueList->document()->isModified(); }

void TDescStatsForm::RunJob(const QString& Title, bool Cancellable,
                            const std::function<void(TStatsLoadProgress&)>& Job) {
  TStatsLoadProgress Progress;
  if (OnJobStarted) OnJobStarted(Progress);
  std::atomic<bool> Finished{false};
  std::thread Worker([&] {
    Job(Progress);
    Finished = true;
  });
  QEventLoop Loop;
  QTimer Poll;
  Poll.setInterval(15);
  QProgressDialog* Box = nullptr;
  QElapsedTimer Clock;
  Clock.start();
  QObject::connect(&Poll, &QTimer::timeout, &Loop, [&] {
    if (Finished) {
      Loop.quit();
      return;
    }
    if (!Box && Clock.elapsed() >= QuietMilliseconds) {
      Loop.quit();  // on to the loop that lets the user press Cancel
      return;
    }
    if (Box) {
      const int64_t Total = Progress.Total;
      if (Total > 0) Box->setValue(static_cast<int>(Progress.Done * 1000 / Total));
    }
  });
  Poll.start();
  // First without the user's input: a short job ends before anything could be pressed, and the
  // clicks wait for it.
  Loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!Finished) {
    QProgressDialog Shown(Title, Cancellable ? QStringLiteral("Cancel") : QString(), 0, 1000, this);
    Shown.setObjectName(QStringLiteral("StatsProgress"));
    Shown.setWindowModality(Qt::WindowModal);
    Shown.setMinimumDuration(0);
    Shown.setAutoClose(false);
    Shown.setAutoReset(false);
    if (!Cancellable) Shown.setCancelButton(nullptr);
    if (Progress.Total == 0) Shown.setRange(0, 0);
    QObject::connect(&Shown, &QProgressDialog::canceled, &Loop, [&Progress] { Progress.Cancel = true; });
    Box = &Shown;
    Shown.show();
    if (!Finished) Loop.exec();
    Box = nullptr;
  }
  Worker.join();
}

void TDescStatsForm::Compute() {
  const bool Reread = ListEdited();
  const QString Text = Reread ? FValueList->toPlainText() : QString();
  const TQorFloatFormatter* Reader = Links().Formatter ? &Links().Formatter->GetFloatFormatter() : nullptr;
  TStatsChartData Chart;
  QString Failure;
  RunJob(QStringLiteral("Computing the statistics..."), false, [&](TStatsLoadProgress&) {
    try {
      if (Reread) {
        FStats.Clear();
        AddDescStatsLines(FStats, Text, Reader);
      }
      if (!FStats.Sorted()) FStats.Sort();
      // Every result is worked out here, off the window's thread; the fields only read them.
      FStats.NoValues();
      Chart = MakeStatsChartData(FStats);
    } catch (const EQorError& Error) {
      Failure = Error.Message();
    }
  });
  if (Reread) FValueList->document()->setModified(false);
  if (!Failure.isEmpty()) ReportFieldError(Failure);
  FChart->SetData(std::move(Chart));
  ShowResults();
}

void TDescStatsForm::BlankResults() {
  FNoValues->SetValue(0);
  for (TResult& R : FResults) R.Field->SetNull(true);
}

void TDescStatsForm::ShowResults() {
  const int64_t Count = FStats.NoValues();
  if (Count == 0) {
    // Nothing to show: the figures of an earlier list must not stay beside an empty one.
    BlankResults();
    return;
  }
  FNoValues->SetValue(Count);
  QRadioButton* Mean = FResults.front().Button;
  for (TResult& R : FResults) {
    const std::optional<Extended> Value = R.Def->Get(FStats);
    R.Field->SetAsNullable(Value);
    R.Button->setVisible(Value.has_value());
    if (!Value && R.Button->isChecked()) Mean->setChecked(true);
  }
}

void TDescStatsForm::ClearBtnClick() {
  FSummary = false;
  FLoadedFrom.clear();
  FValueList->setReadOnly(false);
  FValueList->clear();
  FValueList->document()->setModified(true);
  Compute();
  FValueList->setFocus(Qt::OtherFocusReason);
}

bool TDescStatsForm::CheckTransfer() {
  // A list edited since the last Compute is computed now: the figure handed back is the list's.
  if (ListEdited()) Compute();
  if (FStats.NoValues() == 0) {
    ReportFieldError(QStringLiteral("There are no values to compute: type, load or paste some first."));
    return false;
  }
  for (const TResult& R : FResults) {
    if (!R.Button->isChecked() || R.Field->Null()) continue;
    FTransferValue = R.Field->AsFloat();
    FTransferText = QString::fromLatin1(R.Def->PaperLabel) + R.Field->text();
  }
  return true;
}

bool TDescStatsForm::DialogKeyPress(QKeyEvent& Key) {
  const bool Enter = Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter;
  if (!Enter || !FValueList->hasFocus() || (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  // In the list Enter starts a new line rather than transferring.
  if (!FValueList->isReadOnly()) FValueList->textCursor().insertBlock();
  return true;
}

bool TDescStatsForm::TakeColumn(const std::function<TStatsColumn(TStatsLoadProgress&)>& Read,
                                const QString& Source) {
  TStatsColumn Column;
  TStatsChartData Chart;
  RunJob(QStringLiteral("Reading %1...").arg(Source), true, [&](TStatsLoadProgress& Progress) {
    Column = Read(Progress);
    // The last moment a cancel may still leave everything as it was.
    if (Progress.Cancel) Column.Cancelled = true;
    if (Column.Cancelled || !Column.Error.isEmpty()) return;
    FStats.Assign(std::move(Column.Values));
    FStats.Sort();
    FStats.NoValues();
    Chart = MakeStatsChartData(FStats);
  });
  if (Column.Cancelled) return false;
  if (!Column.Error.isEmpty()) {
    ReportFieldError(Source + QStringLiteral(": ") + Column.Error);
    return false;
  }
  FLoadedFrom = Source;
  FillList();
  FChart->SetData(std::move(Chart));
  ShowResults();
  return true;
}

bool TDescStatsForm::LoadFile(const QString& FileName, const TStatsColumnOptions& Options) {
  FLoadOptions = Options;
  return TakeColumn(
      [FileName, Options](TStatsLoadProgress& Progress) {
        return LoadStatsColumnFile(FileName, Options, &Progress);
      },
      QFileInfo(FileName).fileName());
}

bool TDescStatsForm::PasteValues() {
  const QByteArray Text = QApplication::clipboard()->text().toUtf8();
  const TStatsColumnOptions Options = FLoadOptions;
  return TakeColumn(
      [Text, Options](TStatsLoadProgress& Progress) {
        TStatsColumnOptions Plain = Options;
        Plain.SkipHeader = false;
        TStatsColumn Column = ReadStatsColumn(Text, Plain, &Progress);
        // A column copied with its heading: the first line names it.
        if (Column.Error.startsWith(QStringLiteral("Line 1 "))) {
          Plain.SkipHeader = true;
          Column = ReadStatsColumn(Text, Plain, &Progress);
        }
        return Column;
      },
      QStringLiteral("the Clipboard"));
}

QString TDescStatsForm::ResultsText() {
  if (ListEdited()) Compute();
  QStringList Lines{QStringLiteral("No. of Values\t%1").arg(FStats.NoValues())};
  for (const TCopyDef& Def : CopyDefs) {
    const std::optional<Extended> Value = Def.Get(FStats);
    Lines << QString::fromLatin1(Def.Name) + u'\t' + (!Value ? QString() : ValueText(*Value));
  }
  return Lines.join(u'\n') + u'\n';
}

void TDescStatsForm::CopyResults() { QApplication::clipboard()->setText(ResultsText()); }

void TDescStatsForm::LoadBtnClick() {
  const QString FileName = QFileDialog::getOpenFileName(
      this, QStringLiteral("Load Values"), QString(),
      QStringLiteral("Text and CSV files (*.txt *.csv *.tsv *.dat);;All files (*)"));
  if (FileName.isEmpty()) return;
  QDialog Ask(this);
  Ask.setObjectName(QStringLiteral("LoadOptionsDlg"));
  Ask.setWindowTitle(QStringLiteral("Load Values"));
  auto* Form = new QFormLayout(&Ask);
  auto* Column = new QSpinBox(&Ask);
  Column->setObjectName(QStringLiteral("ColumnSpin"));
  Column->setRange(1, 1000);
  Column->setValue(FLoadOptions.Column);
  auto* Header = new QCheckBox(QStringLiteral("The first line is a header"), &Ask);
  Header->setObjectName(QStringLiteral("HeaderCB"));
  Header->setChecked(FLoadOptions.SkipHeader);
  auto* Decimal = new QComboBox(&Ask);
  Decimal->setObjectName(QStringLiteral("DecimalSepCB"));
  Decimal->addItems({QStringLiteral("Point (1.5)"), QStringLiteral("Comma (1,5)")});
  Decimal->setCurrentIndex(FLoadOptions.DecimalSeparator == u',' ? 1 : 0);
  Form->addRow(QStringLiteral("File:"), new QLabel(QFileInfo(FileName).fileName(), &Ask));
  Form->addRow(QStringLiteral("Column:"), Column);
  Form->addRow(QString(), Header);
  Form->addRow(QStringLiteral("Decimal separator:"), Decimal);
  auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &Ask);
  Buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Load"));
  connect(Buttons, &QDialogButtonBox::accepted, &Ask, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, &Ask, &QDialog::reject);
  Form->addRow(Buttons);
  if (Ask.exec() != QDialog::Accepted) return;
  TStatsColumnOptions Options;
  Options.Column = Column->value();
  Options.SkipHeader = Header->isChecked();
  Options.DecimalSeparator = Decimal->currentIndex() == 1 ? u',' : u'.';
  LoadFile(FileName, Options);
}

void TDescStatsForm::UpdateLayout() {
  const int FieldHeight = FNoValues->sizeHint().height();
  const int ColumnHeight = 12 * FieldHeight + 11 * Gap;
  FValueList->setGeometry(Margin, Margin, 170, ColumnHeight);
  FDataTypeRG->move(Margin, FValueList->y() + FValueList->height() + Margin);
  FDataTypeRG->resize(FDataTypeRG->sizeHint().expandedTo(QSize(FValueList->width(), 0)));
  const int Left = FValueList->x() + FValueList->width() + 16 + CaptionWidth(FNoValues);
  int Top = Margin;
  FNoValues->move(Left, Top);
  int ButtonsRight = Left + FNoValues->width();
  for (TResult& R : FResults) {
    Top += FieldHeight + Gap;
    R.Field->move(Left, Top);
    R.Field->resize(R.Field->width(), FieldHeight);
    R.Button->move(R.Field->x() + R.Field->width() + 4,
                   Top + (FieldHeight - R.Button->sizeHint().height()) / 2);
    R.Button->resize(R.Button->sizeHint());
    ButtonsRight = std::max(ButtonsRight, R.Button->x() + R.Button->width());
  }
  FNoValues->resize(FNoValues->width(), FieldHeight);
  FChart->setGeometry(ButtonsRight + 12, Margin, 240, ColumnHeight);
  SetPanelSize(FChart->x() + FChart->width() + 12, FDataTypeRG->y() + FDataTypeRG->height() + Margin);
  TFieldToolForm::UpdateLayout();
}

bool ShowDescStatsDialog(TQorDescStats& Stats, Extended& Value, QString& Text, const TToolLinks& Links,
                         QWidget* Parent) {
  TDescStatsForm Form(Stats, Links, Parent);
  if (!Form.Execute()) {
    Text.clear();
    return false;
  }
  Value = Form.TransferValue();
  Text = Form.TransferText();
  return true;
}
