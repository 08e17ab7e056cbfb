// abacon-cli: the command-line face of the calculator engine.

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "cli_options.h"
#include "cli_session.h"
#include "cli_tools.h"
#include "foundation/format_settings.h"

namespace {

void PrintError(const QString& Message) {
  std::fprintf(stderr, "abacon-cli: %s\n", Message.toLocal8Bit().constData());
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
    if (Line.isEmpty()) continue;
    AllOk = Session.RunExpression(Line) && AllOk;
    if (Interactive) std::fflush(stdout);
  }
  std::free(Buffer);
  if (Interactive) std::fputc('\n', stderr);
  return AllOk;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList Arguments;
  for (int i = 1; i < argc; ++i) Arguments << QString::fromLocal8Bit(argv[i]);

  const CliParseResult Parsed = ParseCliArguments(Arguments);
  if (!Parsed.Error.isEmpty()) {
    PrintError(Parsed.Error);
    std::fputs("try 'abacon-cli --help'\n", stderr);
    return 2;
  }
  const CliOptions& Options = Parsed.Options;
  if (Options.Help) {
    std::fputs(CliUsage().toUtf8().constData(), stdout);
    return 0;
  }

  bool Unknown = false;
  for (const QString& Script : Options.KeyScripts)
    for (const QString& Token : CliSession::UnknownKeys(Script)) {
      std::fprintf(stderr, "unknown key: %s\n", Token.toUtf8().constData());
      Unknown = true;
    }
  if (Unknown) return 2;

  // The separators of the options become the process's own, for the engine, the formatter
  // and the parser alike.
  TFormatSettings Settings = DefaultFormatSettings();
  if (Options.DecimalSeparator) Settings.DecimalSeparator = *Options.DecimalSeparator;
  if (Options.ThousandSeparator) {
    Settings.ThousandSeparator = *Options.ThousandSeparator;
  } else if (Settings.ThousandSeparator == Settings.DecimalSeparator) {
    // Only the decimal separator was given and it is the regional thousands separator.
    Settings.ThousandSeparator = Settings.DecimalSeparator == u',' ? u'.' : u',';
  }
  if (Options.CurrencyString) Settings.CurrencyString = *Options.CurrencyString;
  if (Options.DateFormat) Settings.ShortDateFormat = *Options.DateFormat;
  if (Options.DateSeparator) Settings.DateSeparator = *Options.DateSeparator;
  if (Options.TimeSeparator) Settings.TimeSeparator = *Options.TimeSeparator;
  if (Settings.DecimalSeparator == Settings.ThousandSeparator) {
    PrintError(QStringLiteral("the decimal and thousands separators must differ"));
    return 2;
  }
  SetDefaultFormatSettings(Settings);

  if (!Options.Expressions.isEmpty() && IsToolCommand(Options.Expressions.front())) {
    const int Status =
        RunToolCommand(Options.Expressions.front(), Options.Expressions.mid(1), Options, stdout, stderr);
    std::fflush(stdout);
    return Status;
  }

  CliSession Session(Options, stdout, stderr);
  bool AllOk = true;
  if (!Options.KeyScripts.isEmpty()) {
    for (const QString& Script : Options.KeyScripts) AllOk = Session.RunKeys(Script) && AllOk;
  } else if (!Options.Expressions.isEmpty()) {
    for (const QString& Expression : Options.Expressions) AllOk = Session.RunExpression(Expression) && AllOk;
  } else {
    AllOk = RunStandardInput(Session);
  }
  std::fflush(stdout);
  return AllOk ? 0 : 1;
}
