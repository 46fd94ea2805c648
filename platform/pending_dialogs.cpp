// Placeholder until the real module lands; its owner deletes this file then.
#include "platform/file.h"

String FileRequest(const String&, const String&, bool, const String&) { return String(); }
bool FileConfirm(const String&, const String&, bool) { return false; }
void FileSetDialogAnswers(const c_DialogAnswers&) {}
