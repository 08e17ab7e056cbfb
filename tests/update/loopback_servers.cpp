#include "loopback_servers.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

TestCertificate makeCertificate() {
  TestCertificate result;
  // The temporary directory is removed when it goes out of scope, so both files are read before
  // returning.
  QTemporaryDir dir;
  QProcess openSsl;
  openSsl.start(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem"), "-days", "2", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
  // A missing binary, a crash, the 30-second timeout or a non-zero exit each leave problem set and
  // the certificate empty.
  if (!openSsl.waitForFinished(30000) || openSsl.exitStatus() != QProcess::NormalExit ||
      openSsl.exitCode() != 0) {
    result.problem = QStringLiteral("openssl could not make a certificate: ") +
                     QString::fromLocal8Bit(openSsl.readAllStandardError()) + openSsl.errorString();
    return result;
  }
  QFile cert(dir.filePath("cert.pem"));
  QFile key(dir.filePath("key.pem"));
  if (cert.open(QIODevice::ReadOnly)) result.certificate = QSslCertificate(cert.readAll());
  if (key.open(QIODevice::ReadOnly)) result.key = QSslKey(key.readAll(), QSsl::Ec);
  // problem stays empty only when both the certificate and the key were read.
  if (result.certificate.isNull() || result.key.isNull())
    result.problem = QStringLiteral("the certificate was unreadable");
  return result;
}

const char* reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    default: return "Status";
  }
}

// The head of a request, once all of it is in Buffer (which then keeps what follows it).
bool takeHead(QByteArray& buffer, QByteArray& head) {
  const qsizetype end = buffer.indexOf("\r\n\r\n");
  if (end < 0) return false;
  head = buffer.left(end);
  // The four bytes of the blank line are removed too, so the buffer starts at whatever followed
  // the head.
  buffer.remove(0, end + 4);
  return true;
}

}  // namespace

const TestCertificate& loopbackCertificate() {
  // The local static runs makeCertificate once, on first use, and every server shares the result,
  // including a failed one.
  static const TestCertificate made = makeCertificate();
  return made;
}

// ---- web server ----

class TestWebServer::Impl {
 public:
  Impl(bool tls, TestAnswer answer) : m_answer(std::move(answer)) {
    if (tls) {
      auto* server = new QSslServer;
      QSslConfiguration config = QSslConfiguration::defaultConfiguration();
      config.setLocalCertificate(loopbackCertificate().certificate);
      config.setPrivateKey(loopbackCertificate().key);
      // The server asks the client for no certificate.
      config.setPeerVerifyMode(QSslSocket::VerifyNone);
      server->setSslConfiguration(config);
      // The TLS server is held through its QTcpServer base; url() tells the two kinds apart with
      // qobject_cast.
      m_server.reset(server);
    } else {
      m_server = std::make_unique<QTcpServer>();
    }
    // The loop drains every connection queued when the signal fires.
    QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, m_server.get(), [this] {
      while (QTcpSocket* socket = m_server->nextPendingConnection()) serve(socket);
    });
    m_server->listen(QHostAddress::LocalHost);
  }

  void serve(QTcpSocket* socket) {
    // The buffer is shared with the handler so it lives as long as the connection, gathering
    // partial reads until a full head arrives.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      *buffer += socket->readAll();
      QByteArray head;
      if (!takeHead(*buffer, head)) return;
      m_requests << head;
      // A silent answer records the request but never replies or closes the connection.
      if (m_answer.silent) return;
      QByteArray reply = "HTTP/1.1 " + QByteArray::number(m_answer.status) + ' ' + reason(m_answer.status) +
                         "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
      // Without Content-Length, the body ends only when the connection closes, which Connection:
      // close announces.
      if (m_answer.announceLength)
        reply += "Content-Length: " + QByteArray::number(m_answer.body.size()) + "\r\n";
      socket->write(reply + "\r\n" + m_answer.body);
      socket->disconnectFromHost();
    });
    // The socket deletes itself on disconnect, and its handlers and their captured buffer go with
    // it.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  }

  std::unique_ptr<QTcpServer> m_server;
  TestAnswer m_answer;
  QList<QByteArray> m_requests;
};

TestWebServer::TestWebServer(bool tls, TestAnswer answer)
    : m_impl(std::make_unique<Impl>(tls, std::move(answer))) {}
TestWebServer::~TestWebServer() = default;
bool TestWebServer::listening() const { return m_impl->m_server->isListening(); }
quint16 TestWebServer::port() const { return m_impl->m_server->serverPort(); }
const QList<QByteArray>& TestWebServer::requests() const { return m_impl->m_requests; }

QUrl TestWebServer::url(const QString& path) const {
  const bool tls = qobject_cast<QSslServer*>(m_impl->m_server.get()) != nullptr;
  return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(tls ? "https" : "http").arg(port()).arg(path));
}

// ---- proxy ----

class TestProxy::Impl {
 public:
  Impl(const QString& user, const QString& password)
      : m_credentials("Basic " + (user + u':' + password).toUtf8().toBase64()) {
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection()) serve(socket);
    });
    m_server.listen(QHostAddress::LocalHost);
  }

  void serve(QTcpSocket* client) {
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, buffer] {
      *buffer += client->readAll();
      QByteArray head;
      if (!takeHead(*buffer, head)) return;
      // Lines split on \n keep their \r, which trimmed removes.
      const QList<QByteArray> lines = head.split('\n');
      const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
      bool authorised = false;
      // If several Proxy-Authorization lines arrive, the last one decides.
      for (const QByteArray& Line : lines)
        if (Line.toLower().startsWith("proxy-authorization:"))
          authorised = Line.mid(Line.indexOf(':') + 1).trimmed() == m_credentials;
      // Anything other than an authorised CONNECT with a target gets a 407, is closed, and counts
      // as a refusal.
      if (!authorised || requestLine.size() < 2 || requestLine[0] != "CONNECT") {
        ++m_refusals;
        client->write(
            "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"test\"\r\n"
            "Content-Length: 0\r\nConnection: close\r\n\r\n");
        client->disconnectFromHost();
        return;
      }
      ++m_tunnels;
      // The head-parsing handler is removed, so later bytes go only to the relay handlers set up
      // once the upstream connects.
      QObject::disconnect(client, &QTcpSocket::readyRead, nullptr, nullptr);
      const QList<QByteArray> target = requestLine[1].split(':');
      // The upstream socket is a child of the client socket, so it is deleted along with it.
      auto* upstream = new QTcpSocket(client);
      QObject::connect(upstream, &QTcpSocket::connected, client, [client, upstream, buffer] {
        client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        // Bytes that arrived after the head in the same reads are forwarded first.
        if (!buffer->isEmpty()) upstream->write(*buffer);
        QObject::connect(client, &QTcpSocket::readyRead, upstream,
                         [client, upstream] { upstream->write(client->readAll()); });
        QObject::connect(upstream, &QTcpSocket::readyRead, client,
                         [client, upstream] { client->write(upstream->readAll()); });
        // Closing either side closes the other.
        QObject::connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        QObject::connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
      });
      // The target is host:port from the request line; a missing port reads as 0.
      upstream->connectToHost(QString::fromLatin1(target.value(0)), target.value(1).toUShort());
    });
  }

  QTcpServer m_server;
  QByteArray m_credentials;
  int m_refusals = 0;
  int m_tunnels = 0;
};

TestProxy::TestProxy(const QString& user, const QString& password)
    : m_impl(std::make_unique<Impl>(user, password)) {}
TestProxy::~TestProxy() = default;
bool TestProxy::listening() const { return m_impl->m_server.isListening(); }
quint16 TestProxy::port() const { return m_impl->m_server.serverPort(); }
int TestProxy::refusals() const { return m_impl->m_refusals; }
int TestProxy::tunnels() const { return m_impl->m_tunnels; }
