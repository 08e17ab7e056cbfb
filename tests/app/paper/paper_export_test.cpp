/*
 * Tests exporting the paper roll to CSV and TSV, local time stamps with their UTC offset, number
 * copy and paste under three separator conventions, plain number text, and line search. ExportTest
 * fills a model with six lines at fixed seconds after Noon. It pins TZ to UTC so the expected
 * files carry Z stamps, and checks mode 0600 on each export. RegionTest runs the same copy and
 * paste steps once per region, each with its own separator settings.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <optional>

#include "app/data/preferences.h"
#include "app/paper/paper_file.h"
#include "app/paper/paper_model.h"
#include "app/paper/paper_numbers.h"
#include "app/paper/paper_panel.h"
#include "app/paper/paper_trail.h"
#include "app/paper/paper_view.h"
#include "test_support.h"

namespace {

// 2024-05-01 12:00:00 UTC.
constexpr quint32 Noon = 1714564800;

// Time stamps in UTC, whatever zone the machine is in.
class UtcZone {
 public:
  // tzset makes the C library reread TZ, which was just set, so local time is UTC from here on.
  UtcZone() : m_zone("TZ", QByteArray("UTC")) { tzset(); }
  ~UtcZone() { tzset(); }

 private:
  testsupport::ScopedEnv m_zone;
};

class ExportTest : public testing::Test {
 protected:
  ExportTest() {
    model.clear(2);  // the blanks of a cleared roll are no lines
    model.addLine(u"Precedence is ON", Noon);
    model.addLine(u"1,234.5", Noon + 1);
    model.addLine(u"+", Noon + 2);
    model.addLine(u"Comment, with \"quotes\"\tand a tab", Noon + 3);
    // 64 seconds after Noon, shown as 12:01:04 in the expected rows.
    model.addLine(u"= 1,236.123456789", Noon + 64);
    // A blank line added after the clear is a real line and is exported as row 6 with empty text
    // and value.
    model.addLine(u"", Noon + 65);
  }

  // Writes to a file named tape in the temporary folder and fails with the export's error text. It
  // also checks that the file is readable by its owner only, then returns the raw bytes.
  QByteArray exportAs(PaperExportFormat format) {
    const QString fileName = dir.filePath(QStringLiteral("tape"));
    QString error;
    EXPECT_TRUE(exportPaperFile(model, fileName, format, testsupport::testFormatSettings(), error))
        << error.toStdString();
    EXPECT_EQ(testsupport::fileMode(fileName), 0600u);
    return testsupport::readFile(fileName);
  }

  UtcZone zone;
  PaperModel model;
  QTemporaryDir dir;
};

// A CSV field is quoted when it holds a comma or a quote, and quotes inside are doubled. The Value
// column holds the number with its grouping removed, for example "= 1,236.123456789" gives
// 1236.123456789. It is empty for lines that are not numbers, and every row ends in CRLF.
TEST_F(ExportTest, CsvQuotesCommasAndQuotes) {
  EXPECT_EQ(exportAs(PaperExportFormat::Csv),
            "Line,Time,Text,Value\r\n"
            "1,2024-05-01T12:00:00Z,Precedence is ON,\r\n"
            "2,2024-05-01T12:00:01Z,\"1,234.5\",1234.5\r\n"
            "3,2024-05-01T12:00:02Z,+,\r\n"
            "4,2024-05-01T12:00:03Z,\"Comment, with \"\"quotes\"\"\tand a tab\",\r\n"
            "5,2024-05-01T12:01:04Z,\"= 1,236.123456789\",1236.123456789\r\n"
            "6,2024-05-01T12:01:05Z,,\r\n");
}

// Here the comma in row 2 needs no quotes, while row 4 is quoted for its tab and quotes.
TEST_F(ExportTest, TsvQuotesTabsAndQuotes) {
  EXPECT_EQ(exportAs(PaperExportFormat::Tsv),
            "Line\tTime\tText\tValue\r\n"
            "1\t2024-05-01T12:00:00Z\tPrecedence is ON\t\r\n"
            "2\t2024-05-01T12:00:01Z\t1,234.5\t1234.5\r\n"
            "3\t2024-05-01T12:00:02Z\t+\t\r\n"
            "4\t2024-05-01T12:00:03Z\t\"Comment, with \"\"quotes\"\"\tand a tab\"\t\r\n"
            "5\t2024-05-01T12:01:04Z\t= 1,236.123456789\t1236.123456789\r\n"
            "6\t2024-05-01T12:01:05Z\t\t\r\n");
}

// Berlin in summer is two hours ahead, so Noon UTC reads 14:00+02:00. St John's is two and a half
// hours behind, so it reads 09:30-02:30.
TEST(IsoTimeStampTest, CarriesTheOffsetFromUtc) {
  testsupport::ScopedEnv zone("TZ", QByteArray("Europe/Berlin"));
  tzset();
  EXPECT_EQ(isoTimeStamp(Noon), "2024-05-01T14:00:00+02:00");
  EXPECT_EQ(isoTimeStamp(1704067200), "2024-01-01T01:00:00+01:00");  // winter time
  testsupport::ScopedEnv back("TZ", QByteArray("America/St_Johns"));
  tzset();
  EXPECT_EQ(isoTimeStamp(Noon), "2024-05-01T09:30:00-02:30");
}

// ---- plain numbers, copy and paste in three regions ----

using testsupport::separatorSettings;

// One region: its name for the test suffix, its separators, and the display text of -1234567.25 in
// that region.
struct RegionCase {
  const char* name;
  FormatSettings settings;
  const char* shown;  // the display, trailing blank included
};

class RegionTest : public testing::TestWithParam<RegionCase> {
 protected:
  // Preferences is reset on the way in and out, so no case sees or leaves changed global settings.
  // The callbacks record the pasted value and collect error messages.
  RegionTest() {
    Preferences = PreferenceVariables{};
    panel.trail().setFormatSettings(GetParam().settings);
    panel.trail().onEnterValue = [this](Extended value) { entered = value; };
    panel.trail().onError = [this](const QString&, const QString& message) { errors << message; };
  }
  ~RegionTest() override { Preferences = PreferenceVariables{}; }

  // entered is cleared first, so a rejected paste returns nullopt and not the previous value.
  std::optional<Extended> paste(const QString& text) {
    entered.reset();
    QApplication::clipboard()->setText(text);
    panel.trail().pasteBtnClick();
    return entered;
  }

  PaperPanel panel;
  std::optional<Extended> entered;
  QStringList errors;
};

// The plain copy is the same in every region, while the ordinary copy is the display text without
// its trailing blank. Pasting accepts both forms. "12 apples" and "inf" are refused, and each adds
// one error, which makes the count two.
TEST_P(RegionTest, PlainCopyIsReadEverywhereAndPasteTakesBothForms) {
  const QString shown = QString::fromUtf8(GetParam().shown);
  panel.trail().copyPlainNumberClick(shown);
  EXPECT_EQ(QApplication::clipboard()->text(), "-1234567.25");
  panel.trail().copyBtnClick(shown);
  EXPECT_EQ(QApplication::clipboard()->text(), shown.trimmed());

  EXPECT_EQ(paste(shown), -1234567.25L) << "the program's own text, blank and all";
  EXPECT_EQ(paste(QStringLiteral(" -1234567.25\n")), -1234567.25L) << "the plain form";
  EXPECT_EQ(paste(QStringLiteral("1e+25")), 1E25L);
  EXPECT_EQ(paste(QStringLiteral("1.5")), 1.5L) << "plain, even where \".\" groups thousands";
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(paste(QStringLiteral("12 apples")), std::nullopt);
  EXPECT_EQ(paste(QStringLiteral("inf")), std::nullopt);
  EXPECT_EQ(errors.size(), 2);
}

// French groups digits with U+202F, the narrow no-break space. The lambda names each case after
// its region.
INSTANTIATE_TEST_SUITE_P(
    Regions, RegionTest,
    testing::Values(RegionCase{"English", separatorSettings(u'.', u','), "-1,234,567.25 "},
                    RegionCase{"German", separatorSettings(u',', u'.'), "-1.234.567,25 "},
                    RegionCase{"French", separatorSettings(u',', QChar(0x202f)), "-1\u202f234\u202f567,25 "}),
    [](const auto& Info) { return std::string(Info.param.name); });

// Gives the shortest text that reads back as the same long double. A third needs twenty digits,
// large values use exponent form, negative zero keeps its sign, and infinity gives an empty
// string.
TEST(PlainNumberTextTest, GivesTheShortestTextOfTheSameValue) {
  EXPECT_EQ(plainNumberText(0.1L), "0.1");
  EXPECT_EQ(plainNumberText(1.0L / 3), "0.33333333333333333334");
  EXPECT_EQ(plainNumberText(1E25L), "1e+25");
  EXPECT_EQ(plainNumberText(-0.0L), "-0");
  EXPECT_EQ(plainNumberText(std::numeric_limits<Extended>::infinity()), "");
}

// ---- finding ----

TEST(FindPaperLineTest, GoesEitherWayAndRoundTheEnds) {
  // Search ignores case and starts after the given row, where -1 means from the top. It wraps past
  // either end and returns -1 when no line matches.
  PaperModel model;
  for (const char16_t* Line : {u"Total 5", u"+", u"total 7", u"x"}) model.addLine(Line);
  EXPECT_EQ(findPaperLine(model, "TOTAL", -1, true), 0);
  EXPECT_EQ(findPaperLine(model, "total", 0, true), 2);
  EXPECT_EQ(findPaperLine(model, "total", 2, true), 0) << "round the end";
  // Going back from row 2 skips "+" at row 1 and finds row 0.
  EXPECT_EQ(findPaperLine(model, "total", 2, false), 0);
  EXPECT_EQ(findPaperLine(model, "total", 0, false), 2) << "round the top";
  EXPECT_EQ(findPaperLine(model, "none", 1, true), -1);
}

}  // namespace
