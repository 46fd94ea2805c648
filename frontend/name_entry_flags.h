// Whether typed characters go into the song name or the current description; only the name
// entry sets them, the editor and the screen read them.
#pragma once

inline int fileNameEntryActive = 0;
inline int descriptionEntryActive = 0;
