// The draw list replayed through OpenGL 1.x fixed function, in window pixels.
#include <GL/gl.h>

#include <cstdio>
#include <vector>

#include "platform/gfx.h"

namespace {

// The texture last bound by this code, which lets BindPicture skip rebinding. It has to be updated
// with every glBindTexture here, or a skipped bind would leave another texture in use.
GLuint boundTexture = 0;

// Reported once per kind of failure, so a broken driver does not flood standard error.
bool uploadErrorReported = false;
bool frameErrorReported = false;

void ReportGlError(bool& reported, const char* what)
{
    if (!reported) std::fprintf(stderr, "klox: OpenGL error while %s\n", what);
    reported = true;
}

void ClearGlErrors()
{
    // glGetError returns one flag per call; draining all of them means the check after an upload
    // sees only errors the upload raised.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// The picture's texture, uploaded the first time it is drawn; 0 when the upload failed.
GLuint TextureOf(const c_Image& image)
{
    // A failed upload is remembered, so a picture that cannot be uploaded is attempted once rather
    // than on every frame.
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
        // Binding 0 and clearing boundTexture keep the cache consistent with GL once the failed
        // texture is gone.
        boundTexture = 0;
        glBindTexture(GL_TEXTURE_2D, 0);
        image.textureFailed = true;
        ReportGlError(uploadErrorReported, "uploading a picture");
        return 0;
    }
    image.texture = texture;
    // The glBindTexture above left the new texture bound, so the cache records it.
    boundTexture = texture;
    return texture;
}

bool BindPicture(const c_Image* image)
{
    // A picture with no pixels is skipped instead of being uploaded.
    if (image == nullptr || image->rgba.empty()) return false;
    const GLuint texture = TextureOf(*image);
    if (texture == 0) return false;
    if (boundTexture != texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
    }
    return true;
}

// One textured quad: the source rectangle of the picture at window pixel (x, y), unscaled.
void PictureQuad(const c_Image& image, float x, float y, int sx, int sy, int sw, int sh)
{
    // Texture coordinates are fractions of the whole picture: texel 16 of a 64-wide picture is u
    // 0.25.
    const float u0 = static_cast<float>(sx) / image.width, u1 = static_cast<float>(sx + sw) / image.width;
    const float v0 = static_cast<float>(sy) / image.height, v1 = static_cast<float>(sy + sh) / image.height;
    glTexCoord2f(u0, v0);
    glVertex2f(x, y);
    glTexCoord2f(u1, v0);
    // Corners go from top-left to the right and then down, because the projection from
    // GfxSetUpDrawing makes y grow downward.
    glVertex2f(x + sw, y);
    glTexCoord2f(u1, v1);
    glVertex2f(x + sw, y + sh);
    glTexCoord2f(u0, v1);
    glVertex2f(x, y + sh);
}

void ReplayRect(const c_DrawCall& call)
{
    // Rectangles are flat colour: with texturing off, the current colour alone fills the quad.
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex2f(call.x, call.y);
    glVertex2f(call.x + call.w, call.y);
    glVertex2f(call.x + call.w, call.y + call.h);
    glVertex2f(call.x, call.y + call.h);
    glEnd();
}

void ReplayText(const c_DrawCall& call)
{
    // Static, so the vector's storage outlives each call.
    static std::vector<c_GlyphQuad> quads;
    GfxTextQuads(call, quads);
    // Nothing is drawn when there are no quads or when the font's picture cannot be bound; the
    // empty check comes first, so an empty text never triggers an upload.
    if (quads.empty() || !BindPicture(call.font->picture)) return;
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    for (const c_GlyphQuad& q : quads) PictureQuad(*call.font->picture, q.x, q.y, q.sx, q.sy, q.sw, q.sh);
    glEnd();
}

void ReplayImage(const c_DrawCall& call)
{
    if (!BindPicture(call.image)) return;
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    PictureQuad(*call.image, call.x, call.y, 0, 0, call.image->width, call.image->height);
    glEnd();
}

// Colour components are used by their integer parts.
GLubyte Component(float value)
{
    // Truncates toward zero and then clamps: 300.7 gives 255, -3 gives 0 and 12.9 gives 12.
    const int v = static_cast<int>(value);
    return static_cast<GLubyte>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

bool GfxSetUpDrawing(int width, int height)
{
    ClearGlErrors();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are swapped, so y 0 is the window's top row and one unit is one pixel.
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // Alpha blending, combined with GL_MODULATE below multiplying texels by the current colour,
    // lets a Color call tint both text and pictures.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Opaque white, under which modulated texels keep their own colours.
    glColor4ub(255, 255, 255, 255);
    return glGetError() == GL_NO_ERROR;
}

void GfxReplayFrame(int width, int height)
{
    glViewport(0, 0, width, height);
    for (const c_DrawCall& call : GfxDrawList()) {
        switch (call.kind) {
        case c_DrawCall::Clear:
            glClearColor(Component(call.r) / 255.0f, Component(call.g) / 255.0f, Component(call.b) / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            break;
        case c_DrawCall::Color:
            // Alpha stays 255, so only the pictures' texels bring transparency.
            glColor4ub(Component(call.r), Component(call.g), Component(call.b), 255);
            break;
        case c_DrawCall::Rect:
            ReplayRect(call);
            break;
        case c_DrawCall::Text:
            ReplayText(call);
            break;
        case c_DrawCall::Image:
            ReplayImage(call);
            break;
        }
    }
    glDisable(GL_TEXTURE_2D);
    // Errors are checked once per frame rather than per call, and only the first one is reported.
    if (glGetError() != GL_NO_ERROR) ReportGlError(frameErrorReported, "drawing a frame");
}
