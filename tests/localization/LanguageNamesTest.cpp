/*
 * Checks how languages are named, found by name and turned into locale names and tags. The name
 * tests take two indices, the language meant and the language it is named in, and the lookup tests
 * go the other way, from an English name to an index. The toolkit test switches the translations
 * of the running application, so it reads a sample text after each switch and finishes on English.
 */
#include "localization/LanguageNames.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <climits>
#include <set>

#include "framework/FileDialog.h"
#include "localization/TextRow.h"

namespace {

using text::FindLanguageByEnglishName;
using text::GetLanguageEnglishName;
using text::GetLanguageName;
using text::GetLocaleName;
using text::TranslateLanguageName;

// The first number is the language named and the second the one it is named in: {2, 7} is German
// in Dutch, "Duits". INT_MIN and INT_MAX check that the range test holds at the extremes too.
TEST(LanguageNames, NamesALanguageInAnother) {
  struct Case {
    int language;
    int display;
    const char* expected;
  };
  const Case cases[] = {
      {0, 1, "Anglais"},      {2, 7, "Duits"},        {10, 8, "Финский язык"},
      {4, 9, "日语"},         {9, 4, "中国語"},       {7, 6, "Holandés"},
      {1, 1, "Français"},     {10, 10, "Suomen kieli"}, {5, 5, "한국어"},
      // Each index follows the English fallback on its own.
      {11, 3, "Inglese"},     {3, -1, "Italian"},     {-5, 99, "English"},
      {INT_MIN, 2, "Englisch"}, {6, INT_MAX, "Spanish"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLanguageName(c.language, c.display), c.expected)
        << c.language << " in " << c.display;
  }
  EXPECT_EQ(GetLanguageEnglishName(8), "Russian");
  EXPECT_EQ(GetLanguageEnglishName(12), "English");
}

// A set drops duplicates, so two languages sharing a name in one display language would leave
// fewer than eleven entries.
TEST(LanguageNames, EveryDisplayLanguageNamesAllElevenDistinctly) {
  for (int display = 0; display < text::kLanguageCount; ++display) {
    std::set<std::string> names;
    for (int language = 0; language < text::kLanguageCount; ++language) {
      const std::string name = GetLanguageName(language, display);
      EXPECT_FALSE(name.empty()) << language << " in " << display;
      names.insert(name);
    }
    EXPECT_EQ(names.size(), 11u) << "display language " << display;
  }
}

// The flag decides what an unknown name gives: 0, English, when set and -1 when not. Names are
// compared whole, so "French " with its trailing blank is not found.
TEST(LanguageNames, FindsOnlyEnglishNamesInAnyCase) {
  struct Case {
    const char* name;
    bool fallback;
    int expected;
  };
  const Case cases[] = {
      {"FRENCH", false, 1},  {"french", false, 1},   {"fReNcH", true, 1},
      {"Finnish", false, 10}, {"english", false, 0},
      {"Français", false, -1}, {"Deutsch", true, 0},  {"Deutsch", false, -1},
      {"", true, 0},         {"", false, -1},        {"French ", false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLanguageByEnglishName(c.name, c.fallback), c.expected)
        << '"' << c.name << "\" fallback " << c.fallback;
  }
}

// Text that is no English language name comes back unchanged, "Deutsch" included. A known name is
// replaced even when the display index is bad: "italian" with 42 becomes "Italian".
TEST(LanguageNames, TranslatesEnglishNamesAndLeavesOtherTextAlone) {
  EXPECT_EQ(TranslateLanguageName("german", 7), "Duits");
  EXPECT_EQ(TranslateLanguageName("KOREAN", 4), "韓国語");
  EXPECT_EQ(TranslateLanguageName("italian", 42), "Italian");
  EXPECT_EQ(TranslateLanguageName("Klingon", 3), "Klingon");
  EXPECT_EQ(TranslateLanguageName("Deutsch", 1), "Deutsch");
  EXPECT_EQ(TranslateLanguageName("", 2), "");
}

// The toolkit's own dialogs speak each language with the toolkit's translations, which it names by
// locale; Chinese is the simplified form, in which the program's Chinese texts are written.
TEST(LanguageNames, EachLanguageHasTheToolkitsOwnTranslations) {
  // Looks the text up at each call, so it answers in the language installed last.
  const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:").toStdString(); };
  std::set<std::string> spoken;
  for (int language = 1; language < text::kLanguageCount; ++language) {
    EXPECT_TRUE(fw::UseToolkitLanguage(GetLocaleName(language))) << GetLocaleName(language);
    spoken.insert(lookIn());
  }
  EXPECT_EQ(GetLocaleName(9), "zh_CN");
  for (const int english : {0, -1, 11}) EXPECT_EQ(GetLocaleName(english), "en") << english;
  // English comes last, so the toolkit is not left in Finnish for tests that run later in the same
  // process.
  EXPECT_TRUE(fw::UseToolkitLanguage(GetLocaleName(0)));
  spoken.insert(lookIn());
  // A language whose translation did not take effect would repeat a text already in the set and
  // make it smaller than eleven.
  EXPECT_EQ(spoken.size(), 11u) << "each language reads its own";
}

// fontconfig's tag of each language, which chooses the face of the CJK languages' own forms.
TEST(LanguageNames, TagsAreTheLocaleNamesAsFontconfigWritesThem) {
  // The tag is in small letters with a hyphen, so zh_CN becomes "zh-cn"; a bad index such as -3
  // gives "en".
  const std::pair<int, const char*> cases[] = {{0, "en"}, {4, "ja"}, {5, "ko"}, {9, "zh-cn"}, {10, "fi"}, {-3, "en"}};
  for (const auto& [language, tag] : cases) EXPECT_EQ(text::GetLanguageTag(language), tag) << language;
}

}  // namespace
