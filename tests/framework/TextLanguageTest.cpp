#include "framework/TextLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "TestDialogs.h"
#include "framework/Font.h"
#include "framework/painting/HarfBuzz.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"
#include "platform/LanguageFonts.h"

namespace {

// Leaves the framework with no language family, as the tests after it expect.
class TextLanguage : public ::testing::Test {
 protected:
  ~TextLanguage() override { fw::SetTextLanguage("en"); }
};

// Fonts name the language's family after their own face only for the languages whose Han and
// Hangul take forms of their own, and only where a font has the language; the application's font
// follows, and goes back to what it was.
TEST_F(TextLanguage, FontsNameTheLanguagesFamilyAfterTheirFace) {
  platform::FixedLanguageFonts fonts({{"ja", "DejaVu Serif"}, {"zh-cn", "DejaVu Sans Mono"}, {"fr", "DejaVu Sans"}});
  const platform::LanguageFonts::Scoped use(fonts);
  const QFont applicationFont = QApplication::font();
  const QString arial = QFontInfo(QFont("Arial")).family();
  const QString applicationFace = QFontInfo(applicationFont).family();
  struct Case {
    const char* tag;
    QString family;  // empty: none
  };
  const Case cases[] = {{"ja", "DejaVu Serif"}, {"fr", ""}, {"zh-cn", "DejaVu Sans Mono"}, {"ko", ""},
                        {"zh-cn", "DejaVu Sans Mono"}, {"en", ""}};
  for (const Case& c : cases) {
    fw::SetTextLanguage(c.tag);
    EXPECT_EQ(fw::TextLanguageFamily(), c.family.toStdString()) << c.tag;
    const QFont font = fw::detail::ToQt(fw::Font("Arial", -13, fw::FW_BOLD));
    if (c.family.isEmpty()) {
      EXPECT_EQ(font.families(), QStringList{"Arial"}) << c.tag;
      EXPECT_EQ(font.weight(), QFont::Bold) << c.tag;
      EXPECT_EQ(QApplication::font(), applicationFont) << c.tag;
    } else {
      EXPECT_EQ(font.families(), QStringList({arial, c.family})) << c.tag;
      EXPECT_EQ(QApplication::font().families(), QStringList({applicationFace, c.family})) << c.tag;
    }
  }
}

// A window made before the language's family was chosen takes it, and gives it back; a text
// measured before is measured again in the font that now draws it.
TEST_F(TextLanguage, WindowsMadeBeforeTakeTheFamilyAndTextsAreMeasuredAgain) {
  platform::FixedLanguageFonts fonts(std::map<std::string, std::string>{{"ja", "DejaVu Serif"}});
  const platform::LanguageFonts::Scoped use(fonts);
  fwtest::RecordingDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  std::vector<QWidget*> widgets = {fw::detail::WidgetOf(&dialog)};
  for (const int id : {10, 12, 14}) widgets.push_back(fw::detail::WidgetOf(dialog.GetDlgItem(id)));
  // A text of its own per run: measures are kept for the process, and gtest may repeat the case.
  static int run = 0;
  const std::string text = "測定" + std::to_string(++run);
  const fw::Font font = dialog.GetFont();
  const fw::Size before = fw::MeasureText(font, text);
  const int measured = fw::MeasuredTexts();

  fw::SetTextLanguage("ja");
  for (const QWidget* widget : widgets) EXPECT_TRUE(widget->font().families().contains("DejaVu Serif"));
  fw::MeasureText(font, text);
  EXPECT_EQ(fw::MeasuredTexts(), measured + 1);

  fw::SetTextLanguage("en");
  for (const QWidget* widget : widgets) EXPECT_EQ(widget->font().families(), QStringList{"Arial"});
  EXPECT_EQ(fw::MeasureText(font, text), before);
  EXPECT_EQ(fw::MeasuredTexts(), measured + 1);
  dialog.DestroyWindow();
}

// Han is drawn in the face of the language on show, also after another language's face drew it
// in the same fonts.
TEST_F(TextLanguage, HanComesFromTheFaceOfEachLanguageInTurn) {
  const QStringList installed = QFontDatabase::families();
  for (const char* face : {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC"}) {
    if (!installed.contains(face)) GTEST_SKIP() << face << " is not installed (fonts-noto-cjk)";
  }
  platform::FixedLanguageFonts fonts(
      {{"ja", "Noto Sans CJK JP"}, {"ko", "Noto Sans CJK KR"}, {"zh-cn", "Noto Sans CJK SC"}});
  const platform::LanguageFonts::Scoped use(fonts);
  for (const char* tag : {"ja", "zh-cn", "ko", "en", "ja", "zh-cn"}) {
    fw::SetTextLanguage(tag);
    const std::string family = fonts.FamilyFor(tag);
    for (const int weight : {fw::FW_NORMAL, fw::FW_BOLD}) {
      QTextLayout layout(QString::fromUtf8("Han 漢"), fw::detail::ToQt(fw::Font("Arial", -16, weight)));
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      const QList<QGlyphRun> runs = layout.glyphRuns();
      ASSERT_EQ(runs.size(), 2) << tag;
      const QString han = runs[0].rawFont().familyName() == QFontInfo(QFont("Arial")).family()
                              ? runs[1].rawFont().familyName()
                              : runs[0].rawFont().familyName();
      if (!family.empty()) {
        EXPECT_EQ(han.toStdString(), family) << tag << " " << weight;
      }
    }
  }
}

// The shaper is told the language on show for the three whose Han takes forms of their own, also
// where no font has it, and the locale's for the others.
TEST_F(TextLanguage, TheShaperIsToldTheLanguageOfEachOfTheThree) {
  platform::FixedLanguageFonts fonts(std::map<std::string, std::string>{{"ja", "DejaVu Serif"}});
  const platform::LanguageFonts::Scoped use(fonts);
  const std::string locales = fw::detail::ShapingLanguageTag(fw::detail::HarfBuzzDefaultLanguage());
  ASSERT_FALSE(locales.empty());
  struct Case {
    const char* tag;
    std::string shaping;
  };
  const Case cases[] = {{"ja", "ja"}, {"de", locales}, {"zh-cn", "zh-cn"}, {"ko", "ko"}, {"ja", "ja"}, {"en", locales}};
  for (const Case& c : cases) {
    fw::SetTextLanguage(c.tag);
    EXPECT_EQ(fw::detail::ShapingLanguageTag(hb_language_get_default()), c.shaping) << c.tag;
  }
}

// One face with the forms of the three draws Han in the forms of the language on show, after each
// switch: the toolkit's shaping reaches the program's default language.
TEST_F(TextLanguage, OneFaceDrawsTheFormsOfTheLanguageOnShow) {
  if (!QFontDatabase::families().contains("Noto Sans CJK JP")) GTEST_SKIP() << "Noto Sans CJK JP is not installed";
  const auto glyphs = [](const char* tag) {
    fw::SetTextLanguage(tag);
    QTextLayout layout(QString::fromUtf8("戻次直"), QFont("Noto Sans CJK JP", 16));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 ? runs[0].glyphIndexes() : QList<quint32>();
  };
  const QList<quint32> japanese = glyphs("ja");
  ASSERT_EQ(japanese.size(), 3);
  const QList<quint32> chinese = glyphs("zh-cn");
  const QList<quint32> korean = glyphs("ko");
  EXPECT_NE(chinese, japanese);
  EXPECT_NE(korean, japanese);
  EXPECT_NE(korean, chinese);
  EXPECT_EQ(glyphs("ja"), japanese);
  EXPECT_EQ(glyphs("zh-cn"), chinese);
}

}  // namespace
