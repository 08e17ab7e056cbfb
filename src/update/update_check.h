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
QString ProgramVersionText();
// The address of the version file on the program's web site; always HTTPS with the server's
// certificate checked.
QUrl DefaultVersionUrl();
// The name the download is kept under in the data folder.
inline const QString VersionFileName = QStringLiteral("abaconprover.txt");

// How the check reaches the web site.
enum class TUpdateConnection {
  SystemSettings,  // the desktop's proxy settings (the http_proxy family where nothing else is set)
  Proxy,           // the HTTP proxy named in the request, with its user and password
  Direct,
};

struct TUpdateProxy {
  QString Host;
  int Port = 8080;
  QString User;
  QString Password;
};

struct TUpdateRequest {
  QUrl Url = DefaultVersionUrl();
  TUpdateConnection Connection = TUpdateConnection::SystemSettings;
  TUpdateProxy Proxy;
  // Where the download is kept (an older copy is removed first); empty keeps none.
  QString VersionFile;
  // The whole check, connection and answer together, ends after this long.
  int TimeoutMilliseconds = 15000;
  // A version file is one line; a larger answer is not one.
  qint64 MaxBytes = 64 * 1024;
  // Certificate authorities trusted besides the system's.
  QList<QSslCertificate> ExtraCaCertificates;
};

enum class TUpdateVerdict { NotFound, Current, Different };

struct TUpdateResult {
  // The first line of the version file; empty when nothing was found.
  QString WebSiteVersion;
  // Why nothing was found (no connection, a refusal, no answer in time); empty when the web site
  // answered with its file.
  QString Failure;
  // The file was found but could not be kept in the data folder; the verdict stands.
  QString SaveFailure;
  QDateTime CheckedAt;

  TUpdateVerdict Verdict() const;
};

// The first line of a downloaded version file, without blanks, CR or a byte-order mark.
QString VersionFromDownload(const QByteArray& Bytes);
// Versions are not ordered: any difference from the program's own text (letter case aside)
// counts, an empty text is no answer.
TUpdateVerdict CompareVersion(const QString& WebSiteVersion);
QString VerdictText(TUpdateVerdict Verdict);

// Runs checks one at a time on the event loop of the calling thread, without blocking it.
class TUpdateCheck : public QObject {
  Q_OBJECT

 public:
  explicit TUpdateCheck(QObject* Parent = nullptr);
  ~TUpdateCheck() override;

  // Starts one check; false, and nothing happens, while another one is running.
  bool Start(const TUpdateRequest& Request);
  bool Running() const;
  // The outcome of the last check that ended; a default result before the first.
  const TUpdateResult& LastResult() const { return FLastResult; }

 signals:
  void Started();
  void Finished(const TUpdateResult& Result);

 private:
  class TRun;
  void Finish(TUpdateResult Result);

  std::unique_ptr<TRun> FRun;
  TUpdateResult FLastResult;
};

// Runs one check to its end, for a program without a window. A QCoreApplication must exist.
TUpdateResult RunUpdateCheck(const TUpdateRequest& Request);
