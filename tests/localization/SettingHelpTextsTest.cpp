/*
 * Checks the help texts and page texts of the settings in all languages. The first test walks the
 * two row tables and compares each translation's placeholders with those of the English entry at
 * index 0; the others call the getters and pin titles, fallbacks, shared wording and particular
 * endings. Language indexes run from 0 to 10, and the getters tested with other values return
 * English.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/MakerAddresses.h"
#include "localization/SafeFormat.h"
#include "localization/SettingHelpTexts.h"
#include "localization/SettingsPageTexts.h"
#include "localization/TextRow.h"
#include "TextChecks.h"

namespace {

using testing_text::PlaceholderSequence;

// Every help text in every language: a bracketed title, a line break, an explanation, and no
// placeholder that the English text does not have (a caller gives only the English arguments).
TEST(SettingHelpTexts, EveryTranslationHasATitleAndNoMorePlaceholdersThanEnglish) {
  for (const auto rows : {text::PanelHelpTextRows(), text::GridHelpTextRows()}) {
    for (const text::NamedTextRow& named : rows) {
      // Index 0 is the English entry; its placeholder count is the upper limit for the row's
      // translations.
      const auto english = PlaceholderSequence((*named.row)[0]);
      for (int language = 0; language < text::kLanguageCount; ++language) {
        const std::string t = text::Pick(*named.row, language);
        // Names the row and language in any failure reported inside this loop body, since the
        // checks below print only the values.
        SCOPED_TRACE(std::string(named.name) + " in language " + std::to_string(language));
        // rfind with position 0 can match only at the very start, so this means "begins with a
        // bracket" and does not search the rest of the text.
        EXPECT_EQ(t.rfind('[', 0), 0u);
        EXPECT_NE(t.find("]\n"), std::string::npos);
        const auto translated = PlaceholderSequence(t);
        // A translation may use fewer placeholders than English, because text::Format ignores
        // nothing it needs when arguments are left over; more would print as gaps.
        EXPECT_LE(translated.size(), english.size());
        // Only plain %s is accepted, so a translation cannot ask for a number or a width.
        for (const std::string& p : translated) EXPECT_EQ(p, "%s");
      }
    }
  }
}

TEST(SettingHelpTexts, LanguagesOutsideTheTableReadEnglish) {
  const std::string english = text::GetSidetoneHelpText(0);
  EXPECT_EQ(english.rfind("[Sidetone]\n", 0), 0u);
  // 11 is the first index past the table, and -1 and 1000 lie well outside on either side. The
  // check on 10 below shows that the last valid index still reads its own translation.
  for (int language : {11, -1, 1000}) EXPECT_EQ(text::GetSidetoneHelpText(language), english);
  EXPECT_NE(text::GetSidetoneHelpText(10), english);
}

TEST(SettingHelpTexts, EnhancedDataRateCarriesTheSupportAddressInEveryLanguage) {
  const std::string inParentheses = std::string("(") + text::kSupportMailAddress + ")";
  for (int language = 0; language < text::kLanguageCount; ++language) {
    const std::string t = text::GetEnhancedDataRateHelpText(language);
    EXPECT_NE(t.find(text::kSupportMailAddress), std::string::npos) << language;
    // The address must already be inserted: a remaining %s would reach the user as text.
    EXPECT_EQ(t.find("%s"), std::string::npos) << language;
    // Japanese and Chinese put full-width parentheses around it; the others plain ones.
    if (language != 4 && language != 9) {
      EXPECT_NE(t.find(inParentheses), std::string::npos) << language;
    }
  }
  // The English text ends in a line break that belongs to the text itself, so trimming it would
  // fail here.
  EXPECT_EQ(text::GetEnhancedDataRateHelpText(0).back(), '\n');
}

TEST(SettingHelpTexts, FixedCasesHoldAsGiven) {
  EXPECT_EQ(text::GetUnitLanguageHelpText(0), "[Unit Language]\nUnitLanguageINFO_EN");
  EXPECT_EQ(text::GetUnitLanguageHelpText(4), "[Unit Language JP]\nUnitLanguageINFO_JP");
  EXPECT_EQ(text::GetUnitLanguageHelpText(8), "[Unit Language RS]\nUnitLanguageINFO_RS");
  const std::string smartNavi = text::GetNavigationInterruptHelpText(0);
  // These five languages have no translation of their own for the three settings below: they show
  // the English Smart Navi text and the same fixed ESS texts.
  for (int language : {4, 5, 8, 9, 10}) {
    EXPECT_EQ(text::GetNavigationInterruptHelpText(language), smartNavi) << language;
    EXPECT_EQ(text::GetEssStatusHelpText(language), "[ESSStatusInfo]\nESSStatusInfo") << language;
    EXPECT_EQ(text::GetEssSensitivityHelpText(language), "[ESSSensitivity]\nESSSensitivityInfo") << language;
  }
  // The remaining five translations differ from English in the explanation but keep the English
  // title line.
  for (int language : {1, 2, 3, 6, 7}) {
    const std::string t = text::GetNavigationInterruptHelpText(language);
    EXPECT_NE(t, smartNavi) << language;
    EXPECT_EQ(t.rfind("[Smart Navi System]\n", 0), 0u) << language;
  }
  // The number of placeholders differs between languages: index 10 takes one where index 1 takes
  // two, and the Audio Boost text takes none at index 3 but one at index 2. Callers pass the same
  // arguments regardless, so surplus ones must do no harm.
  EXPECT_EQ(PlaceholderSequence(text::GetNavigationAppSupportHelpText(10)).size(), 1u);
  EXPECT_EQ(PlaceholderSequence(text::GetNavigationAppSupportHelpText(1)).size(), 2u);
  EXPECT_TRUE(PlaceholderSequence(text::GetAudioBoostHelpText(3)).empty());
  EXPECT_EQ(PlaceholderSequence(text::GetAudioBoostHelpText(2)).size(), 1u);
  // The trailing blank is part of the stored text.
  EXPECT_EQ(text::GetIntercomConcurrentAudioHelpText(0).back(), ' ');
  EXPECT_NE(text::GetVoxIntercomHelpText(0).find("say a word such as \"Hello\" loudly"), std::string::npos);
}

TEST(SettingHelpTexts, VideoModeHasATwoModeAndAThreeModeText) {
  for (int language = 0; language < text::kLanguageCount; ++language) {
    EXPECT_NE(text::GetVideoModeHelpText(language, false), text::GetVideoModeHelpText(language, true));
  }
  // Searching for the bare word "loop" makes sure that the text for two modes does not mention the
  // third one at all.
  EXPECT_EQ(text::GetVideoModeHelpText(0, false).find("loop"), std::string::npos);
  EXPECT_NE(text::GetVideoModeHelpText(0, true).find("loop recording mode"), std::string::npos);
}

TEST(SettingsPageTexts, ButtonsNotesAndTheTimeoutUnit) {
  EXPECT_EQ(text::GetDefaultButtonText(0), "DEFAULT");
  EXPECT_EQ(text::GetDefaultButtonText(8), "ПО УМОЛЧ.");
  EXPECT_EQ(text::GetDefaultButtonText(11), "DEFAULT");
  EXPECT_EQ(text::GetMoreSettingsText(10), "ENEMMÄN ASETUKSIA");
  EXPECT_EQ(text::GetTimeoutRangeText(0), "seconds (3 ~ 60)");
  // The note's own text has no blank before its colon.
  EXPECT_EQ(text::GetRestartNoteText(0), "NOTE: Changes will be applied after device restarts.");
  EXPECT_EQ(text::GetOnboardAudioNoteText(0),
            "If you use VKT Bluetooth onboard audio system (e.g. VKT R2479XS/XSN), please disable this option.");
}

// What assistive technologies read for the grid: given in every language, the help name a format
// that takes the setting's name once.
TEST(SettingsPageTexts, GridNamesForAssistiveTechnologies) {
  for (int language = 0; language < text::kLanguageCount; ++language) {
    SCOPED_TRACE(language);
    const std::string help = text::GetHelpForSettingText(language);
    // Equal first and last positions mean at most one placeholder. Both searches also agree when
    // there is none, so the Format check below is needed to prove that the name really appears.
    ASSERT_EQ(help.find("%s"), help.rfind("%s"));
    EXPECT_NE(text::Format(help, "Photo Mode").find("Photo Mode"), std::string::npos);
    // A bare %s would read out just the setting's name, with nothing to say that it is help.
    EXPECT_NE(help, "%s");
    EXPECT_FALSE(text::GetGridHelpColumnText(language).empty());
    EXPECT_FALSE(text::GetGridSettingColumnText(language).empty());
    EXPECT_FALSE(text::GetGridValueColumnText(language).empty());
  }
  EXPECT_EQ(text::Format(text::GetHelpForSettingText(2), "Modus"), "Hilfe: Modus");
}

}  // namespace
