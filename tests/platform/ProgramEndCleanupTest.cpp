// The end's clean-up runs once per process: each case runs it in a child process of its own, forked
// from this single-threaded program, and looks at what the child said and left.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "platform/ProgramEndCleanup.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Bounded whatever the clean-up does: a writer that nothing stopped once filled the disk's inodes.
// Each writer writes its kNames names again and again, as they are removed, and stops after kLongest.
constexpr int kNames = 1000;
constexpr auto kLongest = std::chrono::seconds(10);
// The clean-up's own bound is a second; a loaded machine gets more.
constexpr auto kEndBound = std::chrono::seconds(4);

// What a child ends with, besides 0.
enum Outcome { kNoStart = 3, kSlow, kLeft, kCameBack, kWaited, kChanged, kNoMount, kNoUser = 77 };

struct Ended {
  int status = -1;  // the child's exit status; -1 when it did not exit
  std::string said;  // its standard error
};

// A second user to play someone else, or the one that makes permissions bind for root: nobody.
struct OtherUser {
  uid_t uid = 0;
  gid_t gid = 0;
};

std::optional<OtherUser> Nobody() {
  const passwd* entry = ::getpwnam("nobody");
  if (::getuid() != 0 || entry == nullptr) return std::nullopt;
  return OtherUser{entry->pw_uid, entry->pw_gid};
}

bool Become(const OtherUser& user) {
  return ::setgroups(0, nullptr) == 0 && ::setresgid(user.gid, user.gid, user.gid) == 0 &&
         ::setresuid(user.uid, user.uid, user.uid) == 0;
}

// Runs `body` in a child process, as `user` when one is given, with its standard error caught; its
// return is the child's status. A child that has not ended within a minute is killed.
Ended InChild(const std::function<int()>& body, const std::optional<OtherUser>& user = std::nullopt) {
  int caught[2];
  if (::pipe2(caught, O_CLOEXEC) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(caught[1], STDERR_FILENO);
    if (user && !Become(*user)) ::_exit(kNoUser);
    ::_exit(body());
  }
  ::close(caught[1]);
  Ended ended;
  if (child < 0) return ended;
  // Until the child and what it started have closed their end of the pipe.
  const auto until = Clock::now() + std::chrono::minutes(1);
  pollfd waiting{caught[0], POLLIN, 0};
  char buffer[4096];
  bool closed = false;
  while (!closed && Clock::now() < until) {
    if (::poll(&waiting, 1, 1000) <= 0) continue;
    const ssize_t n = ::read(caught[0], buffer, sizeof buffer);
    closed = n <= 0;
    if (n > 0) ended.said.append(buffer, static_cast<size_t>(n));
  }
  ::close(caught[0]);
  int status = 0;
  if (!closed) ::kill(child, SIGKILL);
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  return ended;
}

// The run's folder as the demo makes it, in `parent`, with a file in its IMG folder: empty when it
// cannot be made.
std::string RunFolder(const std::string& parent) {
  std::string folder = parent + "/corvale-manager-demo-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return {};
  std::error_code error;
  fs::create_directories(folder + "/IMG", error);
  std::ofstream(folder + "/IMG/settings") << "x";
  return error ? std::string() : folder;
}

// The one line saying that `folder` was left and why.
void ExpectLeftSaid(const Ended& ended, const std::string& folder, const std::string& why) {
  EXPECT_NE(ended.said.find(": left " + folder + " behind: "), std::string::npos) << ended.said;
  EXPECT_NE(ended.said.find(why), std::string::npos) << ended.said;
  EXPECT_EQ(std::count(ended.said.begin(), ended.said.end(), '\n'), 1) << ended.said;
}

// A scratch folder anyone may make folders in, as the shared temporary folder.
class ProgramEndCleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    fs::permissions(scratch_.Path(), fs::perms::all | fs::perms::sticky_bit);
  }
  // Whatever a case left, made removable by the one who runs the tests.
  void TearDown() override {
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(scratch_.Path(), error); !error && entry != fs::end(entry);
         entry.increment(error)) {
      if (entry->is_directory(error) && !entry->is_symlink(error)) {
        fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
      }
    }
  }
  const std::string& Scratch() const { return scratch_.Path(); }

 private:
  testutil::ScratchFolder scratch_{"corvale-end"};
};

// How a writer puts files into the folder while the end removes it.
enum class Writer { kThroughHeldFolder, kByPath, kThroughTheGate };

// Writers fill the folder as fast as they can while the end runs, and on past its bound: it ends
// within that bound however they write, and says once what it left, or leaves nothing and says
// nothing. Writers through the gate
// (which make the folders on their way) are waited for or refused: nothing is left, nor comes back.
TEST_F(ProgramEndCleanupTest, EndsInTimeWhateverWritesIntoTheFolder) {
  struct Case {
    const char* name;
    Writer writer;
    bool nothingLeft;
  };
  for (const Case& c : {Case{"through a descriptor held on the folder", Writer::kThroughHeldFolder, false},
                        Case{"by path", Writer::kByPath, false},
                        Case{"through the gate", Writer::kThroughTheGate, true}}) {
    SCOPED_TRACE(c.name);
    const std::string folder = RunFolder(Scratch());
    ASSERT_FALSE(folder.empty());
    const Ended ended = InChild([&]() -> int {
      platform::RemoveAtProgramEnd(folder);
      const int held = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      const auto until = Clock::now() + kLongest;
      std::atomic<int> files{0};
      // Not joined: the child ends as the program does, with no wait for them.
      for (int w = 0; w < 3; ++w) {
        std::thread([&, w] {
          const std::string own = "IMG/" + std::to_string(w);
          for (int n = 0; Clock::now() < until; ++n, ++files) {
            const std::string file = own + "-" + std::to_string(n % kNames);
            if (c.writer == Writer::kThroughHeldFolder) {
              const int made = ::openat(held, file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
              if (made >= 0) ::close(made);
            } else if (c.writer == Writer::kByPath) {
              std::ofstream(folder + "/" + file) << "x";
            } else if (!platform::WriteUnlessEnding([&] {
                         std::error_code error;
                         fs::create_directories(folder + "/IMG/made", error);
                         std::ofstream(folder + "/IMG/made/" + std::to_string(n % 64)) << "x";
                       })) {
              return;
            }
          }
        }).detach();
      }
      const auto end = [](int status) {
        std::fflush(nullptr);
        ::_exit(status);
      };
      while (files < 500 && Clock::now() < until) std::this_thread::yield();
      if (files < 500) end(kNoStart);
      const auto start = Clock::now();
      platform::RunProgramEndCleanup();
      if (Clock::now() - start > kEndBound) end(kSlow);
      const bool gone = !fs::exists(folder);
      // The writers still running have their chance to bring something back.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (c.nothingLeft && !gone) end(kLeft);
      end(gone && fs::exists(folder) ? kCameBack : 0);
      return 0;
    });
    EXPECT_EQ(ended.status, 0) << "3: writers never under way, 4: slow, 5: left, 6: made again\n" << ended.said;
    if (fs::exists(folder)) {
      // Whether a pass came to its end before the bound, and so saw the folder filled again,
      // depends on the order in which the file system lists what it holds.
      const bool seen = ended.said.find("still being filled after 1 s") != std::string::npos;
      ExpectLeftSaid(ended, folder, seen ? "still being filled after 1 s" : "not emptied within 1 s");
    } else {
      EXPECT_EQ(ended.said, "");
    }
  }
}

// The end run on a thread inside a write let through the gate (the display lost as a dialog goes)
// cannot wait for that write: it does not, and removes the folder.
TEST_F(ProgramEndCleanupTest, RunFromInsideAWriteWaitsNotForIt) {
  const std::string folder = RunFolder(Scratch());
  ASSERT_FALSE(folder.empty());
  const Ended ended = InChild([&] {
    platform::RemoveAtProgramEnd(folder);
    auto took = Clock::duration::max();
    platform::WriteUnlessEnding([&] {
      const auto start = Clock::now();
      platform::RunProgramEndCleanup();
      took = Clock::now() - start;
    });
    if (took >= std::chrono::seconds(1)) return static_cast<int>(kWaited);
    return fs::exists(folder) ? static_cast<int>(kLeft) : 0;
  });
  EXPECT_EQ(ended.status, 0) << "5: left, 7: waited\n" << ended.said;
  EXPECT_EQ(ended.said, "");
}

// Another user makes a folder of the run folder's name the moment that name is free: the end does
// not wait for it, nor touches it, nor says anything of it.
TEST_F(ProgramEndCleanupTest, LeavesAloneAFolderOfItsNameThatAnotherUserMakes) {
  const std::optional<OtherUser> nobody = Nobody();
  if (!nobody) GTEST_SKIP() << "needs root, to be another user";
  const std::string folder = RunFolder(Scratch());
  ASSERT_FALSE(folder.empty());
  const Ended ended = InChild([&] {
    platform::RemoveAtProgramEnd(folder);
    int ready[2];
    if (::pipe(ready) != 0) return static_cast<int>(kNoStart);
    const pid_t other = ::fork();
    if (other == 0) {
      if (!Become(*nobody)) ::_exit(kNoUser);
      static_cast<void>(::write(ready[1], "", 1));
      const auto until = Clock::now() + kLongest;
      while (::mkdir(folder.c_str(), 0700) != 0 && Clock::now() < until) {
      }
      ::_exit(0);
    }
    char byte = 0;
    if (other < 0 || ::read(ready[0], &byte, 1) != 1) return static_cast<int>(kNoStart);
    const auto start = Clock::now();
    platform::RunProgramEndCleanup();
    const auto took = Clock::now() - start;
    ::waitpid(other, nullptr, 0);
    return took < std::chrono::seconds(1) ? 0 : static_cast<int>(kWaited);
  });
  EXPECT_EQ(ended.status, 0) << "7: waited for the other user's folder";
  EXPECT_EQ(ended.said, "");
  struct stat info {};
  ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << "the other user's folder is gone";
  EXPECT_EQ(info.st_uid, nobody->uid);
}

// A folder of the run folder's name that the run did not make, made before the end by another
// process of the same user (the run's own moved away, so that its inode number stays taken), is
// kept as it is, though the end could enter it or make it so.
TEST_F(ProgramEndCleanupTest, KeepsAFolderOfItsNameItDidNotMake) {
  for (const mode_t mode : {0700, 0}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    const Ended ended = InChild(
        [&] {
          const std::string folder = RunFolder(Scratch());
          if (folder.empty()) return static_cast<int>(kNoStart);
          platform::RemoveAtProgramEnd(folder);
          // A folder inside it shows in its link count, which needs no right on it.
          if (::rename(folder.c_str(), (folder + "-moved").c_str()) != 0 || ::mkdir(folder.c_str(), 0700) != 0 ||
              ::mkdir((folder + "/theirs").c_str(), 0700) != 0 || ::chmod(folder.c_str(), mode) != 0) {
            return static_cast<int>(kNoStart);
          }
          platform::RunProgramEndCleanup();
          struct stat info {};
          if (::lstat(folder.c_str(), &info) != 0 || info.st_nlink != 3) return static_cast<int>(kLeft);
          return (info.st_mode & 07777) == mode ? 0 : static_cast<int>(kChanged);
        },
        Nobody());
    if (ended.status == kNoUser) GTEST_SKIP() << "cannot be nobody here";
    EXPECT_EQ(ended.status, 0) << "3: not made, 5: emptied or removed, 8: its mode changed\n" << ended.said;
    EXPECT_EQ(ended.said, "");
  }
}

// The end stays on the run folder's mount: a folder mounted inside (a bind mount of a folder on the
// same file system too) is neither entered nor changed, and is said as left. The mount is made in
// a mount namespace of the child's own, gone with it.
TEST_F(ProgramEndCleanupTest, KeepsWhatIsMountedInside) {
  struct Case {
    const char* name;
    bool bind;  // else a file system of its own
  };
  for (const Case& c : {Case{"a bind mount", true}, Case{"a file system of its own", false}}) {
    SCOPED_TRACE(c.name);
    const std::string folder = RunFolder(Scratch());
    const std::string beside = Scratch() + "/beside-" + (c.bind ? "bound" : "unused");
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(::mkdir(beside.c_str(), 0700), 0);
    const Ended ended = InChild([&] {
      const std::string point = folder + "/IMG/mounted";
      const int made = ::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                               ::mkdir(point.c_str(), 0700) != 0 ||
                               (c.bind ? ::mount(beside.c_str(), point.c_str(), nullptr, MS_BIND, nullptr)
                                       : ::mount("tmpfs", point.c_str(), "tmpfs", 0, nullptr)) != 0
                           ? errno
                           : 0;
      if (made != 0) {
        std::fprintf(stderr, "%s\n", std::strerror(made));
        return static_cast<int>(kNoMount);
      }
      std::ofstream(point + "/kept") << "x";
      // A mode the end would change on a folder of its own.
      ::chmod(point.c_str(), 0500);
      platform::RemoveAtProgramEnd(folder);
      platform::RunProgramEndCleanup();
      struct stat info {};
      if (::stat((point + "/kept").c_str(), &info) != 0) return static_cast<int>(kLeft);
      return ::stat(point.c_str(), &info) == 0 && (info.st_mode & 07777) == 0500 ? 0 : static_cast<int>(kChanged);
    });
    if (ended.status == kNoMount) GTEST_SKIP() << "cannot mount in a mount namespace of its own: " << ended.said;
    EXPECT_EQ(ended.status, 0) << "5: emptied, 8: its mode changed\n" << ended.said;
    ExpectLeftSaid(ended, folder, folder + "/IMG/mounted: another mount, not entered");
  }
}

// A file written between two passes is found by the next: the folder goes. One written after every
// pass holds it to the bound, and the line says it was still being filled.
TEST_F(ProgramEndCleanupTest, TakesAFileWrittenBetweenPasses) {
  struct Case {
    int passes;  // after which a file is written
    bool removed;
  };
  for (const Case& c : {Case{1, true}, Case{std::numeric_limits<int>::max(), false}}) {
    SCOPED_TRACE("a file after each of " + std::to_string(c.passes) + " passes");
    const std::string folder = RunFolder(Scratch());
    ASSERT_FALSE(folder.empty());
    const Ended ended = InChild([&] {
      platform::SetAfterEachPassForTests([&](int pass) {
        if (pass < c.passes) std::ofstream(folder + "/late") << "x";
      });
      platform::RemoveAtProgramEnd(folder);
      platform::RunProgramEndCleanup();
      return 0;
    });
    EXPECT_EQ(ended.status, 0) << ended.said;
    EXPECT_EQ(fs::exists(folder), !c.removed);
    if (c.removed) {
      EXPECT_EQ(ended.said, "");
    } else {
      ExpectLeftSaid(ended, folder, "still being filled after 1 s");
    }
  }
}

// Folders of the run this user may not write in, read or enter are still its own: the end makes them
// writable and removes them. As root permissions bind not, so those cases run as nobody then.
TEST_F(ProgramEndCleanupTest, RemovesFoldersItMayNotWriteIn) {
  struct Case {
    const char* folder;  // in the run's folder, made with `mode`
    fs::perms mode;
  };
  using fs::perms;
  for (const Case& c : {Case{"IMG/read-only", perms::owner_read | perms::owner_exec},
                        Case{"IMG/closed", perms::none},
                        Case{"IMG/write-only", perms::owner_write | perms::owner_exec},
                        Case{"", perms::owner_read | perms::owner_exec}}) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(static_cast<int>(c.mode)) + " on " + c.folder);
    const Ended ended = InChild(
        [&] {
          const std::string folder = RunFolder(Scratch());
          std::error_code error;
          const fs::path made = fs::path(folder) / c.folder;
          fs::create_directories(made / "inner", error);
          std::ofstream(made / "inner" / "file") << "x";
          std::ofstream(made / "file") << "x";
          fs::permissions(made, c.mode, error);
          if (folder.empty() || error) return static_cast<int>(kNoStart);
          platform::RemoveAtProgramEnd(folder);
          platform::RunProgramEndCleanup();
          return fs::exists(folder) ? static_cast<int>(kLeft) : 0;
        },
        Nobody());
    if (ended.status == kNoUser) GTEST_SKIP() << "cannot be nobody here";
    EXPECT_EQ(ended.status, 0) << "3: not made, 5: left\n" << ended.said;
    EXPECT_EQ(ended.said, "");
    EXPECT_TRUE(fs::is_empty(Scratch())) << "left in the scratch folder";
  }
}

// The temporary folder made unwritable after the start: what can go goes, and the one line says
// which folder was left and why.
TEST_F(ProgramEndCleanupTest, SaysWhatItLeftInAnUnwritableTemporaryFolder) {
  const std::string temporary = Scratch() + "/tmp";
  const Ended ended = InChild(
      [&] {
        if (::mkdir(temporary.c_str(), 0700) != 0) return static_cast<int>(kNoStart);
        const std::string made = RunFolder(temporary);
        if (made.empty()) return static_cast<int>(kNoStart);
        platform::RemoveAtProgramEnd(made);
        ::chmod(temporary.c_str(), 0500);
        platform::RunProgramEndCleanup();
        return 0;
      },
      Nobody());
  if (ended.status == kNoUser) GTEST_SKIP() << "cannot be nobody here";
  ASSERT_EQ(ended.status, 0) << ended.said;
  std::vector<fs::path> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(temporary)) left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(fs::is_empty(left[0])) << "what it holds could go";
  ExpectLeftSaid(ended, left[0].string(), "Permission denied");
}

}  // namespace
