/*
 * Works out where the program keeps its files, asking the system afresh on each call and caching
 * nothing. ChooseImageFolder tries the folder beside the binary first and turns to the user's data
 * folder only when that one fails the write check. The virtual methods supply both starting
 * points, so FixedPaths goes through the same choice as the real paths.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

constexpr const char* kImageFolderName = "IMG";
constexpr const char* kUserFolderName = "corvale-manager";

// 0 when `path` is a folder this user may write in, else why not (an errno value).
int FolderWriteError(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  // Making a file in a folder takes search permission as well as write permission.
  return access(path.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

class ProcPaths : public Paths {
 public:
  std::string ProgramFolder() override {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    // readlink adds no terminating zero, so the returned length bounds the string.
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  }

  std::string UserDataFolder() override {
    // A relative XDG_DATA_HOME is invalid and is ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
    const std::string home = Paths::HomeFolder();
    return home.empty() ? std::string() : home + "/.local/share";
  }
};

}  // namespace

std::string Paths::HomeFolder() {
  std::string home;
  if (const char* variable = std::getenv("HOME"); variable && *variable) {
    home = variable;
  } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
    home = entry->pw_dir;
  }
  // Folders are made below the home folder, never the home folder itself.
  struct stat info {};
  // A HOME that is set but names no folder gives an empty result; the password database is not
  // tried then.
  return !home.empty() && stat(home.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? home : std::string();
}

std::string Paths::ImageFolder() { return ChooseImageFolder().folder; }

Paths::ImageFolderChoice Paths::ChooseImageFolder() {
  const std::string beside = ProgramFolder() + "/" + kImageFolderName;
  if (FolderWriteError(beside) == 0) return {beside, {}, 0};
  const std::string data = UserDataFolder();
  if (data.empty()) return {beside, {}, 0};
  const std::string own = data + "/" + kUserFolderName + "/" + kImageFolderName;
  std::error_code made;
  std::filesystem::create_directories(own, made);
  // An existing folder is no error to create_directories, so whether it can be written is still
  // checked.
  const int error = made ? made.value() : FolderWriteError(own);
  if (error == 0) return {own, {}, 0};
  return {beside, own, error};
}

Paths& Paths::Real() {
  static ProcPaths paths;
  return paths;
}

}  // namespace platform
