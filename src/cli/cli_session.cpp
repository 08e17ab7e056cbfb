/*
 * Runs expressions and key scripts through one CalcEngine set up from the options, writing one
 * report per run. Each run clears the report state in beginReport, performs its steps through
 * guarded so that an Error thrown out of the engine becomes the report's error, and finishes with
 * endReport, which writes JSON, raw or display text to the output stream and any error to the
 * error stream. In JSON mode the engine's history callback collects the new paper lines into
 * m_paper during the run. keyFor turns a script token into an engine action: a run of digits, a
 * named engine key, or a "name:argument" key.
 */
#include "cli_session.h"

#include "cli_report.h"
#include "engine/engine_keys.h"

#include <QByteArray>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using KeyAction = std::function<void(CalcEngine&)>;

// The key a script token stands for; nothing for a token that is not a key.
std::optional<KeyAction> keyFor(const QString& token) {
  // Names are matched in lower case, so "Round:2" is the round key; "12" presses the digits 1 and
  // 2 in turn.
  const QString t = token.toLower();
  bool allDigits = !t.isEmpty();
  for (QChar c : t) allDigits = allDigits && c >= u'0' && c <= u'9';
  if (allDigits)
    return [t](CalcEngine& e) {
      for (QChar c : t) e.inputDigit(static_cast<ZeroToNine>(c.unicode() - u'0'));
    };

  if (const EngineKey* key = engineKeyByName(t)) return [key](CalcEngine& e) { key->press(e); };

  const qsizetype colon = t.indexOf(u':');
  // Minus one means no colon and zero an empty name; either way the token is no key.
  if (colon <= 0) return std::nullopt;
  const QString name = t.left(colon);
  const QString arg = token.mid(colon + 1);  // the argument keeps its case
  bool ok = false;
  if (name == QStringLiteral("round")) {
    const int places = arg.toInt(&ok);
    if (ok) return [places](CalcEngine& e) { e.doRound(places); };
  } else if (name == QStringLiteral("dp")) {
    const int places = arg.toInt(&ok);
    // The range keeps the places within uint8_t.
    if (ok && places >= 0 && places <= 255)
      return [places](CalcEngine& e) { e.setDecimalPlaces(static_cast<uint8_t>(places)); };
  } else if (name == QStringLiteral("value")) {
    if (const std::optional<Extended> x = parseCNumber(arg))
      return [x = *x](CalcEngine& e) { e.inputValue(x); };
  } else if (name == QStringLiteral("string")) {
    return [arg](CalcEngine& e) { e.inputString(arg); };
  }
  // An argument that does not read (for example "round:x") also gives nothing, so unknownKeys
  // reports the token.
  return std::nullopt;
}

QStringList tokens(const QString& script) { return script.split(u' ', Qt::SkipEmptyParts); }

}  // namespace

CliSession::CliSession(const CliOptions& options, std::FILE* out, std::FILE* err)
    : m_options(options), m_out(out), m_err(err), m_engine(std::make_unique<CalcEngine>()) {
  CalcEngine& e = *m_engine;
  if (!options.plain) {
    // The session owns the formatter and the engine only holds a pointer to it, which is why the
    // destructor detaches it.
    m_formatter = std::make_unique<FloatFormatter>();
    m_formatter->setShowThousands(options.thousandsMode != CliOptions::Thousands::None);
    m_formatter->setLakhFormatting(options.thousandsMode == CliOptions::Thousands::Lakh);
    m_formatter->setTrimTrailingZeroes(options.trimTrailingZeroes);
    m_formatter->setSciRange(options.sciRange);
    m_formatter->setSciMin(DefaultSciMin);
    m_formatter->setSciMax(DefaultSciMax);
    e.setFormatter(m_formatter.get());
  }
  // The cast keeps the low eight bits, so the options must hold 0 to 255.
  e.setDecimalPlaces(static_cast<uint8_t>(options.decimalPlaces));
  e.setGradMode(options.gradMode);
  switch (options.angleMode) {
    case CliOptions::Angle::Degrees: e.setAngleMode(amDegrees); break;
    case CliOptions::Angle::Radians: e.setAngleMode(amRadians); break;
    case CliOptions::Angle::Grads: e.setAngleMode(amGradiants); break;
  }
  e.setPrecedence(options.precedence);
  e.setPrefixFunctions(options.prefixFunctions);
  e.setBinaryPercent(options.binaryPercent);
  e.setOperatorSameLine(options.operatorSameLine);
  e.setMemoryHistory(options.memoryHistory);
  e.setIgnoreError(options.ignoreError);
  e.setMemory(options.memory);
  for (const auto& [index, value] : options.variables) e.setVariable(index, value);
  // Only the JSON report shows the paper lines; without a reader the engine need not write
  // them out as they come. Nothing reads them back, so the engine keeps none of them, and the
  // report keeps them as the JSON text it will print: a long expression costs its output.
  e.setKeepPaper(false);
  if (options.json)
    e.onHistoryChange = [this](CalcEngine* sender) {
      // Commas go between the entries, so that endReport can wrap m_paper in brackets as a JSON
      // array.
      if (!m_paper.isEmpty()) m_paper += ',';
      appendJsonString(m_paper, sender->getLastHistoryEntry());
    };
}

CliSession::~CliSession() {
  if (m_engine) m_engine->setFormatter(nullptr);
}

template <typename Step>
void CliSession::guarded(Step&& run) {
  // Only Error is caught; a later error in the same report overwrites an earlier one.
  try {
    run();
  } catch (const Error& e) {
    m_raisedError = e.message();
  }
}

void CliSession::beginReport() {
  // Must run before each expression or script, or the paper and error of the previous report would
  // be written again.
  m_paper.clear();
  m_raisedError.clear();
}

bool CliSession::endReport(const Extended* result) {
  CalcEngine& e = *m_engine;
  // An error that escaped the engine takes precedence over the engine's own last error.
  const QString lastError = m_raisedError.isEmpty() ? e.getLastError() : m_raisedError;
  if (m_options.json) {
    QByteArray Line;
    Line.reserve(256);
    Line += "{\"display\":";
    appendJsonString(Line, e.getDisplayStr());
    Line += ",\"value\":";
    appendJsonNumber(Line, e.getAsFloat());
    // Key scripts pass no result, so their JSON has no "result" member and raw prints the engine's
    // current value.
    if (result) {
      Line += ",\"result\":";
      appendJsonNumber(Line, *result);
    }
    Line += ",\"memory\":";
    appendJsonString(Line, e.getMemoryContents());
    Line += ",\"lastError\":";
    appendJsonString(Line, lastError);
    Line += ",\"angle\":";
    appendJsonString(Line, e.getAngleModeStr());
    Line += e.isInv() ? ",\"inv\":true" : ",\"inv\":false";
    Line += e.isHyp() ? ",\"hyp\":true" : ",\"hyp\":false";
    Line += ",\"paper\":[";
    Line += m_paper;
    Line += "],\"historyLength\":";
    Line += QByteArray::number(e.getHistoryLength());
    Line += '}';
    writeLine(m_out, Line);
  } else if (m_options.raw && lastError.isEmpty()) {
    writeLine(m_out, rawNumberText(result ? *result : e.getAsFloat()));
  } else {
    // An error keeps its line ("Error!"), so that the answers of a pipe stay in step with
    // its questions.
    writeLine(m_out, e.getDisplayStr().toUtf8());
  }
  // The error line goes to the error stream in every mode, JSON included; the return value is true
  // only without one.
  if (!lastError.isEmpty()) writeLine(m_err, "error: " + terminalSafe(lastError));
  return lastError.isEmpty();
}

bool CliSession::runExpression(const QString& expression) {
  beginReport();
  Extended result = 0;
  // If evaluation throws, result stays 0 and is still reported beside the error.
  guarded([&] { result = m_engine->evaluateStr(expression); });
  return endReport(&result);
}

bool CliSession::runKeys(const QString& script) {
  beginReport();
  for (const QString& token : tokens(script)) {
    // Tokens that are not keys are skipped here; unknownKeys is the check that finds them.
    if (const std::optional<KeyAction> key = keyFor(token)) guarded([&] { (*key)(*m_engine); });
  }
  return endReport(nullptr);
}

// Static: it builds each action only to test the token, so no engine is needed.
QStringList CliSession::unknownKeys(const QString& script) {
  QStringList unknown;
  for (const QString& token : tokens(script))
    if (!keyFor(token)) unknown << token;
  return unknown;
}
