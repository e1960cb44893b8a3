#include "platform/LanguageFonts.h"

#include <gtest/gtest.h>

namespace {

// fontconfig names the face made for each of the three languages where fonts-noto-cjk is
// installed, and no family for a language no installed font has.
TEST(LanguageFonts, FontconfigNamesTheFaceMadeForTheLanguage) {
  platform::LanguageFonts& fonts = platform::LanguageFonts::Real();
  if (fonts.FamilyFor("ja").find("Noto Sans CJK") == std::string::npos) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  const std::pair<const char*, const char*> cases[] = {
      {"ja", "Noto Sans CJK JP"}, {"ko", "Noto Sans CJK KR"}, {"zh-cn", "Noto Sans CJK SC"}, {"zh-tw", "Noto Sans CJK TC"},
      // Klingon: no font has it.
      {"tlh", ""}, {"", ""}};
  for (const auto& [tag, family] : cases) {
    EXPECT_EQ(fonts.FamilyFor(tag), family) << tag;
    EXPECT_EQ(fonts.FamilyFor(tag), family) << tag << ", asked again";
  }
}

}  // namespace
