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
// the list and the buttons are the program's shared hints (SetHint), so the window's
// ApplyHints shows or hides them with the others when "Hint State" changes.
//
// The list's context menu ("PaperPM") offers the copy commands, Transfer, Find, Save, Export and
// the switch "Keep Paper Trail". The keyboard reaches the list through focusTape(); there the
// arrow keys, Page Up/Down, Home and End move the selected line (the window's keyboard handler
// leaves them to the list), and findInTape() opens a find field ("PaperFindEdit") over the
// list's foot: Enter finds the next line down, Shift+Enter the next one up, Esc closes it.
class PaperPanel : public QWidget {
 public:
  explicit PaperPanel(QWidget* Parent = nullptr);
  ~PaperPanel() override;

  PaperModel& model() const { return *FModel; }
  PaperView& view() const { return *FView; }
  PaperTrail& trail() const { return *FTrail; }

  QToolButton* clearPaperBtn() const { return FClearPaperBtn; }
  QToolButton* copySelBtn() const { return FCopySelBtn; }
  QToolButton* copyAllBtn() const { return FCopyAllBtn; }
  QToolButton* transferBtn() const { return FTransferBtn; }
  QToolButton* saveBtn() const { return FSaveBtn; }
  QToolButton* paperCommentsBtn() const { return FPaperCommentsBtn; }

  QMenu& contextMenu() const { return *FMenu; }
  QAction* keepPaperTrailItem() const { return FKeepItem; }
  QLineEdit* findEdit() const { return FFindEdit; }

  // The keyboard focus goes to the list (a line is selected if none was); and whether it is there.
  void focusTape();
  bool tapeHasFocus() const;
  // Shows the find field with the focus in it.
  void findInTape();
  // Selects the next line holding the find field's text, downwards or upwards from the selected
  // one; false (and the field says so) when no line holds it.
  bool findNext(bool Forward);

  // Colours, font and line height of the list from the preferences.
  void UpdatePaperTrail();
  void setCommentsButtonVisible(bool Visible);

  // The list's height for "PaperLines" lines at the current line height, plus the margins.
  int wantedHeight() const;
  // Width of the button column; the list takes the rest of the panel's width but 10 pixels.
  int buttonWidth() const;

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QToolButton* makeButton(const char* Name, TGlyph Glyph, const QString& Text);
  void placeChildren();
  void buildMenu();
  void closeFind();

  PaperModel* FModel;
  PaperView* FView;
  std::unique_ptr<PaperTrail> FTrail;
  QToolButton* FClearPaperBtn;
  QToolButton* FCopySelBtn;
  QToolButton* FCopyAllBtn;
  QToolButton* FTransferBtn;
  QToolButton* FSaveBtn;
  QToolButton* FPaperCommentsBtn;
  QMenu* FMenu = nullptr;
  QAction* FKeepItem = nullptr;
  QLineEdit* FFindEdit = nullptr;
};
