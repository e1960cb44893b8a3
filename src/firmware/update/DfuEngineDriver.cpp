// The DFU library's driver: binds the engines to the device, starts each step, and turns the
// library's reports (queued from its thread, handled one per message on the UI thread) into the
// job's state, the hold-button prompts and the device-back poll.
#include <algorithm>
#include <cctype>

#include "app/UpdaterDlg.h"
#include "controls/DialogMessageBox.h"
#include "device/FirmwareUpdateSets.h"
#include "device/UsbIdentities.h"
#include "firmware/update/DialogFirmwareUpdate.h"
#include "firmware/update/FirmwareOkHook.h"
#include "headset/bluecore/DfuPathWalk.h"
#include "headset/bluecore/FamilyDeviceWalk.h"
#include "localization/FirmwareTexts.h"
#include "localization/MainWindowTexts.h"
#include "localization/SafeFormat.h"
#include "localization/SharedTexts.h"
#include "platform/dfu/DFUTransport.h"

namespace firmware {

namespace {

constexpr uint32_t kBeforeReconfigureMs = 3000;
// The first look counts as poll 1, so 600 looks have 599 one-second waits between them, about ten
// minutes.
constexpr int kDeviceListPolls = 600;
constexpr uint32_t kDeviceListPollMs = 1000;
constexpr unsigned kDeviceBackPeriodMs = 500;
// Reports of a device still being waited for before the hold-button prompt opens again.
constexpr int kWaitReportsBeforePrompt = 20;
constexpr fw::Size kHoldPromptSize = {400, 110};

}  // namespace

void CDialogFirmwareUpdate::StartDfuReconfigure() {
  if (!MainWindow()) return;
  ContinueAfter(kBeforeReconfigureMs, [this] { ListDfuDevices(1); });
}

// Lists the DFU devices, binds each one of the product family to an engine and starts the first
// engine. For polled products it schedules itself again instead of blocking, with the poll number
// carried along as its argument.
void CDialogFirmwareUpdate::ListDfuDevices(int poll) {
  app::CUpdaterDlg* main = MainWindow();
  if (!main) return;
  CFirmwareJob& job = ActiveJob();
  const int target = main->m_nDeviceTarget;
  const bool polled = device::IsPolledDfuProduct(target);

  dfu::CStringListX names;
  const int listed = dfu::DFUEngine::GetUSBDeviceNames(names);
  // A polled product waits for exactly one listed device, so both an empty list and a longer one
  // are looked at again. After the last poll, whatever is listed goes on to the tests below.
  if (polled && listed != 1 && poll < kDeviceListPolls) {
    return ContinueAfter(kDeviceListPollMs, [this, poll] { ListDfuDevices(poll + 1); });
  }
  if (listed == 0) return FailJob(text::GetCannotGetDeviceText, polled ? "[8][0]" : "[8][2]");

  int matches = 0;
  for (dfu::CStringListX::POSITION at = names.GetHeadPosition(); at != 0;) {
    const dfu::CStringX& name = names.GetNext(at);
    std::string path = dfu::DFUTransportUSB::PathInternal(name);
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char may hold.
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const headset::bluecore::UsbIds ids = headset::bluecore::ParseDevicePathIds(path);
    // Devices of other makers or kinds may be listed too; they are neither bound nor counted.
    if (!headset::bluecore::IsFamilyDeviceIds(ids.vendorId, ids.productId)) continue;
    ++matches;
    // The first match takes engine 1 and a later one engine 2. More than two can never pass the
    // count test after the loop.
    dfu::DFUEngine& engine = matches == 1 ? m_dfuEngine1 : m_dfuEngine2;
    engine.CreateUSB(name);
    (matches == 1 ? m_bEngine1Created : m_bEngine2Created) = true;
    engine.SetCallback(this);
  }
  const int required = target == device::kTwoDeviceProduct ? 2 : 1;
  // A surplus device fails the job just as a missing one does: two matches for a single-device
  // product end it with "(2)".
  if (matches != required) {
    return FailJob(text::GetUsbMismatchText, text::Format("(%d)", matches));
  }
  if (!m_dfuEngine1.StartReconfigure(false, true, job.m_strImagePath)) {
    return FailJob(text::GetCannotGetDeviceText, polled ? "[8][1]" : "[8][3]");
  }
  // Set only once the engine has started, since OnDfuCallback discards reports while this is 0.
  m_nActiveEngine = 1;
}

// --- The library's thread ------------------------------------------------------------------------

void CDialogFirmwareUpdate::OnDfuNotice(int value, const dfu::DFUEngine::Status& status) {
  // The three report methods only queue and post, leaving the job and the windows to the UI
  // thread. No message is posted for a merged report, because the record it replaced already has
  // one on its way.
  if (m_callbacks.Push(CCallbackData(CCallbackData::CALLBACK_NOTICE, value, status))) PostMessage(WM_DFU_CALLBACK);
}

void CDialogFirmwareUpdate::OnDfuProgress(int value, const dfu::DFUEngine::Status& status) {
  if (m_callbacks.Push(CCallbackData(CCallbackData::CALLBACK_PROGRESS, value, status))) PostMessage(WM_DFU_CALLBACK);
}

void CDialogFirmwareUpdate::OnDfuComplete(int value, const dfu::DFUEngine::Status& status) {
  if (m_callbacks.Push(CCallbackData(CCallbackData::CALLBACK_COMPLETE, value, status))) PostMessage(WM_DFU_CALLBACK);
}

// --- The UI thread -------------------------------------------------------------------------------

intptr_t CDialogFirmwareUpdate::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_DFU_CALLBACK) {
    OnDfuCallback();
    return 0;
  }
  if (msg == WM_START_CONFIRMED_DFU) {
    // The condition is tested when the message is handled, as things may have changed since it was
    // posted.
    if (MayStartConfirmedDfu()) StartUpdate(true);
    return 0;
  }
  if (msg == WM_TRANSFER_EVENT) {
    OnTransferEvent(wParam, lParam);
    return 0;
  }
  if (msg == WM_ARCHIVE_WRITTEN) {
    OnArchiveWritten(lParam);
    return 0;
  }
  return CWizardPage::OnMessage(msg, wParam, lParam);
}

void CDialogFirmwareUpdate::OnDfuCallback() {
  // Taken out before the checks, so that a stale record leaves the queue as well and is not met by
  // the next message.
  const std::optional<CCallbackData> record = m_callbacks.Pop();
  // A report that outlived its job (or came before an engine ran) has nothing left to act on.
  if (!record || m_nActiveEngine == 0 || ActiveJob().m_nState == JOB_IDLE) return;
  if (record->m_nKind == CCallbackData::CALLBACK_COMPLETE) {
    HandleDfuComplete(record->m_nValue, record->m_status);
  } else {
    // Notices go the same way as progress: the handler looks at the status's activity, not at the
    // kind or the value.
    HandleDfuProgress(record->m_nValue, record->m_status);
  }
}

void CDialogFirmwareUpdate::HandleDfuProgress(int, const dfu::DFUEngine::Status& status) {
  app::CUpdaterDlg* main = MainWindow();
  CFirmwareJob& job = ActiveJob();
  const int target = main->m_nDeviceTarget;
  const bool prompts = !device::IsPromptExcluded(target);
  switch (status.activity) {
    case dfu::kActivityWaitingForDevice:
      job.m_nState = JOB_TRANSFERRING;
      // A connected device that is not in DFU mode needs the user at once, so the prompt does not
      // wait for the count. While a prompt is open, or with nothing connected, the reports are
      // counted instead.
      if (main->m_nUsbStatus > 0 && !device::IsDfuMode(main->m_nUsbStatus) && !job.m_pPopup) {
        if (prompts) OpenHoldPrompt(job, false);
      } else if (m_nProgressCallbacks >= 0) {
        m_bStepStarted = false;
        // The 21st counted report opens the prompt and the count starts over, so a prompt that has
        // since gone can be opened again after as many more. A negative count would switch this
        // branch off.
        if (++m_nProgressCallbacks > kWaitReportsBeforePrompt && prompts) {
          m_nProgressCallbacks = 0;
          if (!job.m_pPopup) OpenHoldPrompt(job, false);
        }
      }
      // Cleared on every waiting report, so the time spent waiting for the device does not build
      // up in these two counts.
      job.m_anTicks[1] = 0;
      job.m_anTicks[0] = 0;
      break;
    case dfu::kActivityDeviceFound:
      if (target != device::kTwoDeviceProduct) ClosePopup(job);
      break;
    case dfu::kActivityImageTransferred:
      // Lets ContinueDfuAfterStep arm the device-back timer when the last step completes.
      m_bTransferDone = true;
      job.m_nState = JOB_WAITING_RESTART;
      m_nRestartWaitTicks = 0;
      // A prompt that is still open is kept, and the two-button one is then not shown.
      if (prompts && !job.m_pPopup) OpenHoldPrompt(job, true);
      job.m_anTicks[1] = 0;
      job.m_anTicks[0] = 0;
      break;
    case dfu::kActivityResetIssued:
      ArmDeviceBackTimer();
      break;
    default:
      break;
  }
}

void CDialogFirmwareUpdate::HandleDfuComplete(int, const dfu::DFUEngine::Status& status) {
  // Success starts the next step; everything below deals with a failed one.
  if (status.result) {
    ContinueDfuAfterStep(status);
    return;
  }
  app::CUpdaterDlg* main = MainWindow();
  CFirmwareJob& job = ActiveJob();
  const dfu::DfuResultCode code = status.result.GetCode();
  const bool deviceUnreachable = code == dfu::kResultDeviceLost || code == dfu::kResultNoDevice;
  // The one failure another device may still mend: the first engine could not reach its device.
  // The second engine is asked even when nothing was bound to it; its refusal then says that the
  // device cannot be reached.
  if (status.operation == dfu::kOperationReconfigureAlternative && deviceUnreachable &&
      main->m_nDeviceTarget != device::kTwoDeviceProduct && m_nActiveEngine == 1) {
    if (!m_dfuEngine2.StartReconfigure(false, true, job.m_strImagePath)) {
      return FailJob(text::GetCannotGetDeviceText);
    }
    // From here the reports belong to the second engine. The error, the counts and the state are
    // set back as for a fresh start, but the percent begins at 50.
    m_nActiveEngine = 2;
    job.m_nError = JOB_ERROR_NONE;
    m_nProgressCallbacks = 0;
    m_bStepStarted = true;
    for (auto& tick : job.m_anTicks) tick = 0;
    job.m_nPercent = 50;
    job.m_nState = JOB_RECONFIGURING;
    return;
  }
  // Any other failed step ends the job now: no timer would end a job left reconfiguring or
  // transferring.
  FailJob(text::GetCannotUpdateFirmwareText);
}

// Each completed step starts the next on the same engine: reconfigure leads to download, and
// download to manifest. Any other completed operation starts nothing more and leaves only the wait
// for the device.
void CDialogFirmwareUpdate::ContinueDfuAfterStep(const dfu::DFUEngine::Status& status) {
  CFirmwareJob& job = ActiveJob();
  m_nProgressCallbacks = 0;
  m_bStepStarted = true;
  dfu::DFUEngine& engine = m_nActiveEngine == 2 ? m_dfuEngine2 : m_dfuEngine1;
  bool started = true;
  switch (status.operation) {
    case dfu::kOperationReconfigure:
      ClosePopup(job);
      started = engine.StartDownload(job.m_strImagePath);
      break;
    case dfu::kOperationReconfigureAlternative:
      started = engine.StartDownload(job.m_strImagePath);
      break;
    case dfu::kOperationDownload:
      started = engine.StartManifest();
      break;
    default:
      // Without a transferred image there is no restart to wait for, so the timer stays off.
      if (m_bTransferDone) ArmDeviceBackTimer();
      break;
  }
  // The chain moves on only with a completion report, so a step that did not start has to end the
  // job here.
  if (!started) FailJob(text::GetCannotUpdateFirmwareText);
}

void CDialogFirmwareUpdate::ArmDeviceBackTimer() {
  // Both the reset report and the completion of the last step lead here; the flag lets only the
  // first one set the timer.
  if (m_bDeviceBackTimer) return;
  SetTimer(TIMER_DEVICE_BACK, kDeviceBackPeriodMs);
  m_bDeviceBackTimer = true;
}

// --- Pop-ups -------------------------------------------------------------------------------------

void CDialogFirmwareUpdate::OpenPrompt(CFirmwareJob& job, const std::string& message, fw::Size size, bool withOk) {
  app::CUpdaterDlg* main = MainWindow();
  auto popup = std::make_unique<controls::CDialogMessageBox>(main);
  popup->Setup(message, true, std::nullopt,
               withOk ? controls::CDialogMessageBox::Caption(text::GetOkText(main->m_nLanguage)) : std::nullopt,
               size);
  if (withOk) popup->SetOkHook(FirmwareOkHook(*main));
  // A prompt that cannot be created is left out and the job goes on without it.
  if (!popup->Create()) return;
  const fw::Rect frame = main->GetWindowRect();
  // Centred over the main window: a prompt 400 wide over a frame 800 wide with its left edge at
  // 100 is placed at 300.
  popup->MoveWindow(frame.left + (frame.Width() - size.cx) / 2, frame.top + (frame.Height() - size.cy) / 2,
                    size.cx, size.cy);
  // One with OK waits for the user and takes the keyboard; one that only asks for something done
  // on the headset is said as its page's outcome (OutcomesOnShow).
  if (withOk) {
    popup->ShowWindow(true);
  } else {
    popup->ShowToldByOwner();
  }
  // The job owns the pop-up from here on and the local pointer is empty, so the next line asks the
  // job for it.
  job.m_pPopup = std::move(popup);
  if (const fw::Window* prompt = job.ShownPrompt()) main->OutcomeAppeared(*prompt);
}

void CDialogFirmwareUpdate::OpenHoldPrompt(CFirmwareJob& job, bool twoButtons) {
  app::CUpdaterDlg* main = MainWindow();
  const int target = main->m_nDeviceTarget;
  const int language = main->m_nLanguage;
  // Opened without OK: the prompt asks for something done on the headset, and the handlers above
  // close it when the device's reports show progress.
  OpenPrompt(job, twoButtons ? text::GetPressAndHoldTwoText(target, language) : text::GetPressAndHoldText(target, language),
             kHoldPromptSize, false);
}

void CDialogFirmwareUpdate::ClosePopup(CFirmwareJob& job) { job.ClosePopup(); }

}  // namespace firmware
