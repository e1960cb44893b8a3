#pragma once
// Runs the window thread's messages until a condition the handlers bring about holds; gives up
// after `within`, so that a fault shows as a failure rather than a stuck run.
#include <chrono>
#include <functional>

#include "framework/Application.h"

namespace testutil {

// True once `done` says so; false when it still does not after `within`. It stops as soon as
// `done`, so what the handlers posted meanwhile is still queued.
inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds within = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + within;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    fw::Application::ProcessPendingMessages();
    // A wait for messages as the window's loop has it, not a sleep: what the program does before
    // it waits runs here too.
    if (!done()) fw::Application::WaitForMessages(1);
  }
  return true;
}

}  // namespace testutil
