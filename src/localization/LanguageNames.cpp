// Rows: the language the names are written in; columns: the language named. Both in the order
// English, French, German, Italian, Japanese, Korean, Spanish, Dutch, Russian, Chinese, Finnish.
#include "localization/LanguageNames.h"

#include <array>
#include <cstddef>

#include "localization/SettingVocabulary.h"
#include "localization/TextRow.h"

namespace text {

namespace {

// The first index is the language the names are written in, the second the language named: row 2,
// column 1 is "Französisch", and the diagonal holds every language's own name for itself. Row 0 is
// more than display text: FindLanguageByEnglishName compares against it, so changing an English
// spelling there stops names stored with the old spelling from being found. A new language needs a
// row and a column at the same index.
constexpr std::array<TextRow, kLanguageCount> kLanguageNames = {{
    {"English", "French", "German", "Italian", "Japanese", "Korean", "Spanish", "Dutch",
     "Russian", "Chinese", "Finnish"},
    {"Anglais", "Français", "Allemand", "Italien", "Japonais", "Coréen", "Espagnol",
     "Néerlandais", "Russe", "Chinois", "Finlandais"},
    {"Englisch", "Französisch", "Deutsch", "Italienisch", "Japanisch", "Koreanisch", "Spanisch",
     "Niederländisch", "Russisch", "Chinesisch", "Finnisch"},
    {"Inglese", "Francese", "Tedesco", "Italiano", "Giapponese", "Coreano", "Spagnolo",
     "Olandese", "Russo", "Cinese", "Finlandese"},
    {"英語", "フランス語", "ドイツ語", "イタリア語", "日本語", "韓国語", "スペイン語",
     "オランダ語", "ロシア語", "中国語", "フィンランド語"},
    {"영어", "프랑스어", "독일어", "이탈리아어", "일본어", "한국어", "스페인어", "네덜란드어",
     "러시아어", "중국어", "핀란드어"},
    {"Inglés", "Francés", "Alemán", "Italiano", "Japonés", "Coreano", "Español", "Holandés",
     "Ruso", "Chino", "Finlandés"},
    {"Engels", "Frans", "Duits", "Italiaans", "Japans", "Koreaans", "Spaans", "Nederlands",
     "Russisch", "Chinees", "Fins"},
    {"Английский", "Французский", "Немецкий", "Итальянский", "Японский", "Корейский",
     "Испанский", "Нидерландский", "Русский", "Китайский", "Финский язык"},
    {"英语", "法语", "德语", "意大利语", "日语", "韩语", "西班牙语", "荷兰语", "俄语", "中文",
     "芬兰语"},
    {"Englanti", "Ranska", "Saksa", "Italia", "Japani", "Korea", "Espanja", "Hollanti", "Venäjä",
     "Kiina", "Suomen kieli"},
}};

// The same names re-ordered by the device's language codes; built at compile time, so it is
// ready before any other global is constructed.
constexpr VocabularyItems<kDeviceLanguageCount> InDeviceLanguageOrder(
    const std::array<TextRow, kLanguageCount>& names) {
  // The rows stay in interface order and only the columns are re-ordered, so the result is read by
  // display language first and device code second.
  VocabularyItems<kDeviceLanguageCount> out{};
  for (std::size_t display = 0; display < out.size(); ++display) {
    for (std::size_t code = 0; code < out[display].size(); ++code) {
      // The table turns a device code into a column of the names: were code 3 mapped to interface
      // language 2, entry 3 of the German row would become "Deutsch". As this runs during constant
      // evaluation, a mapped value outside the names stops the build instead of reading past a
      // row.
      const auto named = static_cast<std::size_t>(kInterfaceLanguageOfDeviceLanguage[code]);
      out[display][code] = names[display][named];
    }
  }
  return out;
}

// Works on byte values and ignores the C locale, unlike tolower: 'Q' is 81, and 81 - 65 + 97 gives
// 113, 'q'. The bytes of a multi-byte UTF-8 character all lie outside 'A' to 'Z' and pass
// unchanged.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// English names are plain ASCII, so a byte-wise ASCII fold is enough.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // The lengths must agree first, because the loop below indexes both texts with the bounds of the
  // first.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

// constinit makes the build fail if the table ever stops being a compile-time constant, instead of
// quietly moving it to start-up initialisation. It does not imply const, so both words are needed.
constinit const VocabularyItems<kDeviceLanguageCount> g_strDeviceLanguages =
    InDeviceLanguageOrder(kLanguageNames);

// The display language chooses the row and the named language the column, so (2, 1) gives
// "Allemand"; swapping the two arguments would give "Französisch".
std::string GetLanguageName(int language, int displayLanguage) {
  // The index is brought into range before the conversion matters: std::array does not check it,
  // and a raw -1 would become a huge unsigned number.
  const auto& row = kLanguageNames[static_cast<std::size_t>(LanguageOrEnglish(displayLanguage))];
  return Pick(row, language);
}

// Reads the same row that FindLanguageByEnglishName searches, so a name written with this getter
// is found again under the same index.
std::string GetLanguageEnglishName(int language) { return GetLanguageName(language, kEnglish); }

// Chinese is the one entry with a territory. LanguageOfLocaleName compares just the part before
// the underscore, so "zh_TW" finds this entry too, while GetLanguageTag builds its tag from the
// whole name.
std::string GetLocaleName(int language) {
  // Simplified Chinese, as the program's Chinese texts are written.
  constexpr TextRow kLocales = {"en", "fr", "de", "it", "ja", "ko", "es", "nl", "ru", "zh_CN", "fi"};
  return Pick(kLocales, language);
}

// One pass changes the separator and the case together, as neither change alters the length:
// "zh_CN" becomes "zh-cn", and "de" stays as it is.
std::string GetLanguageTag(int language) {
  std::string tag = GetLocaleName(language);
  for (char& c : tag) c = c == '_' ? '-' : AsciiLower(c);
  return tag;
}

// Goes through the English names in index order and returns the first match. The whole text must
// match, so "german" gives 2, while "German " with a trailing blank, "Deutsch" and an empty text
// are not found.
int FindLanguageByEnglishName(std::string_view name, bool fallbackToEnglish) {
  for (int language = 0; language < kLanguageCount; ++language) {
    if (EqualsIgnoringAsciiCase(GetLanguageEnglishName(language), name)) return language;
  }
  // English is itself a valid result, so with the fallback on, a caller cannot tell an unknown
  // name from "English". One that must tell them apart passes false and tests for a negative
  // result.
  return fallbackToEnglish ? kEnglish : -1;
}

// Goes from English name to index to translated name: "german" with display language 1 gives
// "Allemand". The fallback is off so that an unknown name stays recognisable.
std::string TranslateLanguageName(std::string_view englishName, int displayLanguage) {
  const int language = FindLanguageByEnglishName(englishName, false);
  // This must come before the lookup below, which reads a negative index as English and would show
  // an unknown name as "Englisch" on a German display.
  if (language < 0) return std::string(englishName);
  return GetLanguageName(language, displayLanguage);
}

}  // namespace text
