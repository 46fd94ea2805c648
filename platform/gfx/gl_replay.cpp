// The draw list replayed through OpenGL 1.x fixed function, in window pixels.
//
// A software renderer pays for every pixel it touches, so the replay leaves out what cannot
// change one: calls before the last clear or window-covering rectangle (that one becomes the
// clear), the clear margins of every glyph (a glyph's quad shrinks to its inked texels, a
// blank vanishes), and the blending of rectangles and of pictures without partial alpha
// (opaque texels overwrite, the alpha test drops the clear ones). Runs of quads of one
// picture go to OpenGL as one vertex array, whatever their colours.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gfx.h"
#include "platform/gfx/picture_ink.h"
#include "platform/loop/app.h"

namespace {

constexpr int kQuadCorners = 4;

GLuint boundTexture = 0;

// Reported once per kind of failure, so a broken driver does not flood standard error.
bool uploadErrorReported = false;
bool frameErrorReported = false;

void ReportGlError(bool& reported, const char* what)
{
    if (!reported) AppReportLine(std::string("OpenGL error while ") + what);
    reported = true;
}

void ClearGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

// The ink of each uploaded picture; a picture uploaded again gets a new texture and a new entry.
struct UploadedInk {
    GLuint texture;
    std::unique_ptr<c_PictureInk> ink;
};
std::vector<UploadedInk> uploadedInks;

const c_PictureInk* InkOf(GLuint texture)
{
    for (const UploadedInk& entry : uploadedInks)
        if (entry.texture == texture) return entry.ink.get();
    return nullptr;
}

// The picture's texture, uploaded the first time it is drawn; 0 when the upload failed.
GLuint TextureOf(const c_Image& image)
{
    if (image.texture != 0 || image.textureFailed) return image.texture;
    ClearGlErrors();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    if (texture == 0 || glGetError() != GL_NO_ERROR) {
        if (texture != 0) glDeleteTextures(1, &texture);
        boundTexture = 0;
        glBindTexture(GL_TEXTURE_2D, 0);
        image.textureFailed = true;
        ReportGlError(uploadErrorReported, "uploading a picture");
        return 0;
    }
    image.texture = texture;
    boundTexture = texture;
    std::erase_if(uploadedInks, [&](const UploadedInk& entry) { return entry.texture == texture; });
    uploadedInks.push_back({texture, std::make_unique<c_PictureInk>(image)});
    return texture;
}

// Colour components are used by their integer parts.
GLubyte Component(float value)
{
    const int v = static_cast<int>(value);
    return static_cast<GLubyte>(v < 0 ? 0 : v > 255 ? 255 : v);
}

struct Rgb {
    GLubyte r, g, b;
    bool operator==(const Rgb&) const = default;
};

Rgb ColourOf(const c_DrawCall& call) { return {Component(call.r), Component(call.g), Component(call.b)}; }

// How the pending quads are filled.
enum class Fill {
    Plain,    // rectangles: the colour, opaque
    Stamp,    // a picture whose texels are all opaque or clear: no blending needed
    Blended,  // a picture with partial alpha
};

// Quads waiting to be drawn with one picture (texture 0: plain rectangles), in the order of
// the calls, each quad's corners in the order glBegin(GL_QUADS) took them. The colour goes with
// every corner, so that texts of other colours do not break the run.
class QuadBatch {
public:
    // Starts a replay: nothing pending, the GL state to be set afresh.
    void Begin()
    {
        xy_.clear();
        uv_.clear();
        rgba_.clear();
        fillKnown_ = false;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    // Draws what is pending when the next quads need another picture; sets their colour.
    void Use(GLuint texture, Fill fill, Rgb colour)
    {
        if (xy_.empty() || texture != texture_) {
            Flush();
            texture_ = texture;
            fill_ = fill;
        }
        colour_ = colour;
    }
    void Rect(float x, float y, float w, float h)
    {
        xy_.insert(xy_.end(), {x, y, x + w, y, x + w, y + h, x, y + h});
        AddColour();
    }
    // The source rectangle of the picture, unscaled, with its top-left corner at (x, y).
    void PictureQuad(const c_Image& image, float x, float y, int sx, int sy, int sw, int sh)
    {
        const float u0 = static_cast<float>(sx) / image.width, u1 = static_cast<float>(sx + sw) / image.width;
        const float v0 = static_cast<float>(sy) / image.height, v1 = static_cast<float>(sy + sh) / image.height;
        uv_.insert(uv_.end(), {u0, v0, u1, v0, u1, v1, u0, v1});
        xy_.insert(xy_.end(), {x, y, x + sw, y, x + sw, y + sh, x, y + sh});
        AddColour();
    }
    void Flush()
    {
        if (xy_.empty()) return;
        SetFill(fill_);
        if (texture_ != 0 && boundTexture != texture_) {
            glBindTexture(GL_TEXTURE_2D, texture_);
            boundTexture = texture_;
        }
        glVertexPointer(2, GL_FLOAT, 0, xy_.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, rgba_.data());
        if (texture_ != 0) glTexCoordPointer(2, GL_FLOAT, 0, uv_.data());
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(xy_.size() / 2));
        xy_.clear();
        uv_.clear();
        rgba_.clear();
    }
    // Draws the rest and leaves the state as GfxSetUpDrawing made it.
    void End()
    {
        Flush();
        SetFill(Fill::Plain);
        glEnable(GL_BLEND);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        // The colour array leaves the current colour undefined.
        glColor4ub(colour_.r, colour_.g, colour_.b, kOpaque);
    }

private:
    void AddColour()
    {
        for (int corner = 0; corner < kQuadCorners; ++corner) rgba_.insert(rgba_.end(), {colour_.r, colour_.g, colour_.b, kOpaque});
    }
    void SetFill(Fill fill)
    {
        if (fillKnown_ && fill == currentFill_) return;
        fillKnown_ = true;
        currentFill_ = fill;
        if (fill == Fill::Plain) {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_ALPHA_TEST);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_ALPHA_TEST);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        if (fill == Fill::Blended) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
    }

    std::vector<GLfloat> xy_, uv_;
    std::vector<GLubyte> rgba_;
    GLuint texture_ = 0;
    Fill fill_ = Fill::Plain;
    Rgb colour_{};
    bool fillKnown_ = false;
    Fill currentFill_ = Fill::Plain;
};

QuadBatch batch;

// A rectangle whose fill reaches every pixel centre of the window (h may be negative).
bool CoversWindow(const c_DrawCall& call, int width, int height)
{
    if (call.kind != c_DrawCall::Rect) return false;
    const float top = call.h < 0 ? call.y + call.h : call.y, bottom = call.h < 0 ? call.y : call.y + call.h;
    return call.x <= 0.0f && call.x + call.w >= static_cast<float>(width) && top <= 0.0f &&
           bottom >= static_cast<float>(height);
}

// Everything before the last clear or window-covering rectangle is painted over.
size_t FirstVisibleCall(const std::vector<c_DrawCall>& list, int width, int height)
{
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].kind == c_DrawCall::Clear || CoversWindow(list[i], width, height)) return i;
    }
    return 0;
}

void ClearTo(Rgb colour)
{
    glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// A window-covering rectangle as a clear, kept to the window's pixels as the rectangle was.
void ClearWindowTo(Rgb colour, int width, int height)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    ClearTo(colour);
    glDisable(GL_SCISSOR_TEST);
}

// The picture's ink, uploading it first; null when it cannot be drawn.
const c_PictureInk* ReadyPicture(const c_Image* image)
{
    if (image == nullptr || image->rgba.empty() || TextureOf(*image) == 0) return nullptr;
    return InkOf(image->texture);
}

Fill FillOf(const c_PictureInk& ink) { return ink.HasPartialAlpha() ? Fill::Blended : Fill::Stamp; }

// The inked part of a source rectangle drawn at (x, y). Only whole-pixel positions are
// trimmed: there every pixel centre samples a texel centre, so the cut quad samples as the whole one.
void InkedQuad(const c_Image& picture, const c_PictureInk& ink, float x, float y, int sx, int sy, int sw, int sh)
{
    if (std::floor(x) != x || std::floor(y) != y) {
        batch.PictureQuad(picture, x, y, sx, sy, sw, sh);
        return;
    }
    const c_PictureInk::Box box = ink.Trim(sx, sy, sw, sh);
    if (box.w == 0) return;
    batch.PictureQuad(picture, x + box.dx, y + box.dy, sx + box.dx, sy + box.dy, box.w, box.h);
}

void ReplayText(const c_DrawCall& call)
{
    static std::vector<c_GlyphQuad> quads;
    GfxTextQuads(call, quads);
    if (quads.empty()) return;
    const c_PictureInk* ink = ReadyPicture(call.font->picture);
    if (ink == nullptr) return;
    const c_Image& picture = *call.font->picture;
    batch.Use(picture.texture, FillOf(*ink), ColourOf(call));
    for (const c_GlyphQuad& q : quads) InkedQuad(picture, *ink, q.x, q.y, q.sx, q.sy, q.sw, q.sh);
}

void ReplayImage(const c_DrawCall& call)
{
    const c_PictureInk* ink = ReadyPicture(call.image);
    if (ink == nullptr) return;
    batch.Use(call.image->texture, FillOf(*ink), ColourOf(call));
    InkedQuad(*call.image, *ink, call.x, call.y, 0, 0, call.image->width, call.image->height);
}

}  // namespace

bool GfxSetUpDrawing(int width, int height)
{
    ClearGlErrors();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4ub(255, 255, 255, kOpaque);
    return glGetError() == GL_NO_ERROR;
}

void GfxReplayFrame(int width, int height)
{
    const std::vector<c_DrawCall>& list = GfxDrawList();
    glViewport(0, 0, width, height);
    batch.Begin();
    for (size_t i = FirstVisibleCall(list, width, height); i < list.size(); ++i) {
        const c_DrawCall& call = list[i];
        switch (call.kind) {
        case c_DrawCall::Clear:
            batch.Flush();
            ClearTo(ColourOf(call));
            break;
        case c_DrawCall::Color:
            break;  // every call carries the colour in force when it was made
        case c_DrawCall::Rect:
            if (CoversWindow(call, width, height)) {
                batch.Flush();
                ClearWindowTo(ColourOf(call), width, height);
                break;
            }
            batch.Use(0, Fill::Plain, ColourOf(call));
            batch.Rect(call.x, call.y, call.w, call.h);
            break;
        case c_DrawCall::Text:
            ReplayText(call);
            break;
        case c_DrawCall::Image:
            ReplayImage(call);
            break;
        }
    }
    batch.End();
    if (glGetError() != GL_NO_ERROR) ReportGlError(frameErrorReported, "drawing a frame");
}
