#pragma once

#include <QString>
#include <functional>

#include "controls/labeled_edit.h"
#include "foundation/extended.h"
#include "tool_form.h"

class QGroupBox;
class QRadioButton;
class Formatter;
class UICtrl;

// The shared objects a tool dialog's fields link to: the display formatter and the
// look-and-feel settings of the data module (either may be absent).
struct ToolLinks {
  Formatter* formatter = nullptr;
  UICtrl* uiCtrl = nullptr;
};

// A tool dialog built of value fields. Its fields are captioned on their left and linked to the
// shared objects; every step it runs on a button or a field's leave reports its errors through
// the field error path, and the dialog stays open. Transfer is refused (the dialog stays open)
// when finishing the field being edited reported an error, or when checkTransfer says no.
class FieldToolForm : public ToolForm {
 public:
  FieldToolForm(QWidget* parent, int helpTopic, bool withUpdateBtn, const ToolLinks& links,
                const QString& caption);

  // Shown through the error path once the dialog is up: the value it was opened with did not
  // fit the tool.
  void setOpeningMessage(const QString& message) { m_openingMessage = message; }

  // A value as the calculator shows it, for the messages of the dialog.
  QString valueText(Extended value) const;
  // Runs a step of the dialog; false when it raised (the message has been shown).
  static bool run(const std::function<void()>& step);

  void setVisible(bool visible) override;
  void done(int result) override;

 protected:
  // A captioned field of type T in the main panel.
  template <typename T>
  T* addField(const char* name, const QString& caption) {
    auto* field = new T(mainPanel());
    field->setObjectName(QString::fromLatin1(name));
    field->setCaption(caption);
    field->setLabelPosition(elpLeft);
    field->editLabel()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    field->setFormatter(m_links.formatter);
    field->setUICtrl(m_links.uiCtrl);
    return field;
  }
  // A further toolbar button after Help, clicked by Alt+Key.
  QPushButton* addToolButton(const char* name, const QString& caption, const QString& hint, int altKey);
  // The "Return Value" radio group (ReturnRG) with two items, the first one chosen.
  QGroupBox* addReturnGroup(const char* firstName, const QString& first, const char* secondName,
                            const QString& second);
  // Places the fields one under the other from the top, Left from the panel's left edge.
  static void stackFields(const std::vector<QWidget*>& fields, int left);
  // Fixes the main panel's size; the window follows it.
  void setPanelSize(int width, int height);
  // The caption width of a captioned field.
  template <typename T>
  static int captionWidth(const T* field) {
    return field->editLabel()->sizeHint().width();
  }

  // Says whether the dialog's value can be transferred; tells the user why not.
  virtual bool checkTransfer() { return true; }
  bool acceptFields() override;

  const ToolLinks& links() const { return m_links; }

 private:
  void finishFieldOnPress(QPushButton* button);

  ToolLinks m_links;
  QString m_openingMessage;
  unsigned m_errorsBeforeClose = 0;
};
