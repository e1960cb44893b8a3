#include "platform/ProgramEndCleanup.h"

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/http/CurlHttp.h"

namespace platform {

namespace {

// Never destroyed: the signal thread may run the clean-up while exit() destroys the statics.
struct Cleanup {
  std::mutex lock;
  std::string folder;
  bool registered = false;
};

Cleanup& TheCleanup() {
  static Cleanup* const cleanup = new Cleanup;
  return *cleanup;
}

// A writer counts itself in before it looks whether the end began, and the clean-up says it began
// before it counts the writers: one of the two sees the other.
std::atomic<bool> g_ending{false};
std::atomic<int> g_writing{0};

// Moves `folder` to a fresh name beside it, which only this run knows; empty when it is not there
// or cannot be moved, and then it is removed where it is.
std::string MovedAside(const std::string& folder) {
  std::string fresh = folder + ".ending-XXXXXX";
  if (mkdtemp(fresh.data()) == nullptr) return {};
  // Over the empty folder just made, at once.
  if (std::rename(folder.c_str(), fresh.c_str()) == 0) return fresh;
  std::error_code error;
  std::filesystem::remove(fresh, error);
  return {};
}

}  // namespace

void RemoveAtProgramEnd(const std::string& folder) {
  Cleanup& cleanup = TheCleanup();
  const std::lock_guard<std::mutex> lock(cleanup.lock);
  cleanup.folder = folder;
  if (!cleanup.registered) cleanup.registered = std::atexit(RunProgramEndCleanup) == 0;
}

void RunProgramEndCleanup() {
  g_ending = true;
  Cleanup& cleanup = TheCleanup();
  const std::lock_guard<std::mutex> lock(cleanup.lock);
  if (cleanup.folder.empty()) return;
  // A write let through before may still make the folder again, and a thread that holds the folder
  // open may still put files into it under its new name: pass after pass, for a second at most (a
  // write on this very thread never ends while it waits).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  std::vector<std::string> left;
  for (;;) {
    const bool settled = g_writing == 0;
    std::error_code error;
    if (std::filesystem::exists(cleanup.folder, error)) {
      const std::string aside = MovedAside(cleanup.folder);
      left.push_back(aside.empty() ? cleanup.folder : aside);
    }
    std::erase_if(left, [](const std::string& folder) {
      std::error_code error;
      return std::filesystem::remove_all(folder, error) != static_cast<std::uintmax_t>(-1);
    });
    if ((left.empty() && settled && !std::filesystem::exists(cleanup.folder, error)) ||
        std::chrono::steady_clock::now() >= deadline) {
      break;
    }
    std::this_thread::yield();
  }
  cleanup.folder.clear();
}

bool WriteUnlessEnding(const std::function<void()>& write) {
  struct Counted {
    Counted() { ++g_writing; }
    ~Counted() { --g_writing; }
  } counted;
  if (g_ending) return false;
  write();
  return true;
}

int LeaveMain(int status) {
  if (!CurlHttp::LeftATransferBehind()) return status;
  RunProgramEndCleanup();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace platform
