#include <gtest/gtest.h>
#include <time.h>

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <optional>

#include "app/data/preferences.h"
#include "app/paper/paper_file.h"
#include "app/paper/paper_model.h"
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
  UtcZone() : FZone("TZ", QByteArray("UTC")) { tzset(); }
  ~UtcZone() { tzset(); }

 private:
  testsupport::ScopedEnv FZone;
};

class ExportTest : public testing::Test {
 protected:
  ExportTest() {
    Model.clear(2);  // the blanks of a cleared roll are no lines
    Model.addLine(u"Precedence is ON", Noon);
    Model.addLine(u"1,234.5", Noon + 1);
    Model.addLine(u"+", Noon + 2);
    Model.addLine(u"Comment, with \"quotes\"\tand a tab", Noon + 3);
    Model.addLine(u"= 1,236.123456789", Noon + 64);
    Model.addLine(u"", Noon + 65);
  }

  QByteArray Export(PaperExportFormat Format) {
    const QString FileName = Dir.filePath(QStringLiteral("tape"));
    QString Error;
    EXPECT_TRUE(ExportPaperFile(Model, FileName, Format, testsupport::TestFormatSettings(), Error))
        << Error.toStdString();
    EXPECT_EQ(testsupport::FileMode(FileName), 0600u);
    return testsupport::ReadFile(FileName);
  }

  UtcZone Zone;
  PaperModel Model;
  QTemporaryDir Dir;
};

TEST_F(ExportTest, CsvQuotesCommasAndQuotes) {
  EXPECT_EQ(Export(PaperExportFormat::Csv),
            "Line,Time,Text,Value\r\n"
            "1,2024-05-01T12:00:00Z,Precedence is ON,\r\n"
            "2,2024-05-01T12:00:01Z,\"1,234.5\",1234.5\r\n"
            "3,2024-05-01T12:00:02Z,+,\r\n"
            "4,2024-05-01T12:00:03Z,\"Comment, with \"\"quotes\"\"\tand a tab\",\r\n"
            "5,2024-05-01T12:01:04Z,\"= 1,236.123456789\",1236.123456789\r\n"
            "6,2024-05-01T12:01:05Z,,\r\n");
}

TEST_F(ExportTest, TsvQuotesTabsAndQuotes) {
  EXPECT_EQ(Export(PaperExportFormat::Tsv),
            "Line\tTime\tText\tValue\r\n"
            "1\t2024-05-01T12:00:00Z\tPrecedence is ON\t\r\n"
            "2\t2024-05-01T12:00:01Z\t1,234.5\t1234.5\r\n"
            "3\t2024-05-01T12:00:02Z\t+\t\r\n"
            "4\t2024-05-01T12:00:03Z\t\"Comment, with \"\"quotes\"\"\tand a tab\"\t\r\n"
            "5\t2024-05-01T12:01:04Z\t= 1,236.123456789\t1236.123456789\r\n"
            "6\t2024-05-01T12:01:05Z\t\t\r\n");
}

TEST(IsoTimeStampTest, CarriesTheOffsetFromUtc) {
  testsupport::ScopedEnv Zone("TZ", QByteArray("Europe/Berlin"));
  tzset();
  EXPECT_EQ(IsoTimeStamp(Noon), "2024-05-01T14:00:00+02:00");
  EXPECT_EQ(IsoTimeStamp(1704067200), "2024-01-01T01:00:00+01:00");  // winter time
  testsupport::ScopedEnv Back("TZ", QByteArray("America/St_Johns"));
  tzset();
  EXPECT_EQ(IsoTimeStamp(Noon), "2024-05-01T09:30:00-02:30");
}

// ---- plain numbers, copy and paste in three regions ----

TFormatSettings Region(QChar Decimal, QChar Thousand) {
  TFormatSettings Settings = testsupport::TestFormatSettings();
  Settings.DecimalSeparator = Decimal;
  Settings.ThousandSeparator = Thousand;
  return Settings;
}

struct RegionCase {
  const char* Name;
  TFormatSettings Settings;
  const char* Shown;  // the display, trailing blank included
};

class RegionTest : public testing::TestWithParam<RegionCase> {
 protected:
  RegionTest() {
    Preferences = TPreferenceVariables{};
    Panel.trail().setFormatSettings(GetParam().Settings);
    Panel.trail().OnEnterValue = [this](Extended Value) { Entered = Value; };
    Panel.trail().OnError = [this](const QString&, const QString& Message) { Errors << Message; };
  }
  ~RegionTest() override { Preferences = TPreferenceVariables{}; }

  std::optional<Extended> Paste(const QString& Text) {
    Entered.reset();
    QApplication::clipboard()->setText(Text);
    Panel.trail().PasteBtnClick();
    return Entered;
  }

  PaperPanel Panel;
  std::optional<Extended> Entered;
  QStringList Errors;
};

TEST_P(RegionTest, PlainCopyIsReadEverywhereAndPasteTakesBothForms) {
  const QString Shown = QString::fromUtf8(GetParam().Shown);
  Panel.trail().CopyPlainNumberClick(Shown);
  EXPECT_EQ(QApplication::clipboard()->text(), "-1234567.25");
  Panel.trail().CopyBtnClick(Shown);
  EXPECT_EQ(QApplication::clipboard()->text(), Shown.trimmed());

  EXPECT_EQ(Paste(Shown), -1234567.25L) << "the program's own text, blank and all";
  EXPECT_EQ(Paste(QStringLiteral(" -1234567.25\n")), -1234567.25L) << "the plain form";
  EXPECT_EQ(Paste(QStringLiteral("1e+25")), 1E25L);
  EXPECT_EQ(Paste(QStringLiteral("1.5")), 1.5L) << "plain, even where \".\" groups thousands";
  EXPECT_TRUE(Errors.isEmpty());
  EXPECT_EQ(Paste(QStringLiteral("12 apples")), std::nullopt);
  EXPECT_EQ(Paste(QStringLiteral("inf")), std::nullopt);
  EXPECT_EQ(Errors.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionTest,
                         testing::Values(RegionCase{"English", Region(u'.', u','), "-1,234,567.25 "},
                                         RegionCase{"German", Region(u',', u'.'), "-1.234.567,25 "},
                                         RegionCase{"French", Region(u',', QChar(0x202f)),
                                                    "-1\u202f234\u202f567,25 "}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PlainNumberTextTest, GivesTheShortestTextOfTheSameValue) {
  EXPECT_EQ(PlainNumberText(0.1L), "0.1");
  EXPECT_EQ(PlainNumberText(1.0L / 3), "0.33333333333333333334");
  EXPECT_EQ(PlainNumberText(1E25L), "1e+25");
  EXPECT_EQ(PlainNumberText(-0.0L), "-0");
  EXPECT_EQ(PlainNumberText(std::numeric_limits<Extended>::infinity()), "");
}

// ---- finding ----

TEST(FindPaperLineTest, GoesEitherWayAndRoundTheEnds) {
  PaperModel Model;
  for (const char16_t* Line : {u"Total 5", u"+", u"total 7", u"x"}) Model.addLine(Line);
  EXPECT_EQ(FindPaperLine(Model, "TOTAL", -1, true), 0);
  EXPECT_EQ(FindPaperLine(Model, "total", 0, true), 2);
  EXPECT_EQ(FindPaperLine(Model, "total", 2, true), 0) << "round the end";
  EXPECT_EQ(FindPaperLine(Model, "total", 2, false), 0);
  EXPECT_EQ(FindPaperLine(Model, "total", 0, false), 2) << "round the top";
  EXPECT_EQ(FindPaperLine(Model, "none", 1, true), -1);
}

}  // namespace
