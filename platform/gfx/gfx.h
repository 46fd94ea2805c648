// Drawing: pictures, cell fonts, rectangles and texts. Every frame's calls are
// kept as a draw list, replayed through OpenGL when a window is open and
// readable by tests after Render.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/text.h"

// A picture's pixel bytes: the decoder's own buffer, adopted as it is so that a large picture is
// not copied, or bytes put in by the program's own code.
class c_Pixels {
public:
    using Free = void (*)(void*);
    // Takes `count` bytes at `bytes`, handed back to `free` when replaced or destroyed.
    void Adopt(unsigned char* bytes, size_t count, Free free);
    void assign(const std::vector<unsigned char>& bytes);
    void assign(size_t count, unsigned char value);
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    unsigned char* data() { return bytes_.get(); }
    const unsigned char* data() const { return bytes_.get(); }
    unsigned char& operator[](size_t i) { return bytes_.get()[i]; }
    const unsigned char& operator[](size_t i) const { return bytes_.get()[i]; }
    bool operator==(const std::vector<unsigned char>& other) const;

private:
    std::unique_ptr<unsigned char, Free> bytes_{nullptr, nullptr};
    size_t size_ = 0;
};

// Bytes of one pixel of a picture: red, green, blue, alpha.
constexpr int kPixelBytes = 4;
constexpr int kAlphaByte = 3;
constexpr unsigned char kOpaque = 255;  // the alpha of a pixel that hides what lies below

// One frame covering the whole picture: the program's pictures hold one each.
class c_Image {
public:
    int width = 0;
    int height = 0;
    c_Pixels rgba;  // width x height x kPixelBytes, top row first
    // Uploaded once, the first time the picture is drawn in a window.
    mutable unsigned texture = 0;
    mutable bool textureFailed = false;
};

// A cell font's glyphs: the characters kFontFirstChar to kFontLastChar, in one row of equal cells.
constexpr int kFontGlyphs = 96;
constexpr int kFontFirstChar = 32;
constexpr int kFontLastChar = kFontFirstChar + kFontGlyphs - 1;

class c_Font {
public:
    c_Image* picture = nullptr;
    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;     // cells per row of the picture
    bool padded = false; // glyphs inset by one pixel on every side
    // Glyph i (code kFontFirstChar + i) source rectangle in the picture.
    struct Glyph { int x, y, w, h; };
    Glyph glyphs[kFontGlyphs];
    int advance = 0;
};

// The largest picture the program loads, and the largest file it reads for one: ample for a
// picture of that size, and far beyond the program's own.
constexpr int kMaxPictureSide = 4096;
constexpr long long kMaxPictureFileBytes = 1 << 26;
// A PNG file; null when missing, unreadable, of another kind, damaged or larger than
// kMaxPictureSide either way.
c_Image* GfxLoadImage(const String& path, int frames, int flags);
// The decoding of GfxLoadImage on bytes already read: false, and the image untouched, for the
// same pictures that it refuses.
bool GfxDecodeImage(const std::string& bytes, c_Image& image);
c_Font* GfxLoadCellFont(const String& path, bool padded);
// Cuts a loaded picture into the kFontGlyphs glyphs of a cell font (no file access).
c_Font* GfxMakeCellFont(c_Image* picture, bool padded);
void GfxUseFont(c_Font* font);
c_Font* GfxCurrentFont();
// The framework's default font, loaded from this file of the data folder before Create.
inline constexpr const char* kDefaultFontFile = "tavi_font.png";
void GfxLoadDefaultFont();
void GfxClearScreen(float r, float g, float b);
void GfxSetDrawColor(float r, float g, float b);
void GfxFillRect(float x, float y, float w, float h);
void GfxDrawText(const String& text, int x, int y, int halign = 0, int valign = 0);
void GfxDrawImageFrame(c_Image* image, float x, float y, int frame);

// --- The draw list of the frame being drawn (and, after Render, of the last frame).
struct c_DrawCall {
    enum Kind { Clear, Color, Rect, Text, Image };
    Kind kind;
    float x, y, w, h;      // Rect: x, y, w, h; Text and Image: x, y
    float r, g, b;         // Clear and Color: the colour as passed
    String text;           // Text
    const c_Font* font;    // Text: the font current at the call (may be null)
    const c_Image* image;  // Image
};
// Starts a new frame's list; called by the loop before Render.
void GfxBeginFrame();
const std::vector<c_DrawCall>& GfxDrawList();
// The colour in force (integer parts, as drawn).
void GfxCurrentColor(int& r, int& g, int& b);

// Where each glyph of a Text call lands: characters without a glyph are skipped and
// take no room; with no font there is nothing. `out` is reused to spare the frame allocations.
struct c_GlyphQuad {
    float x, y;          // top-left corner in window pixels
    int sx, sy, sw, sh;  // source rectangle in the font's picture
};
void GfxTextQuads(const c_DrawCall& call, std::vector<c_GlyphQuad>& out);

// Window pixels with the origin top-left, alpha blending, nearest-neighbour pictures.
// False when the GL context refuses the set-up.
bool GfxSetUpDrawing(int width, int height);
// Replays the current draw list through OpenGL into the current context, of that size.
void GfxReplayFrame(int width, int height);
