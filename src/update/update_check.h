#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <memory>

// The version check: one small text file fetched from the program's web site, whose first line
// is compared with the program's own version text. The window and the command line both run it.

// The program's version text, "Abacon Pro v" and the version number.
QString programVersionText();
// The address of the version file on the program's web site; always HTTPS with the server's
// certificate checked.
QUrl defaultVersionUrl();
// The name the download is kept under in the data folder.
inline const QString VersionFileName = QStringLiteral("abaconprover.txt");

// How the check reaches the web site.
enum class UpdateConnection {
  SystemSettings,  // the desktop's proxy settings (the http_proxy family where nothing else is set)
  Proxy,           // the HTTP proxy named in the request, with its user and password
  Direct,
};

struct UpdateProxy {
  QString host;
  int port = 8080;
  QString user;
  QString password;
};

struct UpdateRequest {
  QUrl url = defaultVersionUrl();
  UpdateConnection connection = UpdateConnection::SystemSettings;
  UpdateProxy proxy;
  // Where the download is kept (an older copy is removed first); empty keeps none.
  QString versionFile;
  // The whole check, connection and answer together, ends after this long.
  int timeoutMilliseconds = 15000;
  // A version file is one line; a larger answer is not one.
  qint64 maxBytes = 64 * 1024;
  // Certificate authorities trusted besides the system's.
  QList<QSslCertificate> extraCaCertificates;
};

enum class UpdateVerdict { NotFound, Current, Different };

struct UpdateResult {
  // The first line of the version file; empty when nothing was found.
  QString webSiteVersion;
  // Why nothing was found (no connection, a refusal, no answer in time); empty when the web site
  // answered with its file.
  QString failure;
  // The file was found but could not be kept in the data folder; the verdict stands.
  QString saveFailure;
  QDateTime checkedAt;

  UpdateVerdict verdict() const;
};

// The first line of a downloaded version file, without blanks, CR or a byte-order mark.
QString versionFromDownload(const QByteArray& bytes);
// Versions are not ordered: any difference from the program's own text (letter case aside)
// counts, an empty text is no answer.
UpdateVerdict compareVersion(const QString& webSiteVersion);
QString verdictText(UpdateVerdict verdict);

// Runs checks one at a time on the event loop of the calling thread, without blocking it.
class UpdateCheck : public QObject {
  Q_OBJECT

 public:
  explicit UpdateCheck(QObject* parent = nullptr);
  ~UpdateCheck() override;

  // Starts one check; false, and nothing happens, while another one is running.
  bool start(const UpdateRequest& request);
  bool running() const;
  // The outcome of the last check that ended; a default result before the first.
  const UpdateResult& lastResult() const { return m_lastResult; }

 signals:
  void started();
  void finished(const UpdateResult& result);

 private:
  class Run;
  void finish(UpdateResult result);

  std::unique_ptr<Run> m_run;
  UpdateResult m_lastResult;
};

// Runs one check to its end, for a program without a window. A QCoreApplication must exist.
UpdateResult runUpdateCheck(const UpdateRequest& request);
