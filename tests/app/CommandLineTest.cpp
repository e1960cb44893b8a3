// The command line as the program and the demo read it before any display is looked for.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramVersionText.h"

namespace {

struct Answer {
  std::optional<int> status;
  std::string out, err;
};

Answer Read(std::vector<const char*> arguments, std::span<const app::OwnOption> own = {}) {
  arguments.insert(arguments.begin(), "/usr/bin/corvale-manager");
  std::ostringstream out, err;
  Answer answer;
  answer.status = app::AnswerCommandLine(static_cast<int>(arguments.size()), arguments.data(), "corvale-manager",
                                         "USAGE\n", own, out, err);
  answer.out = out.str();
  answer.err = err.str();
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

TEST(CommandLine, OwnOptionsTakeTheirValues) {
  constexpr app::OwnOption own[] = {{"--screenshots", 1, 1}, {"--first-page", 0, 0}};
  for (const std::vector<const char*>& run : std::vector<std::vector<const char*>>{
           {"--screenshots", "dir"}, {"--screenshots", "dir", "3"}, {"--screenshots", "-dir-"}, {"--first-page"},
           {"--screenshots", "dir", "-platform", "offscreen"}}) {
    const Answer answer = Read(run, own);
    EXPECT_EQ(answer.status, std::nullopt) << answer.err;
  }
  const Answer missing = Read({"--screenshots"}, own);
  EXPECT_EQ(missing.status, app::kBadCommandLine);
  EXPECT_EQ(missing.err, "corvale-manager: option '--screenshots' needs a value; see corvale-manager --help\n");
  EXPECT_EQ(Read({"--screenshots", "dir", "3", "4"}, own).status, app::kBadCommandLine);
}

TEST(CommandLine, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
  std::ostringstream out, err;
  out.setstate(std::ios::badbit);
  const char* arguments[] = {"corvale-manager", "--version"};
  EXPECT_EQ(app::AnswerCommandLine(2, arguments, "corvale-manager", "USAGE\n", {}, out, err), 1);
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
