// Placeholder until the real module lands; its owner deletes this file then.
#include "platform/file.h"

// Paths pass through unchanged, native paths are the text's UTF-8, and the data folder stays
// "data" whatever FileSetDataFolder gets.
String FileDataPath(const String& path) { return path; }
std::string FileNativePath(const String& path) { return TextToUtf8(path); }
std::string FileDataFolder() { return "data"; }
void FileSetDataFolder(const std::string&) {}
// No stream opens; writing and closing report failure, and loaded text is empty.
c_FileStream* FileOpenStream(const String&, const String&) { return nullptr; }
bool FileWriteText(c_FileStream*, const String&, const String&) { return false; }
bool FileCloseStream(c_FileStream*) { return false; }
String FileLoadText(const String&) { return String(); }
String FileDecodeText(const std::string&) { return String(); }
void FileSetWriteFailureAfter(long long) {}
