#pragma once

#include <QDialog>

#include "abacon_version.h"

class QLabel;
class QPushButton;

// The about box: the header "About" with the program's picture, then the version, release,
// notice and folder lines as bold labels, the "Open Above Folder" button (opens the data
// folder in the file browser) and "Ok". The box is sized to its longest line, so a long
// data-folder path widens it instead of being cut off. Where the hot key of the parent's window
// does not work, one more line says why.
//
// Child object names: VersionLabel, ReleaseLabel, NoticeLabel, AppDirLabel, DataDirLabel,
// HotKeyLabel (only with a notice), openFolderBtn, okBtn (and the header's, see msg_dlg.h).
class AboutForm : public QDialog {
 public:
  explicit AboutForm(QWidget* parent = nullptr);

  QPushButton* openFolderBtn() const { return m_openFolderBtn; }
  QPushButton* okBtn() const { return m_okBtn; }

 private:
  QPushButton* m_openFolderBtn;
  QPushButton* m_okBtn;
};

inline constexpr char AboutVersionText[] = "Abacon Pro v" ABACON_VERSION;
inline constexpr char AboutReleaseDateText[] = "10 June 2024";
inline constexpr char AboutNoticeText[] = "A scientific calculator with a paper trail, for Linux desktops.";

void showAboutDialog(QWidget* parent = nullptr);
