#include <fstream>

#include "tools/assets.h"

// TODO(platform-gfx): the font pictures and the spin arrows.
bool MakePictureAssets(const std::string& folder)
{
    for (const char* name : {"tavifont.png", "tavi_font.png", "button1.png"}) std::ofstream(folder + "/" + name);
    return true;
}
