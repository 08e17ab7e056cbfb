#include "cli_session.h"

#include "cli_report.h"
#include "engine/engine_keys.h"

#include <QByteArray>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using KeyAction = std::function<void(TQorCalcEngine&)>;

// The key a script token stands for; nothing for a token that is not a key.
std::optional<KeyAction> KeyFor(const QString& Token) {
  const QString T = Token.toLower();
  bool AllDigits = !T.isEmpty();
  for (QChar C : T) AllDigits = AllDigits && C >= u'0' && C <= u'9';
  if (AllDigits)
    return [T](TQorCalcEngine& E) {
      for (QChar C : T) E.InputDigit(static_cast<TQorZeroToNine>(C.unicode() - u'0'));
    };

  if (const TQorEngineKey* Key = EngineKeyByName(T)) return [Key](TQorCalcEngine& E) { Key->Press(E); };

  const qsizetype Colon = T.indexOf(u':');
  if (Colon <= 0) return std::nullopt;
  const QString Name = T.left(Colon);
  const QString Arg = Token.mid(Colon + 1);  // the argument keeps its case
  bool Ok = false;
  if (Name == QStringLiteral("round")) {
    const int Places = Arg.toInt(&Ok);
    if (Ok) return [Places](TQorCalcEngine& E) { E.DoRound(Places); };
  } else if (Name == QStringLiteral("dp")) {
    const int Places = Arg.toInt(&Ok);
    if (Ok && Places >= 0 && Places <= 255)
      return [Places](TQorCalcEngine& E) { E.SetDecimalPlaces(static_cast<uint8_t>(Places)); };
  } else if (Name == QStringLiteral("value")) {
    if (const std::optional<Extended> X = ParseCNumber(Arg))
      return [X = *X](TQorCalcEngine& E) { E.InputValue(X); };
  } else if (Name == QStringLiteral("string")) {
    return [Arg](TQorCalcEngine& E) { E.InputString(Arg); };
  }
  return std::nullopt;
}

QStringList Tokens(const QString& Script) { return Script.split(u' ', Qt::SkipEmptyParts); }

}  // namespace

CliSession::CliSession(const CliOptions& Options, std::FILE* Out, std::FILE* Err)
    : FOptions(Options), FOut(Out), FErr(Err), FEngine(std::make_unique<TQorCalcEngine>()) {
  TQorCalcEngine& E = *FEngine;
  if (!Options.Plain) {
    FFormatter = std::make_unique<TQorFloatFormatter>();
    FFormatter->SetShowThousands(Options.ThousandsMode != CliOptions::Thousands::None);
    FFormatter->SetLakhFormatting(Options.ThousandsMode == CliOptions::Thousands::Lakh);
    FFormatter->SetTrimTrailingZeroes(Options.TrimTrailingZeroes);
    FFormatter->SetSciRange(Options.SciRange);
    FFormatter->SetSciMin(DefaultSciMin);
    FFormatter->SetSciMax(DefaultSciMax);
    E.SetFormatter(FFormatter.get());
  }
  E.SetDecimalPlaces(static_cast<uint8_t>(Options.DecimalPlaces));
  E.SetGradMode(Options.GradMode);
  switch (Options.AngleMode) {
    case CliOptions::Angle::Degrees: E.SetAngleMode(amDegrees); break;
    case CliOptions::Angle::Radians: E.SetAngleMode(amRadians); break;
    case CliOptions::Angle::Grads: E.SetAngleMode(amGradiants); break;
  }
  E.SetPrecedence(Options.Precedence);
  E.SetPrefixFunctions(Options.PrefixFunctions);
  E.SetBinaryPercent(Options.BinaryPercent);
  E.SetOperatorSameLine(Options.OperatorSameLine);
  E.SetMemoryHistory(Options.MemoryHistory);
  E.SetIgnoreError(Options.IgnoreError);
  E.SetMemory(Options.Memory);
  for (const auto& [Index, Value] : Options.Variables) E.SetVariable(Index, Value);
  // Only the JSON report shows the paper lines; without a reader the engine need not write
  // them out as they come. Nothing reads them back, so the engine keeps none of them, and the
  // report keeps them as the JSON text it will print: a long expression costs its output.
  E.SetKeepPaper(false);
  if (Options.Json)
    E.OnHistoryChange = [this](TQorCalcEngine* Sender) {
      if (!FPaper.isEmpty()) FPaper += ',';
      AppendJsonString(FPaper, Sender->GetLastHistoryEntry());
    };
}

CliSession::~CliSession() {
  if (FEngine) FEngine->SetFormatter(nullptr);
}

template <typename Step>
void CliSession::Guarded(Step&& Run) {
  try {
    Run();
  } catch (const EQorError& E) {
    FRaisedError = E.Message();
  }
}

void CliSession::BeginReport() {
  FPaper.clear();
  FRaisedError.clear();
}

bool CliSession::EndReport(const Extended* Result) {
  TQorCalcEngine& E = *FEngine;
  const QString LastError = FRaisedError.isEmpty() ? E.GetLastError() : FRaisedError;
  if (FOptions.Json) {
    QByteArray Line;
    Line.reserve(256);
    Line += "{\"display\":";
    AppendJsonString(Line, E.GetDisplayStr());
    Line += ",\"value\":";
    AppendJsonNumber(Line, E.GetAsFloat());
    if (Result) {
      Line += ",\"result\":";
      AppendJsonNumber(Line, *Result);
    }
    Line += ",\"memory\":";
    AppendJsonString(Line, E.GetMemoryContents());
    Line += ",\"lastError\":";
    AppendJsonString(Line, LastError);
    Line += ",\"angle\":";
    AppendJsonString(Line, E.GetAngleModeStr());
    Line += E.IsInv() ? ",\"inv\":true" : ",\"inv\":false";
    Line += E.IsHyp() ? ",\"hyp\":true" : ",\"hyp\":false";
    Line += ",\"paper\":[";
    Line += FPaper;
    Line += "],\"historyLength\":";
    Line += QByteArray::number(E.GetHistoryLength());
    Line += '}';
    WriteLine(FOut, Line);
  } else if (FOptions.Raw && LastError.isEmpty()) {
    WriteLine(FOut, RawNumberText(Result ? *Result : E.GetAsFloat()));
  } else {
    // An error keeps its line ("Error!"), so that the answers of a pipe stay in step with
    // its questions.
    WriteLine(FOut, E.GetDisplayStr().toUtf8());
  }
  if (!LastError.isEmpty()) WriteLine(FErr, "error: " + TerminalSafe(LastError));
  return LastError.isEmpty();
}

bool CliSession::RunExpression(const QString& Expression) {
  BeginReport();
  Extended Result = 0;
  Guarded([&] { Result = FEngine->EvaluateStr(Expression); });
  return EndReport(&Result);
}

bool CliSession::RunKeys(const QString& Script) {
  BeginReport();
  for (const QString& Token : Tokens(Script)) {
    if (const std::optional<KeyAction> Key = KeyFor(Token)) Guarded([&] { (*Key)(*FEngine); });
  }
  return EndReport(nullptr);
}

QStringList CliSession::UnknownKeys(const QString& Script) {
  QStringList Unknown;
  for (const QString& Token : Tokens(Script))
    if (!KeyFor(Token)) Unknown << Token;
  return Unknown;
}
