// The file module: the data folder, reading a file whole, and saving through a
// temporary file so that a failed save never destroys the file it replaces.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files/file.h"

namespace {
std::string dataFolderOverride;
long long writeFailureAfter = -1;

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return ".";
    std::string exe(buffer, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

String DecodeUtf16(const std::string& bytes, bool bigEndian)
{
    std::u16string chars;
    chars.reserve(bytes.size() / 2);
    // From the third byte; an odd last byte is dropped.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const unsigned lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        chars += static_cast<char16_t>((hi << 8) | lo);
    }
    return String(std::move(chars));
}

bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// The song file's UTF-8, read laxly as FileEncodeText writes it: sequences of one to three bytes,
// overlong forms and a surrogate's own three bytes taken; false at the first sequence that is not
// of that shape, and the caller then reads the file one character per byte.
bool DecodeLaxUtf8(const std::string& bytes, size_t from, std::u16string& chars)
{
    size_t i = from;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            chars += static_cast<char16_t>(b);
            i += 1;
        } else if (b >= 0xC0 && b <= 0xDF) {
            if (i + 1 >= bytes.size() || !IsContinuation(static_cast<unsigned char>(bytes[i + 1]))) return false;
            chars += static_cast<char16_t>(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (i + 2 >= bytes.size() || !IsContinuation(static_cast<unsigned char>(bytes[i + 1])) ||
                !IsContinuation(static_cast<unsigned char>(bytes[i + 2])))
                return false;
            chars += static_cast<char16_t>(((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            return false;  // a continuation byte where a sequence begins, or F0 to FF
        }
    }
    return true;
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}
}  // namespace

class c_FileStream {
public:
    FILE* file = nullptr;
    std::string target;
    std::string temporary;
    mode_t mode = 0644;
    bool failed = false;
};

String FileDataPath(const String& path)
{
    // Only "/" separates folders: a backslash is an ordinary character of a name, here and in
    // FileNativePath.
    const std::u16string_view p = path.View();
    if (p.starts_with(u"/") || p.starts_with(u"./")) return path;
    const size_t slash = p.find(u'/');
    if (slash != std::u16string_view::npos && slash > 0 && p[slash - 1] == u':') return path;  // a scheme, or a drive
    return TextConcat(TextFromLiteral(kFileDataScheme), path);
}

std::string FileNativePath(const String& path)
{
    const std::string native = TextEncodeUtf8(FileDataPath(path));
    if (native.starts_with(kFileDataScheme)) return FileDataFolder() + "/" + native.substr(kFileDataScheme.size());
    return native;
}

std::string FileDataFolder()
{
    if (!dataFolderOverride.empty()) return dataFolderOverride;
    static const std::string besideExecutable = ExecutableFolder() + "/data";
    return besideExecutable;
}

void FileSetDataFolder(const std::string& nativeFolder) { dataFolderOverride = nativeFolder; }

std::string FileExecutableFolder() { return ExecutableFolder(); }

void FileSetWriteFailureAfter(long long bytes) { writeFailureAfter = bytes; }

bool FileLoadBytes(const String& path, long long maxBytes, std::string& bytes)
{
    bytes.clear();
    const std::string native = FileNativePath(path);
    // Without blocking: a FIFO with no writer would hold the open for ever. Only a regular file is
    // read; a FIFO, a socket, a device or a folder counts as a file that cannot be opened.
    const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (maxBytes >= 0 && info.st_size > maxBytes)) {
        close(fd);
        return false;
    }
    // Room for the whole file at once, so that a large one is not copied as the string grows (only
    // under a limit: without one, the size is the system's word alone).
    // Read until the end, never more than one byte past the limit (a file may grow meanwhile).
    if (maxBytes >= 0) bytes.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
        if (maxBytes >= 0 && static_cast<long long>(bytes.size()) > maxBytes) {
            ok = false;
            break;
        }
    }
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

String FileDecodeText(const std::string& bytes)
{
    if (bytes.size() >= 2) {
        const unsigned char b0 = static_cast<unsigned char>(bytes[0]);
        const unsigned char b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFE && b1 == 0xFF) return DecodeUtf16(bytes, true);
        if (b0 == 0xFF && b1 == 0xFE) return DecodeUtf16(bytes, false);
    }
    const bool utf8Mark = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
                          static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF;
    std::u16string chars;
    chars.reserve(bytes.size());
    if (DecodeLaxUtf8(bytes, utf8Mark ? 3 : 0, chars)) return String(std::move(chars));
    // One invalid sequence: the whole file, mark included, one character per byte.
    chars.clear();
    for (char b : bytes) chars += static_cast<char16_t>(static_cast<unsigned char>(b));
    return String(std::move(chars));
}

std::string FileEncodeText(const String& text)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.Length()) * 3);
    for (char16_t code : text.View()) TextAppendUtf8(bytes, code);
    return bytes;
}

String FileLoadText(const String& path)
{
    std::string bytes;
    if (!FileLoadBytes(path, kFileLoadTextMaxBytes, bytes) || bytes.empty()) return String();
    return FileDecodeText(bytes);
}

c_FileStream* FileOpenStream(const String& path, const String& mode)
{
    if (!TextEquals(mode, TextFromLiteral("w"))) return nullptr;
    std::string target = FileNativePath(path);
    if (target.empty()) return nullptr;

    // The file it replaces: refused where opening it for writing would be (no write access) and
    // when it is no regular file (a folder, a FIFO, a device), which a rename would replace;
    // through a link, the file linked to is the one replaced; its permissions stay.
    mode_t finalMode = 0666 & ~CurrentUmask();
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || access(target.c_str(), W_OK) != 0) return nullptr;
        char* real = realpath(target.c_str(), nullptr);
        if (real == nullptr) return nullptr;
        target = real;
        std::free(real);
        finalMode = info.st_mode & 07777;
    }

    // The temporary file beside it, with a short name of its own: a name derived from the target's
    // would pass the name length limit for a long target name. A missing folder fails here.
    const size_t slash = target.rfind('/');
    std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".save-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temporary.c_str());
        return nullptr;
    }
    auto* stream = new c_FileStream;
    stream->file = file;
    stream->target = target;
    stream->temporary = temporary;
    stream->mode = finalMode;
    return stream;
}

bool FileWriteText(c_FileStream* stream, const String& text, const String& encoding)
{
    if (stream == nullptr || stream->failed) return false;
    if (!TextEquals(encoding, TextFromLiteral("utf8"))) {
        stream->failed = true;
        return false;
    }
    const std::string bytes = FileEncodeText(text);

    size_t allowed = bytes.size();
    if (writeFailureAfter >= 0 && static_cast<unsigned long long>(writeFailureAfter) < allowed) {
        allowed = static_cast<size_t>(writeFailureAfter);
        writeFailureAfter = -1;  // the injected failure happens once
        stream->failed = true;
    } else if (writeFailureAfter >= 0) {
        writeFailureAfter -= static_cast<long long>(allowed);
    }
    if (allowed > 0 && std::fwrite(bytes.data(), 1, allowed, stream->file) != allowed) stream->failed = true;
    return !stream->failed;
}

bool FileCloseStream(c_FileStream* stream)
{
    if (stream == nullptr) return false;
    // Flush, check, close, and only then put the new file in place of the old one.
    bool ok = !stream->failed;
    if (ok && std::fflush(stream->file) != 0) ok = false;
    const int fd = fileno(stream->file);
    if (ok && fsync(fd) != 0) ok = false;
    if (ok && fchmod(fd, stream->mode) != 0) ok = false;
    if (std::fclose(stream->file) != 0) ok = false;
    if (ok && std::rename(stream->temporary.c_str(), stream->target.c_str()) != 0) ok = false;
    if (!ok) unlink(stream->temporary.c_str());
    delete stream;
    return ok;
}
