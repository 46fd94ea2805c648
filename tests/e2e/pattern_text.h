// Reading texts off the pattern area of a window picture with the tracker's own font.
#pragma once
#include <string>

#include "platform/gfx/gfx.h"
#include "tests/e2e/e2e_support.h"

// tavifont.png from the data folder, as the tracker loads it; nullptr when it cannot be read.
c_Font* LoadPatternFont(const std::string& dataFolder);
// How strongly a glyph pixel of the font covers its cell: 0 transparent or black, 1 opaque white.
float GlyphInk(const c_Font& font, int code, int dx, int dy);
// Compares the screen under a text drawn at (x, y) with the font's glyphs: clear ink must be lit,
// clear background must stay black. Only pixels inside the black pattern area are judged.
// Returns the first mismatch as text, or "" when the text is shown.
std::string CompareText(const KloxPicture& shot, const c_Font& font, const std::string& text, int x, int y);
