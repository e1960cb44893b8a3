#include "platform/ProgramEndCleanup.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/http/CurlHttp.h"

namespace platform {

namespace {

// However fast something fills the folder, the end spends no longer on it and goes no deeper.
constexpr auto kLongest = std::chrono::seconds(1);
constexpr int kDeepest = 16;

// Never destroyed: the signal thread may run the clean-up while exit() destroys the statics.
struct Cleanup {
  std::mutex lock;
  std::string folder;
  // The folder as it was given: a folder of that name made later by someone else is not ours.
  dev_t device = 0;
  ino_t inode = 0;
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
// This thread's part of g_writing: the end, run on a thread inside a write, cannot wait for it.
thread_local int t_writing = 0;

// One removal: stopped at its deadline or its first failure, where and why it kept.
struct Removal {
  std::chrono::steady_clock::time_point deadline;
  std::string where, why;

  bool Failed(const std::string& path, const std::string& reason) {
    if (why.empty()) {
      where = path;
      why = reason;
    }
    return false;
  }
  bool Late() const { return std::chrono::steady_clock::now() >= deadline; }
  bool LateFor(const std::string& path) { return Failed(path, "still being filled" + AfterTheBound()); }
  static std::string AfterTheBound() { return " after " + std::to_string(kLongest.count()) + " s"; }
};

std::string Reason(int error) { return std::system_category().message(error); }

// Opens the folder `name` in `parent` for reading; one this user cannot read is made readable first.
// -1 with errno when it cannot be opened.
int OpenFolder(int parent, const char* name) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const int folder = ::openat(parent, name, kFlags);
  if (folder >= 0 || errno != EACCES || ::fchmodat(parent, name, S_IRWXU, 0) != 0) return folder;
  return ::openat(parent, name, kFlags);
}

bool RemoveOpenFolder(Removal& removal, int folder, int parent, const char* name, const std::string& path, int depth);

// Removes the folder `name` in `parent`; true when it is gone.
bool RemoveFolder(Removal& removal, int parent, const char* name, const std::string& path, int depth) {
  if (depth > kDeepest) return removal.Failed(path, "folders nested more than " + std::to_string(kDeepest) + " deep");
  const int folder = OpenFolder(parent, name);
  if (folder < 0) return errno == ENOENT || removal.Failed(path, Reason(errno));
  return RemoveOpenFolder(removal, folder, parent, name, path, depth);
}

// One pass over what `entries` holds, each removed; false at the first failure or when time ran out.
bool EmptyOnce(Removal& removal, DIR* entries, const std::string& path, int depth) {
  const int folder = ::dirfd(entries);
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (removal.Late()) return removal.LateFor(path);
    const std::string inner = path + "/" + entry->d_name;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      isFolder = ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    }
    if (isFolder) {
      if (!RemoveFolder(removal, folder, entry->d_name, inner, depth + 1)) return false;
    } else if (::unlinkat(folder, entry->d_name, 0) != 0 && errno != ENOENT) {
      return removal.Failed(inner, Reason(errno));
    }
  }
  return true;
}

// Empties `folder` (owned here) pass after pass, as something may fill it meanwhile, and removes it
// by its name once empty. It is ours: one we could not write in is made writable first.
bool RemoveOpenFolder(Removal& removal, int folder, int parent, const char* name, const std::string& path, int depth) {
  struct stat info {};
  if (::fstat(folder, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU) ::fchmod(folder, info.st_mode | S_IRWXU);
  DIR* entries = ::fdopendir(folder);
  if (entries == nullptr) {
    const int error = errno;
    ::close(folder);
    return removal.Failed(path, Reason(error));
  }
  bool removed = false;
  while (EmptyOnce(removal, entries, path, depth)) {
    if (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT) {
      removed = true;
      break;
    }
    if (errno != ENOTEMPTY && errno != EEXIST) {
      removal.Failed(path, Reason(errno));
      break;
    }
    if (removal.Late()) {
      removal.LateFor(path);
      break;
    }
    ::rewinddir(entries);
  }
  ::closedir(entries);
  return removed;
}

}  // namespace

void RemoveAtProgramEnd(const std::string& folder) {
  Cleanup& cleanup = TheCleanup();
  const std::lock_guard<std::mutex> lock(cleanup.lock);
  struct stat info {};
  const bool there = ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  cleanup.folder = there ? folder : std::string();
  cleanup.device = info.st_dev;
  cleanup.inode = info.st_ino;
  if (!cleanup.registered) cleanup.registered = std::atexit(RunProgramEndCleanup) == 0;
}

void RunProgramEndCleanup() {
  g_ending = true;
  Cleanup& cleanup = TheCleanup();
  const std::lock_guard<std::mutex> lock(cleanup.lock);
  if (cleanup.folder.empty()) return;
  Removal removal{std::chrono::steady_clock::now() + kLongest, {}, {}};
  // A write let through before the end may still make folders on its way to its file.
  while (g_writing.load() > t_writing && !removal.Late()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Opened and removed by the name it was given, which stays ours until the very last step: no one
  // else can make a folder of that name while the end may still look at it.
  const char* name = cleanup.folder.c_str();
  const bool written = removal.Late();
  const int folder = written ? -1 : OpenFolder(AT_FDCWD, name);
  struct stat info {};
  if (written) {
    removal.Failed(cleanup.folder, "a write into it still under way" + Removal::AfterTheBound());
  } else if (folder < 0) {
    if (errno != ENOENT) removal.Failed(cleanup.folder, Reason(errno));
  } else if (::fstat(folder, &info) != 0 || info.st_dev != cleanup.device || info.st_ino != cleanup.inode) {
    ::close(folder);
  } else {
    RemoveOpenFolder(removal, folder, AT_FDCWD, name, cleanup.folder, 0);
  }
  if (!removal.why.empty()) {
    if (removal.where != cleanup.folder) removal.why = removal.where + ": " + removal.why;
    std::fprintf(stderr, "%s: left %s behind: %s\n", program_invocation_short_name, name, removal.why.c_str());
    std::fflush(stderr);
  }
  cleanup.folder.clear();
}

bool WriteUnlessEnding(const std::function<void()>& write) {
  struct Counted {
    Counted() {
      ++t_writing;
      ++g_writing;
    }
    ~Counted() {
      --g_writing;
      --t_writing;
    }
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
