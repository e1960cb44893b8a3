#include "localization/LocaleLanguage.h"

#include <algorithm>
#include <array>

#include "localization/LanguageNames.h"
#include "localization/TextRow.h"

namespace text {

namespace {

// What comes before the territory, the codeset or the modifier.
std::string_view LanguageCode(std::string_view locale) { return locale.substr(0, locale.find_first_of("_-.@")); }

// The variables that name the messages' locale after LANGUAGE, the strongest first.
constexpr std::array<const char*, 3> kLocaleVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};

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
  const std::string list = variable("LANGUAGE");
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find(':', start), list.size());
    if (const int language = LanguageOfLocaleName(std::string_view(list).substr(start, end - start)); language >= 0) {
      return language;
    }
    start = end + 1;
  }
  for (const char* name : kLocaleVariables) {
    const std::string locale = variable(name);
    if (!locale.empty()) return LanguageOrEnglish(LanguageOfLocaleName(locale));
  }
  return kEnglish;
}

}  // namespace text
