#pragma once
// How the program's texts show a version's build: after major and minor, only when there is one.
#include <string>

namespace program {

// ".BUILD" when `build` is above 0, else nothing: "1.0", "1.0.1".
std::string BuildSuffix(int build);

// The running program's version as --version prints it: "1.0", "2.3.4".
std::string VersionText();

}  // namespace program
