#include <fstream>

#include "tools/assets.h"

// TODO(platform-audio): the seven waveform samples.
bool MakeSoundAssets(const std::string& folder)
{
    for (const char* name : {"ramp_64.wav", "ramp_b_64.wav", "ramp_c_64.wav", "saw_64.wav", "tri_64.wav", "fx2b.wav",
                             "hnoise.wav"})
        std::ofstream(folder + "/" + name);
    return true;
}
