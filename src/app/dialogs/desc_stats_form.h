#pragma once

#include <QString>
#include <array>
#include <functional>

#include "desc_stats_chart.h"
#include "desc_stats_load.h"
#include "field_tool_form.h"
#include "foundation/extended.h"

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class TQorDescStats;

// The descriptive statistics dialog over the main window's statistics object, which keeps the
// values for the whole session. The values are typed one per line into ValueList, loaded from
// a file (a column of a text or CSV file) or pasted from the clipboard; Compute shows every
// statistic beside a histogram and box plot, and Transfer hands the chosen one back.
//
// Reading a file, and any computation, runs on a worker thread: the window keeps painting, and
// after a quarter of a second a progress box appears (with Cancel while a file is read; a
// cancelled load changes nothing). More values than ListLimit are not written into the list;
// it shows how many there are instead, until Clear. Values are listed at full precision, so
// editing one line reads the others back unchanged.
class TDescStatsForm : public TFieldToolForm {
 public:
  static constexpr int64_t ListLimit = 10000;

  TDescStatsForm(TQorDescStats& Stats, const TToolLinks& Links, QWidget* Parent = nullptr);
  ~TDescStatsForm() override;

  // Reads the list again when it was edited, then shows every statistic.
  void Compute();
  // Takes a column of a file or of the clipboard's text in place of the values; false when
  // nothing was taken (the reason has been shown, or the user cancelled).
  bool LoadFile(const QString& FileName, const TStatsColumnOptions& Options);
  bool PasteValues();
  // Every statistic as "name<TAB>value" lines, computed first when the list was edited.
  QString ResultsText();
  void CopyResults();

  // Runs on the window's thread as each worker job starts, before the job itself (a test
  // cancels there).
  std::function<void(TStatsLoadProgress&)> OnJobStarted;

  Extended TransferValue() const { return FTransferValue; }
  const QString& TransferText() const { return FTransferText; }
  QPlainTextEdit* ValueList() const { return FValueList; }
  TDescStatsChart* Chart() const { return FChart; }
  const TStatsColumnOptions& LoadOptions() const { return FLoadOptions; }

  void setVisible(bool Visible) override;

 protected:
  void ClearBtnClick() override;
  bool CheckTransfer() override;
  bool DialogKeyPress(QKeyEvent& Key) override;
  void UpdateLayout() override;

 private:
  struct TResult;
  void FillList();
  void ShowResults();
  void BlankResults();
  bool ListEdited() const;
  // Runs Job on a worker thread and waits for it, keeping the window painted.
  void RunJob(const QString& Title, bool Cancellable, const std::function<void(TStatsLoadProgress&)>& Job);
  bool TakeColumn(const std::function<TStatsColumn(TStatsLoadProgress&)>& Read, const QString& Source);
  void LoadBtnClick();
  QString ValueText(Extended Value) const;

  TQorDescStats& FStats;
  QPlainTextEdit* FValueList;
  QGroupBox* FDataTypeRG;
  QRadioButton* FSampleRB;
  QRadioButton* FPopulationRB;
  QButtonGroup* FReturnGroup;
  TQorLabeledInt64Edit* FNoValues;
  std::vector<TResult> FResults;
  TDescStatsChart* FChart;
  TStatsColumnOptions FLoadOptions;
  QString FLoadedFrom;  // the list's summary names where the values came from
  bool FSummary = false;
  Extended FTransferValue = 0;
  QString FTransferText;
};

// Shows the dialog over Stats; true on Transfer, with the chosen statistic's value and its
// paper-trail line ("Mean: 5").
bool ShowDescStatsDialog(TQorDescStats& Stats, Extended& Value, QString& Text, const TToolLinks& Links,
                         QWidget* Parent = nullptr);
