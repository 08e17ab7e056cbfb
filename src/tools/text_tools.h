#pragma once

#include <QString>

// The text without the blanks and control characters at either end, as typed text is read.
inline QString trimBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].unicode() <= u' ') ++first;
  while (last > first && text[last - 1].unicode() <= u' ') --last;
  return first == 0 && last == text.size() ? text : text.mid(first, last - first);
}
