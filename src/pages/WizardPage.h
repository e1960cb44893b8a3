#pragma once
// The common ground of the seven wizard pages: a modeless child dialog inside the main window's
// page frame that never ends itself.
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/Dialog.h"
#include "pages/ServerFetch.h"

namespace app {
class CUpdaterDlg;
}

namespace pages {

// What the main window's frame shows for the page on view while the window is not busy.
struct PageFrame {
  std::string actionCaption;  // empty: ACTION is hidden
  bool actionEnabled = false;
  bool tabs = false;  // the settings-page tabs, and their list while it is open
};

class CWizardPage : public fw::Dialog {
 public:
  using fw::Dialog::Dialog;

  // Pages without an action of their own keep ACTION hidden and show no tabs.
  virtual PageFrame DescribeFrame(int /*language*/) const { return {}; }
  // The frame's progress bar is shown (or hidden again); a page with a control in the bar's place
  // hides it meanwhile.
  virtual void ShowFrameProgress(bool /*shown*/) {}

  // Enter and Esc belong to the wizard, not to the page: a page is never closed by a key, so
  // both do nothing here, as they do on the main window.
  void OnOK() override {}
  void OnCancel() override {}
  // Every page and its controls stand on white, with transparent text backgrounds.
  fw::Brush OnCtlColor(fw::DeviceContext& dc, fw::Window& control, fw::CtlColor kind) override;
  intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
  // Tells the main window, which makes the pages still missing once the page on show is painted.
  void OnPaint(fw::DeviceContext& dc) override;

  // Drops what the page waits for from the update server and gives back the busy state it took;
  // the main window calls it when the page is left or entered again and when the window closes.
  virtual void DropServerWait() { m_serverFetch.Cancel(); }
  // The page holds the window busy in a wait that DropServerWait would drop.
  virtual bool WaitsForServer() const { return m_serverFetch.HoldsBusy(); }

  // The texts on show that tell what a look-up or a duty came to (a server that cannot be reached,
  // the version found, a prompt to press the headset's buttons), in reading order: a screen reader
  // hears each with the page, or as it comes (see OutcomeChanged). Empty texts are left out.
  virtual std::vector<const fw::Window*> OutcomesOnShow() const { return {}; }

  // The page's one fetch from the update server at a time, busy in the main window meanwhile.
  // Last member: its worker is joined before the page's window goes.
  ServerFetch m_serverFetch{*this, [this] { return HoldMainWindowBusy(BusyWith::kUpdateServer); }};

 protected:
  // The main window, or nullptr while the page is not placed in its frame.
  app::CUpdaterDlg* MainWindow() const;

  // A unit of the main window's busy state; none while the page is not placed in its frame.
  BusyHold HoldMainWindowBusy(BusyWith with) const;

  // Of `texts`, those that show something.
  static std::vector<const fw::Window*> Showing(std::initializer_list<const fw::Window*> texts);
  // An outcome came, changed or went: a screen reader hears what is new with what the main window
  // says next.
  void OutcomeChanged() const;
};

}  // namespace pages
