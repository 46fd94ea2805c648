#include "frontend/name_entry.h"

// TODO(editor)
String AllowedNameChars() { return TextFromLiteral("üäö abcdefghijklmnopqrstuvwxyz!-._()&+[]/1234567890"); }
bool TextFieldHit(int, int) { return false; }
String NameCharAllowed(const String&) { return String(); }
void SongNameEntryStep() {}
void DescriptionEntryStep() {}
