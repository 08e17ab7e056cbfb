#include "loopback_servers.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

TTestCertificate MakeCertificate() {
  TTestCertificate Result;
  QTemporaryDir Dir;
  QProcess OpenSsl;
  OpenSsl.start(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                 "-keyout", Dir.filePath("key.pem"), "-out", Dir.filePath("cert.pem"), "-days", "2", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
  if (!OpenSsl.waitForFinished(30000) || OpenSsl.exitStatus() != QProcess::NormalExit ||
      OpenSsl.exitCode() != 0) {
    Result.Problem = QStringLiteral("openssl could not make a certificate: ") +
                     QString::fromLocal8Bit(OpenSsl.readAllStandardError()) + OpenSsl.errorString();
    return Result;
  }
  QFile Cert(Dir.filePath("cert.pem"));
  QFile Key(Dir.filePath("key.pem"));
  if (Cert.open(QIODevice::ReadOnly)) Result.Certificate = QSslCertificate(Cert.readAll());
  if (Key.open(QIODevice::ReadOnly)) Result.Key = QSslKey(Key.readAll(), QSsl::Ec);
  if (Result.Certificate.isNull() || Result.Key.isNull())
    Result.Problem = QStringLiteral("the certificate was unreadable");
  return Result;
}

const char* Reason(int Status) {
  switch (Status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    default: return "Status";
  }
}

// The head of a request, once all of it is in Buffer (which then keeps what follows it).
bool TakeHead(QByteArray& Buffer, QByteArray& Head) {
  const qsizetype End = Buffer.indexOf("\r\n\r\n");
  if (End < 0) return false;
  Head = Buffer.left(End);
  Buffer.remove(0, End + 4);
  return true;
}

}  // namespace

const TTestCertificate& LoopbackCertificate() {
  static const TTestCertificate Made = MakeCertificate();
  return Made;
}

// ---- web server ----

class TTestWebServer::TImpl {
 public:
  TImpl(bool Tls, TTestAnswer Answer) : FAnswer(std::move(Answer)) {
    if (Tls) {
      auto* Server = new QSslServer;
      QSslConfiguration Config = QSslConfiguration::defaultConfiguration();
      Config.setLocalCertificate(LoopbackCertificate().Certificate);
      Config.setPrivateKey(LoopbackCertificate().Key);
      Config.setPeerVerifyMode(QSslSocket::VerifyNone);
      Server->setSslConfiguration(Config);
      FServer.reset(Server);
    } else {
      FServer = std::make_unique<QTcpServer>();
    }
    QObject::connect(FServer.get(), &QTcpServer::pendingConnectionAvailable, FServer.get(), [this] {
      while (QTcpSocket* Socket = FServer->nextPendingConnection()) Serve(Socket);
    });
    FServer->listen(QHostAddress::LocalHost);
  }

  void Serve(QTcpSocket* Socket) {
    auto Buffer = std::make_shared<QByteArray>();
    QObject::connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket, Buffer] {
      *Buffer += Socket->readAll();
      QByteArray Head;
      if (!TakeHead(*Buffer, Head)) return;
      FRequests << Head;
      if (FAnswer.Silent) return;
      QByteArray Reply = "HTTP/1.1 " + QByteArray::number(FAnswer.Status) + ' ' + Reason(FAnswer.Status) +
                         "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
      if (FAnswer.AnnounceLength)
        Reply += "Content-Length: " + QByteArray::number(FAnswer.Body.size()) + "\r\n";
      Socket->write(Reply + "\r\n" + FAnswer.Body);
      Socket->disconnectFromHost();
    });
    QObject::connect(Socket, &QTcpSocket::disconnected, Socket, &QObject::deleteLater);
  }

  std::unique_ptr<QTcpServer> FServer;
  TTestAnswer FAnswer;
  QList<QByteArray> FRequests;
};

TTestWebServer::TTestWebServer(bool Tls, TTestAnswer Answer)
    : FImpl(std::make_unique<TImpl>(Tls, std::move(Answer))) {}
TTestWebServer::~TTestWebServer() = default;
bool TTestWebServer::Listening() const { return FImpl->FServer->isListening(); }
quint16 TTestWebServer::Port() const { return FImpl->FServer->serverPort(); }
const QList<QByteArray>& TTestWebServer::Requests() const { return FImpl->FRequests; }

QUrl TTestWebServer::Url(const QString& Path) const {
  const bool Tls = qobject_cast<QSslServer*>(FImpl->FServer.get()) != nullptr;
  return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(Tls ? "https" : "http").arg(Port()).arg(Path));
}

// ---- proxy ----

class TTestProxy::TImpl {
 public:
  TImpl(const QString& User, const QString& Password)
      : FCredentials("Basic " + (User + u':' + Password).toUtf8().toBase64()) {
    QObject::connect(&FServer, &QTcpServer::pendingConnectionAvailable, &FServer, [this] {
      while (QTcpSocket* Socket = FServer.nextPendingConnection()) Serve(Socket);
    });
    FServer.listen(QHostAddress::LocalHost);
  }

  void Serve(QTcpSocket* Client) {
    auto Buffer = std::make_shared<QByteArray>();
    QObject::connect(Client, &QTcpSocket::disconnected, Client, &QObject::deleteLater);
    QObject::connect(Client, &QTcpSocket::readyRead, Client, [this, Client, Buffer] {
      *Buffer += Client->readAll();
      QByteArray Head;
      if (!TakeHead(*Buffer, Head)) return;
      const QList<QByteArray> Lines = Head.split('\n');
      const QList<QByteArray> RequestLine = Lines.front().trimmed().split(' ');
      bool Authorised = false;
      for (const QByteArray& Line : Lines)
        if (Line.toLower().startsWith("proxy-authorization:"))
          Authorised = Line.mid(Line.indexOf(':') + 1).trimmed() == FCredentials;
      if (!Authorised || RequestLine.size() < 2 || RequestLine[0] != "CONNECT") {
        ++FRefusals;
        Client->write(
            "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"test\"\r\n"
            "Content-Length: 0\r\nConnection: close\r\n\r\n");
        Client->disconnectFromHost();
        return;
      }
      ++FTunnels;
      QObject::disconnect(Client, &QTcpSocket::readyRead, nullptr, nullptr);
      const QList<QByteArray> Target = RequestLine[1].split(':');
      auto* Upstream = new QTcpSocket(Client);
      QObject::connect(Upstream, &QTcpSocket::connected, Client, [Client, Upstream, Buffer] {
        Client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        if (!Buffer->isEmpty()) Upstream->write(*Buffer);
        QObject::connect(Client, &QTcpSocket::readyRead, Upstream,
                         [Client, Upstream] { Upstream->write(Client->readAll()); });
        QObject::connect(Upstream, &QTcpSocket::readyRead, Client,
                         [Client, Upstream] { Client->write(Upstream->readAll()); });
        QObject::connect(Upstream, &QTcpSocket::disconnected, Client, &QTcpSocket::disconnectFromHost);
        QObject::connect(Client, &QTcpSocket::disconnected, Upstream, &QTcpSocket::disconnectFromHost);
      });
      Upstream->connectToHost(QString::fromLatin1(Target.value(0)), Target.value(1).toUShort());
    });
  }

  QTcpServer FServer;
  QByteArray FCredentials;
  int FRefusals = 0;
  int FTunnels = 0;
};

TTestProxy::TTestProxy(const QString& User, const QString& Password)
    : FImpl(std::make_unique<TImpl>(User, Password)) {}
TTestProxy::~TTestProxy() = default;
bool TTestProxy::Listening() const { return FImpl->FServer.isListening(); }
quint16 TTestProxy::Port() const { return FImpl->FServer.serverPort(); }
int TTestProxy::Refusals() const { return FImpl->FRefusals; }
int TTestProxy::Tunnels() const { return FImpl->FTunnels; }
