/*
 * Builds the OK callback from two one-shot flags of the main window, the wait first and then the
 * confirmed DFU start; main is captured by reference and must outlive it.
 */
#include "firmware/update/FirmwareOkHook.h"

#include <cstdint>

#include "app/UpdaterDlg.h"
#include "device/ProductTraits.h"

namespace firmware {

namespace {

constexpr uint32_t kWaitAfterOkMs = 10000;

}  // namespace

controls::CDialogMessageBox::OkHook FirmwareOkHook(app::CUpdaterDlg& main) {
  return [&main](controls::CDialogMessageBox& box) {
    if (device::HasProductFlag(main.m_nDeviceTarget, device::kWaitsAfterOk) && main.m_bWaitAfterOk.exchange(false)) {
      pages::BusyHold busy = main.HoldBusy(pages::BusyWith::kHeadset);
      box.WaitWithOkDisabled(kWaitAfterOkMs);
    }
    // The flag is cleared before the product is tested, so that a transfer thread waiting for the
    // OK sees it too.
    if (main.m_bWaitForUserOk.exchange(false) && !device::TransferWaitsForOkItself(main.m_nDeviceTarget)) {
      main.m_dlgFirmwareUpdate.StartDfuUpdateConfirmed();
    }
  };
}

}  // namespace firmware
