/*
 * Looks for the program's documents first in the executable's folder, then in ../share/abacon
 * beside it, and opens them with the desktop's handler. A help topic falls back to the index page.
 * Each lookup returns empty when no folder has the file, and opening an empty path gives false.
 */
#include "documents.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

bool openFile(const QString& path) {
  return !path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace

QStringList documentFolders(const QString& appDir) {
  const QDir exe(appDir.isEmpty() ? QCoreApplication::applicationDirPath() : appDir);
  // cleanPath folds the "..", so /opt/abacon/bin becomes /opt/abacon/share/abacon.
  return {QDir::cleanPath(exe.absolutePath()),
          QDir::cleanPath(exe.absoluteFilePath(QStringLiteral("../share/abacon")))};
}

QString findDocument(const QString& relativePath, const QString& appDir) {
  for (const QString& folder : documentFolders(appDir)) {
    const QFileInfo candidate(QDir(folder), relativePath);
    if (candidate.isFile()) return candidate.absoluteFilePath();
  }
  return {};
}

QString helpPagePath(int topic, const QString& appDir) {
  const QString page = findDocument(QStringLiteral("help/%1.html").arg(topic), appDir);
  // Topic 100050 tries help/100050.html, then help/index.html.
  return page.isEmpty() ? findDocument(QStringLiteral("help/index.html"), appDir) : page;
}

bool openDocument(const QString& relativePath) { return openFile(findDocument(relativePath)); }

bool openHelpTopic(int topic) { return openFile(helpPagePath(topic)); }
