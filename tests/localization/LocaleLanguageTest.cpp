#include "localization/LocaleLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Environment = std::map<std::string, std::string>;

int LanguageOf(const Environment& environment) {
  return text::LanguageOfLocale([&environment](const char* name) {
    const auto found = environment.find(name);
    return found == environment.end() ? std::string() : found->second;
  });
}

// LANGUAGE's first entry that is one of ours wins, then the first set of LC_ALL, LC_MESSAGES and
// LANG decides; a locale of none of the eleven languages is English. LANGUAGE counts only when
// that locale is set and is not C.
TEST(LocaleLanguage, TheLocaleChoosesTheFirstStartsLanguage) {
  struct Case {
    Environment environment;
    int language;
  };
  const Case cases[] = {
      {{}, 0},
      {{{"LANG", "ja_JP.UTF-8"}}, 4},
      {{{"LANGUAGE", "ko:en"}, {"LANG", "en_US.UTF-8"}}, 5},
      {{{"LC_ALL", "zh_CN.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, 9},
      {{{"LANG", "de_DE.UTF-8"}}, 2},
      {{{"LANG", "pt_BR.UTF-8"}}, 0},
      {{{"LANG", "C"}}, 0},
      {{{"LANG", "POSIX"}}, 0},
      {{{"LANG", "C.UTF-8"}}, 0},
      // Every code of ours, with the territory, codeset and modifier a locale may carry.
      {{{"LANG", "fr_BE@euro"}}, 1},
      {{{"LANG", "it_CH.UTF-8"}}, 3},
      {{{"LANG", "ko_KR.EUC-KR"}}, 5},
      {{{"LANG", "es_MX"}}, 6},
      {{{"LANG", "nl_BE.UTF-8"}}, 7},
      {{{"LANG", "ru_UA.KOI8-U"}}, 8},
      {{{"LANG", "zh_TW.UTF-8"}}, 9},
      {{{"LANG", "fi_FI.UTF-8"}}, 10},
      {{{"LANG", "en_GB.UTF-8"}}, 0},
      // A code is compared whole: Filipino is not Finnish, nor Jamaican Japanese.
      {{{"LANG", "fil_PH.UTF-8"}}, 0},
      {{{"LANG", "jam_JM.UTF-8"}}, 0},
      // LANGUAGE skips what is not ours; English is ours and stops the search.
      {{{"LANGUAGE", "pt_BR:sv:fi"}, {"LANG", "de_DE.UTF-8"}}, 10},
      {{{"LANGUAGE", "en:ja"}, {"LANG", "ja_JP.UTF-8"}}, 0},
      {{{"LANGUAGE", "pt:sv"}, {"LANG", "it_IT.UTF-8"}}, 3},
      {{{"LANGUAGE", "::ru::"}, {"LANG", "fi_FI.UTF-8"}}, 8},
      // The strongest set variable decides, also when its language is not ours; empty is unset.
      {{{"LC_ALL", "pt_PT.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, 0},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "nl_NL.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, 7},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, 8},
      {{{"LANGUAGE", ""}, {"LANG", "es_ES.UTF-8"}}, 6},
      {{{"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, 5},
      {{{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "ko_KR.UTF-8"}}, 1},
      // The messages' locale C or POSIX, or none set: LANGUAGE is ignored, as gettext ignores it.
      {{{"LANGUAGE", "ja"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LC_ALL", "C"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LC_ALL", "POSIX"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LC_MESSAGES", "C"}, {"LANG", "de_DE.UTF-8"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LANG", "C"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LANG", "POSIX.UTF-8"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LANG", "C.ISO-8859-1"}}, 0},
      {{{"LANGUAGE", "ja"}, {"LANG", "C@euro"}}, 0},
      // C.UTF-8 is a locale of its own, however the C library lets it be spelt; a C-like name is
      // not C; an empty LC_ALL is unset.
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, 2},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF8"}}, 2},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C.utf-8"}}, 2},
      {{{"LANGUAGE", "de"}, {"LANG", "C.utf8"}}, 2},
      {{{"LANGUAGE", "de"}, {"LC_MESSAGES", "C.utf8"}, {"LANG", "C"}}, 2},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C@euro"}}, 0},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}}, 0},
      {{{"LANGUAGE", "de"}, {"LANG", "Ca_XX.UTF-8"}}, 2},
      {{{"LANGUAGE", "de"}, {"LC_ALL", ""}, {"LANG", "C"}}, 0},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "C"}, {"LC_MESSAGES", "it_IT.UTF-8"}}, 0},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "it_IT.UTF-8"}, {"LC_MESSAGES", "C"}}, 2},
  };
  for (const Case& c : cases) {
    std::string described;
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    EXPECT_EQ(LanguageOf(c.environment), c.language) << described;
  }
}

}  // namespace
