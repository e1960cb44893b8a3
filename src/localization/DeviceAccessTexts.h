#pragma once
// Why an attached headset could not be used: the reasons that replace "Cannot open USB" when the
// headset is there but this user may not open it, or another program holds it, or when the
// library that would see it cannot be loaded.
#include <string>

namespace text {

std::string GetNoPermissionText(int language);
std::string GetDeviceBusyText(int language);
// "Cannot load %s. Install its package (see README)": %s names the library.
std::string GetLibraryMissingText(int language);

}  // namespace text
