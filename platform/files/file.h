// File access: the data folder, reading and saving files, the song file's encoding. All file
// access of the program goes through here; the native dialogs are in dialogs.h.
#pragma once
#include <string>
#include <string_view>

#include "platform/files/text.h"

// The scheme of a path in the data folder: kFileDataScheme + "songs/a.dat" is data/songs/a.dat.
constexpr std::string_view kFileDataScheme = "tolvaran://data/";

// The path to open: one that starts with "/" or "./", or has a scheme or drive ("x:/"), as it is;
// any other inside the data folder, as kFileDataScheme + path.
String FileDataPath(const String& path);
// The native path a program path names, for reading and writing alike: FileDataPath applied, its
// bytes as TextEncodeUtf8 gives them (an escaped byte as that byte), the data scheme resolved, a
// backslash kept as the character of the name it is.
std::string FileNativePath(const String& path);
// The folder named by kFileDataScheme: "data" beside the executable unless a test set another.
std::string FileDataFolder();
void FileSetDataFolder(const std::string& nativeFolder);
// The folder the running executable lies in.
std::string FileExecutableFolder();

class c_FileStream;
// Mode "w", on the file FileNativePath names: writes go to a temporary file beside the target,
// which FileCloseStream renames over it only when every write succeeded. Null when it cannot be opened.
c_FileStream* FileOpenStream(const String& path, const String& mode);
// Writes the whole text as FileEncodeText gives it. False when not every byte was written.
bool FileWriteText(c_FileStream* stream, const String& text, const String& encoding);
// Closes the stream; false (and the target left as it was) when anything failed.
bool FileCloseStream(c_FileStream* stream);
// The whole file decoded (byte-order marks, UTF-8, or one character per byte), or "" when unreadable.
String FileLoadText(const String& path);
// The whole file's bytes (the path resolved by FileNativePath); false when it cannot be
// opened or read, or holds more than maxBytes (negative: no limit), which is then not read whole.
bool FileLoadBytes(const String& path, long long maxBytes, std::string& bytes);
// The decoding of FileLoadText on bytes already read.
String FileDecodeText(const std::string& bytes);
// The song file's encoding: each 16-bit code as UTF-8 on its own, a surrogate as its own three
// bytes, also beside its partner or in U+DC80 to U+DCFF (stored songs are written so). Names use
// TextEncodeUtf8, which writes those codes as the bytes they carry.
std::string FileEncodeText(const String& text);
// Files larger than this are not read by FileLoadText (it returns "").
constexpr long long kFileLoadTextMaxBytes = 1 << 20;

// Test seam: make writes fail after this many more bytes (negative: never).
void FileSetWriteFailureAfter(long long bytes);
