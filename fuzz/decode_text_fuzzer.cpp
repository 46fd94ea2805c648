// Any bytes through the file decoder: never more characters than bytes, and a decoded text that is
// written out the way a save writes it reads back character for character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const String text = FileDecodeText(bytes);
    if (static_cast<size_t>(TextLength(text)) > size) std::abort();

    // A text beginning with U+FEFF would be written as a byte-order mark, which a read skips.
    if (TextLength(text) > 0 && TextCharAt(text, 0) == 0xFEFF) return 0;
    const String again = FileDecodeText(FileEncodeText(text));
    if (!TextEquals(again, text)) std::abort();
    return 0;
}
