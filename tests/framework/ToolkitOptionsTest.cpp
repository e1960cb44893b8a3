// Which options of the toolkit's choose where windows show, read as the toolkit reads the line.
#include "framework/ToolkitOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ToolkitOptions, TheDisplayOrPlatformChosenOnTheCommandLineIsFound) {
  const struct {
    std::vector<const char*> arguments;
    std::string chosen;
  } cases[] = {
      {{}, ""},
      {{"-display", ":1"}, "-display :1"},
      {{"--display", ":1"}, "--display :1"},
      {{"-platform", "offscreen"}, "-platform offscreen"},
      {{"--first-page", "-reverse", "-platform", "xcb", "-display", "host:2"}, "-platform xcb -display host:2"},
      {{"--screenshots", "dir", "-display", ":3"}, "-display :3"},
      // The value missing at the end chooses nothing; nor does a form the toolkit does not take.
      {{"-style", "fusion", "-display"}, ""},
      {{"-display=:1", "-platform=offscreen", "---display", ":1"}, ""},
      // The value of another option is no option.
      {{"-qwindowtitle", "-display", ":1"}, ""},
      {{"-style=fusion", "-title", "-platform", "offscreen"}, ""},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv = c.arguments;
    argv.insert(argv.begin(), "corvale-manager");
    EXPECT_EQ(fw::ToolkitDisplayChoice(static_cast<int>(argv.size()), argv.data()), c.chosen) << c.chosen;
  }
}

}  // namespace
