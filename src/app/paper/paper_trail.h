#pragma once

#include <QString>
#include <functional>

#include "foundation/extended.h"
#include "foundation/format_settings.h"

class PaperModel;
class PaperView;
class QPrinter;
class QWidget;

// The value a paper line stands for, as Transfer takes it: the number the line holds in the
// forms the number reader accepts (thousand separators, signs, brackets for negatives), else 0.
// An operator that the engine wrote in front of a value ("+ 12.5", "- 3", "x ^ y 2") is not
// part of it: "- 3" gives 3, not -3.
Extended PaperLineValue(const QString& Line, const TFormatSettings& Settings);

// The commands of the paper trail, on a roll (the model) and the view that shows it.
//
// The main window wires it up:
//  - engine lines and its own notes go in through AddLB (the window keeps its own pause flag
//    for lines it does not want shown);
//  - the keypad's Copy, Copy Memory, Paste and Print buttons and the keys F2 to F5, Ctrl+T,
//    Ctrl+S and Alt+P call the handlers below (the paper panel wires its own buttons and the
//    double-click on a line);
//  - the events below hand the window what only it can do: enter a value into the engine,
//    clear the engine, lay the window out again, open the comments dialog, and show an error.
// The save and print dialogs sit behind ChooseSaveFileName and ChoosePrinter, which tests
// replace; their defaults open the platform's dialogs on DialogParent.
class PaperTrail {
 public:
  PaperTrail(PaperModel& Model, PaperView& View);

  // "Enter V": the engine's InputValue and the value appended to the window's expression.
  std::function<void(Extended Value)> OnEnterValue;
  // Clear Paper first clears the memory (only while "AC Memory" is set), then all-clears.
  std::function<void()> OnMemoryClear;
  std::function<void()> OnAllClear;
  // Preferences.PaperVisible changed: lay the window out again.
  std::function<void()> OnLayoutChange;
  std::function<void()> OnPaperComments;
  // A file or a printer that failed: a header and an HTML message. By default the program's
  // warning box shows them over DialogParent.
  std::function<void(const QString& Header, const QString& Message)> OnError;

  // Empty: cancelled.
  std::function<QString(QWidget* Parent)> ChooseSaveFileName;
  // False: cancelled.
  std::function<bool(QPrinter& Printer, QWidget* Parent)> ChoosePrinter;
  QWidget* DialogParent = nullptr;

  // The separators that lines are read with on Transfer and Paste.
  void setFormatSettings(const TFormatSettings& Settings) { FFormatSettings = Settings; }

  // Appends a line (dropping a leading blank one) and selects it, which scrolls it into view.
  void AddLB(const QString& Text);

  void ClearPaperBtnClick();  // memory clear (with "AC Memory"), all clear, PaperLines blanks
  void CopySelBtnClick();     // the selected line to the clipboard
  void CopyAllBtnClick();     // every line followed by CR LF to the clipboard
  void TransferBtnClick();    // the selected line's value into the calculator
  void SaveBtnClick();        // save dialog, then SaveTo
  void PaperCommentsBtnClick();
  void PaperBtnClick();  // hide or show the roll; its lines stay

  // The keypad's commands that go through the roll. Shown is the display's text exactly as
  // shown, trailing blank included.
  void CopyBtnClick(const QString& Shown);
  void CopyMemoryBtnClick(const QString& Shown);
  // Enters the clipboard's number; a text that is not one enters nothing and is reported.
  void PasteBtnClick();
  void PrintBtnClick();  // print dialog, then PrintTo

  // The writing steps of Save and Print, without their dialogs.
  bool SaveTo(const QString& FileName);
  int PrintTo(QPrinter& Printer);  // pages printed, -1 when the printer failed

 private:
  void enterValue(Extended Value);
  void reportError(const QString& Header, const QString& Message);

  PaperModel& FModel;
  PaperView& FView;
  TFormatSettings FFormatSettings;
};
