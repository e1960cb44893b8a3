#pragma once
// The language the windows' texts are in. Japanese, Korean and Chinese write many of the same
// Han characters in forms of their own, and the toolkit chooses the font for a script it lacks by
// the script and the user's locale, not by the text's language: the framework names the face made
// for the language itself.
#include <string>

namespace fw {

// Sets the language of the texts, as a fontconfig language tag ("en", "ja", "ko", "zh-cn"). For
// Japanese, Korean and Simplified Chinese, every font the framework makes from then on lists
// after its own face the installed family that has the language's forms
// (platform::LanguageFonts), so that Han, Kana and Hangul come from that family before any
// fallback; the application's own font (menus, tooltips, the toolkit's dialogs) lists it too. For
// the other languages, and where no installed font has the language, fonts are what their face
// alone makes. Windows that have a font already get it again. The text shaper is told the
// language for Japanese, Korean and Chinese, so that any face with several languages' forms
// draws this one's (painting/HarfBuzz.h); for the others, the locale's. Window's thread only.
void SetTextLanguage(const std::string& tag);

// The family SetTextLanguage chose for the language's own forms; empty when it chose none.
std::string TextLanguageFamily();

}  // namespace fw
