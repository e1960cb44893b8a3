/*
 * Shows the connection steps and carries the small device queries that a recognition run and the
 * pair poll use. The HID handles, the settings read, the language and the busy flag belong to the
 * main window, so the methods here fetch it first and fall back to a neutral answer (false, 0,
 * English) when the page is not in its frame. RecognizeDevice hands the page itself to the run,
 * while SetReturnPage leaves behind the page to return to and the settings still to be written.
 */
#include "pages/recognition/DialogDeviceRecognition.h"

#include "app/UpdaterDlg.h"
#include "controls/DialogMessageBox.h"
#include "framework/Font.h"
#include "headset/hid/HidPairProbe.h"
#include "headset/hid/HidPresence.h"
#include "localization/RecognitionPageTexts.h"
#include "localization/SharedTexts.h"
#include "pages/recognition/DialogDeviceSelection.h"
#include "pages/recognition/RecognitionEngine.h"
#include "resources/PageTemplates.h"

namespace pages {

namespace {

constexpr fw::Colour kNoteColour = fw::RGB(255, 112, 0);
constexpr fw::Size kProductsBoxSize = {840, 260};
constexpr fw::Size kOemBoxSize = {700, 180};
constexpr fw::Size kOemBoxSizeJapanese = {900, 180};
constexpr int kLanguageJapanese = 4;

}  // namespace

CDialogDeviceRecognition::CDialogDeviceRecognition() : CWizardPage(res::DeviceRecognitionTemplate()) {
  BindControl(IDC_RECOGNITION_STEPS, m_staticSteps);
  BindControl(IDC_RECOGNITION_PREPARATION, m_editPreparation);
  BindControl(IDC_RECOGNITION_NOTE, m_staticNote);
  BindControl(IDC_RECOGNITION_PRODUCTS, m_btnProducts);
  BindControl(IDC_RECOGNITION_OEM_PRODUCTS, m_btnOemProducts);
  // The page never shows its preparation list, whose editor costs more to make than the rest of
  // the page: the main window makes it with the later pages, once it has left page 1.
  HoldBackControl(IDC_RECOGNITION_PREPARATION);
}

CDialogDeviceRecognition::~CDialogDeviceRecognition() = default;

bool CDialogDeviceRecognition::OnInitDialog() {
  CWizardPage::OnInitDialog();
  m_nHidPollTimer = 0;
  // The steps read best one unit smaller than the page font, in bold.
  const fw::Font font = GetFont().WithWeight(fw::FW_BOLD);
  // Adding 1 makes the font smaller because the height is negative: -16 becomes -15.
  const fw::Font steps = font.WithHeight(font.Height() + 1);
  m_staticSteps.SetFont(steps, true);
  m_staticNote.SetFont(steps, true);
  // Made with what an entry shows: the page's first showing lays out nothing new.
  ShowRecognitionText();
  return true;
}

int CDialogDeviceRecognition::Language() const {
  const app::CUpdaterDlg* main = MainWindow();
  return main ? main->m_nLanguage : 0;
}

// No main window counts as refusing, so a caller that gets false knows there is one.
bool CDialogDeviceRecognition::IsMainRefusing() const {
  const app::CUpdaterDlg* main = MainWindow();
  return !main || main->m_bBusy || main->m_bPageListOpen;
}

void CDialogDeviceRecognition::SetInstructionVariant(int variant) {
  m_nInstructionVariant = variant;
  if (app::CUpdaterDlg* main = MainWindow()) main->m_nProgress = -1;
  ShowRecognitionText();
}

// Reads nothing of the page's earlier state, so it can be called again at any time, as
// OnInitDialog and SetInstructionVariant do.
void CDialogDeviceRecognition::ShowRecognitionText() {
  const int language = Language();
  m_staticSteps.SetWindowText(text::GetConnectStepsText(language));
  m_editPreparation.SetWindowText(text::GetPreparationListText(language));
  m_staticNote.ShowWindow(false);
  m_btnProducts.ShowWindow(false);
  m_btnProducts.EnableWindow(false);
  m_btnOemProducts.ShowWindow(false);
  m_btnOemProducts.EnableWindow(false);
  m_editPreparation.ShowWindow(false);
}

void CDialogDeviceRecognition::KillPageTimer(unsigned id) { KillTimer(id); }

bool CDialogDeviceRecognition::IsHidDevicePresent(int /*unused*/, int* productId, int* /*unusedOut*/) {
  const auto found = headset::hid::FindMakerHidProduct();
  // `productId` is written only on a find; after a miss the caller's value is unchanged.
  if (found && productId) *productId = *found;
  return found.has_value();
}

bool CDialogDeviceRecognition::ProbeHidPair(int /*unused1*/, int /*unused2*/, int /*unused3*/) {
  app::CUpdaterDlg* main = MainWindow();
  // Without a main window there are no handles to open into, and the answer is false without a
  // probe.
  return main && headset::hid::ProbeHidPair(main->m_hHidDevice, main->m_hHidDeviceSecond, main->m_deviceSettings);
}

int CDialogDeviceRecognition::QueryHardwareVariant() {
  app::CUpdaterDlg* main = MainWindow();
  return main ? headset::hid::QueryHardwareVariant(main->m_hHidDevice.get()) : 0;
}

void CDialogDeviceRecognition::OnTimer(unsigned id) {
  if (id == recognition::kHidPairPollTimer) {
    // The timer is stopped and its field cleared before the probe, so no further tick of it comes
    // due while the probe runs. Without a main window the poll ends here, since only the branch
    // below arms it again.
    KillTimer(id);
    m_nHidPollTimer = 0;
    if (app::CUpdaterDlg* main = MainWindow()) {
      main->CloseHidHandles();
      const bool found = ProbeHidPair(1, 0, 0);
      // Closed after a successful probe too: the poll only learns that the pair can be opened, and
      // whoever needs the handles must open them again.
      main->CloseHidHandles();
      // The field is 0 unless something armed the poll again during the probe; that timer is then
      // left as it is.
      if (!found && m_nHidPollTimer == 0) {
        m_nHidPollTimer = recognition::kHidPairPollTimer;
        SetTimer(id, headset::hid::kHidPairPollPeriodMs);
      }
    }
  }
  CWizardPage::OnTimer(id);
}

int CDialogDeviceRecognition::RecognizeDevice(device::CDeviceSettings* toWrite, bool interactive) {
  return RunRecognition(*this, toWrite, interactive);
}

void CDialogDeviceRecognition::SetReturnPage(int returnPage, const device::CDeviceSettings* toWrite) {
  m_nReturnPage = returnPage;
  // Whatever was still owed is forgotten first, so a null `toWrite` cancels an earlier debt. The
  // record is copied, and the caller's own need not outlive the call; it must not be the one
  // inside m_pendingWrite, which this line destroys.
  m_pendingWrite.reset();
  if (toWrite) m_pendingWrite = *toWrite;
}

void CDialogDeviceRecognition::OnButtonProducts() {
  // Past this test the main window exists and can own the box.
  if (IsMainRefusing()) return;
  controls::CDialogMessageBox box(MainWindow());
  box.Setup(text::GetPreparationListText(Language()), false, std::nullopt, text::GetOkText(Language()),
            kProductsBoxSize);
  box.DoModal();
}

void CDialogDeviceRecognition::OnButtonOemProducts() {
  if (IsMainRefusing()) return;
  controls::CDialogMessageBox box(MainWindow());
  // Japanese gets a box 900 wide instead of 700, at the same height of 180.
  box.Setup(text::GetOemProductsText(Language()), false, std::nullopt, text::GetOkText(Language()),
            Language() == kLanguageJapanese ? kOemBoxSizeJapanese : kOemBoxSize);
  box.DoModal();
}

// Only clicks on the two product buttons are handled here; other notifications from them go on to
// the base, as do those of other controls.
bool CDialogDeviceRecognition::OnCommand(int id, int notifyCode) {
  if (notifyCode == fw::BN_CLICKED && id == IDC_RECOGNITION_PRODUCTS) {
    OnButtonProducts();
    return true;
  }
  if (notifyCode == fw::BN_CLICKED && id == IDC_RECOGNITION_OEM_PRODUCTS) {
    OnButtonOemProducts();
    return true;
  }
  return CWizardPage::OnCommand(id, notifyCode);
}

fw::Brush CDialogDeviceRecognition::OnCtlColor(fw::DeviceContext& dc, fw::Window& control, fw::CtlColor kind) {
  const int id = control.GetDlgCtrlID();
  // The page and its three text controls take the wizard's white. The product buttons skip
  // CWizardPage and get the plain dialog's colours.
  if (&control == this || id == IDC_RECOGNITION_STEPS || id == IDC_RECOGNITION_NOTE ||
      id == IDC_RECOGNITION_PREPARATION) {
    const fw::Brush brush = CWizardPage::OnCtlColor(dc, control, kind);
    // Set after the base call, so that nothing the base does to the text colour can replace it.
    if (id == IDC_RECOGNITION_NOTE) dc.SetTextColor(kNoteColour);
    return brush;
  }
  return fw::Dialog::OnCtlColor(dc, control, kind);
}

bool CDialogDeviceRecognition::OnSetCursor(fw::Window& over) {
  // The base chooses the cursor only when SetBusyCursor has returned false.
  return SetBusyCursor(*this) || CWizardPage::OnSetCursor(over);
}

}  // namespace pages
