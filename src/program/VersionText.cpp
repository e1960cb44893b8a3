/*
 * Joins fixed version numbers into text; with major 2, minor 3 and build 4 the result is 2.3.4.
 */
#include "program/VersionText.h"

#include "localization/SafeFormat.h"
#include "program/Version.h"

namespace program {

std::string BuildSuffix(int build) { return build > 0 ? text::Format(".%d", build) : std::string(); }

std::string VersionText() { return text::Format("%d.%d%s", kVersionMajor, kVersionMinor, BuildSuffix(kVersionBuild)); }

}  // namespace program
