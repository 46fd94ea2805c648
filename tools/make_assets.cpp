/*
 * Writes the picture and sound assets into the one data folder given, exiting 2 on bad usage and 1
 * on a write failure.
 */
#include <cstdio>

#include "tools/assets.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <data folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Short-circuits, so the sounds are not written if the pictures fail.
    if (!MakePictureAssets(folder) || !MakeSoundAssets(folder)) {
        std::fprintf(stderr, "make_assets: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
