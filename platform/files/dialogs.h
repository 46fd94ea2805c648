// The two native dialogs: the open dialog and the OK/Cancel box, with their test seams.
// The GTK code is a module of its own (dialogs_gtk.cpp), opened at the first dialog.
#pragma once
#include <string>

#include "platform/files/text.h"

// Both are modal.
String FileRequest(const String& title, const String& filter, bool save, const String& start);
bool FileConfirm(const String& title, const String& text, bool serious);

// Test seam: answers given in place of the dialogs (null functions restore the real dialogs).
struct c_DialogAnswers {
    String (*request)(const String& title, const String& filter, bool save, const String& start) = nullptr;
    bool (*confirm)(const String& title, const String& text, bool serious) = nullptr;
};
void FileSetDialogAnswers(const c_DialogAnswers& answers);
// Test seam: whether the open dialog given this filter ("SongData:dat") lists a file of this name.
bool FileFilterLists(const String& filter, const String& name);
// Test seam: the folder the dialog module is opened from, set before the first dialog; empty:
// the executable's folder.
void FileSetDialogModuleFolder(const std::string& nativeFolder);
