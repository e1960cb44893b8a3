#pragma once
// The program's main window taken through a flow by a timer of its own, as a user's clicks would
// take it, for the benchmarks and their probes: Drive() runs every `driveMs` from the window's
// start until StopDriving().
#include <utility>

#include "app/UpdaterDlg.h"

namespace bench {

class DrivenWindow : public app::CUpdaterDlg {
 public:
  explicit DrivenWindow(unsigned driveMs, Pages pages = {}) : app::CUpdaterDlg(std::move(pages)), driveMs_(driveMs) {}

  // Why the flow failed; nullptr while it has not.
  const char* failure = nullptr;

  bool OnInitDialog() override {
    const bool result = app::CUpdaterDlg::OnInitDialog();
    SetTimer(kDriverTimer, driveMs_);
    return result;
  }

  void OnTimer(unsigned id) override {
    if (id == kDriverTimer) return Drive();
    app::CUpdaterDlg::OnTimer(id);
  }

 protected:
  // One step of the flow, on every tick of the driver.
  virtual void Drive() = 0;
  void StopDriving() { KillTimer(kDriverTimer); }

 private:
  static constexpr unsigned kDriverTimer = 9000;
  const unsigned driveMs_;
};

}  // namespace bench
