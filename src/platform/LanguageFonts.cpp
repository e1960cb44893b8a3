#include "platform/LanguageFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

struct PatternFree {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetFree {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The first font of fontconfig's order for sans-serif text in the language that has the language
// itself (not only a neighbour of it, as zh-tw is of zh-cn): that order puts the faces made for
// the language first, where the configuration knows them, but may lead with a face without it.
std::string AskFontconfig(const std::string& languageTag) {
  const auto* lang = reinterpret_cast<const FcChar8*>(languageTag.c_str());
  const std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
  if (!pattern) return {};
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern.get(), FC_LANG, lang);
  if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return {};
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return {};
  for (int i = 0; i < fonts->nfont; ++i) {
    FcLangSet* languages = nullptr;
    FcChar8* family = nullptr;
    if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &languages) != FcResultMatch ||
        FcLangSetHasLang(languages, lang) != FcLangEqual) {
      continue;
    }
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family) {
      return reinterpret_cast<const char*>(family);
    }
  }
  return {};
}

class RealLanguageFonts : public LanguageFonts {
 public:
  std::string FamilyFor(const std::string& languageTag) override {
    const std::lock_guard lock(mutex_);
    const auto known = families_.find(languageTag);
    if (known != families_.end()) return known->second;
    return families_.emplace(languageTag, AskFontconfig(languageTag)).first->second;
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> families_;
};

}  // namespace

LanguageFonts& LanguageFonts::Real() {
  static RealLanguageFonts fonts;
  return fonts;
}

}  // namespace platform
