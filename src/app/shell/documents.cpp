#include "documents.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

bool OpenFile(const QString& Path) {
  return !Path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(Path));
}

}  // namespace

QStringList DocumentFolders(const QString& AppDir) {
  const QDir Exe(AppDir.isEmpty() ? QCoreApplication::applicationDirPath() : AppDir);
  return {QDir::cleanPath(Exe.absolutePath()),
          QDir::cleanPath(Exe.absoluteFilePath(QStringLiteral("../share/abacon")))};
}

QString FindDocument(const QString& RelativePath, const QString& AppDir) {
  for (const QString& Folder : DocumentFolders(AppDir)) {
    const QFileInfo Candidate(QDir(Folder), RelativePath);
    if (Candidate.isFile()) return Candidate.absoluteFilePath();
  }
  return {};
}

QString HelpPagePath(int Topic, const QString& AppDir) {
  const QString Page = FindDocument(QStringLiteral("help/%1.html").arg(Topic), AppDir);
  return Page.isEmpty() ? FindDocument(QStringLiteral("help/index.html"), AppDir) : Page;
}

bool OpenDocument(const QString& RelativePath) { return OpenFile(FindDocument(RelativePath)); }

bool OpenHelpTopic(int Topic) { return OpenFile(HelpPagePath(Topic)); }
