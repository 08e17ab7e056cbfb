#include "update_check.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include "abacon_version.h"
#include "foundation/safe_file.h"

namespace {

// The one address of the program's version file.
constexpr char VersionUrl[] = "https://www.abaconpro.net/update/abaconprover.txt";

// Asks the desktop's settings for every request of one manager, so that choosing them for the
// check does not change how the rest of the program connects.
class TSystemProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& Query) override {
    return systemProxyForQuery(Query);
  }
};

QString KiB(qint64 Bytes) { return QStringLiteral("%1 KiB").arg(Bytes / 1024); }

}  // namespace

QString ProgramVersionText() { return QStringLiteral("Abacon Pro v" ABACON_VERSION); }

QUrl DefaultVersionUrl() { return QUrl(QString::fromLatin1(VersionUrl)); }

TUpdateVerdict TUpdateResult::Verdict() const { return CompareVersion(WebSiteVersion); }

QString VersionFromDownload(const QByteArray& Bytes) {
  const TDecodedText Text = DecodeText(Bytes);
  const QList<QStringView> Lines = SplitLines(Text.Text);
  return Lines.isEmpty() ? QString() : Lines.front().trimmed().toString();
}

TUpdateVerdict CompareVersion(const QString& WebSiteVersion) {
  if (WebSiteVersion.isEmpty()) return TUpdateVerdict::NotFound;
  return WebSiteVersion.compare(ProgramVersionText(), Qt::CaseInsensitive) == 0 ? TUpdateVerdict::Current
                                                                                : TUpdateVerdict::Different;
}

QString VerdictText(TUpdateVerdict Verdict) {
  switch (Verdict) {
    case TUpdateVerdict::Current: return QStringLiteral("You have the most current version.");
    case TUpdateVerdict::Different: return QStringLiteral("A different version is on the Website.");
    case TUpdateVerdict::NotFound: break;
  }
  return QStringLiteral("Website Info not found.");
}

// One check under way: its own manager (so that no connection or proxy login of an earlier
// check is reused), the reply, the deadline and the bytes so far.
class TUpdateCheck::TRun {
 public:
  TRun(TUpdateCheck& Owner, const TUpdateRequest& Request) : FOwner(Owner), FRequest(Request) {
    switch (Request.Connection) {
      case TUpdateConnection::SystemSettings: FManager.setProxyFactory(new TSystemProxyFactory); break;
      case TUpdateConnection::Proxy:
        FManager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, Request.Proxy.Host,
                                        static_cast<quint16>(Request.Proxy.Port), Request.Proxy.User,
                                        Request.Proxy.Password));
        break;
      case TUpdateConnection::Direct: FManager.setProxy(QNetworkProxy::NoProxy); break;
    }
    FManager.setCookieJar(nullptr);
  }

  void Start() {
    // A check that fails must not leave the previous answer behind to be read as this one's.
    if (!FRequest.VersionFile.isEmpty() && QFileInfo(FRequest.VersionFile).isFile())
      QFile::remove(FRequest.VersionFile);

    QNetworkRequest Request(FRequest.Url);
    Request.setRawHeader("Referer", "Abacon Pro Update");
    Request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("AbaconPro/" ABACON_VERSION));
    Request.setRawHeader("Cache-Control", "no-cache");
    Request.setRawHeader("Pragma", "no-cache");
    Request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    Request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed, but never from HTTPS down to plain HTTP.
    Request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!FRequest.ExtraCaCertificates.isEmpty()) {
      QSslConfiguration Tls = QSslConfiguration::defaultConfiguration();
      Tls.addCaCertificates(FRequest.ExtraCaCertificates);
      Request.setSslConfiguration(Tls);
    }

    FReply = FManager.get(Request);
    QObject::connect(FReply, &QNetworkReply::metaDataChanged, FReply, [this] { CheckAnnouncedSize(); });
    QObject::connect(FReply, &QNetworkReply::readyRead, FReply, [this] { Read(); });
    QObject::connect(FReply, &QNetworkReply::finished, FReply, [this] { Done(); });

    FDeadline.setSingleShot(true);
    QObject::connect(&FDeadline, &QTimer::timeout, &FDeadline, [this] {
      Abandon(QStringLiteral("the web site did not answer within %1 seconds")
                  .arg(FRequest.TimeoutMilliseconds / 1000.0));
    });
    FDeadline.start(FRequest.TimeoutMilliseconds);
  }

 private:
  void CheckAnnouncedSize() {
    const QVariant Length = FReply->header(QNetworkRequest::ContentLengthHeader);
    if (Length.isValid() && Length.toLongLong() > FRequest.MaxBytes) TooLarge();
  }

  void Read() {
    FBytes += FReply->readAll();
    if (FBytes.size() > FRequest.MaxBytes) TooLarge();
  }

  void TooLarge() {
    Abandon(
        QStringLiteral("the answer is larger than %1, so it is no version file").arg(KiB(FRequest.MaxBytes)));
  }

  // Ends the transfer with a reason of our own; the reply's finished signal follows.
  void Abandon(const QString& Reason) {
    if (FFailure.isEmpty()) FFailure = Reason;
    if (FReply && FReply->isRunning()) FReply->abort();
  }

  void Done() {
    FDeadline.stop();
    if (FFailure.isEmpty() && FReply->error() == QNetworkReply::NoError) Read();
    TUpdateResult Result;
    Result.CheckedAt = QDateTime::currentDateTime();
    if (FFailure.isEmpty() && FReply->error() != QNetworkReply::NoError) FFailure = FReply->errorString();
    if (FFailure.isEmpty()) {
      Result.WebSiteVersion = VersionFromDownload(FBytes);
      Keep(Result);
    }
    Result.Failure = FFailure;
    FReply->deleteLater();
    FReply = nullptr;
    // The owner drops this run when it has the result: nothing of it may be used after this call.
    FOwner.Finish(std::move(Result));
  }

  void Keep(TUpdateResult& Result) {
    if (FRequest.VersionFile.isEmpty()) return;
    QString Error;
    if (!MakeFolders(QFileInfo(FRequest.VersionFile).absolutePath(), &Error) ||
        !WriteFileSafely(FRequest.VersionFile, FBytes, &Error))
      Result.SaveFailure = Error;
  }

  TUpdateCheck& FOwner;
  TUpdateRequest FRequest;
  QNetworkAccessManager FManager;
  QPointer<QNetworkReply> FReply;
  QTimer FDeadline;
  QByteArray FBytes;
  QString FFailure;
};

TUpdateCheck::TUpdateCheck(QObject* Parent) : QObject(Parent) {}

TUpdateCheck::~TUpdateCheck() = default;

bool TUpdateCheck::Start(const TUpdateRequest& Request) {
  if (FRun) return false;
  FRun = std::make_unique<TRun>(*this, Request);
  emit Started();
  FRun->Start();
  return true;
}

bool TUpdateCheck::Running() const { return FRun != nullptr; }

void TUpdateCheck::Finish(TUpdateResult Result) {
  // The run is inside its reply's signal: it goes once that has returned.
  QTimer::singleShot(0, this, [Run = std::shared_ptr<TRun>(FRun.release())] {});
  FLastResult = std::move(Result);
  emit Finished(FLastResult);
}

TUpdateResult RunUpdateCheck(const TUpdateRequest& Request) {
  TUpdateCheck Check;
  QEventLoop Loop;
  QObject::connect(&Check, &TUpdateCheck::Finished, &Loop, &QEventLoop::quit);
  Check.Start(Request);
  if (Check.Running()) Loop.exec();
  return Check.LastResult();
}
