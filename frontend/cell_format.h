// Texts of numbers and note cells as the screen shows them.
#pragma once
#include "platform/text.h"

String HexByteText(int value);
String NoteCellText(const String& noteColumn, int index, const String& octaveColumn);
