#pragma once

#include <QColor>
#include <QIcon>

// The small pictures of the keypad's tool buttons, drawn as vector paths so that they follow
// the text colour of the display style and stay sharp at any screen scale.
enum class TGlyph { Copy, Paste, Print, History, Help, Info, CopyMemory };

QIcon GlyphIcon(TGlyph Glyph, const QColor& Ink, int Size = 18);
