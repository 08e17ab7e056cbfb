#pragma once

#include <QColor>
#include <QIcon>

// The small pictures of the program's tool buttons, drawn as vector paths so that they follow
// the text colour of the display style and stay sharp at any screen scale. They are the
// program's own on every desktop: an icon theme never swaps one for a picture of another meaning.
enum class Glyph {
  // the keypad
  Copy,
  Paste,
  Print,
  History,
  Help,
  Info,
  CopyMemory,
  // the paper trail
  ClearPaper,
  CopyLine,
  CopyAll,
  Transfer,
  Save,
  Comments,
  // the tool dialogs
  Reset,
  Update,
  Cancel,
  Accept,
};

QIcon glyphIcon(Glyph glyph, const QColor& ink, int size = 18);

// The glyph in the application palette's button text colour of the moment it is painted, so
// that it follows a change of display style without being set again.
QIcon paletteGlyphIcon(Glyph glyph);
