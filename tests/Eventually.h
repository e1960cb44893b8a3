#pragma once
// Waits for a condition another thread brings about, asking it every millisecond; gives up after
// `within`, so that a fault shows as a failure rather than a stuck run.
#include <chrono>
#include <thread>

namespace testutil {

// True once `reached` says so; false when it still does not after `within`.
template <typename Condition>
bool Eventually(Condition reached, std::chrono::milliseconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (!reached()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testutil
