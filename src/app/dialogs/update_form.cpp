/*
 * Runs one program-wide version check and shows it. programUpdateCheck lazily makes the single
 * UpdateCheck, owned by the application object, and records the day of every finished check. Each
 * start uses whatever ProgramUpdateRequest returns at that moment. Every UpdatePanel listens to
 * that check's started and finished signals, so a panel reflects a check whoever started it, and
 * pushes and pops the busy cursor around it. UpdateForm is a modal window around one panel, and
 * startWeeklyUpdateCheck runs a background check that reports a different version once, over the
 * given window.
 */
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

Edit* readOnlyField(const QString& name, QWidget* parent) {
  auto* field = new Edit(parent);
  field->setObjectName(name);
  field->setFieldReadOnly(true);
  field->setMinimumWidth(220);
  return field;
}

}  // namespace

// Called anew at each start, so a check uses the preferences as they are when it begins.
std::function<UpdateRequest()> ProgramUpdateRequest = updateRequestFromPreferences;

UpdateCheck& programUpdateCheck() {
  // The static is initialised once, on the first call, so exactly one finished connection exists
  // and Last Update is written once per check however many panels are open.
  static UpdateCheck* check = [] {
    auto* made = new UpdateCheck(qApp);
    // Whatever came of it, the day of the check is the day of the last check.
    QObject::connect(made, &UpdateCheck::finished, made,
                     [](const UpdateResult&) { Preferences.lastUpdate = todayDate(); });
    return made;
  }();
  return *check;
}

UpdatePanel::UpdatePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("UpdatePanel"));
  m_currentVersion = readOnlyField(QStringLiteral("CurrentVersion"), this);
  m_webSiteVersion = readOnlyField(QStringLiteral("WebSiteVersion"), this);
  m_currentVersion->enterText(programVersionText());
  m_checkWebsiteBtn = new QPushButton(CheckCaption, this);
  m_checkWebsiteBtn->setObjectName(QStringLiteral("CheckWebsiteBtn"));
  m_versionCheckLbl = new QLabel(this);
  m_versionCheckLbl->setObjectName(QStringLiteral("VersionCheckLbl"));
  m_versionCheckLbl->setTextFormat(Qt::PlainText);

  auto* fields = new QVBoxLayout(this);
  fields->setContentsMargins(0, 0, 0, 0);
  const auto row = [&](const QString& caption, QWidget* field) {
    auto* Line = new QHBoxLayout;
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    label->setMinimumWidth(110);
    Line->addWidget(label);
    Line->addWidget(field, 1);
    fields->addLayout(Line);
  };
  row(QStringLiteral("Current Version:"), m_currentVersion);
  row(QStringLiteral("WebSite Version:"), m_webSiteVersion);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_checkWebsiteBtn);
  fields->addLayout(buttons);
  fields->addWidget(m_versionCheckLbl);

  // Each connection uses the panel as its context, so Qt drops it when the panel is destroyed, and
  // a check finishing later never reaches a freed panel.
  connect(m_checkWebsiteBtn, &QPushButton::clicked, this, [this] { checkWebsiteBtnClick(); });
  UpdateCheck& check = programUpdateCheck();
  connect(&check, &UpdateCheck::started, this, [this] { started(); });
  connect(&check, &UpdateCheck::finished, this, [this](const UpdateResult& result) { finished(result); });
  // A check already under way (the weekly one) shows here too.
  if (check.running()) started();
  updatePreferences();
}

UpdatePanel::~UpdatePanel() {
  // Override cursors stack in Qt. A panel closed while its check runs pops the one entry it
  // pushed, since finished() will no longer reach it.
  if (m_busyCursor) QGuiApplication::restoreOverrideCursor();
}

void UpdatePanel::checkWebsiteBtnClick() {
  // A second start while one runs is ignored; the running check goes on and every panel sees its
  // end.
  if (programUpdateCheck().running()) return;
  programUpdateCheck().start(ProgramUpdateRequest());
}

void UpdatePanel::started() {
  m_checkWebsiteBtn->setText(CheckingCaption);
  m_checkWebsiteBtn->setEnabled(false);
  // m_busyCursor limits this to one push per panel, so each panel owes exactly one restore.
  if (!m_busyCursor) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  m_busyCursor = true;
}

void UpdatePanel::finished(const UpdateResult& result) {
  m_checkWebsiteBtn->setText(CheckCaption);
  m_checkWebsiteBtn->setEnabled(true);
  m_webSiteVersion->enterText(result.webSiteVersion);
  m_seenResult = true;
  updateVersionCheckLbl();
  if (m_busyCursor) QGuiApplication::restoreOverrideCursor();
  m_busyCursor = false;
}

void UpdatePanel::updateVersionCheckLbl() {
  // The verdict is read from the check's lastResult(), not from a copy kept here.
  m_versionCheckLbl->setText(m_seenResult ? verdictText(programUpdateCheck().lastResult().verdict())
                                          : QString());
}

void UpdatePanel::reset() {
  m_seenResult = false;
  updateVersionCheckLbl();
}

void UpdatePanel::updatePreferences() {
  QFont bold = preferenceFont(2);
  bold.setBold(true);
  m_versionCheckLbl->setFont(bold);
}

UpdateForm::UpdateForm(QWidget* parent) : QDialog(popupParent(parent)) {
  setObjectName(QStringLiteral("UpdateForm"));
  setWindowTitle(QStringLiteral("Check for Updates"));
  // Stay-on-top is read once, before the window is shown; a later change of the preference does
  // not reach an open form.
  setWindowFlag(Qt::WindowStaysOnTopHint, Preferences.stayOnTop);
  setFont(preferenceFont());
  auto* layout = new QVBoxLayout(this);
  auto* header = new BoxHeader(QStringLiteral("Information"), QStringLiteral("Check for Updates"), 4, this);
  layout->addWidget(header);
  m_panel = new UpdatePanel(this);
  layout->addWidget(m_panel);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("CloseBtn"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(close, 0, Qt::AlignRight);
}

void showUpdateDialog(QWidget* parent) {
  // The form lives on the stack and is freed when exec() returns. A check still running goes on,
  // since the application object owns it.
  UpdateForm form(parent);
  form.exec();
}

void startWeeklyUpdateCheck(QWidget* window) {
  if (!weeklyUpdateCheckDue(todayDate()) || programUpdateCheck().running()) return;
  UpdateCheck& check = programUpdateCheck();
  // The shared pointer lets the lambda reach its own connection and cut it on the first finished
  // signal. Only this weekly check can raise the box, not later checks started from a panel. The
  // window context and the QPointer test keep a closed window from being used.
  auto told = std::make_shared<QMetaObject::Connection>();
  *told = QObject::connect(&check, &UpdateCheck::finished, window,
                           [told, window = QPointer<QWidget>(window)](const UpdateResult& result) {
                             QObject::disconnect(*told);
                             // Only a Different verdict is reported. The version is HTML-escaped
                             // because the message is built as HTML around <br>.
                             if (window && result.verdict() == UpdateVerdict::Different)
                               infoMsgWithHeader(QStringLiteral("Check for Updates"),
                                                 verdictText(result.verdict()) + QStringLiteral("<br>") +
                                                     result.webSiteVersion.toHtmlEscaped(),
                                                 window);
                           });
  // The check starts after the connection is made, so its finished signal cannot be missed.
  check.start(ProgramUpdateRequest());
}
