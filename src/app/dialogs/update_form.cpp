#include "update_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/data/preferences.h"
#include "calendar/ymd.h"
#include "controls/base_edit.h"
#include "dialog_support.h"
#include "msg_dlg.h"
#include "update/update_check.h"

namespace {

const QString CheckCaption = QStringLiteral("Check Website");
const QString CheckingCaption = QStringLiteral("Checking Website");

TQorEdit* ReadOnlyField(const QString& Name, QWidget* Parent) {
  auto* Field = new TQorEdit(Parent);
  Field->setObjectName(Name);
  Field->SetFieldReadOnly(true);
  Field->setMinimumWidth(220);
  return Field;
}

}  // namespace

std::function<TUpdateRequest()> ProgramUpdateRequest = UpdateRequestFromPreferences;

TUpdateCheck& ProgramUpdateCheck() {
  static TUpdateCheck* Check = [] {
    auto* Made = new TUpdateCheck(qApp);
    // Whatever came of it, the day of the check is the day of the last check.
    QObject::connect(Made, &TUpdateCheck::Finished, Made,
                     [](const TUpdateResult&) { Preferences.LastUpdate = TodayDate(); });
    return Made;
  }();
  return *Check;
}

TUpdatePanel::TUpdatePanel(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("UpdatePanel"));
  FCurrentVersion = ReadOnlyField(QStringLiteral("CurrentVersion"), this);
  FWebSiteVersion = ReadOnlyField(QStringLiteral("WebSiteVersion"), this);
  FCurrentVersion->EnterText(ProgramVersionText());
  FCheckWebsiteBtn = new QPushButton(CheckCaption, this);
  FCheckWebsiteBtn->setObjectName(QStringLiteral("CheckWebsiteBtn"));
  FVersionCheckLbl = new QLabel(this);
  FVersionCheckLbl->setObjectName(QStringLiteral("VersionCheckLbl"));
  FVersionCheckLbl->setTextFormat(Qt::PlainText);

  auto* Fields = new QVBoxLayout(this);
  Fields->setContentsMargins(0, 0, 0, 0);
  const auto Row = [&](const QString& Caption, QWidget* Field) {
    auto* Line = new QHBoxLayout;
    auto* Label = new QLabel(Caption, this);
    Label->setBuddy(Field);
    Label->setMinimumWidth(110);
    Line->addWidget(Label);
    Line->addWidget(Field, 1);
    Fields->addLayout(Line);
  };
  Row(QStringLiteral("Current Version:"), FCurrentVersion);
  Row(QStringLiteral("WebSite Version:"), FWebSiteVersion);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  Buttons->addWidget(FCheckWebsiteBtn);
  Fields->addLayout(Buttons);
  Fields->addWidget(FVersionCheckLbl);

  connect(FCheckWebsiteBtn, &QPushButton::clicked, this, [this] { CheckWebsiteBtnClick(); });
  TUpdateCheck& Check = ProgramUpdateCheck();
  connect(&Check, &TUpdateCheck::Started, this, [this] { Started(); });
  connect(&Check, &TUpdateCheck::Finished, this, [this](const TUpdateResult& Result) { Finished(Result); });
  // A check already under way (the weekly one) shows here too.
  if (Check.Running()) Started();
  UpdatePreferences();
}

TUpdatePanel::~TUpdatePanel() {
  if (FBusyCursor) QGuiApplication::restoreOverrideCursor();
}

void TUpdatePanel::CheckWebsiteBtnClick() {
  if (ProgramUpdateCheck().Running()) return;
  ProgramUpdateCheck().Start(ProgramUpdateRequest());
}

void TUpdatePanel::Started() {
  FCheckWebsiteBtn->setText(CheckingCaption);
  FCheckWebsiteBtn->setEnabled(false);
  if (!FBusyCursor) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  FBusyCursor = true;
}

void TUpdatePanel::Finished(const TUpdateResult& Result) {
  FCheckWebsiteBtn->setText(CheckCaption);
  FCheckWebsiteBtn->setEnabled(true);
  FWebSiteVersion->EnterText(Result.WebSiteVersion);
  FSeenResult = true;
  UpdateVersionCheckLbl();
  if (FBusyCursor) QGuiApplication::restoreOverrideCursor();
  FBusyCursor = false;
}

void TUpdatePanel::UpdateVersionCheckLbl() {
  FVersionCheckLbl->setText(FSeenResult ? VerdictText(ProgramUpdateCheck().LastResult().Verdict())
                                        : QString());
}

void TUpdatePanel::Reset() {
  FSeenResult = false;
  UpdateVersionCheckLbl();
}

void TUpdatePanel::UpdatePreferences() {
  QFont Bold = PreferenceFont(2);
  Bold.setBold(true);
  FVersionCheckLbl->setFont(Bold);
}

TUpdateForm::TUpdateForm(QWidget* Parent) : QDialog(PopupParent(Parent)) {
  setObjectName(QStringLiteral("UpdateForm"));
  setWindowTitle(QStringLiteral("Check for Updates"));
  setWindowFlag(Qt::WindowStaysOnTopHint, Preferences.StayOnTop);
  setFont(PreferenceFont());
  auto* Layout = new QVBoxLayout(this);
  auto* Header = new TBoxHeader(QStringLiteral("Information"), QStringLiteral("Check for Updates"), 4, this);
  Layout->addWidget(Header);
  FPanel = new TUpdatePanel(this);
  Layout->addWidget(FPanel);
  auto* Close = new QPushButton(QStringLiteral("Close"), this);
  Close->setObjectName(QStringLiteral("CloseBtn"));
  Close->setDefault(true);
  connect(Close, &QPushButton::clicked, this, &QDialog::accept);
  Layout->addWidget(Close, 0, Qt::AlignRight);
}

void ShowUpdateDialog(QWidget* Parent) {
  TUpdateForm Form(Parent);
  Form.exec();
}

void StartWeeklyUpdateCheck(QWidget* Window) {
  if (!WeeklyUpdateCheckDue(TodayDate()) || ProgramUpdateCheck().Running()) return;
  TUpdateCheck& Check = ProgramUpdateCheck();
  auto Told = std::make_shared<QMetaObject::Connection>();
  *Told = QObject::connect(&Check, &TUpdateCheck::Finished, Window,
                           [Told, Window = QPointer<QWidget>(Window)](const TUpdateResult& Result) {
                             QObject::disconnect(*Told);
                             if (Window && Result.Verdict() == TUpdateVerdict::Different)
                               InfoMsgWithHeader(QStringLiteral("Check for Updates"),
                                                 VerdictText(Result.Verdict()) + QStringLiteral("<br>") +
                                                     Result.WebSiteVersion.toHtmlEscaped(),
                                                 Window);
                           });
  Check.Start(ProgramUpdateRequest());
}
