// The text after "Status: " in the header line; the mode switches and the file commands write it.
#pragma once
#include "platform/text.h"

inline String statusText;
