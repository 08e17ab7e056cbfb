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
class DescStats;

// The descriptive statistics dialog over the main window's statistics object, which keeps the
// values for the whole session. The values are typed one per line into valueList, loaded from
// a file (a column of a text or CSV file) or pasted from the clipboard; Compute shows every
// statistic beside a histogram and box plot, and Transfer hands the chosen one back.
//
// Reading a file, and any computation, runs on a worker thread: the window keeps painting, and
// after a quarter of a second a progress box appears (with Cancel while a file is read; a
// cancelled load changes nothing). More values than listLimit are not written into the list;
// it shows how many there are instead, until Clear. Values are listed at full precision, so
// editing one line reads the others back unchanged.
class DescStatsForm : public FieldToolForm {
 public:
  static constexpr int64_t listLimit = 10000;

  DescStatsForm(DescStats& stats, const ToolLinks& links, QWidget* parent = nullptr);
  ~DescStatsForm() override;

  // Reads the list again when it was edited, then shows every statistic.
  void compute();
  // Takes a column of a file or of the clipboard's text in place of the values; false when
  // nothing was taken (the reason has been shown, or the user cancelled).
  bool loadFile(const QString& fileName, const StatsColumnOptions& options);
  bool pasteValues();
  // Every statistic as "name<TAB>value" lines, computed first when the list was edited.
  QString resultsText();
  void copyResults();

  // Runs on the window's thread as each worker job starts, before the job itself (a test
  // cancels there).
  std::function<void(StatsLoadProgress&)> onJobStarted;

  Extended transferValue() const { return m_transferValue; }
  const QString& transferText() const { return m_transferText; }
  QPlainTextEdit* valueList() const { return m_valueList; }
  DescStatsChart* chart() const { return m_chart; }
  const StatsColumnOptions& loadOptions() const { return m_loadOptions; }

  void setVisible(bool visible) override;

 protected:
  void clearBtnClick() override;
  bool checkTransfer() override;
  bool dialogKeyPress(QKeyEvent& key) override;
  void updateLayout() override;

 private:
  struct Result;
  void fillList();
  void showResults();
  void blankResults();
  bool listEdited() const;
  // Runs Job on a worker thread and waits for it, keeping the window painted.
  void runJob(const QString& title, bool cancellable, const std::function<void(StatsLoadProgress&)>& job);
  bool takeColumn(const std::function<StatsColumn(StatsLoadProgress&)>& read, const QString& source);
  void loadBtnClick();
  QString valueText(Extended value) const;

  DescStats& m_stats;
  QPlainTextEdit* m_valueList;
  QGroupBox* m_dataTypeRG;
  QRadioButton* m_sampleRB;
  QRadioButton* m_populationRB;
  QButtonGroup* m_returnGroup;
  LabeledInt64Edit* m_noValues;
  std::vector<Result> m_results;
  DescStatsChart* m_chart;
  StatsColumnOptions m_loadOptions;
  QString m_loadedFrom;  // the list's summary names where the values came from
  bool m_summary = false;
  Extended m_transferValue = 0;
  QString m_transferText;
};

// Shows the dialog over Stats; true on Transfer, with the chosen statistic's value and its
// paper-trail line ("Mean: 5").
bool showDescStatsDialog(DescStats& stats, Extended& value, QString& text, const ToolLinks& links,
                         QWidget* parent = nullptr);
