// The one way a cell of a song column is written.
#pragma once
#include "platform/files/text.h"

// text with the character at 1-based position replaced by `with`.
String ReplaceCharAt(const String& text, int position, const String& with);
