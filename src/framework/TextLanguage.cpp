#include "framework/TextLanguage.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <string_view>

#include "framework/Window.h"
#include "framework/painting/HarfBuzz.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "platform/LanguageFonts.h"

namespace fw {

namespace {

// The languages of the program's texts that need a face of their own: those that write the
// characters Japanese, Korean and Chinese share (Hangul goes with Korean's face).
constexpr std::array<std::string_view, 3> kLanguagesWithOwnForms = {"ja", "ko", "zh-cn"};

// A language's family and the weight step its fonts take (below).
struct LanguageFamily {
  std::string name;
  int weightStep = 0;
};
// The families chosen so far, by name: written on the window's thread, never removed, so that the
// current one is read wherever a font is made without a lock; none while no language has one.
std::map<std::string, LanguageFamily> g_families;
std::atomic<const LanguageFamily*> g_current{nullptr};

// The toolkit's cache of font engines (Qt 6.4's QFontCache::Key) tells two fonts apart by all but
// the families after the first, of which it compares only how many there are: a font naming a
// second language's family would be drawn with the engines made for the first. Each family adds
// a step of its own to the fonts' weight, which the toolkit matches to a face in tens and draws
// bold from 700 on, so the face and the drawing stay the same and the cache keeps the engines of
// each language apart.
const LanguageFamily* Chosen(const std::string& family) {
  if (family.empty()) return nullptr;
  constexpr int kSteps = 9;
  const int step = 1 + static_cast<int>(g_families.size()) % kSteps;
  return &g_families.try_emplace(family, LanguageFamily{family, step}).first->second;
}

// The installed family the toolkit draws `font`'s family in. A list of families takes installed
// names only, where a single family is found through the system's substitutes as well (Arial:
// Liberation Sans).
QString InstalledFamily(const QFont& font) {
  static std::mutex mutex;
  static std::map<QString, QString> installed;
  const std::lock_guard lock(mutex);
  const auto known = installed.find(font.family());
  if (known != installed.end()) return known->second;
  return installed.emplace(font.family(), QFontInfo(font).family()).first->second;
}

void SetApplicationFont() {
  // The toolkit's own choice, before any language's family joined it.
  static const QFont original = QApplication::font();
  QFont font = original;
  detail::AddTextLanguageFamily(font);
  if (QApplication::font() != font) QApplication::setFont(font);
}

}  // namespace

std::string TextLanguageFamily() {
  const LanguageFamily* family = g_current.load(std::memory_order_acquire);
  return family ? family->name : std::string();
}

void SetTextLanguage(const std::string& tag) {
  const bool ownForms = std::find(kLanguagesWithOwnForms.begin(), kLanguagesWithOwnForms.end(), tag) !=
                        kLanguagesWithOwnForms.end();
  // Also where no installed family has the language: a face with other languages' forms draws it.
  detail::SetShapingLanguage(ownForms ? tag : std::string());
  const LanguageFamily* family =
      Chosen(ownForms ? platform::LanguageFonts::Get().FamilyFor(tag) : std::string());
  if (g_current.exchange(family, std::memory_order_acq_rel) == family) return;
  SetApplicationFont();
  // Every window's widget was given the font of its time; what the framework draws itself takes
  // the new one at its next paint.
  for (Window* window : detail::HostedWindows()) {
    QWidget* widget = detail::WidgetOf(window);
    if (const QFont font = detail::ToQt(window->GetFont()); widget && widget->font() != font) widget->setFont(font);
  }
}

namespace detail {

void AddTextLanguageFamily(QFont& font) {
  const LanguageFamily* family = g_current.load(std::memory_order_acquire);
  if (!family) return;
  font.setFamilies({InstalledFamily(font), ToQt(family->name)});
  font.setWeight(static_cast<QFont::Weight>(font.weight() + family->weightStep));
}

}  // namespace detail

}  // namespace fw
