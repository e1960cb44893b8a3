// The end's clean-up raced by writers. It runs once per process, so this is a test program of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "platform/ProgramEndCleanup.h"

namespace {

namespace fs = std::filesystem;

// Bounded whatever the clean-up does: a writer that nothing stopped once filled the disk's inodes.
constexpr int kMostFiles = 2000;
constexpr auto kLongest = std::chrono::seconds(10);

// Writers that make the folder again on their way to a file (let through the gate until the end
// begins), and one that holds the folder open and writes into it under whatever name it has then:
// once the clean-up returns nothing of the folder is left, and nothing comes back after it.
TEST(ProgramEndCleanupTest, NothingOfTheFolderOutlivesTheEndWhateverItsWritersDo) {
  const testutil::ScratchFolder scratch;
  ASSERT_FALSE(scratch.Path().empty());
  const fs::path folder = fs::path(scratch.Path()) / "run";
  fs::create_directories(folder / "made");
  platform::RemoveAtProgramEnd(folder.string());
  const int held = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);

  const auto until = std::chrono::steady_clock::now() + kLongest;
  std::atomic<int> files{0};
  std::atomic<bool> stop{false};
  std::atomic<int> refused{0};
  const auto more = [&] { return !stop && std::chrono::steady_clock::now() < until && files++ < kMostFiles; };
  std::vector<std::thread> writers;
  for (int w = 0; w < 3; ++w) {
    writers.emplace_back([&, w] {
      while (more()) {
        const fs::path sub = folder / "made" / std::to_string(w);
        const bool wrote = platform::WriteUnlessEnding([&] {
          std::error_code error;
          fs::create_directories(sub, error);
          std::ofstream(sub / std::to_string(files.load())) << "x";
        });
        if (!wrote) {
          ++refused;
          return;
        }
      }
    });
  }
  writers.emplace_back([&] {
    while (more()) {
      const int file = ::openat(held, std::to_string(files.load()).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (file >= 0) ::close(file);
    }
  });
  while (files < 200 && std::chrono::steady_clock::now() < until) std::this_thread::yield();

  platform::RunProgramEndCleanup();
  const bool goneAtOnce = fs::is_empty(scratch.Path());
  bool ran = false;
  const bool wroteAfter = platform::WriteUnlessEnding([&] { ran = true; });
  // The writers still running have their chance to bring something back.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stop = true;
  for (std::thread& writer : writers) writer.join();
  ::close(held);

  EXPECT_TRUE(goneAtOnce) << "left at the clean-up's return";
  EXPECT_TRUE(fs::is_empty(scratch.Path())) << "made again after the clean-up";
  EXPECT_FALSE(wroteAfter);
  EXPECT_FALSE(ran);
  EXPECT_GT(files.load(), 200) << "the writers never got under way";
}

}  // namespace
