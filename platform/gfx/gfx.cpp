/*
 * Keeps the state that every drawing call shares: the frame's draw list, the colour and font in
 * force, and the pictures and fonts it owns until exit. Each draw function appends a call stamped
 * with the current colour, and GfxBeginFrame empties the list. A picture is checked as a PNG
 * before the decoder sees it. A cell font cuts one picture into equal glyph cells, which
 * GfxTextQuads lays along a text.
 */
#include "platform/gfx/gfx.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "platform/files/file.h"
#include "platform/gfx/png_checks.h"

#include <stb/stb_image.h>

namespace {
std::vector<c_DrawCall> drawList;
float colorR = 255.0f, colorG = 255.0f, colorB = 255.0f;
// Null until GfxLoadDefaultFont succeeds; a text drawn before then records no font, and
// GfxTextQuads lays out nothing for it.
c_Font* currentFont = nullptr;
c_Font* defaultFont = nullptr;
// Pictures and fonts live until the process ends.
std::vector<std::unique_ptr<c_Image>> images;
// The pointers handed out stay valid as these vectors grow, since only the unique_ptrs move.
std::vector<std::unique_ptr<c_Font>> fonts;

c_DrawCall MakeCall(c_DrawCall::Kind kind)
{
    c_DrawCall call{};
    call.kind = kind;
    call.r = colorR;
    call.g = colorG;
    call.b = colorB;
    return call;
}
}  // namespace

void c_Pixels::Adopt(unsigned char* bytes, size_t count, Free free)
{
    bytes_ = std::unique_ptr<unsigned char, Free>(bytes, free);
    size_ = count;
}

void c_Pixels::assign(const std::vector<unsigned char>& bytes)
{
    assign(bytes.size(), 0);
    if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
}

void c_Pixels::assign(size_t count, unsigned char value)
{
    auto* bytes = new unsigned char[count];
    std::fill_n(bytes, count, value);
    Adopt(bytes, count, [](void* p) { delete[] static_cast<unsigned char*>(p); });
}

bool c_Pixels::operator==(const std::vector<unsigned char>& other) const
{
    return size_ == other.size() && (size_ == 0 || std::memcmp(bytes_.get(), other.data(), size_) == 0);
}

bool GfxDecodeImage(const std::string& bytes, c_Image& image)
{
    // The file checked first: a picture claiming more than the program can use, whose data would
    // inflate to more or less than its header claims, or whose indices pass its palette, is
    // refused before the decoder allocates for it; the checks' own buffers are gone before the
    // decoder runs. Only a file with empty IDAT chunks is handed over as a copy without them.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return false;
    // The decoder takes its length as an int, which is why files over INT_MAX are refused first.
    const PngFileCheck check = CheckPngFile(bytes, kMaxPictureSide);
    if (!check.usable) return false;
    std::string withoutEmpty;
    if (check.emptyDataChunks) withoutEmpty = WithoutEmptyDataChunks(bytes);
    const std::string& file = check.emptyDataChunks ? withoutEmpty : bytes;
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    const int length = static_cast<int>(file.size());
    int w = 0, h = 0, n = 0;
    // Only the header is read here, so dimensions past kMaxPictureSide are refused before any
    // pixel buffer is allocated.
    if (!stbi_info_from_memory(data, length, &w, &h, &n)) return false;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    // Asking for kPixelBytes makes the decoder give RGBA whatever the file's channels, while n
    // keeps the file's own count; the unique_ptr frees the buffer on each refusal below.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(stbi_load_from_memory(data, length, &w, &h, &n, kPixelBytes),
                                                               &stbi_image_free);
    if (pixels == nullptr || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    image.width = w;
    image.height = h;
    // The buffer is adopted without copying and later freed by stbi_image_free; at the size limit
    // it holds 4096 × 4096 × 4 = 67,108,864 bytes.
    image.rgba.Adopt(pixels.release(), static_cast<size_t>(w) * h * kPixelBytes, &stbi_image_free);
    return true;
}

// Every picture is one frame, whatever the frame count asked for: the program asks for one.
c_Image* GfxLoadImage(const String& path, int /*frames*/, int /*flags*/)
{
    std::string bytes;
    if (!FileLoadBytes(path, kMaxPictureFileBytes, bytes)) return nullptr;
    auto image = std::make_unique<c_Image>();
    if (!GfxDecodeImage(bytes, *image)) return nullptr;
    images.push_back(std::move(image));
    return images.back().get();
}

c_Font* GfxMakeCellFont(c_Image* picture, bool padded)
{
    if (picture == nullptr) return nullptr;
    // The width is shared out over the kFontGlyphs cells and the remainder goes unused: a
    // 770-pixel picture gives 8-pixel cells and leaves 2 columns, while a picture under 96 pixels
    // gives 0 and no font.
    const int cellWidth = picture->width / kFontGlyphs;
    if (cellWidth <= 0) return nullptr;
    auto font = std::make_unique<c_Font>();
    font->picture = picture;
    font->cellWidth = cellWidth;
    font->cellHeight = picture->height;
    // Never below kFontGlyphs, since cellWidth × 96 ≤ width, so every glyph's row comes out 0.
    font->columns = picture->width / cellWidth;
    font->padded = padded;
    font->advance = cellWidth;
    // A padded cell loses one pixel on each side: with 8-pixel cells, glyph 1 takes x 9 and width
    // 6.
    const int inset = padded ? 1 : 0;
    for (int i = 0; i < kFontGlyphs; ++i) {
        const int column = i % font->columns;
        const int row = i / font->columns;
        font->glyphs[i] = {column * cellWidth + inset, row * font->cellHeight + inset, cellWidth - 2 * inset,
                           font->cellHeight - 2 * inset};
    }
    // Padded glyphs are set edge to edge with the padding dropped, so an 8-pixel cell advances 6.
    if (padded) font->advance = cellWidth - 2;
    fonts.push_back(std::move(font));
    return fonts.back().get();
}

c_Font* GfxLoadCellFont(const String& path, bool padded) { return GfxMakeCellFont(GfxLoadImage(path, 1, 0), padded); }

void GfxLoadDefaultFont()
{
    defaultFont = GfxLoadCellFont(TextFromLiteral(kDefaultFontFile), true);
    currentFont = defaultFont;
}

void GfxUseFont(c_Font* font) { currentFont = font != nullptr ? font : defaultFont; }

c_Font* GfxCurrentFont() { return currentFont; }

void GfxClearScreen(float r, float g, float b)
{
    c_DrawCall call = MakeCall(c_DrawCall::Clear);
    call.r = r;
    call.g = g;
    call.b = b;
    drawList.push_back(call);
}

void GfxSetDrawColor(float r, float g, float b)
{
    colorR = r;
    colorG = g;
    colorB = b;
    // The Color call draws nothing itself; it keeps the colour change in the list, where the frame
    // cache sees it.
    drawList.push_back(MakeCall(c_DrawCall::Color));
}

void GfxFillRect(float x, float y, float w, float h)
{
    c_DrawCall call = MakeCall(c_DrawCall::Rect);
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    drawList.push_back(call);
}

void GfxDrawText(const String& text, int x, int y, int /*halign*/, int /*valign*/)
{
    c_DrawCall call = MakeCall(c_DrawCall::Text);
    call.x = static_cast<float>(x);
    call.y = static_cast<float>(y);
    call.text = text;
    // The font in force now; a later GfxUseFont does not change this call.
    call.font = currentFont;
    drawList.push_back(call);
}

void GfxDrawImageFrame(c_Image* image, float x, float y, int /*frame*/)
{
    if (image == nullptr) return;
    c_DrawCall call = MakeCall(c_DrawCall::Image);
    call.x = x;
    call.y = y;
    call.image = image;
    drawList.push_back(call);
}

// Only the list is emptied; the colour and font in force carry over into the next frame.
void GfxBeginFrame() { drawList.clear(); }

const std::vector<c_DrawCall>& GfxDrawList() { return drawList; }

void GfxCurrentColor(int& r, int& g, int& b)
{
    r = static_cast<int>(colorR);
    g = static_cast<int>(colorG);
    b = static_cast<int>(colorB);
}

void GfxTextQuads(const c_DrawCall& call, std::vector<c_GlyphQuad>& out)
{
    out.clear();
    const c_Font* font = call.font;
    if (call.kind != c_DrawCall::Text || font == nullptr) return;
    float x = call.x;
    for (char16_t c : call.text.View()) {
        // Codes outside 32 to 127 have no glyph and move nothing: for "A\tB", B lands one advance
        // after A.
        if (c < kFontFirstChar || c > kFontLastChar) continue;
        const c_Font::Glyph& g = font->glyphs[c - kFontFirstChar];
        out.push_back({x, call.y, g.x, g.y, g.w, g.h});
        x += static_cast<float>(font->advance);
    }
}
