#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <memory>

// Real servers on 127.0.0.1 for the version check's tests, run on the test's own event loop.

// A certificate for 127.0.0.1, made once per test program with the openssl command; a test that
// needs it is skipped (with the reason) where it cannot be made.
struct TTestCertificate {
  QSslCertificate Certificate;
  QSslKey Key;
  QString Problem;  // why there is none
};
const TTestCertificate& LoopbackCertificate();

// One canned answer to every request.
struct TTestAnswer {
  int Status = 200;
  QByteArray Body;
  // Without it the body runs to the end of the connection, so that only the bytes themselves
  // tell how large it is.
  bool AnnounceLength = true;
  // The server takes the connection (and the TLS handshake) and then never says a word.
  bool Silent = false;
};

class TTestWebServer {
 public:
  TTestWebServer(bool Tls, TTestAnswer Answer);
  ~TTestWebServer();

  bool Listening() const;
  QUrl Url(const QString& Path = QStringLiteral("/abaconprover.txt")) const;
  quint16 Port() const;
  // The head of every request received (request line and header lines).
  const QList<QByteArray>& Requests() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};

// An HTTP proxy that tunnels CONNECT requests for a user with a password (Basic) and answers
// 407 to every other request.
class TTestProxy {
 public:
  TTestProxy(const QString& User, const QString& Password);
  ~TTestProxy();

  bool Listening() const;
  quint16 Port() const;
  int Refusals() const;
  int Tunnels() const;

 private:
  class TImpl;
  std::unique_ptr<TImpl> FImpl;
};
