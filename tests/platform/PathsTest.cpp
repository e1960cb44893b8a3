#include "platform/Paths.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, unsets) an environment variable for its lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    Apply(value);
  }
  ~ScopedVariable() { Apply(before_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> before_;
};

// The real user data folder, with a program folder that has no IMG folder of its own.
class ProgramWithoutImageFolder : public platform::Paths {
 public:
  explicit ProgramWithoutImageFolder(std::string folder) : folder_(std::move(folder)) {}
  std::string ProgramFolder() override { return folder_; }
  std::string UserDataFolder() override { return platform::Paths::Real().UserDataFolder(); }

 private:
  std::string folder_;
};

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  const testutil::ScratchFolder scratch_{"corvale-paths"};
  const std::string dir_ = scratch_.Path();
};

TEST_F(PathsTest, AnEmptyHomeFallsBackLikeAnUnsetOneAndAMissingOneIsNoHome) {
  const passwd* entry = getpwuid(getuid());
  const std::string fromDatabase = entry && entry->pw_dir ? entry->pw_dir : "";
  if (fromDatabase.empty() || !fs::is_directory(fromDatabase)) GTEST_SKIP() << "no home folder in the password database";
  ASSERT_EQ(mkdir((dir_ + "/home").c_str(), 0755), 0);
  const struct {
    std::optional<std::string> home;
    std::string expected;
  } cases[] = {
      {dir_ + "/home", dir_ + "/home"},
      {std::nullopt, fromDatabase},
      {"", fromDatabase},
      {dir_ + "/gone", ""},
  };
  for (const auto& c : cases) {
    ScopedVariable home("HOME", c.home);
    EXPECT_EQ(platform::Paths::HomeFolder(), c.expected) << c.home.value_or("(unset)");
  }
}

// As root nothing stops the folders from being made from the top, a home that is not there
// included: it must stay not there, and the IMG folder beside the program serves.
TEST_F(PathsTest, TheImageFolderIsMadeBelowAHomeThatIsThereAndAMissingHomeIsNeverMade) {
  ProgramWithoutImageFolder paths(dir_ + "/program");
  ScopedVariable data("XDG_DATA_HOME", std::nullopt);
  {
    ScopedVariable home("HOME", dir_ + "/gone");
    EXPECT_EQ(paths.ImageFolder(), dir_ + "/program/IMG");
    EXPECT_FALSE(fs::exists(dir_ + "/gone"));
  }
  ASSERT_EQ(mkdir((dir_ + "/home").c_str(), 0755), 0);
  ScopedVariable home("HOME", dir_ + "/home");
  EXPECT_EQ(paths.ImageFolder(), dir_ + "/home/.local/share/corvale-manager/IMG");
  EXPECT_TRUE(fs::is_directory(dir_ + "/home/.local/share/corvale-manager/IMG"));
}

// For a child: chooses the IMG folder for the program folder `program` and the data folder `data`,
// as nobody when it runs as root; says what it chose and exits with 0 when that is `expected`.
[[noreturn]] void ExitWithWhetherAUserChooses(const std::string& program, const std::string& data,
                                              const platform::Paths::ImageFolderChoice& expected) {
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
  platform::FixedPaths paths(program, data);
  const platform::Paths::ImageFolderChoice choice = paths.ChooseImageFolder();
  std::fprintf(stderr, "chose %s, refused '%s' (%s)\n", choice.folder.c_str(), choice.refused.c_str(),
               std::strerror(choice.refusedError));
  const bool same = choice.folder == expected.folder && choice.refused == expected.refused &&
                    choice.refusedError == expected.refusedError;
  _exit(same ? 0 : 1);
}

// Root passes every access check, so the choice is made in a child that has become nobody first
// when the test runs as root. A folder serves only when the user may write in it and search it.
TEST_F(PathsTest, TheOwnFolderIsRefusedWithItsReasonUnlessTheUserMayWriteAndSearchIt) {
  constexpr mode_t kAbsent = 0;
  const struct {
    const char* what;
    mode_t beside, data, own;  // the IMG folder beside the program, the data folder, the own folder
    bool ownServes;
    int refused;  // why the own folder is refused; 0 when it is not
  } cases[] = {
      {"the own folder may be read but not written", kAbsent, 0777, 0555, false, EACCES},
      {"the own folder may be written but not searched", kAbsent, 0777, 0666, false, EACCES},
      {"the own folder cannot be made", kAbsent, 0555, kAbsent, false, EACCES},
      {"the own folder may be written and searched but not read", kAbsent, 0777, 0333, true, 0},
      {"the folder beside may be read but not written", 0555, 0777, kAbsent, true, 0},
      {"the folder beside may be written", 0777, 0555, kAbsent, false, 0},
  };
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  int number = 0;
  for (const auto& c : cases) {
    const std::string top = dir_ + "/" + std::to_string(++number), program = top + "/program", data = top + "/data";
    const std::string beside = program + "/IMG", own = data + "/corvale-manager/IMG";
    const auto make = [](const std::string& folder, mode_t mode) {
      if (mode == kAbsent) return;
      ASSERT_EQ(mkdir(folder.c_str(), mode), 0) << folder;
      ASSERT_EQ(chmod(folder.c_str(), mode), 0) << folder;  // whatever the umask
    };
    make(top, 0755);
    make(program, 0755);
    make(beside, c.beside);
    make(data, c.data);
    if (c.own != kAbsent) make(data + "/corvale-manager", 0777);
    make(own, c.own);
    const platform::Paths::ImageFolderChoice expected{c.ownServes ? own : beside, c.refused ? own : "", c.refused};
    EXPECT_EXIT(ExitWithWhetherAUserChooses(program, data, expected), testing::ExitedWithCode(0), "")
        << c.what;
  }
}

}  // namespace
