#pragma once
// The interface language a user's locale asks for: what a first start, with no settings file to
// name one, speaks.
#include <functional>
#include <string>
#include <string_view>

namespace text {

// The language of the locale name `locale` ("ja_JP.UTF-8", "de", "zh_TW", "fr_BE@euro"), by its
// language code alone; -1 when that is none of the eleven (C, POSIX, pt_BR, an empty name).
int LanguageOfLocaleName(std::string_view locale);

// An environment variable's value, empty when it is not set.
using EnvironmentVariable = std::function<std::string(const char* name)>;

// The language the locale in `variable` asks for, as gettext weighs the variables: the messages'
// locale is the first of LC_ALL, LC_MESSAGES and LANG that is set; when that is none, or the C
// locale as the C library takes it (C or POSIX; C.UTF-8 under any spelling aside), English. Else the first entry of the colon-separated LANGUAGE list that
// is one of the eleven, else the messages' locale when its language is one of them; else English.
int LanguageOfLocale(const EnvironmentVariable& variable);

}  // namespace text
