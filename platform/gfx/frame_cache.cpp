/*
 * Compares draw lists for presenting. GfxSameDrawCall matches two calls on their kind, their
 * colour and the fields that kind uses. NeedsPresent holds the last presented list, compares each
 * new list with it, and copies the new list in whenever it differs.
 */
#include "platform/gfx/frame_cache.h"

bool GfxSameDrawCall(const c_DrawCall& a, const c_DrawCall& b)
{
    // Every call carries the colour in force, so a changed colour shows in the calls it affects.
    if (a.kind != b.kind || a.r != b.r || a.g != b.g || a.b != b.b) return false;
    switch (a.kind) {
    case c_DrawCall::Clear:
    case c_DrawCall::Color:
        return true;
    case c_DrawCall::Rect:
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    case c_DrawCall::Text:
        return a.x == b.x && a.y == b.y && a.font == b.font &&
               (a.text.SharesWith(b.text) || a.text.View() == b.text.View());
    case c_DrawCall::Image:
        return a.x == b.x && a.y == b.y && a.image == b.image;
    }
    return false;
}

bool c_FrameCache::NeedsPresent(const std::vector<c_DrawCall>& list)
{
    if (valid_ && list.size() == presented_.size()) {
        bool same = true;
        for (size_t i = 0; i < list.size() && same; ++i) same = GfxSameDrawCall(list[i], presented_[i]);
        if (same) return false;
    }
    presented_ = list;
    valid_ = true;
    return true;
}
