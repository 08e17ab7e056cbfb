// abacon-cli: the command-line face of the calculator engine.

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli_options.h"
#include "cli_report.h"
#include "cli_session.h"
#include "cli_tools.h"
#include "cli_update.h"
#include "foundation/format_settings.h"

namespace {

void PrintError(const QString& Message) { WriteMessage(stderr, Message); }

// A run whose output was lost has failed, whatever it computed: the output is flushed and
// closed here, and an error on the way or at the end is reported.
int FinishOutput(int Status) {
  errno = 0;
  const bool Flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const bool Closed = std::fclose(stdout) == 0;
  if (Flushed && Closed) return Status;
  PrintError(
      QStringLiteral("cannot write the output: %1")
          .arg(errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("write error")));
  return Status == 0 ? 1 : Status;
}

// Reads standard input one line at a time, so a pipe of any length is never held in memory.
bool RunStandardInput(CliSession& Session) {
  const bool Interactive = isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
  bool AllOk = true;
  char* Buffer = nullptr;
  size_t Capacity = 0;
  for (;;) {
    if (Interactive) {
      std::fputs("> ", stderr);
      std::fflush(stderr);
    }
    const ssize_t Length = getline(&Buffer, &Capacity, stdin);
    if (Length < 0) break;
    const QString Line = QString::fromUtf8(Buffer, Length).trimmed();
    // A script may explain itself: blank lines and comment lines are no expressions.
    if (Line.isEmpty() || Line.startsWith(u'#')) continue;
    AllOk = Session.RunExpression(Line) && AllOk;
    if (Interactive) std::fflush(stdout);
    // Nothing more can be reported once the output fails.
    if (std::ferror(stdout)) break;
  }
  std::free(Buffer);
  if (Interactive) std::fputc('\n', stderr);
  return AllOk;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList Arguments;
  for (int i = 1; i < argc; ++i) Arguments << QString::fromLocal8Bit(argv[i]);

  // The version check has options of its own and none of the calculator's.
  if (!Arguments.isEmpty() && Arguments.front() == QLatin1String("update-check"))
    return FinishOutput(RunUpdateCheckCommand(Arguments.mid(1), stdout, stderr));

  const CliParseResult Parsed = ParseCliArguments(Arguments);
  if (!Parsed.Error.isEmpty()) {
    PrintError(Parsed.Error);
    std::fputs("try 'abacon-cli --help'\n", stderr);
    return 2;
  }
  const CliOptions& Options = Parsed.Options;
  if (Options.Help || Options.Version) {
    std::fputs((Options.Help ? CliUsage() : CliVersion()).toUtf8().constData(), stdout);
    return FinishOutput(0);
  }

  bool Unknown = false;
  for (const QString& Script : Options.KeyScripts)
    for (const QString& Token : CliSession::UnknownKeys(Script)) {
      WriteLine(stderr, "unknown key: " + TerminalSafe(Token));
      Unknown = true;
    }
  if (Unknown) return 2;

  // The settings of the run become the process's own, for the engine, the formatter and the
  // parsers alike.
  const CliFormatResult Format = ResolveFormatSettings(Options, DefaultFormatSettings());
  if (!Format.Error.isEmpty()) {
    PrintError(Format.Error);
    return 2;
  }
  SetDefaultFormatSettings(Format.Settings);

  if (!Options.Expressions.isEmpty() && IsToolCommand(Options.Expressions.front()))
    return FinishOutput(
        RunToolCommand(Options.Expressions.front(), Options.Expressions.mid(1), Options, stdout, stderr));

  CliSession Session(Options, stdout, stderr);
  bool AllOk = true;
  if (!Options.KeyScripts.isEmpty()) {
    for (const QString& Script : Options.KeyScripts) {
      AllOk = Session.RunKeys(Script) && AllOk;
      if (std::ferror(stdout)) break;
    }
  } else if (!Options.Expressions.isEmpty()) {
    for (const QString& Expression : Options.Expressions) {
      AllOk = Session.RunExpression(Expression) && AllOk;
      if (std::ferror(stdout)) break;
    }
  } else {
    AllOk = RunStandardInput(Session);
  }
  return FinishOutput(AllOk ? 0 : 1);
}
