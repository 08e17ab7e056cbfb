#pragma once

#include <QString>
#include <functional>

#include "controls/labeled_edit.h"
#include "foundation/extended.h"
#include "tool_form.h"

class QGroupBox;
class QRadioButton;
class TQorFormatter;
class TQorUICtrl;

// The shared objects a tool dialog's fields link to: the display formatter and the
// look-and-feel settings of the data module (either may be absent).
struct TToolLinks {
  TQorFormatter* Formatter = nullptr;
  TQorUICtrl* UICtrl = nullptr;
};

// A tool dialog built of value fields. Its fields are captioned on their left and linked to the
// shared objects; every step it runs on a button or a field's leave reports its errors through
// the field error path, and the dialog stays open. Transfer is refused (the dialog stays open)
// when finishing the field being edited reported an error, or when CheckTransfer says no.
class TFieldToolForm : public TToolForm {
 public:
  TFieldToolForm(QWidget* Parent, int HelpTopic, bool WithUpdateBtn, const TToolLinks& Links,
                 const QString& Caption);

  // Shown through the error path once the dialog is up: the value it was opened with did not
  // fit the tool.
  void SetOpeningMessage(const QString& Message) { FOpeningMessage = Message; }

  // A value as the calculator shows it, for the messages of the dialog.
  QString ValueText(Extended Value) const;
  // Runs a step of the dialog; false when it raised (the message has been shown).
  static bool Run(const std::function<void()>& Step);

  void setVisible(bool Visible) override;
  void done(int Result) override;

 protected:
  // A captioned field of type T in the main panel.
  template <typename T>
  T* AddField(const char* Name, const QString& Caption) {
    auto* Field = new T(MainPanel());
    Field->setObjectName(QString::fromLatin1(Name));
    Field->SetCaption(Caption);
    Field->SetLabelPosition(elpLeft);
    Field->EditLabel()->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Label"));
    Field->SetFormatter(FLinks.Formatter);
    Field->SetUICtrl(FLinks.UICtrl);
    return Field;
  }
  // A further toolbar button after Help, clicked by Alt+Key.
  QPushButton* AddToolButton(const char* Name, const QString& Caption, const QString& Hint, int AltKey);
  // The "Return Value" radio group (ReturnRG) with two items, the first one chosen.
  QGroupBox* AddReturnGroup(const char* FirstName, const QString& First, const char* SecondName,
                            const QString& Second);
  // Places the fields one under the other from the top, Left from the panel's left edge.
  static void StackFields(const std::vector<QWidget*>& Fields, int Left);
  // Fixes the main panel's size; the window follows it.
  void SetPanelSize(int Width, int Height);
  // The caption width of a captioned field.
  template <typename T>
  static int CaptionWidth(const T* Field) {
    return Field->EditLabel()->sizeHint().width();
  }

  // Says whether the dialog's value can be transferred; tells the user why not.
  virtual bool CheckTransfer() { return true; }
  bool AcceptFields() override;

  const TToolLinks& Links() const { return FLinks; }

 private:
  void FinishFieldOnPress(QPushButton* Button);

  TToolLinks FLinks;
  QString FOpeningMessage;
  unsigned FErrorsBeforeClose = 0;
};
