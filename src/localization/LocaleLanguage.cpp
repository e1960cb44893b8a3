#include "localization/LocaleLanguage.h"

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
// ignores LANGUAGE: so a user asks for the untranslated program. C.UTF-8 is a locale of its own,
// in which LANGUAGE counts; C or POSIX with any other codeset or modifier names no locale, and the
// C library keeps C.
bool IsTheCLocale(std::string_view locale) {
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  if (name != "C" && name != "POSIX") return false;
  const std::string_view rest = locale.substr(name.size());
  return name == "POSIX" || (rest != ".UTF-8" && rest != ".utf8");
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
