#include "frontend/banner.h"

#include "platform/gfx/gfx.h"

namespace {
// K, L, O and X on grids of 3 x 5 cells, one blank between two letters.
constexpr const char* kBannerLines[5] = {
    "[ [ [   [[[ [ [",
    "[ [ [   [ [ [ [",
    "[[  [   [ [  [ ",
    "[ [ [   [ [ [ [",
    "[ [ [[[ [[[ [ [",
};
}  // namespace

void DrawBanner()
{
    static const String lines[5] = {
        TextFromLiteral(kBannerLines[0]), TextFromLiteral(kBannerLines[1]), TextFromLiteral(kBannerLines[2]),
        TextFromLiteral(kBannerLines[3]), TextFromLiteral(kBannerLines[4]),
    };
    for (int k = 0; k < 5; ++k) GfxDrawText(lines[k], 425, 40 + 12 * k, 0, 0);
}
