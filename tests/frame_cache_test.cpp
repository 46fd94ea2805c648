// The loop presents a frame only when its draw list differs from the one on screen.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gfx/frame_cache.h"
#include "platform/gfx/gfx.h"
#include "tests/test_support.h"

namespace {

c_Image pictureA, pictureB;
c_Font fontA, fontB;

// A small frame as Render builds them; `change` alters it before its last call.
std::vector<c_DrawCall> Frame(const std::function<void()>& change = [] {})
{
    GfxBeginFrame();
    GfxClearScreen(0, 0, 0);
    GfxSetDrawColor(86, 60, 106);
    GfxFillRect(0, 0, 640, 475);
    GfxSetDrawColor(148, 144, 164);
    GfxUseFont(&fontA);
    GfxDrawText(T("load save"), 391, 441);
    GfxDrawImageFrame(&pictureA, 561, 144, 0);
    change();
    GfxFillRect(407, 348, 16, -2);
    return GfxDrawList();
}

TEST(FrameCache, PresentsTheFirstFrameAndThenOnlyChangedOnes)
{
    c_FrameCache cache;
    EXPECT_TRUE(cache.NeedsPresent(Frame()));
    EXPECT_FALSE(cache.NeedsPresent(Frame()));
    EXPECT_FALSE(cache.NeedsPresent(Frame()));
    // One call more; then the same again, its text composed anew in storage of its own.
    const auto withLabels = [] { GfxDrawText(TextFromLiteral("on  "), 0, 408); };
    EXPECT_TRUE(cache.NeedsPresent(Frame(withLabels)));
    EXPECT_FALSE(cache.NeedsPresent(Frame(withLabels)));
}

TEST(FrameCache, EveryKindOfChangeIsPresented)
{
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a colour", [] { GfxSetDrawColor(148, 144, 165); }},
        {"a colour's fraction", [] { GfxSetDrawColor(148, 144, 164.5f); }},
        {"a text", [] { GfxDrawText(T("stop home"), 520, 323); }},
        {"a text's place", [] { GfxDrawText(T("play home"), 520, 324); }},
        {"a text's font", [] { GfxUseFont(&fontB); GfxDrawText(T("play home"), 520, 323); }},
        {"a picture", [] { GfxDrawImageFrame(&pictureB, 561, 144, 0); }},
        {"a picture's place", [] { GfxDrawImageFrame(&pictureA, 561, 144.5f, 0); }},
        {"a rectangle's height", [] { GfxFillRect(407, 348, 16, -4); }},
        {"a clear's colour", [] { GfxClearScreen(0, 0, 1); }},
        {"one call more", [] { GfxSetDrawColor(148, 144, 164); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c_FrameCache cache;
        // The base frame with the same number of calls: a text the change's calls stand in for.
        ASSERT_TRUE(cache.NeedsPresent(Frame([] { GfxDrawText(T("play home"), 520, 323); })));
        EXPECT_TRUE(cache.NeedsPresent(Frame(c.change)));
        EXPECT_FALSE(cache.NeedsPresent(Frame(c.change)));
        // Back to the first frame: compared with the last presented one, not the first.
        EXPECT_TRUE(cache.NeedsPresent(Frame([] { GfxDrawText(T("play home"), 520, 323); })));
    }
}

TEST(FrameCache, AWindowThatLostItsPixelsIsPresentedAgain)
{
    c_FrameCache cache;
    ASSERT_TRUE(cache.NeedsPresent(Frame()));
    ASSERT_FALSE(cache.NeedsPresent(Frame()));
    cache.Invalidate();
    EXPECT_TRUE(cache.NeedsPresent(Frame()));
    EXPECT_FALSE(cache.NeedsPresent(Frame()));
}

TEST(FrameCache, AnEmptyListIsAFrameToo)
{
    c_FrameCache cache;
    GfxBeginFrame();
    EXPECT_TRUE(cache.NeedsPresent(GfxDrawList()));
    EXPECT_FALSE(cache.NeedsPresent(GfxDrawList()));
    EXPECT_TRUE(cache.NeedsPresent(Frame()));
}

}  // namespace
