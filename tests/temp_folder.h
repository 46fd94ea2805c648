// Temporary folders for the tests of both test programs.
#pragma once
#include <string>

// A new empty folder in the system's temporary folder whose name starts with `stem`; empty when none could be made.
std::string MakeTempFolder(const std::string& stem);
