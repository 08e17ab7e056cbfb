#pragma once

#include <QWidget>
#include <memory>

#include "app/glyphs.h"

class PaperModel;
class PaperTrail;
class PaperView;
class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

// The paper trail's panel (objectName "PaperPanel"): the roll's list "LB" at the top left and
// beside it a column of the buttons "ClearPaperBtn", "CopySelBtn", "CopyAllBtn",
// "TransferBtn", "SaveBtn" and "PaperCommentsBtn", wired to the commands of trail(). A
// double-click on a line transfers it.
//
// The main window owns the panel and sets its height: wantedHeight() when "Paper Visible" is
// set (or less when the screen is short; the list then shrinks with it so the newest line
// stays in sight), 0 when it is not. The panel places its children itself on every resize.
// The comments button stays hidden until the window offers the comments dialog. The hints of
// the list and the buttons are the program's shared hints (setHint), so the window's
// applyHints shows or hides them with the others when "Hint State" changes.
//
// The list's context menu ("PaperPM") offers the copy commands, Transfer, Find, Save, Export and
// the switch "Keep Paper Trail". The keyboard reaches the list through focusTape(); there the
// arrow keys, Page Up/Down, Home and End move the selected line (the window's keyboard handler
// leaves them to the list), and findInTape() opens a find field ("PaperFindEdit") over the
// list's foot: Enter finds the next line down, Shift+Enter the next one up, Esc closes it.
class PaperPanel : public QWidget {
 public:
  explicit PaperPanel(QWidget* parent = nullptr);
  ~PaperPanel() override;

  PaperModel& model() const { return *m_model; }
  PaperView& view() const { return *m_view; }
  PaperTrail& trail() const { return *m_trail; }

  QToolButton* clearPaperBtn() const { return m_clearPaperBtn; }
  QToolButton* copySelBtn() const { return m_copySelBtn; }
  QToolButton* copyAllBtn() const { return m_copyAllBtn; }
  QToolButton* transferBtn() const { return m_transferBtn; }
  QToolButton* saveBtn() const { return m_saveBtn; }
  QToolButton* paperCommentsBtn() const { return m_paperCommentsBtn; }

  QMenu& contextMenu() const { return *m_menu; }
  QAction* keepPaperTrailItem() const { return m_keepItem; }
  QLineEdit* findEdit() const { return m_findEdit; }

  // The keyboard focus goes to the list (a line is selected if none was); and whether it is there.
  void focusTape();
  bool tapeHasFocus() const;
  // Shows the find field with the focus in it.
  void findInTape();
  // Selects the next line holding the find field's text, downwards or upwards from the selected
  // one; false (and the field says so) when no line holds it.
  bool findNext(bool forward);

  // Colours, font and line height of the list from the preferences.
  void updatePaperTrail();
  void setCommentsButtonVisible(bool visible);

  // The list's height for "PaperLines" lines at the current line height, plus the margins.
  int wantedHeight() const;
  // Width of the button column; the list takes the rest of the panel's width but 10 pixels.
  int buttonWidth() const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* makeButton(const char* name, Glyph glyph, const QString& text);
  void placeChildren();
  void buildMenu();
  void closeFind();

  PaperModel* m_model;
  PaperView* m_view;
  std::unique_ptr<PaperTrail> m_trail;
  QToolButton* m_clearPaperBtn;
  QToolButton* m_copySelBtn;
  QToolButton* m_copyAllBtn;
  QToolButton* m_transferBtn;
  QToolButton* m_saveBtn;
  QToolButton* m_paperCommentsBtn;
  QMenu* m_menu = nullptr;
  QAction* m_keepItem = nullptr;
  QLineEdit* m_findEdit = nullptr;
};
