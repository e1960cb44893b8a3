// One start of the program's window against the demo's world, in a process of its own so that
// nothing the toolkit caches from an earlier window makes the first NEXT look cheaper than a user's
// first NEXT is: NEXT on page 1 until page 2 is painted, BACK, and once the idle turns have made
// every page, NEXT again until that paint. Prints one line for tests/app/first_next_bench.cpp:
//   first_ms later_ms first_cpu_ms later_cpu_ms turn2_ms ... turn7_ms other_turn_ms
// the two NEXTs in wall time and in the window thread's CPU time, then by page the thread's CPU
// time of the idle turn that made it (0 when it was made otherwise), and the longest idle turn that
// made no page (the ones that drew page 2 off screen and made its preparation list).
//
//   first-next-probe user [LANGUAGE]
//                             NEXT as soon as page 1 takes commands (its update check is over)
//   first-next-probe early [LANGUAGE]
//                             NEXT right after page 1's first paint, the earliest a user can give
//                             it: the update check is dropped so that the window takes it
// LANGUAGE (0 English, the default, to 10) is the UI language the settings file starts the
// window in.
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BenchProgramFolder.h"
#include "DemoWorld.h"
#include "DrivenWindow.h"
#include "app/MainWindowIds.h"
#include "app/SettingsFile.h"
#include "app/UpdaterDlg.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"
#include "io/AtomicFile.h"
#include "localization/PageNumbers.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A page that calls `onPaint` at each paint.
template <typename Page>
class NotingPaint : public Page {
 public:
  std::function<void()> onPaint;
  void OnPaint(fw::DeviceContext& dc) override {
    Page::OnPaint(dc);
    if (onPaint) onPaint();
  }
};

constexpr unsigned kDriverMs = 5;
constexpr auto kRunLimit = std::chrono::seconds(30);

class Probe : public bench::DrivenWindow {
 public:
  Probe(NotingPaint<pages::CDialogDeviceSelection>* one, NotingPaint<pages::CDialogDeviceRecognition>* two,
        bool early)
      : bench::DrivenWindow(kDriverMs, Made(one, two)) {
    one->onPaint = [this, early] {
      if (std::exchange(pageOnePainted_, true) || !early) return;
      // The earliest moment a user could press: page 1 is on the screen.
      PostMessage(kEarlyNext, 0, 0);
    };
    // The end of the paint pass that has drawn page 2 with its controls.
    two->onPaint = [this] {
      if (pressed_ != Clock::time_point{} && !paintNoted_) PostMessage(kPagePainted, 0, 0);
      paintNoted_ = true;
    };
  }

  struct Next {
    double ms = -1, cpuMs = -1;
  };
  Next first, later;
  std::array<double, wizard::LAST_PAGE + 1> turnCpuMs{};  // by page
  double otherTurnCpuMs = 0;  // the longest idle turn that made no page

  void OnTimer(unsigned id) override {
    if (id != app::TIMER_LATER_PAGES) return bench::DrivenWindow::OnTimer(id);
    // The paint pass that drew page 2 is over before any other work runs.
    if (paintNoted_ && pressed_ != Clock::time_point{}) Painted();
    std::array<bool, wizard::LAST_PAGE + 1> made{};
    for (int page = wizard::PAGE_RECOGNITION; page <= wizard::LAST_PAGE; ++page) made[page] = PageWindow(page)->IsCreated();
    const double cpu = ThreadCpuMs();
    bench::DrivenWindow::OnTimer(id);
    const double spent = ThreadCpuMs() - cpu;
    bool madeOne = false;
    for (int page = wizard::PAGE_RECOGNITION; page <= wizard::LAST_PAGE; ++page) {
      if (made[page] || !PageWindow(page)->IsCreated()) continue;
      turnCpuMs[page] = spent;
      madeOne = true;
    }
    if (!madeOne) otherTurnCpuMs = std::max(otherTurnCpuMs, spent);
  }

 private:
  enum class Stage { kFirstNext, kFirstPaint, kBack, kLaterPaint };

  static Pages Made(NotingPaint<pages::CDialogDeviceSelection>* one, NotingPaint<pages::CDialogDeviceRecognition>* two) {
    Pages pages;
    pages.selection.reset(one);
    pages.recognition.reset(two);
    return pages;
  }

  static constexpr unsigned kEarlyNext = fw::WM_USER + 900;
  static constexpr unsigned kPagePainted = fw::WM_USER + 901;
  intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == kEarlyNext) {
      if (stage_ == Stage::kFirstNext) {
        m_dlgDeviceSelection.DropServerWait();
        PressNext(Stage::kFirstPaint);
      }
      return 0;
    }
    if (msg == kPagePainted) {
      if (pressed_ != Clock::time_point{}) Painted();
      return 0;
    }
    return bench::DrivenWindow::OnMessage(msg, wParam, lParam);
  }

  bool TakesCommandsOn(int page) const { return m_nCurrentPage == page && !m_bBusy && !m_bPageListOpen; }
  bool EveryPageMade() const {
    for (int page = wizard::PAGE_RECOGNITION; page <= wizard::LAST_PAGE; ++page) {
      if (!PageWindow(page)->IsCreated()) return false;
    }
    return !IsTimerArmed(app::TIMER_LATER_PAGES);
  }
  void Press(int id) { SendMessage(fw::WM_COMMAND, fw::MakeCommand(id, fw::BN_CLICKED), 0); }
  void PressNext(Stage next) {
    paintNoted_ = false;
    pressedCpu_ = ThreadCpuMs();
    pressed_ = Clock::now();
    Press(app::IDC_NEXT);
    stage_ = next;
    if (m_nCurrentPage != wizard::PAGE_RECOGNITION) End("NEXT did not lead to page 2");
  }
  void Painted() {
    const Next next{Ms(Clock::now() - pressed_), ThreadCpuMs() - pressedCpu_};
    pressed_ = {};
    if (stage_ == Stage::kFirstPaint) {
      first = next;
      Press(app::IDC_BACK);
      stage_ = Stage::kBack;
    } else if (stage_ == Stage::kLaterPaint) {
      later = next;
      End();
    }
  }
  void End(const char* why = nullptr) {
    failure = why;
    StopDriving();
    boxes_.reset();
    EndDialog(fw::IDOK);
  }

  void Drive() override {
    if (Clock::now() - started_ > kRunLimit) return End("the run did not end in time");
    if (!boxes_) boxes_.emplace();  // no modal box is expected: answered rather than waited for
    if (stage_ == Stage::kFirstNext && pageOnePainted_ && TakesCommandsOn(wizard::PAGE_SELECTION)) {
      PressNext(Stage::kFirstPaint);
    } else if (stage_ == Stage::kBack && TakesCommandsOn(wizard::PAGE_SELECTION) && EveryPageMade()) {
      PressNext(Stage::kLaterPaint);
    }
  }

  bool pageOnePainted_ = false;
  bool paintNoted_ = false;
  Stage stage_ = Stage::kFirstNext;
  std::optional<fw::ModalScript> boxes_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point pressed_{};
  double pressedCpu_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const bool early = argc >= 2 && std::string(argv[1]) == "early";
  const int language = argc >= 3 ? std::atoi(argv[2]) : 0;
  int status = 1;
  {
    const benchtest::ProgramFolder folder;
    if (folder.Path().empty()) return 1;
    {
      // Named also for English, whatever the locale would choose.
      app::ManagerPreferences preferences;
      preferences.language = language;
      io::WriteFileAtomically((folder.Path() / "IMG" / app::kSettingsFileName).string(),
                              app::FormatSettingsText(preferences));
    }
    sim::DemoWorld world;
    fw::Application application(argc, argv);
    Probe window(new NotingPaint<pages::CDialogDeviceSelection>, new NotingPaint<pages::CDialogDeviceRecognition>,
                 early);
    application.Run(window);
    if (window.failure) {
      std::fprintf(stderr, "first-next-probe: %s\n", window.failure);
    } else {
      std::printf("%.3f %.3f %.3f %.3f", window.first.ms, window.later.ms, window.first.cpuMs, window.later.cpuMs);
      for (int page = wizard::PAGE_RECOGNITION; page <= wizard::LAST_PAGE; ++page) {
        std::printf(" %.3f", window.turnCpuMs[page]);
      }
      std::printf(" %.3f\n", window.otherTurnCpuMs);
      status = 0;
    }
  }
  return status;
}
