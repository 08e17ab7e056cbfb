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
class SystemProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    return systemProxyForQuery(query);
  }
};

QString kiB(qint64 bytes) { return QStringLiteral("%1 KiB").arg(bytes / 1024); }

}  // namespace

QString programVersionText() { return QStringLiteral("Abacon Pro v" ABACON_VERSION); }

QUrl defaultVersionUrl() { return QUrl(QString::fromLatin1(VersionUrl)); }

UpdateVerdict UpdateResult::verdict() const { return compareVersion(webSiteVersion); }

QString versionFromDownload(const QByteArray& bytes) {
  const DecodedText text = decodeText(bytes);
  const QList<QStringView> lines = splitLines(text.text);
  return lines.isEmpty() ? QString() : lines.front().trimmed().toString();
}

UpdateVerdict compareVersion(const QString& webSiteVersion) {
  if (webSiteVersion.isEmpty()) return UpdateVerdict::NotFound;
  return webSiteVersion.compare(programVersionText(), Qt::CaseInsensitive) == 0 ? UpdateVerdict::Current
                                                                                : UpdateVerdict::Different;
}

QString verdictText(UpdateVerdict verdict) {
  switch (verdict) {
    case UpdateVerdict::Current: return QStringLiteral("You have the most current version.");
    case UpdateVerdict::Different: return QStringLiteral("A different version is on the Website.");
    case UpdateVerdict::NotFound: break;
  }
  return QStringLiteral("Website Info not found.");
}

// One check under way: its own manager (so that no connection or proxy login of an earlier
// check is reused), the reply, the deadline and the bytes so far.
class UpdateCheck::Run {
 public:
  Run(UpdateCheck& owner, const UpdateRequest& request) : m_owner(owner), m_request(request) {
    switch (request.connection) {
      case UpdateConnection::SystemSettings: m_manager.setProxyFactory(new SystemProxyFactory); break;
      case UpdateConnection::Proxy:
        m_manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, request.proxy.host,
                                         static_cast<quint16>(request.proxy.port), request.proxy.user,
                                         request.proxy.password));
        break;
      case UpdateConnection::Direct: m_manager.setProxy(QNetworkProxy::NoProxy); break;
    }
    m_manager.setCookieJar(nullptr);
  }

  void start() {
    // A check that fails must not leave the previous answer behind to be read as this one's.
    if (!m_request.versionFile.isEmpty() && QFileInfo(m_request.versionFile).isFile())
      QFile::remove(m_request.versionFile);

    QNetworkRequest request(m_request.url);
    request.setRawHeader("Referer", "Abacon Pro Update");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("AbaconPro/" ABACON_VERSION));
    request.setRawHeader("Cache-Control", "no-cache");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Redirects are followed, but never from HTTPS down to plain HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!m_request.extraCaCertificates.isEmpty()) {
      QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
      tls.addCaCertificates(m_request.extraCaCertificates);
      request.setSslConfiguration(tls);
    }

    m_reply = m_manager.get(request);
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply, [this] { checkAnnouncedSize(); });
    QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] { read(); });
    QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { done(); });

    m_deadline.setSingleShot(true);
    QObject::connect(&m_deadline, &QTimer::timeout, &m_deadline, [this] {
      abandon(QStringLiteral("the web site did not answer within %1 seconds")
                  .arg(m_request.timeoutMilliseconds / 1000.0));
    });
    m_deadline.start(m_request.timeoutMilliseconds);
  }

 private:
  void checkAnnouncedSize() {
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_request.maxBytes) tooLarge();
  }

  void read() {
    m_bytes += m_reply->readAll();
    if (m_bytes.size() > m_request.maxBytes) tooLarge();
  }

  void tooLarge() {
    abandon(QStringLiteral("the answer is larger than %1, so it is no version file")
                .arg(kiB(m_request.maxBytes)));
  }

  // Ends the transfer with a reason of our own; the reply's finished signal follows.
  void abandon(const QString& reason) {
    if (m_failure.isEmpty()) m_failure = reason;
    if (m_reply && m_reply->isRunning()) m_reply->abort();
  }

  void done() {
    m_deadline.stop();
    if (m_failure.isEmpty() && m_reply->error() == QNetworkReply::NoError) read();
    UpdateResult result;
    result.checkedAt = QDateTime::currentDateTime();
    if (m_failure.isEmpty() && m_reply->error() != QNetworkReply::NoError) m_failure = m_reply->errorString();
    if (m_failure.isEmpty()) {
      result.webSiteVersion = versionFromDownload(m_bytes);
      keep(result);
    }
    result.failure = m_failure;
    m_reply->deleteLater();
    m_reply = nullptr;
    // The owner drops this run when it has the result: nothing of it may be used after this call.
    m_owner.finish(std::move(result));
  }

  void keep(UpdateResult& result) {
    if (m_request.versionFile.isEmpty()) return;
    QString error;
    if (!makeFolders(QFileInfo(m_request.versionFile).absolutePath(), &error) ||
        !writeFileSafely(m_request.versionFile, m_bytes, &error))
      result.saveFailure = error;
  }

  UpdateCheck& m_owner;
  UpdateRequest m_request;
  QNetworkAccessManager m_manager;
  QPointer<QNetworkReply> m_reply;
  QTimer m_deadline;
  QByteArray m_bytes;
  QString m_failure;
};

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {}

UpdateCheck::~UpdateCheck() = default;

bool UpdateCheck::start(const UpdateRequest& request) {
  if (m_run) return false;
  m_run = std::make_unique<Run>(*this, request);
  emit started();
  m_run->start();
  return true;
}

bool UpdateCheck::running() const { return m_run != nullptr; }

void UpdateCheck::finish(UpdateResult result) {
  // The run is inside its reply's signal: it goes once that has returned.
  QTimer::singleShot(0, this, [run = std::shared_ptr<Run>(m_run.release())] {});
  m_lastResult = std::move(result);
  emit finished(m_lastResult);
}

UpdateResult runUpdateCheck(const UpdateRequest& request) {
  UpdateCheck check;
  QEventLoop loop;
  QObject::connect(&check, &UpdateCheck::finished, &loop, &QEventLoop::quit);
  check.start(request);
  if (check.running()) loop.exec();
  return check.lastResult();
}
