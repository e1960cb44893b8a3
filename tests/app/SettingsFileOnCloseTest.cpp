// What the close does to a settings file the user keeps in an unusual way: one the program cannot
// read, a private one, one that is a link to a file kept elsewhere, one in a folder that refuses
// new files.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "app/MainWindowFixture.h"
#include "framework/TestSeams.h"
#include "io/ActingAsAUser.h"
#include "io/FaultyDisk.h"
#include "io/FilesBeside.h"
#include "io/ScopedUmask.h"
#include "platform/Clock.h"

namespace testing_app {
namespace {

using testing_io::ActingAsAUser;
using testing_io::ModeOf;

// The file holds the user's choices even when this run could not read them: the close keeps it
// and says why on standard error, as it does for a save that fails.
TEST_F(MainWindowTest, ASettingsFileThatCouldNotBeReadIsKeptOnClose) {
  const std::string good = "keyManagerLanguage=Dutch\r\nkeyDeviceTarget=19728\r\nkeyCurrentPath=/home/u/fw/\r\n";
  std::string utf16 = "\xFF\xFE";
  for (const char c : good) utf16 += std::string{c, '\0'};
  std::string noise;
  for (int i = 0; i < 4000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  const std::string unreadable = " could not be read";
  const std::string notOurs = " holds none of this program's settings";
  struct Case {
    const char* name;
    std::string text;
    mode_t mode;
    std::string why;
    bool lockedForGood = false;  // by a writer, which the start waits for a moment of the platform clock
  };
  const Case cases[] = {
      {"no right to read it", good, 0, unreadable},
      {"larger than the program reads", good + std::string(1u << 20, 'x') + "\r\n", 0644, unreadable},
      {"saved as UTF-16", utf16, 0644, notOurs},
      {"random bytes", noise, 0644, notOurs},
      {"locked by a writer for good", good, 0644, unreadable, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSettingsFile(c.text);
    ASSERT_EQ(chmod(SettingsPath().c_str(), c.mode), 0);
    {
      ActingAsAUser user;
      const int writer = c.lockedForGood ? open(SettingsPath().c_str(), O_RDONLY | O_CLOEXEC) : -1;
      if (c.lockedForGood) {
        ASSERT_EQ(flock(writer, LOCK_EX), 0);
      }
      platform::ManualClock clock;
      platform::Clock::Scoped useClock(clock);
      Start();
      if (writer >= 0) close(writer);
    }
    app::CUpdaterDlg& w = *window_;
    EXPECT_EQ(w.m_nLanguage, 0) << "the start values hold";
    w.m_nLanguage = 2;
    testing::internal::CaptureStderr();
    fw::RequestClose(w);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(w.HasEnded());
    EXPECT_TRUE(said.starts_with(std::string(program_invocation_short_name) + ": the settings file in " +
                                 ImageFolder() + c.why))
        << said;
    EXPECT_NE(said.find("so it is kept as it is"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(ModeOf(SettingsPath()), c.mode);
    ASSERT_EQ(chmod(SettingsPath().c_str(), 0644), 0);
    EXPECT_EQ(io::ReadWholeFile(SettingsPath(), 2u << 20).value_or(""), c.text);
  }
}

TEST_F(MainWindowTest, TheCloseKeepsAPrivateSettingsFilePrivateAndALinkALink) {
  WriteSettingsFile("keyManagerLanguage=Dutch\r\n");
  ASSERT_EQ(chmod(SettingsPath().c_str(), 0600), 0);
  app::CUpdaterDlg& first = Start();
  first.m_nLanguage = 1;
  fw::RequestClose(first);
  ASSERT_TRUE(first.HasEnded());
  EXPECT_EQ(ModeOf(SettingsPath()), 0600u);
  EXPECT_NE(SettingsFile().value_or("").find("keyManagerLanguage=French\r\n"), std::string::npos);

  // The user keeps the file with other ones and links it into place.
  const std::string kept = folder_ + "/dotfiles/manager.conf";
  ASSERT_EQ(mkdir((folder_ + "/dotfiles").c_str(), 0755), 0);
  ASSERT_EQ(rename(SettingsPath().c_str(), kept.c_str()), 0);
  ASSERT_EQ(symlink("../dotfiles/manager.conf", SettingsPath().c_str()), 0);
  app::CUpdaterDlg& second = Start();
  EXPECT_EQ(second.m_nLanguage, 1);
  second.m_nLanguage = 2;
  fw::RequestClose(second);
  ASSERT_TRUE(second.HasEnded());
  ASSERT_TRUE(std::filesystem::is_symlink(SettingsPath()));
  EXPECT_EQ(std::filesystem::read_symlink(SettingsPath()), "../dotfiles/manager.conf");
  EXPECT_NE(io::ReadWholeFile(kept).value_or("").find("keyManagerLanguage=German\r\n"), std::string::npos);
  EXPECT_EQ(ModeOf(kept), 0600u);
  EXPECT_TRUE(testing_io::FilesBeside(SettingsPath()).empty());
  EXPECT_TRUE(testing_io::FilesBeside(kept).empty());
}

// The folder refuses the temporary file of an atomic replace, but the file may be written: the
// close overwrites it, says on standard error that it did and which folder refused, and the next run
// has the choices. That folder is where the file is: the IMG folder, or another one a link leads to.
TEST_F(MainWindowTest, AFolderThatRefusesNewFilesKeepsTheChoicesOfTheRunInItsWritableSettingsFile) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a link into a folder that refuses" : "the IMG folder refuses");
    std::filesystem::remove(SettingsPath());
    const std::string refusing = linked ? folder_ + "/elsewhere" : ImageFolder();
    const std::string file = linked ? refusing + "/manager.conf" : SettingsPath();
    if (linked) {
      ASSERT_EQ(mkdir(refusing.c_str(), 0755), 0);
      ASSERT_EQ(symlink("../elsewhere/manager.conf", SettingsPath().c_str()), 0);
    }
    ASSERT_TRUE(io::WriteFileAtomically(file, "keyManagerLanguage=Dutch\r\n"));
    ASSERT_EQ(chmod(refusing.c_str(), 0555), 0);
    std::string said;
    {
      ActingAsAUser user;
      app::CUpdaterDlg& first = Start();
      EXPECT_EQ(first.m_nLanguage, 7);
      first.m_nLanguage = 2;
      testing::internal::CaptureStderr();
      fw::RequestClose(first);
      said = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(first.HasEnded());
    }
    const std::string named = linked ? std::filesystem::canonical(refusing).string() : ImageFolder();
    EXPECT_EQ(said, std::string(program_invocation_short_name) + ": " + named +
                        " refuses new files, so the settings file in it was overwritten, not replaced atomically\n");
    EXPECT_TRUE(testing_io::FilesBeside(file).empty());
    EXPECT_EQ(std::filesystem::is_symlink(SettingsPath()), linked);
    app::CUpdaterDlg& second = Start();
    EXPECT_EQ(second.m_nLanguage, 2);
    ASSERT_EQ(chmod(refusing.c_str(), 0755), 0);
  }
}

// The close says in one line whether the settings file was written and, when not, why and whether
// the old one was kept: the in-place write of a folder that refuses new files finds the disk full
// (so it never begins), loses its reserved room halfway (so it puts the old bytes back), cannot even
// do that, or finds the file locked by another program for good (so it gives up after a moment of
// the platform clock); the atomic replace of a folder that takes new files finds the disk full or
// cannot flush.
TEST_F(MainWindowTest, TheCloseSaysWhetherTheOldSettingsFileWasKept) {
  const std::string old = "keyManagerLanguage=Dutch\r\n";
  const auto cannot = [this](const std::string& why) {
    return "cannot write the settings file in " + ImageFolder() + " (" + why + ")";
  };
  const std::string full = cannot("No space left on device");
  const std::string kept = "; the old file is kept as it was";
  const struct {
    const char* name;
    bool folderRefuses;
    int createError = 0;
    int reserveError = 0;
    size_t room = SIZE_MAX;
    bool roomComesBack = false;
    int syncFailures = 0;  // with EIO
    bool lockedForGood = false;
    std::string said;
    bool oldKept = true;
    bool fileThere = true;
  } cases[] = {
      {.name = "full disk, in place", .folderRefuses = true, .reserveError = ENOSPC, .said = full + kept},
      {.name = "room lost halfway", .folderRefuses = true, .room = 10, .roomComesBack = true, .said = full + kept},
      {.name = "no room for the old bytes either", .folderRefuses = true, .room = 10,
       .said = full + ", and its old text could not be put back: the old file was not kept", .oldKept = false},
      {.name = "locked by another program", .folderRefuses = true, .lockedForGood = true,
       .said = cannot("another program holds it locked") + kept},
      {.name = "full disk, atomic", .folderRefuses = false, .createError = ENOSPC, .said = full + kept},
      {.name = "the flush fails, atomic", .folderRefuses = false, .syncFailures = 1,
       .said = cannot("Input/output error") + kept},
      {.name = "no file to overwrite", .folderRefuses = true, .said = cannot("Permission denied"), .oldKept = false,
       .fileThere = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fileThere) {
      WriteSettingsFile(old);
    } else {
      std::filesystem::remove(SettingsPath());
    }
    ASSERT_EQ(chmod(ImageFolder().c_str(), c.folderRefuses ? 0555 : 0755), 0);
    std::string said;
    {
      ActingAsAUser user;
      app::CUpdaterDlg& w = Start();
      ASSERT_EQ(w.m_nLanguage, c.fileThere ? 7 : 0);
      w.m_nLanguage = 2;
      testing_io::FaultyDisk disk;
      disk.createError = c.createError;
      disk.reserveError = c.reserveError;
      disk.room = c.room;
      disk.roomComesBack = c.roomComesBack;
      disk.syncError = EIO;
      disk.syncFailures = c.syncFailures;
      io::DiskCalls::Scoped useDisk(disk);
      const int holder = c.lockedForGood ? open(SettingsPath().c_str(), O_RDONLY | O_CLOEXEC) : -1;
      if (c.lockedForGood) {
        ASSERT_EQ(flock(holder, LOCK_SH), 0);
      }
      platform::ManualClock clock;
      const uint32_t start = clock.TickCount();
      {
        platform::Clock::Scoped useClock(clock);
        testing::internal::CaptureStderr();
        fw::RequestClose(w);
        said = testing::internal::GetCapturedStderr();
      }
      if (holder >= 0) close(holder);
      EXPECT_TRUE(w.HasEnded());
      EXPECT_LE(clock.TickCount() - start, io::kFileLockWaitMs + 100) << "the close waits a moment at most";
    }
    ASSERT_EQ(chmod(ImageFolder().c_str(), 0755), 0);
    EXPECT_EQ(said, std::string(program_invocation_short_name) + ": " + c.said + "\n");
    if (c.oldKept) {
      EXPECT_EQ(SettingsFile(), old);
    }
    EXPECT_EQ(std::filesystem::exists(SettingsPath()), c.fileThere);
    EXPECT_TRUE(testing_io::FilesBeside(SettingsPath()).empty());
  }
}

// A new settings file is as private as the user's umask makes new files.
TEST_F(MainWindowTest, ANewSettingsFileFollowsTheUmask) {
  app::CUpdaterDlg& w = Start();
  testing_io::ScopedUmask mask(077);
  fw::RequestClose(w);
  ASSERT_TRUE(w.HasEnded());
  EXPECT_EQ(ModeOf(SettingsPath()), 0600u);
}

// A close that finds the file holding its text already writes nothing, but clears what a killed
// save left beside it (a second Ctrl+C during a slow close) all the same: a day-old temporary file
// of ours goes; a fresh one (another copy's save under way) and files not ours stay. Where the
// settings file is a link, the save's leftovers lie beside the file it leads to, and the link and
// that file stay as they were.
TEST_F(MainWindowTest, ACloseThatWritesNothingClearsAKilledSavesLeftover) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a link to a file kept elsewhere" : "a plain file");
    std::remove(SettingsPath().c_str());
    fw::RequestClose(Start());
    const std::optional<std::string> saved = SettingsFile();
    ASSERT_TRUE(saved.has_value());
    std::string folder = ImageFolder();
    std::string name = app::kSettingsFileName;
    if (linked) {
      folder = folder_ + "/kept-elsewhere";
      name = "settings.conf";
      std::filesystem::create_directory(folder);
      std::filesystem::rename(SettingsPath(), folder + "/" + name);
      std::filesystem::create_symlink(folder + "/" + name, SettingsPath());
    }
    const std::string target = folder + "/" + name;
    const struct {
      std::string name;
      int ageSeconds;
      bool stays;
    } files[] = {
        {name + ".tmp-k1LLed", 24 * 3600, false},
        {name + ".tmp-fr35h0", 5, true},
        {name + ".old", 24 * 3600, true},
        {"notes.txt.tmp-k1LLed", 24 * 3600, true},
    };
    for (const auto& f : files) {
      const std::string path = folder + "/" + f.name;
      ASSERT_TRUE(io::WriteFileAtomically(path, "left over"));
      const timespec times[2] = {{time(nullptr) - f.ageSeconds, 0}, {time(nullptr) - f.ageSeconds, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    struct stat before{};
    ASSERT_EQ(stat(target.c_str(), &before), 0);

    fw::RequestClose(Start());
    struct stat after{};
    ASSERT_EQ(stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "nothing written";
    EXPECT_EQ(SettingsFile(), saved);
    EXPECT_EQ(std::filesystem::is_symlink(SettingsPath()), linked);
    for (const auto& f : files) {
      EXPECT_EQ(std::filesystem::exists(folder + "/" + f.name), f.stays) << f.name;
    }
  }
}

}  // namespace
}  // namespace testing_app
