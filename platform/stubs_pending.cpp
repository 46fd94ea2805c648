// Placeholders for the device-side modules still being written. Each helper
// removes the functions it implements from this file.
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/audio_backend.h"
#include "platform/file.h"
#include "platform/gfx.h"
#include "platform/input.h"

// window and OpenGL
int AppMain(void (*initGlobals)(), int (*programMain)())
{
    // The program's globals are set up before it runs. Its return value is dropped, and AppMain
    // returns 1 in every case.
    initGlobals();
    programMain();
    return 1;
}
// Replaying a frame draws nothing, and both key lookups give 0 for every GLFW key.
void GfxReplayFrame(int, int) {}
int InputKeyCodeOfGlfwKey(int) { return 0; }
int InputCharOfGlfwKey(int) { return 0; }

// audio device and decoders
void AudioBackendPlay(int, const c_Sound*, bool) {}
void AudioBackendStop(int) {}
void AudioBackendPitch(int, float) {}
void AudioBackendGain(int, float) {}
// Every sound load and decode gives nullptr, the result a caller sees for a file that fails to
// load or decode.
c_Sound* AudioLoadSound(const String&) { return nullptr; }
c_Sound* AudioDecodeWav(const std::vector<unsigned char>&) { return nullptr; }
c_Sound* AudioDecodeOgg(const std::vector<unsigned char>&) { return nullptr; }
// Opening the device or a loopback, and asking whether one is open, all report false.
bool AudioOpenDevice() { return false; }
bool AudioOpenLoopback(int) { return false; }
bool AudioDeviceOpen() { return false; }
void AudioCloseDevice() {}
void AudioRenderLoopback(short*, int) {}
void AudioBeginBatch() {}
void AudioEndBatch() {}

// files
String FileDataPath(const String& path) { return path; }
// The native path is the text's UTF-8 from TextToUtf8. The data folder stays "data", since setting
// it has no effect.
std::string FileNativePath(const String& path) { return TextToUtf8(path); }
std::string FileDataFolder() { return "data"; }
void FileSetDataFolder(const std::string&) {}
c_FileStream* FileOpenStream(const String&, const String&) { return nullptr; }
bool FileWriteText(c_FileStream*, const String&, const String&) { return false; }
bool FileCloseStream(c_FileStream*) { return false; }
String FileLoadText(const String&) { return String(); }
String FileDecodeText(const std::string&) { return String(); }
void FileSetWriteFailureAfter(long long) {}

// dialogs
String FileRequest(const String&, const String&, bool, const String&) { return String(); }
// Every confirmation reads as declined.
bool FileConfirm(const String&, const String&, bool) { return false; }
void FileSetDialogAnswers(const c_DialogAnswers&) {}
