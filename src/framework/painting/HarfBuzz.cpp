#include "framework/painting/HarfBuzz.h"

#include <dlfcn.h>

#include <atomic>

namespace fw::detail {

namespace {

using Language = const hb_language_impl_t*;

// HarfBuzz's functions, looked up in the library the toolkit loaded, which the program does not
// link itself.
template <typename Function>
Function* HarfBuzzFunction(void* handle, const char* name) {
  return reinterpret_cast<Function*>(dlsym(handle, name));
}

// HarfBuzz keeps a language for ever once made, so the pointer may be read without a lock.
std::atomic<Language> g_language{nullptr};

}  // namespace

Language HarfBuzzDefaultLanguage() {
  static auto* const real = HarfBuzzFunction<Language()>(RTLD_NEXT, "hb_language_get_default");
  return real ? real() : nullptr;
}

void SetShapingLanguage(const std::string& tag) {
  static auto* const fromString = HarfBuzzFunction<Language(const char*, int)>(RTLD_DEFAULT, "hb_language_from_string");
  g_language.store(tag.empty() || !fromString ? nullptr : fromString(tag.c_str(), -1), std::memory_order_release);
}

std::string ShapingLanguageTag(Language language) {
  static auto* const toString = HarfBuzzFunction<const char*(Language)>(RTLD_DEFAULT, "hb_language_to_string");
  const char* tag = language && toString ? toString(language) : nullptr;
  return tag ? tag : std::string();
}

}  // namespace fw::detail

extern "C" const hb_language_impl_t* hb_language_get_default(void) {
  if (const auto* language = fw::detail::g_language.load(std::memory_order_acquire)) return language;
  return fw::detail::HarfBuzzDefaultLanguage();
}
