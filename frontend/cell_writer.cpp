/*
 * Builds a copy of text with one 1-based position replaced.
 */
#include "frontend/cell_writer.h"

String ReplaceCharAt(const String& text, int position, const String& with)
{
    return TextConcat(TextConcat(TextSlice(text, 0, position - 1), with), TextSlice(text, position, TextLength(text)));
}
