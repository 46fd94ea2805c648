#include "frontend/banner.h"

#include "platform/gfx.h"

namespace {
// K, L, O and X on grids of 3 x 5 cells, one blank between two letters.
constexpr const char* bannerLines[5] = {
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
        TextFromLiteral(bannerLines[0]), TextFromLiteral(bannerLines[1]), TextFromLiteral(bannerLines[2]),
        TextFromLiteral(bannerLines[3]), TextFromLiteral(bannerLines[4]),
    };
    for (int k = 0; k < 5; ++k) GfxDrawText(lines[k], 425, 40 + 12 * k, 0, 0);
}
