#include "tests/test_support.h"

#include "frontend/startup.h"
#include "platform/audio.h"
#include "platform/file.h"
#include "platform/input.h"

c_SoundEngine& StartTracker()
{
    static c_SoundEngine engine;
    InitGlobals();
    InputReset();
    AudioResetChannels();
    FileSetDataFolder(std::string(KLOX_BUILD_DIR) + "/data");
    engine.Create();
    return engine;
}
