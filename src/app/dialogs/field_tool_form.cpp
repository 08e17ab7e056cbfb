/*
 * Base for the value-field tool dialogs. Subclasses build captioned fields with addField, extra
 * toolbar buttons with addToolButton and a return group with addReturnGroup, then place them with
 * stackFields and setPanelSize. Every button that acts on the values takes the focus on press, so
 * the field being edited is finished before the button acts. An opening message set before showing
 * is reported once, after the window is up. done records the field error count, and acceptFields
 * uses it to tell whether finishing the edited field added an error before it asks the subclass's
 * checkTransfer.
 */
#include "field_tool_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/field_errors.h"
#include "dialog_support.h"
#include "format/float_to_text.h"
#include "format/formatter_component.h"

namespace {

constexpr int FieldTop = 8;
constexpr int FieldGap = 4;

}  // namespace

FieldToolForm::FieldToolForm(QWidget* parent, int helpTopic, bool withUpdateBtn, const ToolLinks& links,
                             const QString& caption)
    : ToolForm(parent, helpTopic, withUpdateBtn), m_links(links) {
  setWindowTitle(caption);
  for (QPushButton* button : {clearBtn(), updateBtn()})
    if (button) finishFieldOnPress(button);
}

void FieldToolForm::finishFieldOnPress(QPushButton* button) {
  // A button that acts on the values takes the focus first, as a mouse click would, so the
  // field being edited is left (its text becomes its value) before the button acts; its Alt
  // shortcut does the same.
  connect(button, &QPushButton::pressed, button, [button] { button->setFocus(Qt::OtherFocusReason); });
}

void FieldToolForm::setVisible(bool visible) {
  ToolForm::setVisible(visible);
  // Deferred through a zero-delay timer so the message appears after the window is shown;
  // std::exchange empties the field, so showing the dialog again does not repeat it.
  if (visible && !m_openingMessage.isEmpty())
    QTimer::singleShot(0, this, [this] {
      if (!m_openingMessage.isEmpty()) reportFieldError(std::exchange(m_openingMessage, QString()));
    });
}

void FieldToolForm::done(int result) {
  // The count taken here is the baseline acceptFields compares with: any error reported after this
  // point makes the counts differ and refuses the transfer.
  m_errorsBeforeClose = fieldErrorCount();
  ToolForm::done(result);
}

bool FieldToolForm::acceptFields() {
  // The field being edited has just been left; an error there keeps the dialog open, with
  // the message already shown.
  if (fieldErrorCount() != m_errorsBeforeClose) return false;
  return checkTransfer();
}

QPushButton* FieldToolForm::addToolButton(const char* name, const QString& caption, const QString& hint,
                                          int altKey) {
  auto* button = new QPushButton(caption, toolBar());
  button->setObjectName(QString::fromLatin1(name));
  // Not auto-default: the button takes the focus on press, and this keeps Enter going to the
  // dialog's default button even while this one holds the focus.
  button->setAutoDefault(false);
  button->setMinimumWidth(80);
  setHint(button, hint);
  auto* bar = static_cast<QHBoxLayout*>(toolBar()->layout());
  bar->insertWidget(bar->count() - 1, button);  // before the closing stretch
  addAltShortcut(altKey, button);
  finishFieldOnPress(button);
  return button;
}

QGroupBox* FieldToolForm::addReturnGroup(const char* firstName, const QString& first, const char* secondName,
                                         const QString& second) {
  auto* group = new QGroupBox(QStringLiteral("Return Value"), mainPanel());
  group->setObjectName(QStringLiteral("ReturnRG"));
  setHint(group, QStringLiteral("Choose which Float to Return"));
  auto* layout = new QVBoxLayout(group);
  for (const auto& [name, text] : {std::pair{firstName, first}, std::pair{secondName, second}}) {
    auto* item = new QRadioButton(text, group);
    item->setObjectName(QString::fromLatin1(name));
    layout->addWidget(item);
  }
  group->findChild<QRadioButton*>(QString::fromLatin1(firstName))->setChecked(true);
  return group;
}

QString FieldToolForm::valueText(Extended value) const {
  if (m_links.formatter) return m_links.formatter->extendedToStr(value);
  return extendedToExpStr(value, 4);
}

bool FieldToolForm::run(const std::function<void()>& step) { return runReportingErrors(step); }

void FieldToolForm::stackFields(const std::vector<QWidget*>& fields, int left) {
  // Each field keeps its width and takes its hinted height, and the tops step down by height plus
  // FieldGap from FieldTop: three fields 24 high sit at 8, 36 and 64.
  int top = FieldTop;
  for (QWidget* field : fields) {
    field->move(left, top);
    field->resize(field->width(), field->sizeHint().height());
    top += field->height() + FieldGap;
  }
}

void FieldToolForm::setPanelSize(int width, int height) { mainPanel()->setMinimumSize(width, height); }
