/*
 * Fills the offer dialog from the main window and carries the answer back. OnInitDialog sets fonts
 * and texts, then takes the versions from the update page's job and the device record, and the
 * variants from that page's drop-down list. The accessible names come last because they are built
 * from the finished texts. OnOK writes the chosen variant back before it closes the dialog. main_
 * may be null: the language is then 0, and versions and variants are not filled in.
 */
#include "firmware/update/DialogNewUpdateFound.h"

#include <utility>

#include "app/UpdaterDlg.h"
#include "app/WindowColours.h"
#include "device/FirmwareVersionForms.h"
#include "device/Version.h"
#include "framework/Bitmap.h"
#include "framework/Font.h"
#include "localization/FirmwareTexts.h"
#include "localization/SafeFormat.h"
#include "localization/SettingVocabulary.h"
#include "localization/SharedTexts.h"
#include "resources/DialogTemplates.h"

namespace firmware {

namespace {

constexpr fw::Colour kBackground = fw::RGB(236, 236, 216);
constexpr fw::Size kLogoSize = {64, 64};

}  // namespace

CDialogNewUpdateFound::CDialogNewUpdateFound(app::CUpdaterDlg* main)
    : fw::Dialog(res::NewUpdateFoundTemplate(), main), main_(main) {
  BindControl(IDC_OFFER_LOGO, m_staticLogo);
  BindControl(IDC_OFFER_QUESTION, m_staticQuestion);
  BindControl(IDC_OFFER_CURRENT_CAPTION, m_staticCurrentCaption);
  BindControl(IDC_OFFER_NEW_CAPTION, m_staticNewCaption);
  BindControl(IDC_OFFER_CURRENT_VERSION, m_staticCurrentVersion);
  BindControl(IDC_OFFER_NEW_VERSION, m_staticNewVersion);
  BindControl(IDC_OFFER_VOICE_PROMPT, m_comboVoicePrompt);
  BindControl(IDC_OFFER_VOICE_PROMPT_CAPTION, m_staticVoicePrompt);
  BindControl(fw::IDOK, m_btnYes);
  BindControl(fw::IDCANCEL, m_btnNo);
}

CDialogNewUpdateFound::~CDialogNewUpdateFound() = default;

int CDialogNewUpdateFound::Language() const { return main_ ? main_->m_nLanguage : 0; }

std::string CDialogNewUpdateFound::GetQuestionText() const { return text::GetNewFirmwareQuestionText(Language()); }
std::string CDialogNewUpdateFound::GetCurrentVersionText() const { return text::GetCurrentVersionText(Language()); }
std::string CDialogNewUpdateFound::GetNewVersionText() const { return text::GetNewVersionText(Language()); }

bool CDialogNewUpdateFound::OnInitDialog() {
  fw::Dialog::OnInitDialog();
  const fw::Font bold = GetFont().WithWeight(fw::FW_BOLD);
  for (fw::Window* control : std::initializer_list<fw::Window*>{
           &m_staticQuestion, &m_staticCurrentCaption, &m_staticNewCaption, &m_staticCurrentVersion,
           &m_staticNewVersion, &m_comboVoicePrompt, &m_staticVoicePrompt, &m_btnYes, &m_btnNo}) {
    control->SetFont(bold, true);
  }
  m_staticLogo.SetBitmap(fw::Bitmap::Load(res::IDB_LOGO, kLogoSize));
  m_comboVoicePrompt.SetAccessibleLabel(&m_staticVoicePrompt);
  m_staticQuestion.SetWindowText(GetQuestionText());
  m_staticCurrentCaption.SetWindowText(GetCurrentVersionText());
  m_staticNewCaption.SetWindowText(GetNewVersionText());
  m_btnYes.SetWindowText(text::GetYesText(Language()));
  m_btnNo.SetWindowText(text::GetNoText(Language()));
  // ShowVersions and CopyVoicePrompts dereference main_ without a test of their own, so this check
  // is their precondition.
  if (main_) {
    ShowVersions();
    CopyVoicePrompts();
  }
  // A screen reader reads each version as one text with its caption ("Current version: v 1.0"):
  // when the question opens, Orca says the texts that name nothing and have three words or more.
  for (auto [caption, version] : {std::pair{&m_staticCurrentCaption, &m_staticCurrentVersion},
                                  std::pair{&m_staticNewCaption, &m_staticNewVersion}}) {
    // The caption's text becomes part of the version's name, so the caption itself is hidden from
    // the screen reader or it could be heard twice.
    caption->SetAccessibleRole(fw::AccessibleRole::Hidden);
    version->SetAccessibleName(caption->GetWindowText() + " " + version->GetWindowText());
  }
  return true;
}

// Four-part texts put type and secondary number before major and minor, so type 1, sub 2, major 3,
// minor 4 gives 1.2.3.4. Other products show major and minor first.
void CDialogNewUpdateFound::ShowVersions() {
  const int target = main_->m_nDeviceTarget;
  const CFirmwareJob& job = main_->m_dlgFirmwareUpdate.m_job;
  const device::CDeviceSettings& dev = main_->m_deviceSettings;
  if (device::UsesFourPartVersion(target)) {
    m_staticNewVersion.SetWindowText(
        text::Format("%d.%d.%d.%d", job.m_nServerType, job.m_nServerSub, job.m_nServerMajor, job.m_nServerMinor));
    m_staticCurrentVersion.SetWindowText(text::Format("%d.%d.%d.%d", dev.m_nSecondaryVersionType,
                                                      dev.m_nSecondaryVersion, dev.m_nVersionMajor,
                                                      dev.m_nVersionMinor));
    return;
  }
  // With major 2 and minor 1, a third number of 5 gives 2.1.5; a 0 gives 2.1, or 2.1.0 where the
  // product shows zeros.
  const auto thirdNumber = [target](int sub) {
    return sub != 0 || device::ShowsZeroThirdNumber(target) ? text::Format(".%d", sub) : std::string();
  };
  m_staticNewVersion.SetWindowText(
      text::Format("%d.%d%s", job.m_nServerMajor, job.m_nServerMinor, thirdNumber(job.m_nServerSub)));
  std::string current;
  // The device's type decides what its secondary number means: for 1.4 with secondary 2, a release
  // candidate reads 1.4rc2 (1.4rc when it is 0), a third number reads 1.4.2, and any other type
  // reads 1.4.
  if (dev.m_nSecondaryVersionType == device::kVersionReleaseCandidate) {
    current = text::Format("%d.%drc%s", dev.m_nVersionMajor, dev.m_nVersionMinor,
                           dev.m_nSecondaryVersion != 0 ? text::Format("%d", dev.m_nSecondaryVersion) : "");
  } else if (dev.m_nSecondaryVersionType == device::kVersionThirdNumber) {
    current = text::Format("%d.%d%s", dev.m_nVersionMajor, dev.m_nVersionMinor, thirdNumber(dev.m_nSecondaryVersion));
  } else {
    current = text::Format("%d.%d", dev.m_nVersionMajor, dev.m_nVersionMinor);
  }
  m_staticCurrentVersion.SetWindowText(current);
}

// A choice is offered from two variants up; with none or one the list stays empty and hidden.
// Entries are added in the page's order because only the selected index travels between the two
// lists.
void CDialogNewUpdateFound::CopyVoicePrompts() {
  const fw::ComboBox& page = main_->m_dlgFirmwareUpdate.m_comboVoicePrompt;
  m_comboVoicePrompt.ResetContent();
  const bool several = page.GetCount() > 1;
  if (several) {
    for (int i = 0; i < page.GetCount(); ++i) m_comboVoicePrompt.AddString(page.GetLBText(i));
    m_comboVoicePrompt.SetCurSel(page.GetCurSel());
    m_staticVoicePrompt.SetWindowText(text::VocabularyText(text::g_strVoicePrompt, Language()));
  }
  m_comboVoicePrompt.ShowWindow(several);
  m_comboVoicePrompt.EnableWindow(several);
  m_staticVoicePrompt.ShowWindow(several);
}

void CDialogNewUpdateFound::OnOK() {
  // An empty list means no choice was offered; the page's own selection must then stay as it is.
  if (main_ && m_comboVoicePrompt.GetCount() > 0) {
    main_->m_dlgFirmwareUpdate.m_comboVoicePrompt.SetCurSel(m_comboVoicePrompt.GetCurSel());
  }
  EndDialog(fw::IDOK);
}

fw::Brush CDialogNewUpdateFound::OnCtlColor(fw::DeviceContext& dc, fw::Window& control, fw::CtlColor kind) {
  // The base class runs first, so that the background settings made here are the ones left in dc;
  // its brush is dropped for the white one.
  fw::Dialog::OnCtlColor(dc, control, kind);
  dc.SetBkMode(fw::BkMode::Transparent);
  dc.SetBkColor(kBackground);
  return main_ ? main_->m_brushWhite : fw::Brush::Solid(app::kColourWhite);
}

}  // namespace firmware
