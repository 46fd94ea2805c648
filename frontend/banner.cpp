#include "frontend/banner.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "frontend/screen_layout.h"
#include "platform/gfx/gfx.h"

namespace {
// K, L, O and X on grids of 3 x 5 cells, one blank between two letters: one text per grid line.
constexpr const char* kBannerLines[] = {
    "[ [ [   [[[ [ [",
    "[ [ [   [ [ [ [",
    "[[  [   [ [  [ ",
    "[ [ [   [ [ [ [",
    "[ [ [[[ [[[ [ [",
};
}  // namespace

void DrawBanner()
{
    static const auto lines = [] {
        std::array<String, std::size(kBannerLines)> texts;
        for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = TextFromLiteral(kBannerLines[k]);
        return texts;
    }();
    for (int k = 0; k < static_cast<int>(lines.size()); ++k)
        GfxDrawText(lines[k], kBanner.x, kBanner.y + kLineHeight * k, 0, 0);
}
