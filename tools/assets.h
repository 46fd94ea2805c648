// The asset generator: every picture and sample of the data folder is drawn or computed here.
#pragma once
#include <string>

// The names the tracker loads them under.
#include "frontend/asset_names.h"
#include "platform/gfx/gfx.h"

// Each writes its files into the folder and returns false on a write failure.
bool MakePictureAssets(const std::string& folder);  // tavifont.png, tavi_font.png, button1.png
bool MakeSoundAssets(const std::string& folder);    // the seven waveform samples
