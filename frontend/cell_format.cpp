#include "frontend/cell_format.h"

// TODO(screen)
String HexByteText(int) { return String(); }
String NoteCellText(const String&, int, const String&) { return String(); }
