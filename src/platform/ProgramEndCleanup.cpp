#include "platform/ProgramEndCleanup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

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

}  // namespace

void RemoveAtProgramEnd(const std::string& folder) {
  Cleanup& cleanup = TheCleanup();
  const std::lock_guard<std::mutex> lock(cleanup.lock);
  cleanup.folder = folder;
  if (!cleanup.registered) cleanup.registered = std::atexit(RunProgramEndCleanup) == 0;
}

void RunProgramEndCleanup() {
  Cleanup& cleanup = TheCleanup();
  const std::lock_guard<std::mutex> lock(cleanup.lock);
  if (cleanup.folder.empty()) return;
  std::error_code error;
  // The window's thread may still write into it: what appeared meanwhile goes in a second pass.
  for (int pass = 0; pass < 2 && std::filesystem::remove_all(cleanup.folder, error) == static_cast<std::uintmax_t>(-1);
       ++pass) {
  }
  cleanup.folder.clear();
}

int LeaveMain(int status) {
  if (!CurlHttp::LeftATransferBehind()) return status;
  RunProgramEndCleanup();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace platform
