#pragma once
// The version the build gave the program, as its texts show it ("1.0", "2.3.4"), worked out here
// from the generated numbers so that a test repeats no number of its own.
#include <string>

#include "program/Version.h"

namespace testutil {

inline std::string ProgramVersionText() {
  std::string text = std::to_string(program::kVersionMajor) + "." + std::to_string(program::kVersionMinor);
  if (program::kVersionBuild > 0) text += "." + std::to_string(program::kVersionBuild);
  return text;
}

}  // namespace testutil
