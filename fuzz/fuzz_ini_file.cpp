// The INI reader and writer: never crash, and what is written reads back as the same sections,
// keys and values; a second writing gives the same bytes as the first.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/ini_file.h"

namespace {

bool SameContents(const IniFile& A, const IniFile& B) {
  if (A.sections() != B.sections()) return false;
  for (const QString& Section : A.sections()) {
    const QStringList Keys = A.keys(Section);
    if (Keys != B.keys(Section)) return false;
    for (const QString& Key : Keys)
      if (A.value(Section, Key) != B.value(Section, Key)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  IniFile Read;
  Read.parse(QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)));
  const QByteArray Written = Read.toBytes();

  IniFile Again;
  Again.parse(Written);
  if (!SameContents(Read, Again)) std::abort();
  if (Again.toBytes() != Written) std::abort();

  // A value set through the image reads back after a write, whatever it holds.
  const QStringList Sections = Read.sections();
  if (!Sections.isEmpty()) {
    const QString Value =
        QString::fromUtf8(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    if (Read.setValue(Sections.front(), QStringLiteral("Fuzzed"), Value)) {
      IniFile Set;
      Set.parse(Read.toBytes());
      if (Set.value(Sections.front(), QStringLiteral("Fuzzed")) != Value) std::abort();
    }
  }
  return 0;
}
