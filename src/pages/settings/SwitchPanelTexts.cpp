// The texts step of the device settings page: captions in the current language, then what the
// page shows for the product (its switch panel rows, the grid, or only DEFAULT and CANCEL).
#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/UpdaterDlg.h"
#include "device/SettingsEditors.h"
#include "device/SwitchPanelLayouts.h"
#include "framework/ComboBox.h"
#include "framework/ListView.h"
#include "framework/StagedControls.h"
#include "framework/Static.h"
#include "localization/MainWindowTexts.h"
#include "localization/PageNumbers.h"
#include "localization/SettingVocabulary.h"
#include "localization/SettingsPageTexts.h"
#include "localization/SharedTexts.h"
#include "pages/settings/DeviceSettingIds.h"
#include "pages/settings/DialogDeviceSetting.h"
#include "pages/settings/SwitchPanelRows.h"

namespace pages {

namespace {

using text::VocabularyText;

// Joins a control with the function that makes its caption. Keeping a function rather than a
// string lets the same table serve every language, as the text is fetched at each refresh.
struct Caption {
  int id;
  std::string (*text)(int language);
};

// The lambdas capture nothing and so convert to plain function pointers, which lets vocabulary
// entries stand beside the ready-made text functions. An id with no control on the page is skipped
// when the captions are set.
constexpr Caption kCaptions[] = {
    {IDC_MORE_SETTINGS, text::GetMoreSettingsText},
    {IDC_SETTINGS_DEFAULT, text::GetDefaultButtonText},
    {IDC_SETTINGS_CANCEL, text::GetCancelText},
    {IDC_VOX_PHONE_LABEL, [](int l) { return VocabularyText(text::g_strVoxPhone, l); }},
    {IDC_VOX_INTERCOM_LABEL, [](int l) { return VocabularyText(text::g_strVoxIntercom, l); }},
    {IDC_EDR_LABEL, [](int l) { return VocabularyText(text::g_strEnhancedDataRate, l); }},
    {IDC_EDR_NOTE, text::GetOnboardAudioNoteText},
    {IDC_PLC_LABEL, [](int l) { return VocabularyText(text::g_strPacketLossConcealment, l); }},
    {IDC_A2DP_LABEL, [](int l) { return VocabularyText(text::g_strHighQualityA2dp, l); }},
    {IDC_MIC_BOOST_LABEL, [](int l) { return VocabularyText(text::g_strMicrophoneBoosting, l); }},
    {IDC_SIDETONE_LABEL, [](int l) { return VocabularyText(text::g_strSidetone, l); }},
    {IDC_NOISE_LABEL, [](int l) { return VocabularyText(text::g_strAmbientNoise, l); }},
    {IDC_AGC_LABEL, [](int l) { return VocabularyText(text::g_strAutoGainControl, l); }},
    {IDC_GAIN_LABEL, [](int l) { return VocabularyText(text::g_strRadioTransmitGain, l); }},
    {IDC_TIMEOUT_LABEL, [](int l) { return VocabularyText(text::g_strAudioChannelTimeout, l); }},
    {IDC_AUDIO_BOOST_LABEL, [](int l) { return VocabularyText(text::g_strAudioBoost, l); }},
    {IDC_RESTART_NOTE, text::GetRestartNoteText},
    {IDC_GAIN_LOW, [](int l) { return text::VocabularyItem(text::g_strLowMediumHigh, l, 0); }},
    {IDC_GAIN_MEDIUM, [](int l) { return text::VocabularyItem(text::g_strLowMediumHigh, l, 1); }},
    {IDC_GAIN_HIGH, [](int l) { return text::VocabularyItem(text::g_strLowMediumHigh, l, 2); }},
    {IDC_TIMEOUT_UNIT, text::GetTimeoutRangeText},
    {IDC_MOTION_LABEL, [](int l) { return VocabularyText(text::g_strMotionSensorSensitivity, l); }},
    {IDC_CONCURRENT_LABEL, [](int l) { return VocabularyText(text::g_strConcurrentAudio, l); }},
    {IDC_BLEND_LABEL, [](int l) { return VocabularyText(text::g_strAudioBlendSensitivity, l); }},
    {IDC_NAV_APP_LABEL, [](int l) { return VocabularyText(text::g_strNavigationAppSupport, l); }},
};

// The "..." button beside the restart note: only these languages show it.
bool ShowsNoteDetails(int language) {
  return language == kLanguageFrench || language == kLanguageDutch || language == kLanguageRussian;
}

constexpr int kNarrowLabelProduct = 0x5510;
constexpr int kHelpColumnWidth = 30;
constexpr int kLabelColumnWidth = 310;
constexpr int kValueColumnWidth = 170;
// The narrow label column goes with the wide value column: 280 + 200 equals the usual 310 + 170,
// so the grid's total width stays the same. Changing one of the four widths means changing its
// partner.
constexpr int kNarrowLabelColumnWidth = 280;
constexpr int kWideValueColumnWidth = 200;

}  // namespace

// Sets all texts first, then decides what is visible and enabled, and puts that on the controls in
// one go. It is called again around each save, so it must give the right state from any earlier
// one and not depend on what was shown before.
void CDialogDeviceSetting::RefreshSettingsPageTexts() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  const int language = main->m_nLanguage;
  // Drawing is held back until everything has its final text and state; the Invalidate at the end
  // then repaints the page once.
  SetRedraw(false);
  ApplyBoldFont();
  for (const Caption& caption : kCaptions) {
    if (fw::Window* control = GetDlgItem(caption.id)) control->SetWindowText(caption.text(language));
  }
  for (const SwitchPair& pair : SwitchPairs()) {
    GetDlgItem(pair.enableId)->SetWindowText(text::GetEnableText(language));
    GetDlgItem(pair.disableId)->SetWindowText(text::GetDisableText(language));
  }
  FillMotionSensitivityList();
  // Must follow the caption loop, because the names of the help buttons are built from the label
  // texts as they stand at that moment.
  NameRowsForScreenReaders(language);
  // A screen reader says the grid after the page it edits.
  m_gridSettings.SetAccessibleName(text::GetPageTitleText(wizard::PAGE_DEVICE_SETTING, language));
  // Each control once, as it ends: the panel of a page that shows the grid instead is never shown
  // and hidden again, which told an assistive technology of a hundred controls at each edit.
  fw::StagedControls staged;
  staged.EnableAndShow(*GetDlgItem(IDC_MORE_SETTINGS), false);
  fw::Window& grid = *GetDlgItem(IDC_SETTINGS_GRID);
  // Only the enabled states go off here. The rows and the grid keep their visibility, so the page
  // does not change its look while a save runs.
  if (main->m_bBusy || main->m_bPageListOpen) {
    SetSwitchPanelState(staged, false, false);
    staged.Enable(grid, false);
  } else {
    // Starts from the whole panel shown and enabled; the cases below take away what the product
    // does not use. This also enables again what the busy branch disabled.
    SetSwitchPanelState(staged, true, true);
    const device::SettingsEditor editor = device::SettingsEditorFor(main->m_nDeviceTarget);
    if (editor != device::SettingsEditor::Grid) staged.EnableAndShow(grid, false);
    switch (editor) {
      case device::SettingsEditor::SwitchPanel:
        // Has to come after the whole panel was staged as shown, since it only hides and never
        // shows a row.
        HideRowsNotShown(staged);
        break;
      case device::SettingsEditor::Grid:
        // Replaces the state staged just above for the same controls, so the panel ends hidden and
        // only the grid is shown.
        SetSwitchPanelState(staged, false, true);
        SetGridColumnWidths();
        staged.EnableAndShow(grid, true);
        break;
      case device::SettingsEditor::None:
        // Neither editor fits the product: the grid was already staged as hidden, and the panel
        // follows it.
        SetSwitchPanelState(staged, false, true);
        break;
    }
  }
  // Comes before drawing is switched on again, so the changes it makes are part of the single
  // repaint.
  staged.Apply();
  SetRedraw(true);
  Invalidate(true);
}

// Gives the controls of each row a spoken name taken from the row's label. Help buttons get a text
// of their own made from the caption, while radios, edits and the like are linked to the label
// window itself.
void CDialogDeviceSetting::NameRowsForScreenReaders(int language) {
  // The "..." beside the note shows the whole note.
  if (fw::Window* details = GetDlgItem(IDC_NOTE_DETAILS)) {
    details->SetAccessibleName(text::GetShowStatusName(language));
    details->SetAccessibleLabel(GetDlgItem(IDC_RESTART_NOTE));
  }
  for (const PanelRowControls& row : PanelRowsControls()) {
    fw::Window* label = GetDlgItem(row.ids[0]);
    if (!label) continue;
    // Skips the first id, which is the label that the other controls are named after.
    for (int id : std::span(row.ids).subspan(1)) {
      fw::Window* control = id ? GetDlgItem(id) : nullptr;
      // Empty places, controls not on the page and plain static texts get no name.
      if (!control || dynamic_cast<fw::Static*>(control)) continue;
      if (FindHelpButton(id)) {
        // Composed from the caption's current text, so it has to be made again after each language
        // switch, unlike the link to the label below.
        control->SetAccessibleName(text::GetSettingHelpName(label->GetWindowText(), language));
      } else {
        control->SetAccessibleLabel(label);
      }
    }
  }
}

// Collects the ids of all rows the product's layout shows, then hides every panel control that is
// not among them. Without a layout for the product and version the collection stays empty and the
// whole panel is hidden.
void CDialogDeviceSetting::HideRowsNotShown(fw::StagedControls& staged) {
  const app::CUpdaterDlg* main = MainWindow();
  const int product = main->m_nDeviceTarget;
  const device::PanelBand* layout = device::FindSwitchPanelLayout(
      product, main->m_deviceSettings.m_nVersionMajor, main->m_deviceSettings.m_nVersionMinor);
  std::vector<int> shown;
  // Relies on Note being the last value of PanelRow. A row added after it would never be looked
  // at, and its controls would stay hidden.
  for (int r = 0; r <= static_cast<int>(device::PanelRow::Note); ++r) {
    const auto row = static_cast<device::PanelRow>(r);
    const PanelRowControls* controls = ControlsOfRow(row);
    if (controls && layout && layout->Shows(row, product)) {
      // All five places are copied, zeros included; that does no harm, because neither id list
      // contains a 0.
      shown.insert(shown.end(), std::begin(controls->ids), std::end(controls->ids));
    }
  }
  const auto isShown = [&](int id) { return std::find(shown.begin(), shown.end(), id) != shown.end(); };
  for (int id : PanelLabelIds()) {
    if (!isShown(id)) staged.Show(*GetDlgItem(id), false);
  }
  for (int id : PanelActiveIds()) {
    if (!isShown(id)) staged.EnableAndShow(*GetDlgItem(id), false);
  }
}

// With bShowHide the call sets visibility, and for the active controls the enabled state along
// with it. Without it only the enabled state changes and the labels are left alone, which is how
// the busy state is drawn.
void CDialogDeviceSetting::SetSwitchPanelState(fw::StagedControls& staged, bool bOn, bool bShowHide) {
  const bool details = ShowsNoteDetails(Language());
  fw::Window& note = *GetDlgItem(IDC_NOTE_DETAILS);
  if (bShowHide) {
    for (int id : PanelLabelIds()) staged.Show(*GetDlgItem(id), bOn);
    for (int id : PanelActiveIds()) staged.EnableAndShow(*GetDlgItem(id), bOn);
    // The "..." button depends on the language as well as on the panel, so it can be hidden while
    // the note beside it is shown.
    staged.EnableAndShow(note, bOn && details);
    return;
  }
  for (int id : PanelActiveIds()) staged.Enable(*GetDlgItem(id), bOn);
  // Needs no language test, since enabling or disabling does not bring a hidden button into view.
  staged.Enable(note, bOn);
}

void CDialogDeviceSetting::SetGridColumnWidths() {
  const app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  // Both conditions must hold: the same product in another language, or another product in
  // Russian, gets the usual widths.
  const bool narrowLabels = main->m_nDeviceTarget == kNarrowLabelProduct && main->m_nLanguage == kLanguageRussian;
  m_gridSettings.SetColumnWidth(0, kHelpColumnWidth);
  m_gridSettings.SetColumnWidth(1, narrowLabels ? kNarrowLabelColumnWidth : kLabelColumnWidth);
  m_gridSettings.SetColumnWidth(2, narrowLabels ? kWideValueColumnWidth : kValueColumnWidth);
}

void CDialogDeviceSetting::FillMotionSensitivityList() {
  auto* list = Control<fw::ComboBox>(IDC_MOTION_LIST);
  if (!list) return;
  const int language = Language();
  // Uses entries 0 and 2 of the shared low, medium, high texts and leaves out the middle one, as
  // motion sensitivity has no medium level. The order fixes what a position means: Disable at 0,
  // Low at 1 and High at 2, each one below its stored level.
  const std::string levels[] = {text::GetDisableText(language), text::VocabularyItem(text::g_strLowMediumHigh, language, 0),
                                text::VocabularyItem(text::g_strLowMediumHigh, language, 2)};
  // Filled anew only when its texts change (a language switch): a refill is news of every option.
  bool same = list->GetCount() == static_cast<int>(std::size(levels));
  // The loop runs only if the counts already match, so the index never passes the end of the new
  // texts, and it stops at the first text that differs.
  for (int i = 0; same && i < list->GetCount(); ++i) same = list->GetLBText(i) == levels[i];
  if (!same) {
    list->ResetContent();
    for (const std::string& level : levels) list->AddString(level);
  }
  // Stored levels are 1 Disable, 2 Low, 3 High; another value selects nothing.
  list->SetCurSel(m_editedSettings.GetMotionSensitivity() - 1);
}

}  // namespace pages
