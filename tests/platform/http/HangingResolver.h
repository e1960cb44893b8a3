#pragma once
// Name look-ups in this test program of any host under kHangingDomain hang until Release() (or,
// so that a fault shows as a failure rather than a stuck run, for a minute); every other look-up
// is the system's. The program exports its getaddrinfo, so a library opened at run time calls it.
#include <string>

namespace testing_platform {

inline constexpr const char* kHangingDomain = ".hangs.invalid";

class HangingResolver {
 public:
  // Look-ups from now on hang.
  static void Hold();
  // Hanging look-ups end now, and later ones at once: they fail, or with `answer` find 127.0.0.1
  // (until the next Hold()). Returns once none hangs.
  static void Release(bool answer = false);
  // Look-ups of a hanging host begun since Hold(), and those of them still hanging.
  static int Started();
  static int Hanging();
  // The host of the last look-up that hung since Hold().
  static std::string LastHost();
};

}  // namespace testing_platform
