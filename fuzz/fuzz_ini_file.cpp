// The INI reader and writer: never crash, and what is written reads back as the same sections,
// keys and values; a second writing gives the same bytes as the first.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "foundation/ini_file.h"

namespace {

bool sameContents(const IniFile& a, const IniFile& b) {
  if (a.sections() != b.sections()) return false;
  for (const QString& Section : a.sections()) {
    const QStringList keys = a.keys(Section);
    if (keys != b.keys(Section)) return false;
    for (const QString& key : keys)
      if (a.value(Section, key) != b.value(Section, key)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile read;
  read.parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const QByteArray written = read.toBytes();

  IniFile again;
  again.parse(written);
  if (!sameContents(read, again)) std::abort();
  if (again.toBytes() != written) std::abort();

  // A value set through the image reads back after a write, whatever it holds.
  const QStringList sections = read.sections();
  if (!sections.isEmpty()) {
    const QString value =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (read.setValue(sections.front(), QStringLiteral("Fuzzed"), value)) {
      IniFile set;
      set.parse(read.toBytes());
      if (set.value(sections.front(), QStringLiteral("Fuzzed")) != value) std::abort();
    }
  }
  return 0;
}
