#pragma once

#include <QString>

// The text without the blanks and control characters at either end, as typed text is read.
inline QString TrimBlanks(const QString& Text) {
  qsizetype First = 0;
  qsizetype Last = Text.size();
  while (First < Last && Text[First].unicode() <= u' ') ++First;
  while (Last > First && Text[Last - 1].unicode() <= u' ') --Last;
  return First == 0 && Last == Text.size() ? Text : Text.mid(First, Last - First);
}
