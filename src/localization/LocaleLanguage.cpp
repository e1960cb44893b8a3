#include "localization/LocaleLanguage.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>

#include "localization/LanguageNames.h"
#include "localization/TextRow.h"

namespace text {

namespace {

// What comes before the territory, the codeset or the modifier.
std::string_view LanguageCode(std::string_view locale) { return locale.substr(0, locale.find_first_of("_-.@")); }

// The variables that name the messages' locale, the strongest first.
constexpr std::array<const char*, 3> kLocaleVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};

// Whether the C library's messages' locale for `locale` is the C locale, under which gettext
// ignores LANGUAGE: so a user asks for the untranslated program. Only C or POSIX with a codeset or
// a modifier may be; the C library decides which it takes (C.UTF-8 is also C.utf8, C.UTF8 or
// C.utf-8, a locale of its own), and one it cannot load leaves it at C. Any other name counts for
// its language, installed or not.
bool IsTheCLocale(const std::string& locale) {
  const std::string_view name = std::string_view(locale).substr(0, locale.find_first_of(".@"));
  if (name != "C" && name != "POSIX") return false;
  const locale_t loaded = newlocale(LC_MESSAGES_MASK, locale.c_str(), locale_t{});
  if (!loaded) return true;
  const bool c = std::string_view(nl_langinfo_l(_NL_LOCALE_NAME(LC_MESSAGES), loaded)) == "C";
  freelocale(loaded);
  return c;
}

}  // namespace

int LanguageOfLocaleName(std::string_view locale) {
  const std::string_view code = LanguageCode(locale);
  if (code.empty()) return -1;
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::string ours = GetLocaleName(language);
    if (LanguageCode(ours) == code) return language;
  }
  return -1;
}

int LanguageOfLocale(const EnvironmentVariable& variable) {
  std::string locale;
  for (const char* name : kLocaleVariables) {
    locale = variable(name);
    if (!locale.empty()) break;
  }
  if (locale.empty() || IsTheCLocale(locale)) return kEnglish;
  const std::string list = variable("LANGUAGE");
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find(':', start), list.size());
    if (const int language = LanguageOfLocaleName(std::string_view(list).substr(start, end - start)); language >= 0) {
      return language;
    }
    start = end + 1;
  }
  return LanguageOrEnglish(LanguageOfLocaleName(locale));
}

}  // namespace text
