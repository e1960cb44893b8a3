/*
 * Runs page 5 on the inherited records: the controls change m_editedSettings, DEFAULT and CANCEL
 * overwrite it from m_defaultSettings or from the main window's m_deviceSettings, and the save
 * hooks at the end pass it to the writers. The constructor binds the controls and gives the grid
 * its callbacks, OnInitDialog fills in columns, pictures and lists, and OnCommand then routes each
 * notification to its handler. After the record is replaced as a whole, the panel is laid out
 * first and the texts are refreshed after it. The main window's busy flag and open page list block
 * DEFAULT and CANCEL through IsRefusing.
 */
#include "pages/settings/DialogDeviceSetting.h"

#include <algorithm>

#include "app/UpdaterDlg.h"
#include "device/RadioServices.h"
#include "framework/ComboBox.h"
#include "framework/DeviceContext.h"
#include "framework/Edit.h"
#include "framework/ListView.h"
#include "framework/UpDown.h"
#include "headset/bluecore/BasicSettingsKeys.h"
#include "headset/hid/HidSettingsSave.h"
#include "localization/SafeFormat.h"
#include "localization/SettingHelpTexts.h"
#include "localization/SettingsPageTexts.h"
#include "pages/settings/DeviceSettingIds.h"
#include "pages/settings/SwitchPanelRows.h"
#include "resources/PageTemplates.h"

namespace pages {

namespace {

constexpr int kDeviceUnitLanguageWord = 3;  // of the 0x31xx family, kept by DEFAULT
constexpr int kKeepsUnitLanguageOnDefault = 0x3110;
constexpr fw::Colour kNoteInk = fw::RGB(255, 112, 0);

// Every control that shows text in the page's bold font, the EDR note aside.
constexpr int kBoldControls[] = {
    IDC_SETTINGS_GRID, 1100, 1035, 1036, 1037, 1040, 1043, 1048, 1052, 1056, 1076, 1082, 1096, 1060, 1065,
    1070, 1069, 1071, 1038, 1039, 1041, 1042, 1045, 1046, 1050, 1051, 1054, 1055, 1058, 1059, 1078, 1079,
    1094, 1095, 1098, 1099, 1062, 1063, 1064, 1067, 1073, 1074, 1080, 1182, 1083, 1085, 1086, 1087, 1183,
    1089, 1091, 1092, 1075};

struct GridColumn {
  int format;
  int width;  // until the product's widths are set
};
// Help buttons, labels, values.
constexpr GridColumn kGridColumns[] = {{fw::LVCFMT_CENTER, 30}, {fw::LVCFMT_LEFT, 310}, {fw::LVCFMT_CENTER, 170}};

}  // namespace

// The callbacks set here capture `this` and look up the main window and the language when they are
// called, so they may be installed before the page has a main window. The grid is a member of the
// page and cannot outlive what they capture.
CDialogDeviceSetting::CDialogDeviceSetting() : CSettingsPage(res::DeviceSettingTemplate(), 5) {
  const auto helps = HelpButtons();
  // Buttons and table entries are paired by position, and the shorter of the two ends the loop; an
  // entry beyond the 14 buttons would stay unbound.
  for (std::size_t i = 0; i < m_btnHelp.size() && i < helps.size(); ++i) BindControl(helps[i].id, m_btnHelp[i]);

  BindControl(res::IDC_GRID_SETTINGS, m_gridSettings);
  controls::GridHost host;
  // The grid writes through this pointer. The flag is declared before the grid in the class, so it
  // is destroyed after it.
  host.popupOpen = &m_bDropDownOpen;
  host.currentPage = [this] { return MainWindow() ? MainWindow()->m_nCurrentPage : 0; };
  host.clickRules = [this](int row, int column) { RunGridClickRules(row, column); };
  host.popupRules = [this](int row, int) { RunGridChoiceRules(row); };
  host.refreshAfterPopup = [this] {
    RefreshSettingsPageTexts();
    if (app::CUpdaterDlg* main = MainWindow()) main->RefreshControls();
  };
  m_gridSettings.SetHost(std::move(host));
  // The columns are inserted with empty headings, so their names are supplied here by number, in
  // the order of kGridColumns.
  m_gridSettings.SetReading({[this] { return Language(); }, [this](int column) {
                               switch (column) {
                                 case 0: return text::GetGridHelpColumnText(Language());
                                 case 1: return text::GetGridSettingColumnText(Language());
                                 case 2: return text::GetGridValueColumnText(Language());
                                 default: return std::string();
                               }
                             }});
}

CDialogDeviceSetting::~CDialogDeviceSetting() = default;

// Passing false leaves the FM block to page 6, which makes the same comparison with true. Without
// a main window there is no device record to compare with, and the page counts as unmodified.
int CDialogDeviceSetting::IsSettingsModified() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main && m_editedSettings.SettingsDiffer(main->m_deviceSettings, false) ? 1 : 0;
}

// Starts as a copy of the edited record, so that anything SetDefaults does not write for this
// product and version holds the edited value and not a leftover.
void CDialogDeviceSetting::BuildDefaults() {
  m_defaultSettings.CopyFrom(m_editedSettings, true);
  m_defaultSettings.SetDefaults(m_editedSettings.m_nProductId, m_editedSettings.m_nVersionMajor,
                                m_editedSettings.m_nVersionMinor);
}

bool CDialogDeviceSetting::OnInitDialog() {
  fw::Dialog::OnInitDialog();
  ApplyBoldFont();
  // The grid's insertion moves existing cells with their columns; the product may change the
  // widths when the grid shows (SetGridColumnWidths).
  for (int i = 0; i < static_cast<int>(std::size(kGridColumns)); ++i) {
    m_gridSettings.InsertColumn(i, "", kGridColumns[i].format, kGridColumns[i].width);
  }
  m_bDropDownOpen = false;
  for (controls::CBitmapButton& help : m_btnHelp) {
    help.LoadBitmaps(kHelpButtonBitmap);
    help.SizeToContent();
  }
  AttachTimeoutSpin();
  // Ten entries from " 1" to "10", each two characters wide. An entry added in this order stands
  // at its label minus one.
  if (auto* levels = Control<fw::ComboBox>(IDC_BLEND_LIST)) {
    for (int label = 1; label <= kAudioBlendLevels; ++label) levels->AddString(text::Format("%2d", label));
  }
  return true;
}

// Takes the arrows' width off the edit's right end and puts the arrows there: an edit from 100 to
// 160 with arrows 16 wide ends at 144, and the arrows cover 144 to 160. A second call would narrow
// the edit again, so this belongs in the initialisation only.
void CDialogDeviceSetting::AttachTimeoutSpin() {
  auto* spin = Control<fw::UpDown>(IDC_TIMEOUT_SPIN);
  fw::Window* edit = GetDlgItem(IDC_TIMEOUT_EDIT);
  if (!spin || !edit) return;
  spin->SetRange(kAudioChannelTimeoutMin, kAudioChannelTimeoutMax);
  // Aligned right on its edit, as an attached up-down sits: inside the edit's right end.
  const fw::Rect e = edit->GetWindowRect();
  const int width = spin->GetWindowRect().Width();
  edit->MoveWindow(e.left, e.top, e.Width() - width, e.Height());
  spin->MoveWindow(e.right - width, e.top, width, e.Height());
}

int CDialogDeviceSetting::Language() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main ? main->m_nLanguage : 0;
}

// A missing main window counts as refusing, so a handler that returns on true may use MainWindow()
// afterwards without testing it.
bool CDialogDeviceSetting::IsRefusing() const {
  const app::CUpdaterDlg* main = MainWindow();
  return !main || main->m_bBusy || main->m_bPageListOpen;
}

void CDialogDeviceSetting::ApplyBoldFont() {
  const fw::Font base = GetFont();
  const int language = Language();
  // New fonts are made only when the page font or the language has changed since the last call.
  // The controls below are given the font on every call, and ids that the page does not have are
  // passed over.
  if (m_fontBold.IsNull() || base != m_boldFontBase || language != m_nBoldFontLanguage) {
    m_boldFontBase = base;
    m_nBoldFontLanguage = language;
    m_fontBold = base.WithWeight(fw::FW_BOLD);
    m_fontNote = language == kLanguageJapanese ? m_fontBold.WithHeight(base.Height() - 1) : m_fontBold;
  }
  for (int id : kBoldControls) {
    if (fw::Window* control = GetDlgItem(id)) control->SetFont(m_fontBold, true);
  }
  if (fw::Window* note = GetDlgItem(IDC_EDR_NOTE)) note->SetFont(m_fontNote, true);
}

fw::Brush CDialogDeviceSetting::OnCtlColor(fw::DeviceContext& dc, fw::Window& control, fw::CtlColor kind) {
  fw::Brush brush = CWizardPage::OnCtlColor(dc, control, kind);
  const int id = control.GetDlgCtrlID();
  // Set after the base class has prepared the context, so that its text colour does not replace
  // this one. The background brush stays the base class's choice.
  if (&control != this && (id == IDC_EDR_NOTE || id == IDC_RESTART_NOTE)) dc.SetTextColor(kNoteInk);
  return brush;
}

// The layout comes first because the refresh decides what of the laid-out panel or grid is shown.
void CDialogDeviceSetting::ShowPageContents() {
  LayoutLegacyPanel();
  RefreshSettingsPageTexts();
  if (fw::Window* grid = GetDlgItem(IDC_SETTINGS_GRID)) grid->SetFocus();
}

// Changes the edited record only; the device keeps its settings until they are saved.
void CDialogDeviceSetting::OnButtonDefault() {
  if (IsRefusing()) return;
  app::CUpdaterDlg* main = MainWindow();
  // The word goes into the defaults before they are copied, so it arrives in the edited record as
  // the device has it: if the device holds 2 there, it is still 2 after DEFAULT. The test is for
  // this one target, not for its whole family.
  if (main->m_nDeviceTarget == kKeepsUnitLanguageOnDefault) {
    m_defaultSettings.m_anBasicSetting[kDeviceUnitLanguageWord] =
        main->m_deviceSettings.m_anBasicSetting[kDeviceUnitLanguageWord];
  }
  m_editedSettings.CopyFrom(m_defaultSettings, false);
  main->RefreshControls();
  LayoutLegacyPanel();
  RefreshSettingsPageTexts();
}

// Drops the edits by going back to the record of the device; the redrawing steps are those of
// DEFAULT.
void CDialogDeviceSetting::OnButtonCancel() {
  if (IsRefusing()) return;
  app::CUpdaterDlg* main = MainWindow();
  m_editedSettings.CopyFrom(main->m_deviceSettings, false);
  main->RefreshControls();
  LayoutLegacyPanel();
  RefreshSettingsPageTexts();
}

std::string CDialogDeviceSetting::GetVideoModeHelpText() const {
  const app::CUpdaterDlg* main = MainWindow();
  // The bound is inclusive: 2.0 gets the newer text, 1.9 the older. Without a main window the
  // older text is used.
  const bool fromVersion2 = main && main->m_deviceSettings.CompareVersion(2, 0) >= 0;
  return text::GetVideoModeHelpText(Language(), fromVersion2);
}

// Returns true for a notification that belongs to this page, even when nothing is done with it.
// The edit, the arrows and the lists come first because their notifications are not clicks and
// would not pass the BN_CLICKED test further down.
bool CDialogDeviceSetting::OnCommand(int id, int notifyCode) {
  if (id == IDC_TIMEOUT_EDIT) {
    if (notifyCode == fw::EN_CHANGE) OnAudioChannelTimeoutChanged();
    return true;
  }
  if (id == IDC_TIMEOUT_SPIN) {
    // The up-down writes its position into its edit, as a buddy does.
    if (notifyCode == fw::UDN_DELTAPOS) SetTimeoutControls(Control<fw::UpDown>(IDC_TIMEOUT_SPIN)->GetPos());
    return true;
  }
  if (id == IDC_MOTION_LIST || id == IDC_BLEND_LIST) {
    if (notifyCode == fw::CBN_SELCHANGE) {
      if (id == IDC_MOTION_LIST) {
        OnMotionSensitivityChanged();
      } else {
        OnAudioBlendSensitivityChanged();
      }
    }
    return true;
  }
  if (notifyCode != fw::BN_CLICKED) return fw::Dialog::OnCommand(id, notifyCode);
  // Both radios of a pair find the same entry, and comparing with enableId tells which of them was
  // clicked. A setting added to the table therefore needs no case in the switch below.
  if (const SwitchPair* pair = FindSwitchPair(id)) {
    OnSwitchRadio(*pair, id == pair->enableId);
    return true;
  }
  if (const HelpButton* help = FindHelpButton(id)) {
    OnHelpButton(*help);
    return true;
  }
  switch (id) {
    case IDC_SETTINGS_DEFAULT: OnButtonDefault(); return true;
    case IDC_SETTINGS_CANCEL: OnButtonCancel(); return true;
    case IDC_NOTE_DETAILS: OnNoteDetails(); return true;
    case IDC_GAIN_LOW: OnRadioTransmitGain(device::kRadioTransmitGainLow); return true;
    case IDC_GAIN_MEDIUM: OnRadioTransmitGain(device::kRadioTransmitGainMedium); return true;
    case IDC_GAIN_HIGH: OnRadioTransmitGain(device::kRadioTransmitGainHigh); return true;
    case IDC_MORE_SETTINGS: return true;  // kept hidden; it has nothing to do
    default: return fw::Dialog::OnCommand(id, notifyCode);
  }
}

// The device's record is passed along with the edited one. The page must sit in a main window by
// the time a save gets here, and the same holds for WriteHidSettings.
bool CDialogDeviceSetting::WritePersistentStoreKeys(headset::bluecore::PsKeyPort& port) {
  const app::CUpdaterDlg* main = MainWindow();
  return headset::bluecore::WriteBasicSettingsKeys(port, m_editedSettings, main->m_deviceSettings);
}

bool CDialogDeviceSetting::HasHidPayload(int target) const { return headset::hid::HasHidSettingsPayload(target); }

bool CDialogDeviceSetting::WriteHidSettings(headset::hid::HidHandles handles) {
  const app::CUpdaterDlg* main = MainWindow();
  return headset::hid::WriteHidBasicSettings(main->m_nDeviceTarget, handles, m_editedSettings, main->m_deviceSettings);
}

}  // namespace pages
