#include "platform/ProgramEndCleanup.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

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

// What a folder is: the end enters no folder that is not the run's own, nor one on another mount.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  uint64_t mount = 0;  // 0 where the kernel does not say (before Linux 5.8): the device alone tells
  mode_t mode = 0;
};

// Tests only: see SetAfterEachPassForTests.
std::function<void(int)>& AfterEachPass() {
  static auto* const hook = new std::function<void(int)>;
  return *hook;
}

// One removal: stopped at its deadline or its first failure, where and why it kept.
struct Removal {
  std::chrono::steady_clock::time_point deadline;
  Identity top;  // the run's folder: what the folders inside must share
  // A full pass left the folder not empty: something wrote into it meanwhile.
  bool filled = false;
  std::string where, why;

  bool Failed(const std::string& path, const std::string& reason) {
    if (why.empty()) {
      where = path;
      why = reason;
    }
    return false;
  }
  bool Late() const { return std::chrono::steady_clock::now() >= deadline; }
  bool LateFor(const std::string& path) {
    return Failed(path, filled ? "still being filled" + AfterTheBound() : "not emptied" + WithinTheBound());
  }
  static std::string AfterTheBound() { return " after " + std::to_string(kLongest.count()) + " s"; }
  static std::string WithinTheBound() { return " within " + std::to_string(kLongest.count()) + " s"; }
};

std::string Reason(int error) { return std::system_category().message(error); }

bool Identify(int descriptor, Identity& found) {
  struct statx info {};
  if (::statx(descriptor, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MODE | STATX_INO | STATX_MNT_ID,
              &info) != 0) {
    return false;
  }
  found.device = ::makedev(info.stx_dev_major, info.stx_dev_minor);
  found.inode = info.stx_ino;
  found.mount = (info.stx_mask & STATX_MNT_ID) != 0 ? info.stx_mnt_id : 0;
  found.mode = info.stx_mode;
  return true;
}

bool SameMount(const Identity& a, const Identity& b) { return a.device == b.device && a.mount == b.mount; }

// Opens the folder `name` in `parent` for reading once it is known to be the run's own: the run's
// folder itself (`top`: its device and inode as registered) or a folder on the run folder's mount.
// Nothing is changed before: it is first opened by path alone, which needs no right on it, and one
// this user may not read, write or enter is then made so on that very inode. -1 with errno: EXDEV
// when it is not the run's own, ESTALE when its name led elsewhere once checked.
int OpenOwnFolder(int parent, const char* name, const Identity& own, bool top, Identity& found) {
  constexpr int kFlags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  const int path = ::openat(parent, name, O_PATH | kFlags);
  if (path < 0) return -1;
  int error = 0;
  if (!Identify(path, found)) {
    error = errno;
  } else if (top ? found.device != own.device || found.inode != own.inode : !SameMount(found, own)) {
    error = EXDEV;
  } else if ((found.mode & S_IRWXU) != S_IRWXU &&
             ::chmod(("/proc/self/fd/" + std::to_string(path)).c_str(), (found.mode & 07777) | S_IRWXU) != 0) {
    error = errno;
  }
  int folder = -1;
  Identity opened;
  if (error == 0) folder = ::openat(parent, name, O_RDONLY | kFlags);
  if (error == 0 && folder < 0) error = errno;
  // The name may lead elsewhere by now: what is read must be what was checked.
  if (folder >= 0 && (!Identify(folder, opened) || opened.device != found.device || opened.inode != found.inode)) {
    ::close(folder);
    folder = -1;
    error = ESTALE;
  }
  ::close(path);
  errno = error;
  return folder;
}

bool RemoveOpenFolder(Removal& removal, int folder, int parent, const char* name, const std::string& path, int depth);

// Removes the folder `name` in `parent`; true when it is gone. A folder on another mount (a mount
// point, a bind mount of the same file system too) is neither entered nor changed: it is kept.
bool RemoveFolder(Removal& removal, int parent, const char* name, const std::string& path, int depth) {
  if (depth > kDeepest) return removal.Failed(path, "folders nested more than " + std::to_string(kDeepest) + " deep");
  Identity found;
  const int folder = OpenOwnFolder(parent, name, removal.top, false, found);
  if (folder >= 0) return RemoveOpenFolder(removal, folder, parent, name, path, depth);
  if (errno == EXDEV) return removal.Failed(path, "another mount, not entered");
  if (errno == ESTALE) return removal.Failed(path, "replaced while it was being removed");
  return errno == ENOENT || removal.Failed(path, Reason(errno));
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

// Empties `folder` (the run's own, readable and writable) pass after pass, as something may fill it
// meanwhile, and removes it by its name once empty.
bool RemoveOpenFolder(Removal& removal, int folder, int parent, const char* name, const std::string& path, int depth) {
  DIR* entries = ::fdopendir(folder);
  if (entries == nullptr) {
    const int error = errno;
    ::close(folder);
    return removal.Failed(path, Reason(error));
  }
  bool removed = false;
  for (int pass = 0; EmptyOnce(removal, entries, path, depth); ++pass) {
    if (depth == 0 && AfterEachPass()) AfterEachPass()(pass);
    if (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT) {
      removed = true;
      break;
    }
    if (errno != ENOTEMPTY && errno != EEXIST) {
      removal.Failed(path, Reason(errno));
      break;
    }
    removal.filled = true;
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
  Removal removal{std::chrono::steady_clock::now() + kLongest, {}, false, {}, {}};
  // A write let through before the end may still make folders on its way to its file.
  while (g_writing.load() > t_writing && !removal.Late()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Opened and removed by the name it was given, which stays ours until the very last step: no one
  // else can make a folder of that name while the end may still look at it.
  const char* name = cleanup.folder.c_str();
  const bool written = removal.Late();
  const Identity registered{cleanup.device, cleanup.inode, 0, 0};
  const int folder = written ? -1 : OpenOwnFolder(AT_FDCWD, name, registered, true, removal.top);
  if (written) {
    removal.Failed(cleanup.folder, "a write into it still under way" + Removal::AfterTheBound());
  } else if (folder < 0) {
    // Another folder of its name is not ours to remove, nor to speak of.
    if (errno != ENOENT && errno != EXDEV && errno != ESTALE) removal.Failed(cleanup.folder, Reason(errno));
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

void SetAfterEachPassForTests(std::function<void(int pass)> hook) { AfterEachPass() = std::move(hook); }

int LeaveMain(int status) {
  if (!CurlHttp::LeftATransferBehind()) return status;
  RunProgramEndCleanup();
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace platform
