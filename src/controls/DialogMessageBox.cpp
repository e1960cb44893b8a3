/*
 * Shows a message with a picture and up to three buttons, modal or modeless. The setup calls only
 * store texts, captions and size, so one of them must come before the window is created, when
 * OnInitDialog fills the controls and lays them out. From then on OnOK and OnCancel decide about
 * closing: each ends the box only if its button was asked for and no wait is running. The third
 * button opens an address and leaves the box open.
 */
#include "controls/DialogMessageBox.h"

#include <algorithm>

#include "app/UpdaterDlg.h"
#include "app/WindowColours.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/Static.h"
#include "platform/Shell.h"
#include "resources/DialogTemplates.h"

namespace controls {

namespace {

constexpr fw::Colour kTextBackground = fw::RGB(236, 236, 216);
constexpr fw::Size kPictureSize = {64, 64};

// Fixed pixel layout inside the caller's size W x H.
constexpr int kMargin = 20;
constexpr int kTextLeft = 104;
constexpr int kTextRightMargin = 124 - kTextLeft;  // the text is W - 124 wide
constexpr int kTextHeightLessWithButtons = 84;
constexpr int kTextHeightLessWithout = 40;
constexpr fw::Size kButtonSize = {115, 24};
constexpr int kButtonsFromBottom = 44;
// These run from the box's right edge to each button's left edge. At width 400, OK spans 265 to
// 380, Cancel 149 to 264 and the third 34 to 149, so a box with all three needs a width of at
// least 366.
constexpr int kOkFromRight = 135;
constexpr int kCancelFromRight = 251;
constexpr int kThirdFromRight = 366;

constexpr const char* kReleaseNotesAddress =
    "https://help.corvale.example/zovozezevozovazizeriv/"
    "ZeltoBluetoothDeviceManagerForWindowsHelp/Contents/Resources/English/release_notes.html";

void ShowButton(fw::Window* button, bool shown, const std::string& caption) {
  if (!button) return;
  if (shown) button->SetWindowText(caption);
  button->EnableWindow(shown);
  button->ShowWindow(shown);
}

}  // namespace

CDialogMessageBox::CDialogMessageBox(fw::Window* parent)
    : fw::Dialog(res::MessageBoxTemplate()), parent_(parent) {}

CDialogMessageBox::~CDialogMessageBox() = default;

void CDialogMessageBox::Setup(const std::string& text, bool warning, const Caption& cancelText,
                              const Caption& okText, fw::Size size) {
  SetupThreeButtons(text, warning, std::nullopt, cancelText, okText, size);
}

// A missing caption hides its button, but an empty one still shows it without words, because
// presence is stored apart from the text.
void CDialogMessageBox::SetupThreeButtons(const std::string& text, bool warning, const Caption& thirdText,
                                          const Caption& cancelText, const Caption& okText, fw::Size size) {
  m_strText = text;
  m_bWarning = warning;
  m_bHasOk = okText.has_value();
  m_bHasCancel = cancelText.has_value();
  m_bHasThird = thirdText.has_value();
  m_strThirdText = thirdText.value_or("");
  m_strCancelText = cancelText.value_or("");
  m_strOkText = okText.value_or("");
  m_size = size;
}

int CDialogMessageBox::DoModal() { return fw::Dialog::DoModal(parent_); }

bool CDialogMessageBox::Create() { return fw::Dialog::Create(parent_); }

bool CDialogMessageBox::OnInitDialog() {
  fw::Dialog::OnInitDialog();
  const fw::Font bold = GetFont().WithWeight(fw::FW_BOLD);
  for (int id : {int{IDC_MESSAGE_TEXT}, int{fw::IDOK}, int{fw::IDCANCEL}, int{IDC_MESSAGE_THIRD}}) {
    if (fw::Window* control = GetDlgItem(id)) control->SetFont(bold, true);
  }
  if (fw::Window* text = GetDlgItem(IDC_MESSAGE_TEXT)) text->SetWindowText(m_strText);
  if (auto* picture = Control<fw::Static>(IDC_MESSAGE_PICTURE)) {
    picture->SetBitmap(fw::Bitmap::Load(m_bWarning ? res::IDB_WARNING : res::IDB_LOGO, kPictureSize));
  }
  ShowButton(GetDlgItem(fw::IDCANCEL), m_bHasCancel, m_strCancelText);
  ShowButton(GetDlgItem(fw::IDOK), m_bHasOk, m_strOkText);
  ShowButton(GetDlgItem(IDC_MESSAGE_THIRD), m_bHasThird, m_strThirdText);
  LayOut();
  // Focus comes after ShowButton, which has enabled and shown the button by now.
  if (fw::Window* ok = GetDlgItem(fw::IDOK); ok && m_bHasOk) ok->SetFocus();
  return true;
}

bool CDialogMessageBox::PreTranslateMessage(const fw::Msg& msg) {
  // Enter belongs to OK alone: without it, not even a focused Cancel button takes Enter.
  if (msg.kind == fw::MsgKind::KeyDown && msg.key == fw::VK_RETURN && !m_bHasOk) return true;
  // Caught ahead of the base class because OnCancel ignores a box without Cancel, so Esc would
  // otherwise do nothing there.
  if (msg.kind == fw::MsgKind::KeyDown && msg.key == fw::VK_ESCAPE && EscapeIsOk()) {
    PressOkToClose();
    return true;
  }
  return fw::Dialog::PreTranslateMessage(msg);
}

void CDialogMessageBox::OnClose() {
  if (EscapeIsOk()) {
    PressOkToClose();
  } else {
    fw::Dialog::OnClose();
  }
}

bool CDialogMessageBox::OnlyOk() const { return m_bHasOk && !m_bHasCancel && !m_bHasThird; }

// A notice with just an OK caption gives true; a No/Yes prompt gives false unless cancelActs_ is
// set, and its Esc goes to the base class.
bool CDialogMessageBox::EscapeIsOk() const { return OnlyOk() || cancelActs_; }

void CDialogMessageBox::PressOkToClose() {
  // A box that only tells (or whose Cancel acts) closes by Esc or the close command as by OK, but
  // not while OK waits.
  fw::Window* ok = GetDlgItem(fw::IDOK);
  // ShowButton disables an OK it hides, so a box without OK also stops here, even with cancelActs_
  // set.
  if (!ok || !ok->IsWindowEnabled()) return;
  // Sent as a click, so closing this way also passes through OnOK and its hook.
  SendMessage(fw::WM_COMMAND, fw::MakeCommand(fw::IDOK, fw::BN_CLICKED), reinterpret_cast<intptr_t>(ok));
}

void CDialogMessageBox::LayOut() {
  const int w = m_size.cx;
  const int h = m_size.cy;
  const fw::Rect at = GetWindowRect();
  MoveWindow(at.left, at.top, w, h);

  const bool anyButton = m_bHasOk || m_bHasCancel || m_bHasThird;
  if (fw::Window* picture = GetDlgItem(IDC_MESSAGE_PICTURE)) {
    picture->MoveWindow(kMargin, kMargin, kPictureSize.cx, kPictureSize.cy);
  }
  if (fw::Window* text = GetDlgItem(IDC_MESSAGE_TEXT)) {
    // A 400 by 130 box with buttons gives the text 276 by 46. The lower bounds of zero below keep
    // a very small box from producing a negative width or height.
    const int textHeight = h - (anyButton ? kTextHeightLessWithButtons : kTextHeightLessWithout);
    text->MoveWindow(kTextLeft, kMargin, std::max(0, w - kTextLeft - kTextRightMargin), std::max(0, textHeight));
  }
  const int buttonTop = h - kButtonsFromBottom;
  const std::pair<int, int> buttons[] = {
      {fw::IDOK, kOkFromRight}, {fw::IDCANCEL, kCancelFromRight}, {IDC_MESSAGE_THIRD, kThirdFromRight}};
  for (const auto& [id, fromRight] : buttons) {
    if (fw::Window* button = GetDlgItem(id)) {
      button->MoveWindow(w - fromRight, buttonTop, kButtonSize.cx, kButtonSize.cy);
    }
  }
}

void CDialogMessageBox::OnOK() {
  // Enter does not close a box that shows no OK button, nor one that is waiting.
  if (!m_bHasOk || waiting_) return;
  // The hook gets the box while it is still open; EndDialog follows only once the hook has
  // returned.
  if (okHook_) okHook_(*this);
  EndDialog(fw::IDOK);
}

void CDialogMessageBox::WaitWithOkDisabled(uint32_t ms) {
  fw::Window* ok = GetDlgItem(fw::IDOK);
  if (ok) ok->EnableWindow(false);
  // Messages can be handled during the wait, so this flag makes OnOK and OnCancel do nothing until
  // it ends. Disabling OK alone would not hold back Cancel.
  waiting_ = true;
  fw::Application::WaitAnswering(ms, false);
  waiting_ = false;
  if (ok) ok->EnableWindow(true);
}

void CDialogMessageBox::OnCancel() {
  // Only a shown Cancel button cancels (a box with only OK takes Esc as OK).
  if (!m_bHasCancel || waiting_) return;
  EndDialog(fw::IDCANCEL);
}

bool CDialogMessageBox::OnCommand(int id, int notifyCode) {
  if (id == IDC_MESSAGE_THIRD) {
    OnReleaseNotes();
    return true;
  }
  return fw::Dialog::OnCommand(id, notifyCode);
}

void CDialogMessageBox::OnReleaseNotes() {
  if (!m_bHasThird) return;
  platform::Shell::Get().Open(kReleaseNotesAddress);
}

fw::Brush CDialogMessageBox::OnCtlColor(fw::DeviceContext& dc, fw::Window& control, fw::CtlColor kind) {
  // The brush returned here is dropped: all controls get the same one, orange for a warning and
  // white otherwise.
  fw::Dialog::OnCtlColor(dc, control, kind);
  dc.SetBkMode(fw::BkMode::Transparent);
  dc.SetBkColor(kTextBackground);
  return fw::Brush::Solid(m_bWarning ? app::kColourStatusError : app::kColourWhite);
}

bool CDialogMessageBox::OnSetCursor(fw::Window& over) {
  const app::CUpdaterDlg* main = app::CUpdaterDlg::Running();
  // With no main window running, or an idle one, the base class picks the cursor.
  if (main && main->m_bBusy) {
    fw::SetCursor(fw::CursorShape::Wait);
    return true;
  }
  return fw::Dialog::OnSetCursor(over);
}

}  // namespace controls
