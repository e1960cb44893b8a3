// The command line as the program and the demo read it before any display is looked for.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ProgramVersionText.h"

namespace {

// A stream into memory, for what the command line prints.
class MemoryFile {
 public:
  MemoryFile() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryFile() {
    std::fclose(file_);
    std::free(data_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::FILE* get() const { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

struct Answer {
  std::optional<int> status;
  std::string given;  // the own options given, as "--option value value | --other"
  std::string out, err;
};

Answer Read(std::vector<const char*> arguments, std::span<const app::OwnOption> own = {}) {
  arguments.insert(arguments.begin(), "/usr/bin/corvale-manager");
  MemoryFile out, err;
  const app::CommandLineAnswer read = app::AnswerCommandLine(static_cast<int>(arguments.size()), arguments.data(),
                                                             "corvale-manager", "USAGE\n", own, out.get(), err.get());
  Answer answer{read.endWith, "", out.Text(), err.Text()};
  for (const app::GivenOption& option : read.given) {
    answer.given += (answer.given.empty() ? "" : " | ") + std::string(option.name);
    for (const std::string& value : option.values) answer.given += " " + value;
  }
  return answer;
}

TEST(CommandLine, HelpAndVersionAreAnsweredOnStandardOutput) {
  const std::string version = "corvale-manager " + testutil::ProgramVersionText() + "\n";
  const struct {
    std::vector<const char*> arguments;
    std::string out;
  } cases[] = {
      {{"--version"}, version},
      {{"--help"}, "USAGE\n"},
      {{"-h"}, "USAGE\n"},
      {{"-platform", "offscreen", "--version"}, version},
      {{"--version", "--help"}, version},
      {{"--help", "--no-such-option"}, "USAGE\n"},
  };
  for (const auto& c : cases) {
    const Answer answer = Read(c.arguments);
    EXPECT_EQ(answer.status, 0) << c.arguments[0];
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(answer.err, "");
  }
}

// The toolkit's own options pass with their values, one dash or two, so that the program runs; an
// option of nobody's, or an argument nobody takes, ends it with one line that names it.
TEST(CommandLine, TheToolkitsOptionsPassAndAnythingElseIsNamedWithStatusTwo) {
  const std::vector<std::vector<const char*>> runs = {
      {},
      {"-platform", "offscreen"},
      {"--platform", "xcb", "-display", ":0", "--style", "fusion", "-reverse"},
      {"-style=fusion", "--stylesheet=my.qss", "-qwindowtitle", "T", "-qwindowgeometry", "640x480"},
      {"-name", "n", "-geometry", "10x10", "-title", "t", "-icon", "i", "-visual", "0x21", "-nograb", "--dograb"},
      {"-session", "s", "-platformtheme", "gtk3", "-plugin", "p", "-platformpluginpath", "/p", "-widgetcount",
       "-testability"},
      {"-style"},  // the value missing at the end, as the toolkit leaves it
  };
  for (const auto& run : runs) {
    const Answer answer = Read(run);
    EXPECT_EQ(answer.status, std::nullopt) << answer.err;
    EXPECT_EQ(answer.out + answer.err, "");
  }
  const struct {
    std::vector<const char*> arguments;
    std::string named;
  } bad[] = {
      {{"--verison"}, "unknown option '--verison'"},
      {{"-platform", "offscreen", "-x"}, "unknown option '-x'"},
      {{"---platform", "offscreen"}, "unknown option '---platform'"},
      {{"-display=:0"}, "unknown option '-display=:0'"},
      {{"headset.img"}, "unexpected argument 'headset.img'"},
      {{"-"}, "unexpected argument '-'"},
  };
  for (const auto& c : bad) {
    const Answer answer = Read(c.arguments);
    EXPECT_EQ(answer.status, app::kBadCommandLine) << c.named;
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "corvale-manager: " + c.named + "; see corvale-manager --help\n");
  }
}

// In any order among the toolkit's; an optional value is one that does not start with a dash.
TEST(CommandLine, OwnOptionsAreGivenWithTheirValuesInAnyOrder) {
  constexpr app::OwnOption own[] = {{"--screenshots", 1, 1}, {"--first-page", 0, 0}};
  const struct {
    std::vector<const char*> arguments;
    std::string given;
  } cases[] = {
      {{}, ""},
      {{"--screenshots", "dir"}, "--screenshots dir"},
      {{"--screenshots", "dir", "3"}, "--screenshots dir 3"},
      {{"--screenshots", "-dir-"}, "--screenshots -dir-"},
      {{"--first-page"}, "--first-page"},
      {{"--screenshots", "dir", "-platform", "offscreen"}, "--screenshots dir"},
      {{"-platform", "offscreen", "--screenshots", "dir", "10", "-reverse"}, "--screenshots dir 10"},
      {{"--display", ":1", "--first-page", "-style=fusion"}, "--first-page"},
      {{"--first-page", "--screenshots", "dir"}, "--first-page | --screenshots dir"},
  };
  for (const auto& c : cases) {
    const Answer answer = Read(c.arguments, own);
    EXPECT_EQ(answer.status, std::nullopt) << answer.err;
    EXPECT_EQ(answer.given, c.given);
  }
  const Answer missing = Read({"--screenshots"}, own);
  EXPECT_EQ(missing.status, app::kBadCommandLine);
  EXPECT_EQ(missing.err, "corvale-manager: option '--screenshots' needs a value; see corvale-manager --help\n");
  EXPECT_EQ(Read({"--screenshots", "dir", "3", "4"}, own).status, app::kBadCommandLine);
}

TEST(CommandLine, TheLastOfARepeatedOptionCounts) {
  constexpr app::OwnOption own[] = {{"--screenshots", 1, 1}};
  const char* arguments[] = {"demo", "--screenshots", "a", "1", "--screenshots", "b"};
  MemoryFile out, err;
  const app::CommandLineAnswer answer = app::AnswerCommandLine(6, arguments, "demo", "", own, out.get(), err.get());
  ASSERT_NE(answer.Given("--screenshots"), nullptr);
  EXPECT_EQ(answer.Given("--screenshots")->values, std::vector<std::string>{"b"});
  EXPECT_EQ(answer.Given("--first-page"), nullptr);
}

// As GNU programs do: "PROGRAM: write error: WHY", status 1; also for a text longer than the
// stream's buffer, whose write fails before any flush.
TEST(CommandLine, AnOutputThatCannotBeWrittenIsNamedWithStatusOne) {
  const std::string longUsage(20000, 'u');
  const struct {
    int error;
    const char* option;
    std::string usage;
    std::string said;
  } cases[] = {
      {EBADF, "--version", "USAGE\n", "Bad file descriptor"},
      {ENOSPC, "--help", "USAGE\n", "No space left on device"},
      {ENOSPC, "--help", longUsage, "No space left on device"},
      {EIO, "-h", longUsage, "Input/output error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    int error = c.error;
    // Every write fails with `error`, as a closed descriptor or a full disk fails one. A cookie's
    // write says so by writing nothing: a negative count would send the stream reading past the text.
    cookie_io_functions_t failing{};
    failing.write = [](void* cookie, const char*, size_t) -> ssize_t {
      errno = *static_cast<int*>(cookie);
      return 0;
    };
    std::FILE* out = fopencookie(&error, "w", failing);
    ASSERT_NE(out, nullptr);
    MemoryFile err;
    const char* arguments[] = {"corvale-manager", c.option};
    EXPECT_EQ(app::AnswerCommandLine(2, arguments, "corvale-manager", c.usage, {}, out, err.get()).endWith, 1);
    EXPECT_EQ(err.Text(), "corvale-manager: write error: " + c.said + "\n");
    std::fclose(out);
  }
}

TEST(CommandLine, TheProgramsUsageNamesItsOptionsSettingsAndManual) {
  const std::string usage(app::ProgramUsage());
  for (const char* part :
       {"--help", "--version", "-platform", ".local/share/corvale-manager/IMG", "LC_MESSAGES", "Manager Language",
        "man corvale-manager"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

}  // namespace
