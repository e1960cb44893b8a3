// The program's window against the demo's world, brought to one page and left idle, in a process
// of its own, so that tests/app/idle_wakeups_bench.cpp can count from outside how often its
// threads wake while nobody touches it. The window gets to the page as a user's clicks take it:
// NEXT to page 2, NEXT again (the demo's headset is recognised) to page 3, the frame's page buttons
// to pages 4 and 5; pages 6 (FM presets) and 7 (speed dials) belong to other products, whose
// target and firmware are set directly. Once the window takes commands again and its own timers
// have run out (or 5 s have passed), it prints "ready ARMED" on one line, ARMED being the number
// of timers still armed in its windows, and idles until its standard input ends; then it closes as
// the user's close does. A failure is "failed WHY" instead, and the probe exits 1.
//
//   idle-probe PAGE        PAGE from 1 to 7
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "BenchProgramFolder.h"
#include "DemoWorld.h"
#include "DrivenWindow.h"
#include "app/MainWindowIds.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kDriverMs = 5;
constexpr unsigned kInputEnded = fw::WM_USER + 930;
constexpr auto kRunLimit = std::chrono::seconds(60);
constexpr auto kTimersLimit = std::chrono::seconds(5);

int TimersArmedIn(const fw::Window& window) {
  int armed = static_cast<int>(window.ArmedTimers().size());
  for (const fw::Window* child : window.GetChildren()) armed += TimersArmedIn(*child);
  return armed;
}

class Probe : public bench::DrivenWindow {
 public:
  explicit Probe(int page) : bench::DrivenWindow(kDriverMs), page_(page) {}

  intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg != kInputEnded) return bench::DrivenWindow::OnMessage(msg, wParam, lParam);
    StopDriving();
    boxes_.reset();
    OnClose();
    return 0;
  }

 private:
  bool TakesCommandsOn(int page) const { return m_nCurrentPage == page && !m_bBusy && !m_bPageListOpen; }

  void Click(int id) {
    if (!fw::Click(*GetDlgItem(id))) Fail("a button to press was hidden or disabled");
  }

  // Pages 6 and 7 are of products the demo's headset is not: set as recognition leaves them.
  void BecomeProduct(int product) {
    device::CDeviceSettings& device = m_deviceSettings;
    device.m_nProductId = product;
    device.SetDefaults(product, 1, 0);
    device.m_nVersionMajor = 1;
    device.m_nVersionMinor = 0;
    m_nDeviceTarget = product;
    m_nUsbStatus = product;
    m_bDeviceRecognized = true;
    // Nothing was edited on page 5, so leaving it asks nothing.
    m_dlgDeviceSetting.m_editedSettings.CopyFrom(device, true);
    RefreshControls();
  }

  // One step towards the page each tick, once the window takes commands on the page it is on.
  void Drive() override {
    if (Clock::now() - started_ > kRunLimit) return Fail("the page was not reached in time");
    if (!boxes_) boxes_.emplace();  // no modal box is expected: answered rather than waited for
    if (m_nCurrentPage == page_ && TakesCommandsOn(page_)) return Settle();
    if (m_nCurrentPage == 0 || !TakesCommandsOn(m_nCurrentPage)) return;
    switch (m_nCurrentPage) {
      case 1:
        Click(app::IDC_NEXT);
        break;
      case 2:
        firmware::g_bOfferNewerFirmware = false;  // its box would stand over the idle page
        Click(app::IDC_NEXT);
        break;
      case 3:
        Click(page_ == 4 ? app::IDC_NAV_FIRMWARE_RESTORE : app::IDC_NAV_DEVICE_SETTING);
        break;
      case 5:
        if (page_ == 6) {
          BecomeProduct(0x5610);
          GoToDeviceSettingSecondPage(true);
        } else {
          BecomeProduct(0x4111);  // speed dials only: its settings button leads to page 7
          Click(app::IDC_NAV_DEVICE_SETTING);
        }
        break;
      default:
        Fail("the window went past the page");
        break;
    }
  }

  // On the page: waits until the windows' own timers have run out, then says so.
  void Settle() {
    if (!settling_) settling_ = Clock::now();
    const int armed = TimersArmedIn(*this) - 1;  // the driver's own
    if (armed > 0 && Clock::now() - *settling_ < kTimersLimit) return;
    StopDriving();
    boxes_.reset();
    std::printf("ready %d\n", armed);
    std::fflush(stdout);
  }

  void Fail(const char* why) {
    failure = why;
    StopDriving();
    std::printf("failed %s\n", why);
    std::fflush(stdout);
  }

  const int page_;
  std::optional<fw::ModalScript> boxes_;
  Clock::time_point started_ = Clock::now();
  std::optional<Clock::time_point> settling_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const int page = argc >= 2 ? std::atoi(argv[1]) : 0;
  if (page < 1 || page > 7) {
    std::fprintf(stderr, "usage: idle-probe PAGE (1 to 7)\n");
    return 2;
  }
  int status = 1;
  {
    const benchtest::ProgramFolder folder;
    if (folder.Path().empty()) return 1;
    sim::DemoWorld world;
    fw::Application application(argc, argv);
    Probe window(page);
    // Asleep in read() until the input ends: it never wakes while the window idles.
    std::thread input([&window] {
      char buffer[64];
      for (ssize_t got = 1; got > 0 || (got < 0 && errno == EINTR);) got = read(STDIN_FILENO, buffer, sizeof buffer);
      window.PostMessage(kInputEnded, 0, 0);
    });
    application.Run(window);
    input.join();
    status = window.failure ? 1 : 0;
  }
  return status;
}
