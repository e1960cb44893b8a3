/*
 * Checks the prompt that offers a newer program version, and the file filter of the update dialog.
 * For several version numbers the prompt is built in English, where exact wording is compared, and
 * then in each language, where only the parts common to all are looked for: the offered version,
 * the running version, the product name and the bracketed button names.
 */
#include "localization/SelectionPageTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "ProgramVersionText.h"
#include "TextChecks.h"
#include "localization/SharedTexts.h"
#include "localization/TextRow.h"

namespace {

using namespace text;

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST(NewerProgram, OffersTheVersionWithItsBuildAndKeepsTheRunningOne) {
  struct Case {
    int major, minor, build;
    const char* offered;
  };
  // A build number of zero or less is left out of the offered version: 1.1 with build 0 reads
  // v1.1, and 1.0 with build -4 reads v1.0.
  const Case cases[] = {
      {1, 0, 3, "v1.0.3"}, {1, 1, 0, "v1.1"}, {2, 0, 0, "v2.0"}, {1, 0, -4, "v1.0"},
      {0, 12, 7, "v0.12.7"},
  };
  for (const Case& c : cases) {
    const std::string english = GetNewerProgramText(c.major, c.minor, c.build, 0);
    // The question mark directly after the version matters: a plain search for v1.1 would also
    // accept v1.1.0.
    EXPECT_TRUE(Contains(english, std::string(" to ") + c.offered + "?\n\n")) << english;
    EXPECT_TRUE(Contains(english, " v" + testutil::ProgramVersionText() + " without updating.")) << english;
    for (int language = 0; language < kLanguageCount; ++language) {
      const std::string prompt = GetNewerProgramText(c.major, c.minor, c.build, language);
      EXPECT_TRUE(Contains(prompt, c.offered)) << prompt;
      // The prompt must name its buttons with the same words as the Yes and No texts of that
      // language, so changing one of those means changing the prompt too.
      EXPECT_TRUE(Contains(prompt, "[" + GetYesText(language) + "]")) << prompt;
      EXPECT_TRUE(Contains(prompt, "[" + GetNoText(language) + "]")) << prompt;
      EXPECT_TRUE(Contains(prompt, GetProductNameText(language) + " v" + testutil::ProgramVersionText())) << prompt;
      EXPECT_EQ(testing_text::CountOf(prompt, GetProductNameText(language)), 3u) << prompt;
      // A leftover percent sign would mean a placeholder that was never filled.
      EXPECT_FALSE(Contains(prompt, "%")) << prompt;
    }
  }
}

TEST(UpdateFileFilter, IsTheSameInEveryLanguage) {
  for (int language = 0; language < kLanguageCount; ++language) {
    EXPECT_EQ(GetUpdateFileFilterText(language), "Manager Update Files(*.exe)|");
  }
}

}  // namespace
