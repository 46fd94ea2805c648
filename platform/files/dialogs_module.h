// The interface of the dialog module (the build names its file KLOX_DIALOGS_MODULE; it lies beside
// the executable), which holds the
// GTK code of the two native dialogs. It is opened when the first dialog is asked for, so a run
// that never saves or loads never loads GTK. Texts cross it as UTF-8, and names (the start folder,
// the chosen path, a name to filter) as the system's bytes, UTF-8 or not; `owner` is the X window
// the dialog belongs to (0: none).
#pragma once

extern "C" {
// The chosen file's path as the system's bytes, allocated with malloc (the caller frees it), or null when cancelled.
char* KloxDialogRequest(const char* title, const char* filter, int save, const char* start, unsigned long owner);
// 1 when answered OK, 0 otherwise.
int KloxDialogConfirm(const char* title, const char* text, int serious, unsigned long owner);
// 1 when the open dialog's filter ("SongData:dat") lists a file of that name, as GTK matches it.
int KloxDialogFilterLists(const char* filter, const char* name);
}
