/*
 * Lets the user edit three phone numbers held in m_editedSettings and hands them on for saving
 * over persistent store keys or HID. A change in an edit goes from OnCommand to OnNumberChange,
 * which stores the text in the record, cuts it to what is allowed and rewrites the edits if
 * anything was cut. DEFAULT and CANCEL work the other way: they overwrite the record first and
 * then show it. The main window supplies the language, the busy state and the device's own
 * settings that the edited record is compared with.
 */
#include "pages/settings/DialogDeviceSettingSpeedDial.h"

#include <algorithm>

#include "app/UpdaterDlg.h"
#include "framework/Edit.h"
#include "headset/bluecore/PsSettingsTransfer.h"
#include "headset/hid/HidSettingsSave.h"
#include "localization/SafeFormat.h"
#include "localization/SettingVocabulary.h"
#include "localization/SettingsPageTexts.h"
#include "localization/SharedTexts.h"
#include "resources/PageTemplates.h"

namespace pages {

namespace {

// Index n here, in kNumberLabels and in m_astrSpeedDial means the same number, so the order of the
// entries must match.
constexpr std::array<int, device::CDeviceSettings::kSpeedDialCount> kNumberEdits = {
    IDC_SPEED_DIAL_EDIT_1, IDC_SPEED_DIAL_EDIT_2, IDC_SPEED_DIAL_EDIT_3};
constexpr std::array<int, device::CDeviceSettings::kSpeedDialCount> kNumberLabels = {
    IDC_SPEED_DIAL_LABEL_1, IDC_SPEED_DIAL_LABEL_2, IDC_SPEED_DIAL_LABEL_3};
constexpr int kBoldControls[] = {IDC_SPEED_DIAL_DEFAULT, IDC_SPEED_DIAL_CANCEL, IDC_SPEED_DIAL_LABEL_1,
                                 IDC_SPEED_DIAL_EDIT_1,  IDC_SPEED_DIAL_LABEL_2, IDC_SPEED_DIAL_EDIT_2,
                                 IDC_SPEED_DIAL_LABEL_3, IDC_SPEED_DIAL_EDIT_3};

// Keeps the order of the characters that remain: "+1 (23)" becomes "+123".
std::string DiallingCharactersOf(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (kSpeedDialCharacters.find(c) != std::string_view::npos) kept += c;
  }
  return kept;
}

// After a paste the wanted place can lie past the shortened text (or before its start).
void PlaceSelection(fw::Edit& edit, int start, int end) {
  // Measured after the edit was rewritten, so the limit is the text now shown: with 5 characters
  // left, a wanted place of 9 becomes 5, and -1 becomes 0.
  const int length = static_cast<int>(edit.GetWindowText().size());
  edit.SetSel(std::clamp(start, 0, length), std::clamp(end, 0, length));
}

}  // namespace

CDialogDeviceSettingSpeedDial::CDialogDeviceSettingSpeedDial()
    : CSettingsPage(res::DeviceSettingSpeedDialTemplate(), 7) {}

CDialogDeviceSettingSpeedDial::~CDialogDeviceSettingSpeedDial() = default;

int CDialogDeviceSettingSpeedDial::IsSettingsModified() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main && m_editedSettings.m_astrSpeedDial != main->m_deviceSettings.m_astrSpeedDial ? 1 : 0;
}

// Product id and firmware version come from the edited record, so it must hold them before this
// runs.
void CDialogDeviceSettingSpeedDial::BuildDefaults() {
  m_defaultSettings.CopyFrom(m_editedSettings, true);
  m_defaultSettings.SetSpeedDialDefaults(m_editedSettings.m_nProductId, m_editedSettings.m_nVersionMajor,
                                         m_editedSettings.m_nVersionMinor);
}

bool CDialogDeviceSettingSpeedDial::OnInitDialog() {
  fw::Dialog::OnInitDialog();
  m_fontBold = GetFont().WithWeight(fw::FW_BOLD);
  for (const int id : kBoldControls) {
    if (fw::Window* control = GetDlgItem(id)) control->SetFont(m_fontBold, true);
  }
  // A screen reader names each number by the caption before it.
  for (size_t i = 0; i < kNumberEdits.size(); ++i) {
    if (fw::Window* edit = GetDlgItem(kNumberEdits[i])) edit->SetAccessibleLabel(GetDlgItem(kNumberLabels[i]));
  }
  return true;
}

int CDialogDeviceSettingSpeedDial::Language() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main ? main->m_nLanguage : 0;
}

// A missing main window counts as refusing, which is why OnButtonDefault can use MainWindow()
// unchecked after this test.
bool CDialogDeviceSettingSpeedDial::IsRefusing() const {
  const app::CUpdaterDlg* main = MainWindow();
  return !main || main->m_bBusy || main->m_bPageListOpen;
}

void CDialogDeviceSettingSpeedDial::ShowPageContents() { ShowEditedNumbers(); }

void CDialogDeviceSettingSpeedDial::ShowEditedNumbers() {
  FillNumbers();
  RefreshSettingsPageTexts();
}

void CDialogDeviceSettingSpeedDial::FillNumbers() {
  for (std::size_t n = 0; n < kNumberEdits.size(); ++n) {
    // Each write notifies the page again, which finds nothing more to change.
    if (fw::Window* edit = GetDlgItem(kNumberEdits[n])) edit->SetWindowText(m_editedSettings.m_astrSpeedDial[n]);
  }
}

void CDialogDeviceSettingSpeedDial::RefreshSettingsPageTexts() {
  const int language = Language();
  if (fw::Window* button = GetDlgItem(IDC_SPEED_DIAL_DEFAULT)) button->SetWindowText(text::GetDefaultButtonText(language));
  if (fw::Window* button = GetDlgItem(IDC_SPEED_DIAL_CANCEL)) button->SetWindowText(text::GetCancelText(language));
  const bool editable = !IsRefusing();
  for (std::size_t n = 0; n < kNumberEdits.size(); ++n) {
    if (fw::Window* label = GetDlgItem(kNumberLabels[n])) {
      label->SetWindowText(
          text::Format("%s %d", text::VocabularyText(text::g_strSpeedDial, language), static_cast<int>(n) + 1));
    }
    if (fw::Window* edit = GetDlgItem(kNumberEdits[n])) edit->EnableWindow(editable);
  }
}

void CDialogDeviceSettingSpeedDial::OnNumberChange(int n) {
  if (n < 0 || n >= static_cast<int>(kNumberEdits.size())) return;
  auto* edit = Control<fw::Edit>(kNumberEdits[static_cast<std::size_t>(n)]);
  if (!edit) return;
  std::string& number = m_editedSettings.m_astrSpeedDial[static_cast<std::size_t>(n)];
  // The raw text goes into the record first; `number` is a reference, so the cuts below change the
  // record itself.
  number = edit->GetWindowText();
  int start = 0;
  int end = 0;
  // Read before any rewrite of the edit, because setting its text loses the caret position.
  edit->GetSel(start, end);

  // Typing "a" into "123" after the 2 gives "12a3" with the caret at 3; the record becomes "123"
  // and the caret goes back to 2. The record is cut before the edits are rewritten, so the
  // notification this causes finds clean text and the nesting ends. A text still too long after
  // this cut is shortened by that nested call.
  const std::string kept = DiallingCharactersOf(number);
  if (kept.size() != number.size()) {
    number = kept;
    ShowEditedNumbers();
    // Where the rejected character was typed.
    PlaceSelection(*edit, start - 1, end - 1);
  } else if (number.size() > kSpeedDialMaxLength) {
    // Characters are dropped from the end, wherever the new one was typed: a digit inserted at the
    // start of a full number pushes out its last one.
    number.resize(kSpeedDialMaxLength);
    ShowEditedNumbers();
    PlaceSelection(*edit, start, end);
  }
  if (app::CUpdaterDlg* main = MainWindow()) main->RefreshControls();
  edit->Invalidate();
}

void CDialogDeviceSettingSpeedDial::OnButtonDefault() {
  if (IsRefusing()) return;
  m_editedSettings.CopyFrom(m_defaultSettings, false);
  MainWindow()->RefreshControls();
  ShowEditedNumbers();
}

// Unlike DEFAULT, this works while the main window is busy or shows its page list.
void CDialogDeviceSettingSpeedDial::OnButtonCancel() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  m_editedSettings.CopyFrom(main->m_deviceSettings, false);
  main->RefreshControls();
  ShowEditedNumbers();
}

bool CDialogDeviceSettingSpeedDial::OnCommand(int id, int notifyCode) {
  const auto edit = std::find(kNumberEdits.begin(), kNumberEdits.end(), id);
  // The position in the array is the number's index: IDC_SPEED_DIAL_EDIT_2 gives 1. Other
  // notifications from the edits are swallowed here and never reach the base dialog.
  if (edit != kNumberEdits.end()) {
    if (notifyCode == fw::EN_CHANGE) OnNumberChange(static_cast<int>(edit - kNumberEdits.begin()));
    return true;
  }
  if (notifyCode == fw::BN_CLICKED && id == IDC_SPEED_DIAL_DEFAULT) {
    OnButtonDefault();
    return true;
  }
  if (notifyCode == fw::BN_CLICKED && id == IDC_SPEED_DIAL_CANCEL) {
    OnButtonCancel();
    return true;
  }
  return fw::Dialog::OnCommand(id, notifyCode);
}

bool CDialogDeviceSettingSpeedDial::WritePersistentStoreKeys(headset::bluecore::PsKeyPort& port) {
  return headset::bluecore::WriteSpeedDialKeys(port, m_editedSettings);
}

bool CDialogDeviceSettingSpeedDial::HasHidPayload(int target) const { return headset::hid::HasHidSpeedDialPayload(target); }

bool CDialogDeviceSettingSpeedDial::WriteHidSettings(headset::hid::HidHandles handles) {
  return headset::hid::WriteHidSpeedDials(MainWindow()->m_nDeviceTarget, handles, m_editedSettings);
}

}  // namespace pages
