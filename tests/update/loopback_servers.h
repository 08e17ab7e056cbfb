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
struct TestCertificate {
  QSslCertificate certificate;
  QSslKey key;
  QString problem;  // why there is none
};
const TestCertificate& loopbackCertificate();

// One canned answer to every request.
struct TestAnswer {
  int status = 200;
  QByteArray body;
  // Without it the body runs to the end of the connection, so that only the bytes themselves
  // tell how large it is.
  bool announceLength = true;
  // The server takes the connection (and the TLS handshake) and then never says a word.
  bool silent = false;
};

class TestWebServer {
 public:
  TestWebServer(bool tls, TestAnswer answer);
  ~TestWebServer();

  bool listening() const;
  QUrl url(const QString& path = QStringLiteral("/abaconprover.txt")) const;
  quint16 port() const;
  // The head of every request received (request line and header lines).
  const QList<QByteArray>& requests() const;

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

// An HTTP proxy that tunnels CONNECT requests for a user with a password (Basic) and answers
// 407 to every other request.
class TestProxy {
 public:
  TestProxy(const QString& user, const QString& password);
  ~TestProxy();

  bool listening() const;
  quint16 port() const;
  int refusals() const;
  int tunnels() const;

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};
