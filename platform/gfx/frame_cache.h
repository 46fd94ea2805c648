// Whether a frame needs presenting: a frame whose draw list equals the one presented last
// would put the same pixels in the window, so the loop can skip its replay and swap.
#pragma once
#include <vector>

#include "platform/gfx/gfx.h"

class c_FrameCache {
public:
    // True for the first frame, for a frame whose list differs from the last presented one
    // (kinds, positions, colours, texts, fonts, pictures) and for any frame after
    // Invalidate; the list then counts as presented.
    bool NeedsPresent(const std::vector<c_DrawCall>& list);
    // The window's pixels were lost (exposed, restored): the next frame is presented whatever it holds.
    void Invalidate() { valid_ = false; }

private:
    std::vector<c_DrawCall> presented_;
    bool valid_ = false;
};

// Two draw calls that put the same pixels in the window wherever they stand in a list.
bool GfxSameDrawCall(const c_DrawCall& a, const c_DrawCall& b);
