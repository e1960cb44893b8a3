#include "framework/Font.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>

#include "framework/TextLanguage.h"
#include "framework/toolkit/Convert.h"

namespace fw {

Font Font::FromPointSize(std::string face, int points, int weight) {
  // -MulDiv(points, 96, 72), rounded as the classic call does.
  const int pixels = (points * 96 + 36) / 72;
  return Font(std::move(face), -pixels, weight);
}

std::string Font::ToString() const {
  return face_ + " " + std::to_string(height_) + " " + std::to_string(weight_) + (underline_ ? " underline" : "") +
         (italic_ ? " italic" : "");
}

namespace {
std::atomic<int> g_measuredTexts{0};
}  // namespace

Size MeasureText(const Font& font, const std::string& text) {
  // The fonts a run uses are fixed, so is what a text takes in each, but for the family the texts'
  // language adds to them. The texts are the program's own, a few hundred at most; the bound only
  // keeps a mistake from growing it for ever.
  thread_local std::unordered_map<std::string, Size> measured;
  constexpr size_t kMostTexts = 4096;
  std::string key = font.ToString();
  key += '\0';
  key += TextLanguageFamily();
  key += '\0';
  key += text;
  if (const auto found = measured.find(key); found != measured.end()) return found->second;
  if (measured.size() >= kMostTexts) measured.clear();
  const QFontMetrics metrics(detail::ToQt(font));
  const Size size{metrics.horizontalAdvance(detail::ToQt(text)), metrics.height()};
  ++g_measuredTexts;
  measured.emplace(std::move(key), size);
  return size;
}

int MeasuredTexts() { return g_measuredTexts.load(); }

void LoadFontsFor(const Font& font, const std::string& text) {
  // A few words hold the scripts of a line; the rest would only lay out more of it.
  constexpr size_t kSampleBytes = 48;
  size_t end = std::min({text.find('\n'), text.size(), kSampleBytes});
  // Not inside a character's UTF-8 sequence.
  while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  if (end > 0) MeasureText(font, text.substr(0, end));
}

}  // namespace fw
