#include "song/song_file.h"

#include <string>

#include "platform/files/dialogs.h"
#include "platform/files/file.h"
#include "song/song_tables.h"
#include "song/song_text.h"

namespace {
// The songs folder below a folder path that ends in "/".
std::string SongsFolderBelow(std::string_view folder) { return std::string(folder) + std::string(kSongsFolderName) + "/"; }

String SongsFolderPath(const String& name)
{
    static const String kSongsFolder = TextFromLiteral(SongsFolderBelow(kFileDataScheme));
    return TextConcat(kSongsFolder, name);
}

constexpr std::string_view kSavingFailed = "Saving Failed!";
}  // namespace

String SaveSongFile(const String& name)
{
    // No name, no box.
    if (TextLength(name) == 0) return TextFromLiteral("Enter a Name...");

    // The box comes before every save, whether or not the file exists.
    if (!FileConfirm(TextFromLiteral("File Operation"),
                     TextFromLiteral("There might be an existing File ! Do you really want to continue ?"), false))
        return TextFromLiteral("Save Failed...");

    // The stream writes beside the old file, which stays until the new one is whole.
    c_FileStream* stream = FileOpenStream(SongsFolderPath(name), TextFromLiteral("w"));
    if (stream == nullptr) return TextFromLiteral(kSavingFailed);

    // Build, write and close; the close is what puts the new file in place.
    const bool written = FileWriteText(stream, BuildSongText(), TextFromLiteral("utf8"));
    const bool closed = FileCloseStream(stream);

    if (!written || !closed) return TextFromLiteral(kSavingFailed);
    return TextFromLiteral("File Saved...");
}

String LoadSongFile()
{
    // The name is taken on every call, also from a cancelled dialog.
    const String path = FileRequest(TextFromLiteral("Select a File from DATA/SONGS/ to Load!"),
                                    TextFromLiteral("SongData:dat"), false, TextFromLiteral(SongsFolderBelow("data/")));
    songFileName = SongNameFromPath(path);

    // Always the file of that name in the data folder's songs folder.
    const String text = FileLoadText(SongsFolderPath(songFileName));

    // Everything is checked and read aside; the song changes only when all of it passed.
    LoadedSong song;
    if (!ParseSongText(text, song)) return TextFromLiteral("Loading Failed!");
    ApplyLoadedSong(song);

    return TextFromLiteral("File Loaded...");
}
