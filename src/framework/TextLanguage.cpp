#include "framework/TextLanguage.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QWidget>
#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string_view>

#include "framework/Window.h"
#include "framework/detail/Convert.h"
#include "framework/detail/Host.h"
#include "platform/LanguageFonts.h"

namespace fw {

namespace {

// The languages of the program's texts that need a face of their own: those that write the
// characters Japanese, Korean and Chinese share (Hangul goes with Korean's face).
constexpr std::array<std::string_view, 3> kLanguagesWithOwnForms = {"ja", "ko", "zh-cn"};

// Written on the window's thread; read wherever a font is made.
struct LanguageFamily {
  std::string name;  // empty: none
  int weightStep = 0;
};
std::mutex g_mutex;
LanguageFamily g_family;
std::map<std::string, int> g_weightSteps;  // by family, in the order first chosen

// The toolkit's cache of font engines (Qt 6.4's QFontCache::Key) tells two fonts apart by all but
// the families after the first, of which it compares only how many there are: a font naming a
// second language's family would be drawn with the engines made for the first. Each family adds
// a step of its own to the fonts' weight, which the toolkit matches to a face in tens and draws
// bold from 700 on, so the face and the drawing stay the same and the cache keeps the engines of
// each language apart.
int WeightStepOf(const std::string& family) {
  constexpr int kSteps = 9;
  const auto known = g_weightSteps.find(family);
  if (known != g_weightSteps.end()) return known->second;
  const int step = 1 + static_cast<int>(g_weightSteps.size()) % kSteps;
  g_weightSteps.emplace(family, step);
  return step;
}

LanguageFamily CurrentFamily() {
  const std::lock_guard lock(g_mutex);
  return g_family;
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

std::string TextLanguageFamily() { return CurrentFamily().name; }

void SetTextLanguage(const std::string& tag) {
  const bool ownForms = std::find(kLanguagesWithOwnForms.begin(), kLanguagesWithOwnForms.end(), tag) !=
                        kLanguagesWithOwnForms.end();
  const std::string family = ownForms ? platform::LanguageFonts::Get().FamilyFor(tag) : std::string();
  {
    const std::lock_guard lock(g_mutex);
    if (family == g_family.name) return;
    g_family = {family, family.empty() ? 0 : WeightStepOf(family)};
  }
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
  const LanguageFamily family = CurrentFamily();
  if (family.name.empty()) return;
  font.setFamilies({InstalledFamily(font), ToQt(family.name)});
  font.setWeight(static_cast<QFont::Weight>(font.weight() + family.weightStep));
}

}  // namespace detail

}  // namespace fw
