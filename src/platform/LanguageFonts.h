#pragma once
// Which installed font family draws a language's text in that language's own forms: Japanese,
// Korean and Chinese share the Han characters but write many of them differently, and each has
// faces made for it.
#include <map>
#include <string>

#include "platform/Installable.h"

namespace platform {

class LanguageFonts : public Installable<LanguageFonts> {
 public:
  // The family the system's font configuration gives sans-serif text in `languageTag` (a
  // fontconfig language: "ja", "ko", "zh-cn"), provided that family has the language; empty when
  // no installed font has it.
  virtual std::string FamilyFor(const std::string& languageTag) = 0;
  // fontconfig's answer, asked once per language and process.
  static LanguageFonts& Real();
};

// Answers from a table (a test's or the demo's); empty for a language it does not hold.
class FixedLanguageFonts : public LanguageFonts {
 public:
  explicit FixedLanguageFonts(std::map<std::string, std::string> families) : families_(std::move(families)) {}
  std::string FamilyFor(const std::string& languageTag) override {
    const auto found = families_.find(languageTag);
    return found == families_.end() ? std::string() : found->second;
  }

 private:
  std::map<std::string, std::string> families_;
};

}  // namespace platform
