/*
 * Runs the update-check subcommand. It reads only repeated "--url ADDRESS" pairs, and the last
 * valid one wins. It then sets up a Qt core application, runs the shared version check, and prints
 * a three-line report before any error message.
 */
#include "cli_update.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "cli_report.h"
#include "update/update_check.h"

namespace {

constexpr char usage[] = "usage: abacon-cli update-check [--url URL]";

// The desktop program's data folder, where it keeps the download too.
QString versionFile() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return config.isEmpty() ? QString() : config + QStringLiteral("/AbaconPro/") + VersionFileName;
}

}  // namespace

int runUpdateCheckCommand(const QStringList& arguments, std::FILE* out, std::FILE* err) {
  UpdateRequest request;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    // Any other word, or "--url" with nothing after it, is a usage error: the arguments ["--url"]
    // give i + 1 == 1 and status 2.
    if (arguments[i] != QLatin1String("--url") || i + 1 == arguments.size()) {
      writeMessage(err, QString::fromLatin1(usage));
      return 2;
    }
    // Another address is the user's own choice, and may be plain HTTP; the program's is HTTPS.
    const QUrl url(arguments[++i], QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
      writeMessage(err, QStringLiteral("not an http: or https: address: %1").arg(arguments[i]));
      return 2;
    }
    request.url = url;
  }
  request.versionFile = versionFile();

  int argc = 1;
  char name[] = "abacon-cli";
  char* argv[] = {name, nullptr};
  // The application is built only once the arguments pass; argc and argv are locals that stay
  // alive until the function returns, as the application object requires.
  QCoreApplication app(argc, argv);
  const UpdateResult result = runUpdateCheck(request);

  ToolReport report;
  report.text("current", programVersionText());
  report.text("website", result.webSiteVersion);
  report.text("verdict", verdictText(result.verdict()));
  // The report is written even when the check failed, so the program's own version is still
  // printed.
  report.write(out, false);
  if (!result.failure.isEmpty()) {
    writeMessage(err, QStringLiteral("the version check failed: %1").arg(result.failure));
    return 1;
  }
  // A download that could not be kept is only a warning; the status stays 0.
  if (!result.saveFailure.isEmpty())
    writeMessage(err, QStringLiteral("the version file was not kept: %1").arg(result.saveFailure));
  return 0;
}
