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

void printError(const QString& message) { writeMessage(stderr, message); }

// A run whose output was lost has failed, whatever it computed: the output is flushed and
// closed here, and an error on the way or at the end is reported.
int finishOutput(int status) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const bool closed = std::fclose(stdout) == 0;
  if (flushed && closed) return status;
  printError(
      QStringLiteral("cannot write the output: %1")
          .arg(errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("write error")));
  return status == 0 ? 1 : status;
}

// Reads standard input one line at a time, so a pipe of any length is never held in memory.
bool runStandardInput(CliSession& session) {
  const bool interactive = isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
  bool allOk = true;
  char* buffer = nullptr;
  size_t capacity = 0;
  for (;;) {
    if (interactive) {
      std::fputs("> ", stderr);
      std::fflush(stderr);
    }
    const ssize_t length = getline(&buffer, &capacity, stdin);
    if (length < 0) break;
    const QString Line = QString::fromUtf8(buffer, length).trimmed();
    // A script may explain itself: blank lines and comment lines are no expressions.
    if (Line.isEmpty() || Line.startsWith(u'#')) continue;
    allOk = session.runExpression(Line) && allOk;
    if (interactive) std::fflush(stdout);
    // Nothing more can be reported once the output fails.
    if (std::ferror(stdout)) break;
  }
  std::free(buffer);
  if (interactive) std::fputc('\n', stderr);
  return allOk;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  // The version check has options of its own and none of the calculator's.
  if (!arguments.isEmpty() && arguments.front() == QLatin1String("update-check"))
    return finishOutput(runUpdateCheckCommand(arguments.mid(1), stdout, stderr));

  const CliParseResult parsed = parseCliArguments(arguments);
  if (!parsed.error.isEmpty()) {
    printError(parsed.error);
    std::fputs("try 'abacon-cli --help'\n", stderr);
    return 2;
  }
  const CliOptions& options = parsed.options;
  if (options.help || options.version) {
    std::fputs((options.help ? cliUsage() : cliVersion()).toUtf8().constData(), stdout);
    return finishOutput(0);
  }

  bool unknown = false;
  for (const QString& script : options.keyScripts)
    for (const QString& token : CliSession::unknownKeys(script)) {
      writeLine(stderr, "unknown key: " + terminalSafe(token));
      unknown = true;
    }
  if (unknown) return 2;

  // The settings of the run become the process's own, for the engine, the formatter and the
  // parsers alike.
  const CliFormatResult format = resolveFormatSettings(options, defaultFormatSettings());
  if (!format.error.isEmpty()) {
    printError(format.error);
    return 2;
  }
  setDefaultFormatSettings(format.settings);

  if (!options.expressions.isEmpty() && isToolCommand(options.expressions.front()))
    return finishOutput(
        runToolCommand(options.expressions.front(), options.expressions.mid(1), options, stdout, stderr));

  CliSession session(options, stdout, stderr);
  bool allOk = true;
  if (!options.keyScripts.isEmpty()) {
    for (const QString& script : options.keyScripts) {
      allOk = session.runKeys(script) && allOk;
      if (std::ferror(stdout)) break;
    }
  } else if (!options.expressions.isEmpty()) {
    for (const QString& expression : options.expressions) {
      allOk = session.runExpression(expression) && allOk;
      if (std::ferror(stdout)) break;
    }
  } else {
    allOk = runStandardInput(session);
  }
  return finishOutput(allOk ? 0 : 1);
}
