// Any bytes as a file, through the file reader and its decoder: FileLoadBytes gives them whole
// exactly when they fit its limit and nothing otherwise; FileLoadText gives what FileDecodeText
// makes of them up to its own limit; never more characters than bytes; and a decoded text that is
// written out the way a save writes it reads back character for character.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/file.h"
#include "platform/files/text.h"

namespace {

const std::string& FilePath()
{
    static const std::string path = [] {
        // In memory where there is such a folder: a disk file system writes each input through.
        const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string folder = base + "/klox-fuzz-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        static const std::string made = folder;
        std::atexit([] {
            unlink((made + "/input").c_str());
            rmdir(made.c_str());
        });
        return made + "/input";
    }();
    return path;
}

void WriteFile(const std::string& bytes)
{
    FILE* file = std::fopen(FilePath().c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
        std::abort();
}

// The reader on the bytes as a file: with a limit chosen by the last byte (none, the file's size,
// one byte less, or a small one), and through FileLoadText, whose own limit lies far beyond the
// inputs (the file tests read files at and just over it).
void CheckReader(const std::string& bytes, const String& text)
{
    WriteFile(bytes);
    const String path = TextFromLiteral(FilePath());
    const unsigned choice = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
    const long long size = static_cast<long long>(bytes.size());
    const long long limits[] = {-1, size, size - 1, choice / 4};
    const long long limit = limits[choice % 4];
    std::string read = "left over";
    const bool ok = FileLoadBytes(path, limit, read);
    if (ok != (limit < 0 || size <= limit)) std::abort();
    if (ok ? read != bytes : !read.empty()) std::abort();
    if (!TextEquals(FileLoadText(path), text)) std::abort();

}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const String text = FileDecodeText(bytes);
    if (static_cast<size_t>(TextLength(text)) > size) std::abort();
    CheckReader(bytes, text);

    // A text beginning with U+FEFF would be written as a byte-order mark, which a read skips.
    if (TextLength(text) > 0 && TextCharAt(text, 0) == 0xFEFF) return 0;
    const String again = FileDecodeText(FileEncodeText(text));
    if (!TextEquals(again, text)) std::abort();
    return 0;
}
