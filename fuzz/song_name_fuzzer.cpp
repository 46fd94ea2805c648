// Any path, decoded as the file reader decodes bytes, through the name a save takes from it: the
// tail after the last "/" that follows "songs" (a backslash is a character of a name), or the
// path less its first character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/files/file.h"
#include "song/song_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const String path = FileDecodeText(std::string(reinterpret_cast<const char*>(data), size));
    const String name = SongNameFromPath(path);

    // Where the name should start, found from the front this time.
    const std::u16string_view p = path.View();
    size_t start = p.empty() ? 0 : 1;
    for (size_t i = 5; i < p.size(); ++i)
        if (p[i] == u'/' && p.substr(i - 5, 5) == u"songs") start = i + 1;
    if (name.View() != p.substr(start)) std::abort();
    return 0;
}
