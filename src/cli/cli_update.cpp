#include "cli_update.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "cli_report.h"
#include "update/update_check.h"

namespace {

constexpr char Usage[] = "usage: abacon-cli update-check [--url URL]";

// The desktop program's data folder, where it keeps the download too.
QString VersionFile() {
  const QString Config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return Config.isEmpty() ? QString() : Config + QStringLiteral("/AbaconPro/") + VersionFileName;
}

}  // namespace

int RunUpdateCheckCommand(const QStringList& Arguments, std::FILE* Out, std::FILE* Err) {
  TUpdateRequest Request;
  for (qsizetype i = 0; i < Arguments.size(); ++i) {
    if (Arguments[i] != QLatin1String("--url") || i + 1 == Arguments.size()) {
      WriteMessage(Err, QString::fromLatin1(Usage));
      return 2;
    }
    // Another address is the user's own choice, and may be plain HTTP; the program's is HTTPS.
    const QUrl Url(Arguments[++i], QUrl::StrictMode);
    if (!Url.isValid() || Url.host().isEmpty() ||
        (Url.scheme() != QLatin1String("https") && Url.scheme() != QLatin1String("http"))) {
      WriteMessage(Err, QStringLiteral("not an http: or https: address: %1").arg(Arguments[i]));
      return 2;
    }
    Request.Url = Url;
  }
  Request.VersionFile = VersionFile();

  int Argc = 1;
  char Name[] = "abacon-cli";
  char* Argv[] = {Name, nullptr};
  QCoreApplication App(Argc, Argv);
  const TUpdateResult Result = RunUpdateCheck(Request);

  ToolReport Report;
  Report.Text("current", ProgramVersionText());
  Report.Text("website", Result.WebSiteVersion);
  Report.Text("verdict", VerdictText(Result.Verdict()));
  Report.Write(Out, false);
  if (!Result.Failure.isEmpty()) {
    WriteMessage(Err, QStringLiteral("the version check failed: %1").arg(Result.Failure));
    return 1;
  }
  if (!Result.SaveFailure.isEmpty())
    WriteMessage(Err, QStringLiteral("the version file was not kept: %1").arg(Result.SaveFailure));
  return 0;
}
