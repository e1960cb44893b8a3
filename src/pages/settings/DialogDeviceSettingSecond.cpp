/*
 * Edits the FM region, the presets and the RDS flag of m_editedSettings on page 6. A preset is
 * stored as a whole number of 10 kHz, with 0 for one that is off, and is shown in megahertz. Its
 * up-down has a separate position control as buddy; a changed position arrives as EN_CHANGE in
 * OnPresetSpin, which brings it onto a channel of the band, stores it and rewrites the visible
 * edit. Typed frequencies and newly checked presets take the same path. FillFmControls carries the
 * record into the controls, and RefreshSettingsPageTexts must follow it, since it enables controls
 * by the check boxes set there.
 */
#include "pages/settings/DialogDeviceSettingSecond.h"

#include <string>
#include <vector>

#include "app/UpdaterDlg.h"
#include "controls/DialogMessageBox.h"
#include "device/RadioServices.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/UpDown.h"
#include "headset/bluecore/PsSettingsTransfer.h"
#include "headset/hid/HidSettingsSave.h"
#include "localization/FmPresetTexts.h"
#include "localization/MainWindowTexts.h"
#include "localization/SafeFormat.h"
#include "localization/SettingVocabulary.h"
#include "localization/SettingsPageTexts.h"
#include "localization/SharedTexts.h"
#include "pages/settings/DeviceSettingIds.h"
#include "resources/PageTemplates.h"
#include "settings/fm/TypedMegahertz.h"

namespace pages {

namespace {

constexpr int kFmPage = 6;
constexpr fw::Size kPresetMessageSize{415, 130};
constexpr fw::Size kRdsHelpSize{540, 195};
// While an arrow is held: 0.1 MHz steps after one second, 1 MHz steps after two.
const std::vector<fw::UdAccel> kPresetAcceleration = {{1, 10}, {2, 100}};

constexpr int kBoldControls[] = {IDC_FM_DEFAULT,   IDC_FM_CANCEL,    IDC_FM_REGION_LABEL, IDC_FM_REGION,
                                 IDC_FM_TITLE,     IDC_FM_RDS_LABEL, IDC_FM_RDS_ENABLE,   IDC_FM_RDS_DISABLE};

// Stored values count 10 kHz each, so 8750 is 87.5 MHz.
double Megahertz(int tenKilohertz) { return tenKilohertz / 100.0; }

}  // namespace

CDialogDeviceSettingSecond::CDialogDeviceSettingSecond() : CSettingsPage(res::DeviceSettingSecondTemplate(), kFmPage) {
  BindControl(IDC_FM_RDS_HELP, m_btnRdsHelp);
}

CDialogDeviceSettingSecond::~CDialogDeviceSettingSecond() = default;

template <typename T>
T* CDialogDeviceSettingSecond::PresetControl(PresetControlKind kind, int n) const {
  // The controls lie in one flat array, kind after kind, with preset n of a kind at kind *
  // kFmPresetCount + n. The result is null for an n out of range, for a control that does not
  // exist and for one of another type, so callers test it.
  if (n < 0 || n >= kFmPresetCount) return nullptr;
  return dynamic_cast<T*>(m_apPresetControls[static_cast<std::size_t>(kind * kFmPresetCount + n)]);
}

int CDialogDeviceSettingSecond::IsSettingsModified() const {
  const app::CUpdaterDlg* main = MainWindow();
  // The product's own comparison, FM block included: it knows which products carry one.
  return main && m_editedSettings.SettingsDiffer(main->m_deviceSettings, true) ? 1 : 0;
}

// The FM defaults for the product and version go over a copy of the edited record, so whatever
// SetFmDefaults does not write keeps the value it had when this ran.
void CDialogDeviceSettingSecond::BuildDefaults() {
  m_defaultSettings.CopyFrom(m_editedSettings, true);
  m_defaultSettings.SetFmDefaults(m_editedSettings.m_nProductId, m_editedSettings.m_nVersionMajor,
                                  m_editedSettings.m_nVersionMinor);
}

bool CDialogDeviceSettingSecond::OnInitDialog() {
  fw::Dialog::OnInitDialog();
  // Must run before anything that uses PresetControl, the font call below included. The array is
  // filled in the order of kFmPresetControlKinds, so the PresetControlKind values have to keep
  // that same order.
  for (std::size_t kind = 0; kind < kFmPresetControlKinds.size(); ++kind) {
    for (int n = 0; n < kFmPresetCount; ++n) {
      m_apPresetControls[kind * kFmPresetCount + static_cast<std::size_t>(n)] =
          GetDlgItem((*kFmPresetControlKinds[kind])[static_cast<std::size_t>(n)]);
    }
  }
  for (int n = 0; n < kFmPresetCount; ++n) {
    if (auto* spin = PresetControl<fw::UpDown>(kSpin, n)) {
      // The buddy is the position control and not the visible edit: the up-down writes whole
      // numbers such as 8750, while the edit shows 87.5.
      spin->SetBuddy(PresetControl<fw::Window>(kPosition, n));
      spin->SetAccel(kPresetAcceleration);
    }
  }
  ApplyBoldFont();
  m_btnRdsHelp.LoadBitmaps(kHelpButtonBitmap);
  m_btnRdsHelp.SizeToContent();
  return true;
}

void CDialogDeviceSettingSecond::ApplyBoldFont() {
  m_fontBold = GetFont().WithWeight(fw::FW_BOLD);
  for (int id : kBoldControls) {
    if (fw::Window* control = GetDlgItem(id)) control->SetFont(m_fontBold, true);
  }
  // The up-down is the one kind left out. The position control gets the font too, although the
  // frequency is read from the edit.
  for (PresetControlKind kind : {kCheck, kEdit, kPosition, kUnit}) {
    for (int n = 0; n < kFmPresetCount; ++n) {
      if (fw::Window* control = PresetControl<fw::Window>(kind, n)) control->SetFont(m_fontBold, true);
    }
  }
}

int CDialogDeviceSettingSecond::Language() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main ? main->m_nLanguage : 0;
}

// True without a main window as well, which is why OnPresetSpin can use `main` right after this
// test.
bool CDialogDeviceSettingSecond::IsRefusing() const {
  const app::CUpdaterDlg* main = MainWindow();
  return !main || main->m_bBusy || main->m_bPageListOpen;
}

// Null when the stored region is not a known one. The page then shows no region as selected and
// lets no preset be switched on.
const device::FmBand* CDialogDeviceSettingSecond::Band() const {
  return device::FindFmBand(m_editedSettings.m_nFmRegion);
}

bool CDialogDeviceSettingSecond::IsPresetChecked(int n) const {
  const auto* check = PresetControl<fw::Button>(kCheck, n);
  return check && check->GetCheck() != 0;
}

// An n out of range finds no edit and returns before the preset array is indexed. Zero is shown as
// the word for an empty preset in the current language, and another value with one decimal, 8750
// as "87.5".
void CDialogDeviceSettingSecond::ShowPresetText(int n) {
  auto* edit = PresetControl<fw::Edit>(kEdit, n);
  if (!edit) return;
  const int value = m_editedSettings.m_anFmPreset[static_cast<std::size_t>(n)];
  edit->SetWindowText(value != 0 ? text::Format("%0.1f", Megahertz(value))
                                 : text::VocabularyText(text::g_strEmpty, Language()));
}

void CDialogDeviceSettingSecond::SetPresetPosition(int n, int position) {
  if (auto* spin = PresetControl<fw::UpDown>(kSpin, n)) spin->SetPos(position);
}

void CDialogDeviceSettingSecond::ShowPageContents() {
  FillFmControls();
  RefreshSettingsPageTexts();
}

// Not a pure display step: a preset that is not a valid channel of the region is set to 0 in the
// edited record and its check box cleared. A device without an FM radio is sent to the settings
// page instead, and nothing is filled in.
void CDialogDeviceSettingSecond::FillFmControls() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  if (!device::HasFmRadio(main->m_nDeviceTarget)) {
    main->GoToDeviceSettingPage(true);
    return;
  }
  const int region = m_editedSettings.m_nFmRegion;
  if (auto* combo = Control<fw::ComboBox>(IDC_FM_REGION)) combo->SetCurSel(Band() ? region : -1);
  const device::FmBand* band = Band();
  for (int n = 0; n < kFmPresetCount; ++n) {
    // One position beyond each end of the band, so that a step past an end can wrap round.
    if (auto* spin = PresetControl<fw::UpDown>(kSpin, n)) {
      // The range has to be set before the position, or the old band's limits could cut the new
      // position off.
      spin->SetRange(band ? band->lowest - 1 : 0, band ? band->highest + 1 : 0);
    }
    int& value = m_editedSettings.m_anFmPreset[static_cast<std::size_t>(n)];
    const bool valid = device::CheckFmFrequency(region, value) == device::kFmFrequencyValid;
    if (!valid) value = 0;
    // The check box comes before the position. Moving the up-down can bring EN_CHANGE into
    // OnPresetSpin, and that clears the stored value of a preset whose box is not checked.
    if (auto* check = PresetControl<fw::Button>(kCheck, n)) check->SetCheck(valid ? 1 : 0);
    SetPresetPosition(n, value);
    ShowPresetText(n);
  }
  SetRdsButtons();
}

// Both radios are set from the one flag, so exactly one of them is on whatever they showed before.
void CDialogDeviceSettingSecond::SetRdsButtons() {
  if (auto* on = Control<fw::Button>(IDC_FM_RDS_ENABLE)) on->SetCheck(m_editedSettings.m_bFmRds ? 1 : 0);
  if (auto* off = Control<fw::Button>(IDC_FM_RDS_DISABLE)) off->SetCheck(m_editedSettings.m_bFmRds ? 0 : 1);
}

// Puts captions, region names and accessible names into the current language, then enables the
// controls. Redrawing is switched off in between, so a return added further down would have to
// switch it on again.
void CDialogDeviceSettingSecond::RefreshSettingsPageTexts() {
  const app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  const int language = Language();
  SetRedraw(false);
  if (auto* combo = Control<fw::ComboBox>(IDC_FM_REGION)) {
    // Emptying the list loses its selection, so it is set again below. The regions are added in
    // numerical order and the list index serves as the region number, here and in OnRegionChange.
    combo->ResetContent();
    for (int region = 0; region < device::kFmRegionCount; ++region) {
      combo->AddString(text::VocabularyItem(text::g_strRadioRegions, language, region));
    }
    combo->SetCurSel(Band() ? m_editedSettings.m_nFmRegion : -1);
  }
  const auto caption = [this](int id, const std::string& text) {
    if (fw::Window* control = GetDlgItem(id)) control->SetWindowText(text);
  };
  caption(IDC_FM_DEFAULT, text::GetDefaultButtonText(language));
  caption(IDC_FM_CANCEL, text::GetCancelText(language));
  caption(IDC_FM_REGION_LABEL, text::VocabularyText(text::g_strRegion, language));
  caption(IDC_FM_TITLE, text::VocabularyText(text::g_strFmRadioPresets, language));
  caption(IDC_FM_RDS_LABEL, text::VocabularyText(text::g_strRdsAlternativeFrequencies, language));
  caption(IDC_FM_RDS_ENABLE, text::GetEnableText(language));
  caption(IDC_FM_RDS_DISABLE, text::GetDisableText(language));
  // For a screen reader: the region list and the RDS row named by their labels, the "?" by its setting.
  if (fw::Window* rds = GetDlgItem(IDC_FM_RDS_LABEL)) {
    for (int id : {IDC_FM_RDS_ENABLE, IDC_FM_RDS_DISABLE}) {
      if (fw::Window* radio = GetDlgItem(id)) radio->SetAccessibleLabel(rds);
    }
    if (fw::Window* help = GetDlgItem(IDC_FM_RDS_HELP)) {
      help->SetAccessibleName(text::GetSettingHelpName(rds->GetWindowText(), language));
    }
  }
  if (fw::Window* region = GetDlgItem(IDC_FM_REGION)) region->SetAccessibleLabel(GetDlgItem(IDC_FM_REGION_LABEL));
  // A preset's frequency and its arrows are named by the title over the presets and the preset's
  // number (its check box): the number alone says nothing of what is typed there.
  const std::string presets = text::VocabularyText(text::g_strFmRadioPresets, language);
  for (size_t i = 0; i < kFmPresetCheckIds.size(); ++i) {
    const fw::Window* check = GetDlgItem(kFmPresetCheckIds[i]);
    const std::string name = text::Format("%s %s", presets, check ? check->GetWindowText() : std::string());
    for (int id : {kFmPresetEditIds[i], kFmPresetSpinIds[i]}) {
      if (fw::Window* control = GetDlgItem(id)) control->SetAccessibleName(name);
    }
  }
  // Only the word for an empty preset depends on the language. The other edits are left alone, so
  // a refresh does not overwrite a frequency that is being typed.
  for (int n = 0; n < kFmPresetCount; ++n) {
    if (m_editedSettings.m_anFmPreset[static_cast<std::size_t>(n)] == 0) ShowPresetText(n);
  }

  const bool refusing = main->m_bBusy || main->m_bPageListOpen;
  const auto enable = [](fw::Window* control, bool on) {
    if (control) control->EnableWindow(on);
  };
  enable(GetDlgItem(IDC_FM_REGION), !refusing);
  for (int n = 0; n < kFmPresetCount; ++n) {
    // A preset's edit, position and arrows work only while its box is checked. The box itself
    // depends just on whether the page is refusing, so that a preset can be switched on again.
    const bool on = !refusing && IsPresetChecked(n);
    enable(PresetControl<fw::Window>(kCheck, n), !refusing);
    for (PresetControlKind kind : {kEdit, kPosition, kSpin}) enable(PresetControl<fw::Window>(kind, n), on);
  }
  for (int id : {IDC_FM_RDS_ENABLE, IDC_FM_RDS_DISABLE, IDC_FM_RDS_HELP}) enable(GetDlgItem(id), !refusing);
  SetRedraw(true);
  Invalidate();
}

// Replaces the edited record and nothing on the device. The controls are filled before the texts
// are refreshed, because the refresh reads the check boxes to decide what to enable.
void CDialogDeviceSettingSecond::OnButtonDefault() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  m_editedSettings.CopyFrom(m_defaultSettings, false);
  main->RefreshControls();
  FillFmControls();
  RefreshSettingsPageTexts();
}

// Same steps as DEFAULT, with the device's own record as the source.
void CDialogDeviceSettingSecond::OnButtonCancel() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  m_editedSettings.CopyFrom(main->m_deviceSettings, false);
  main->RefreshControls();
  FillFmControls();
  RefreshSettingsPageTexts();
}

void CDialogDeviceSettingSecond::OnPresetCheck(int n) {
  if (IsRefusing() || n < 0 || n >= kFmPresetCount) return;
  const device::FmBand* band = Band();
  auto* check = PresetControl<fw::Button>(kCheck, n);
  // Without a region there is no channel to start on: the preset stays off until one is chosen.
  if (!band && check) check->SetCheck(0);
  // Read after the box may have been cleared above, so a missing region takes the path of a preset
  // switched off.
  const bool checked = IsPresetChecked(n);

  int position = band ? band->lowest : 0;
  if (checked) {
    // Start where the nearest preset that is on stands, looking below first.
    const auto startOf = [this](int other) {
      const int value = m_editedSettings.m_anFmPreset[static_cast<std::size_t>(other)];
      return IsPresetChecked(other) && value > 0 ? value : 0;
    };
    // All lower presets are tried before any higher one. With presets 1 and 4 on, checking preset
    // 3 looks at 2, then 1, and starts on 1's channel although 4 is closer. If no other preset is
    // on, the start is the bottom of the band.
    int start = 0;
    for (int other = n - 1; other >= 0 && start == 0; --other) start = startOf(other);
    for (int other = n + 1; other < kFmPresetCount && start == 0; ++other) start = startOf(other);
    if (start != 0) position = start;
  } else {
    m_editedSettings.m_anFmPreset[static_cast<std::size_t>(n)] = 0;
  }
  for (PresetControlKind kind : {kEdit, kPosition, kSpin}) {
    if (fw::Window* control = PresetControl<fw::Window>(kind, n)) control->EnableWindow(checked);
  }
  SetPresetPosition(n, position);
  // The buddy reports only a text that changed; an unchanged one still has to be taken.
  OnPresetSpin(n);
}

// Turns a raw position of the up-down into a channel. In a band from 8750 to 10800 with step 10,
// going up from 8750 gives 8751, which becomes 8760; going down from 8760 gives 8759, which
// becomes 8750. A position of 8749 wraps to 10800 and 10801 wraps to 8750.
int CDialogDeviceSettingSecond::ChannelFor(const device::FmBand& band, int position, int stored) const {
  if (position < band.lowest) return band.highest;
  if (position > band.highest) return band.lowest;
  const int offGrid = (position - band.lowest) % band.step;
  if (offGrid == 0) return position;
  // Between two channels: on to the next one in the direction the up-down moved.
  const int channel = position < stored ? position - offGrid : position - offGrid + band.step;
  // Matters when the step does not divide the band evenly. With step 20 in the same band the last
  // channel is 10790; a step up to 10791 would give 10810, beyond the end, and so wraps to 8750.
  return channel > band.highest ? band.lowest : channel;
}

void CDialogDeviceSettingSecond::OnPresetSpin(int n) {
  app::CUpdaterDlg* main = MainWindow();
  // The flag stops the recursion: SetPresetPosition below changes the buddy's text, and that
  // notification leads back here. A change while another page is current is ignored.
  if (m_bInPresetSpin || IsRefusing() || main->m_nCurrentPage != kFmPage || n < 0 || n >= kFmPresetCount) return;
  m_bInPresetSpin = true;
  int& value = m_editedSettings.m_anFmPreset[static_cast<std::size_t>(n)];
  const device::FmBand* band = Band();
  const auto* spin = PresetControl<fw::UpDown>(kSpin, n);
  if (!IsPresetChecked(n) || !band || !spin) {
    value = 0;
  } else {
    const int channel = ChannelFor(*band, spin->GetPos(), value);
    // A channel that fails the check leaves the stored value as it was, and the next step moves
    // the up-down back to it, or to the bottom of the band when nothing is stored.
    if (device::CheckFmFrequency(m_editedSettings.m_nFmRegion, channel) == device::kFmFrequencyValid) value = channel;
    // The up-down stands on the stored channel, not between channels.
    if (spin->GetPos() != value) SetPresetPosition(n, value != 0 ? value : band->lowest);
  }
  m_bInPresetSpin = false;
  ShowPresetText(n);
  main->RefreshControls();
}

void CDialogDeviceSettingSecond::OnPresetEditFocus(int n) {
  // Selects the whole text, so that typing replaces the old frequency.
  if (auto* edit = PresetControl<fw::Edit>(kEdit, n)) edit->SetSel(0, -1);
}

// What is typed is judged only when the focus leaves, so a half-typed number raises no message.
void CDialogDeviceSettingSecond::OnPresetEditChange(int n) {
  if (auto* edit = PresetControl<fw::Edit>(kEdit, n)) edit->Invalidate();
}

// Takes over a typed frequency if it is a valid channel of the region. Otherwise it shows why not,
// puts the stored frequency back and returns the focus to the edit.
void CDialogDeviceSettingSecond::OnPresetEditKillFocus(int n) {
  auto* edit = PresetControl<fw::Edit>(kEdit, n);
  // A preset that is off shows "Empty" and takes no typing.
  if (!edit || !IsPresetChecked(n) || m_bPresetMessageUp) return;
  const int region = m_editedSettings.m_nFmRegion;
  const int typed = settings::fm::ParseTypedMegahertz(edit->GetWindowText());
  const int check = device::CheckFmFrequency(region, typed);
  if (check == device::kFmFrequencyValid) {
    SetPresetPosition(n, typed);
    // Called directly because typing the stored frequency again leaves the position unchanged and
    // brings no notification; the edit still has to be rewritten in the usual form.
    OnPresetSpin(n);
    return;
  }
  const int language = Language();
  const device::FmBand* band = Band();
  const std::string message =
      check == device::kFmFrequencyOutOfBand && band
          ? text::Format(text::GetFmPresetRangeText(language), Megahertz(band->lowest), Megahertz(band->highest))
          : text::GetFmPresetInvalidText(language);
  controls::CDialogMessageBox box(this);
  box.Setup(message, true, std::nullopt, text::GetOkText(language), kPresetMessageSize);
  // Focus changes while the box is open can bring this handler up again; the flag keeps it from
  // opening a second box.
  m_bPresetMessageUp = true;
  box.DoModal();
  m_bPresetMessageUp = false;
  // The up-down still holds the stored channel: show it again.
  OnPresetSpin(n);
  // OnPresetSpin returns early while the page is refusing, so the stored text is also restored
  // here.
  ShowPresetText(n);
  edit->SetFocus();
}

void CDialogDeviceSettingSecond::OnRegionChange() {
  app::CUpdaterDlg* main = MainWindow();
  auto* combo = Control<fw::ComboBox>(IDC_FM_REGION);
  if (!main || !combo || combo->GetCurSel() < 0) return;
  m_editedSettings.m_nFmRegion = combo->GetCurSel();
  // Presets that are valid in the new region are kept and the others switched off. FillFmControls
  // would clear them too, but the main window refreshes before that and should already find the
  // final record.
  for (int& value : m_editedSettings.m_anFmPreset) {
    if (device::CheckFmFrequency(m_editedSettings.m_nFmRegion, value) != device::kFmFrequencyValid) value = 0;
  }
  main->RefreshControls();
  FillFmControls();
  RefreshSettingsPageTexts();
}

// The record is changed before the radios, because SetRdsButtons draws both of them from it.
void CDialogDeviceSettingSecond::OnRdsOn() {
  m_editedSettings.m_bFmRds = 1;
  SetRdsButtons();
  if (app::CUpdaterDlg* main = MainWindow()) main->RefreshControls();
}

void CDialogDeviceSettingSecond::OnRdsOff() {
  m_editedSettings.m_bFmRds = 0;
  SetRdsButtons();
  if (app::CUpdaterDlg* main = MainWindow()) main->RefreshControls();
}

void CDialogDeviceSettingSecond::OnRdsHelp() {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  controls::CDialogMessageBox box(main);
  box.Setup(text::GetRdsHelpText(main->m_nLanguage), false, std::nullopt, text::GetOkText(main->m_nLanguage),
            kRdsHelpSize);
  box.DoModal();
}

// Any notification from a control of this page returns true, even one that is not acted on. The
// fixed ids are handled first, then the id tables are searched preset by preset.
bool CDialogDeviceSettingSecond::OnCommand(int id, int notifyCode) {
  switch (id) {
    case IDC_FM_DEFAULT:
      if (notifyCode == fw::BN_CLICKED) OnButtonDefault();
      return true;
    case IDC_FM_CANCEL:
      if (notifyCode == fw::BN_CLICKED) OnButtonCancel();
      return true;
    case IDC_FM_REGION:
      if (notifyCode == fw::CBN_SELCHANGE) OnRegionChange();
      return true;
    case IDC_FM_RDS_ENABLE:
      if (notifyCode == fw::BN_CLICKED) OnRdsOn();
      return true;
    case IDC_FM_RDS_DISABLE:
      if (notifyCode == fw::BN_CLICKED) OnRdsOff();
      return true;
    case IDC_FM_RDS_HELP:
      if (notifyCode == fw::BN_CLICKED) OnRdsHelp();
      return true;
    default:
      break;
  }
  for (int n = 0; n < kFmPresetCount; ++n) {
    const auto i = static_cast<std::size_t>(n);
    if (id == kFmPresetCheckIds[i]) {
      if (notifyCode == fw::BN_CLICKED) OnPresetCheck(n);
      return true;
    }
    if (id == kFmPresetPositionIds[i]) {
      // This is where a move of the arrows arrives, and also a position set by code, provided the
      // text has changed.
      if (notifyCode == fw::EN_CHANGE) OnPresetSpin(n);
      return true;
    }
    if (id == kFmPresetEditIds[i]) {
      if (notifyCode == fw::EN_SETFOCUS) OnPresetEditFocus(n);
      if (notifyCode == fw::EN_CHANGE) OnPresetEditChange(n);
      if (notifyCode == fw::EN_KILLFOCUS) OnPresetEditKillFocus(n);
      return true;
    }
    if (id == kFmPresetSpinIds[i]) return true;  // its buddy reports the new position
  }
  return fw::Dialog::OnCommand(id, notifyCode);
}

// True also stands for "nothing to write here", so a product without this block does not make the
// save fail.
bool CDialogDeviceSettingSecond::WritePersistentStoreKeys(headset::bluecore::PsKeyPort& port) {
  const app::CUpdaterDlg* main = MainWindow();
  // The other products keep their FM presets elsewhere: nothing to write over this path.
  if (!main || !device::KeepsFmBlockInPersistentStore(main->m_nDeviceTarget)) return true;
  return headset::bluecore::WriteFmBlockKey(port, m_editedSettings);
}

bool CDialogDeviceSettingSecond::HasHidPayload(int target) const { return headset::hid::HasHidFmPayload(target); }

// The main window supplies the target, so the page must sit in one when a save reaches this point.
bool CDialogDeviceSettingSecond::WriteHidSettings(headset::hid::HidHandles handles) {
  return headset::hid::WriteHidFmBlock(MainWindow()->m_nDeviceTarget, handles, m_editedSettings);
}

}  // namespace pages
