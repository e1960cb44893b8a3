#pragma once
// The language the text shaper is told for every run of text. The toolkit tells HarfBuzz its
// default language, which HarfBuzz takes from LC_CTYPE at its first use and keeps; a CJK font's
// `locl` feature then draws Han in the forms of the process's locale, not of the window's
// language. The program defines HarfBuzz's default itself (exported from the executable, so the
// toolkit's call reaches it) to answer the window's language instead.
#include <string>

extern "C" {
struct hb_language_impl_t;
// HarfBuzz's own name and signature: the window's language when one is set, else HarfBuzz's.
const hb_language_impl_t* hb_language_get_default(void);
}

namespace fw::detail {

// Makes `tag` (a language tag: "ja", "ko", "zh-cn") the default language the shaper is told; an
// empty tag gives HarfBuzz's own default back. Any thread.
void SetShapingLanguage(const std::string& tag);

// A HarfBuzz language as its tag ("ja", "zh-cn"), lower case; empty for none.
std::string ShapingLanguageTag(const hb_language_impl_t* language);

// HarfBuzz's own default language (the locale's), whatever SetShapingLanguage set.
const hb_language_impl_t* HarfBuzzDefaultLanguage();

}  // namespace fw::detail
