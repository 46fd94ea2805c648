/*
 * Checks that a tracker screenshot shows a given text by comparing it pixel by pixel with the
 * glyphs of the tracker's own font, loaded from a chosen data folder. LoadPatternFont supplies the
 * font that CompareText then measures through GlyphInk.
 */
#include "tests/e2e/pattern_text.h"

#include <algorithm>

#include "platform/files/file.h"
#include "platform/files/text.h"

c_Font* LoadPatternFont(const std::string& dataFolder)
{
    FileSetDataFolder(dataFolder);
    return GfxLoadCellFont(TextFromLiteral("tavifont.png"), false);
}

float GlyphInk(const c_Font& font, int code, int dx, int dy)
{
    // Glyphs are stored from code 32 on, so code must be at least 32; parts of the cell beyond the
    // glyph's own width or height count as blank.
    const c_Font::Glyph& g = font.glyphs[code - 32];
    if (dx >= g.w || dy >= g.h) return 0.0f;
    const c_Image& picture = *font.picture;
    const unsigned char* p = &picture.rgba[(static_cast<size_t>(g.y + dy) * picture.width + (g.x + dx)) * 4];
    // Alpha times the brightest channel: alpha 255 with a brightest channel of 128 gives about
    // 0.5.
    return (p[3] / 255.0f) * (std::max({p[0], p[1], p[2]}) / 255.0f);
}

std::string CompareText(const KloxPicture& shot, const c_Font& font, const std::string& text, int x, int y)
{
    for (size_t n = 0; n < text.size(); ++n) {
        const int code = static_cast<unsigned char>(text[n]);
        for (int dy = 0; dy < font.cellHeight; ++dy) {
            for (int dx = 0; dx < font.cellWidth; ++dx) {
                // Characters are taken to be 11 pixels apart, starting at x.
                const int px = x + 11 * static_cast<int>(n) + dx;
                const int py = y + dy;
                // Only pixels within x 2..302 and y 14..398 are judged.
                if (px < 2 || px >= 303 || py < 14 || py >= 399) continue;
                const float ink = GlyphInk(font, code, dx, dy);
                const KloxRgb c = shot.At(px, py);
                const int level = std::max({c.r, c.g, c.b});
                // Glyph pixels with ink between 0.2 and 0.8 are edges and are never judged; screen
                // levels between 30 and 60 satisfy neither test.
                if ((ink >= 0.8f && level < 60) || (ink <= 0.2f && level > 30)) {
                    return "character " + std::to_string(n) + " '" + text[n] + "' of \"" + text + "\" at pixel (" +
                           std::to_string(px) + ", " + std::to_string(py) + ")";
                }
            }
        }
    }
    return "";
}
