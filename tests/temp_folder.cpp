/*
 * Makes a fresh, uniquely named folder under the system temporary directory with mkdtemp.
 */
#include "tests/temp_folder.h"

#include <stdlib.h>

#include <filesystem>

std::string MakeTempFolder(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}
