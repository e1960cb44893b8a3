/*
 * Links a wizard page to the main window around it. Each method looks the main window up anew and
 * copes with finding none: the page then gets an empty hold, reports nothing and paints with a
 * white brush of its own. Messages pass the page's server fetch before they reach the dialog.
 */
#include "pages/WizardPage.h"

#include "app/UpdaterDlg.h"
#include "app/WindowColours.h"

namespace pages {

app::CUpdaterDlg* CWizardPage::MainWindow() const { return app::GetMainWindow(*this); }

BusyHold CWizardPage::HoldMainWindowBusy(BusyWith with) const {
  app::CUpdaterDlg* main = MainWindow();
  return main ? main->HoldBusy(with) : BusyHold();
}

std::vector<const fw::Window*> CWizardPage::Showing(std::initializer_list<const fw::Window*> texts) {
  std::vector<const fw::Window*> showing;
  for (const fw::Window* text : texts) {
    // The null test comes first, so a caller may list a control it does not have.
    if (text && text->IsShownInTree() && !text->GetWindowText().empty()) showing.push_back(text);
  }
  return showing;
}

void CWizardPage::OutcomeChanged() const {
  if (app::CUpdaterDlg* main = MainWindow()) main->OutcomeChanged();
}

fw::Brush CWizardPage::OnCtlColor(fw::DeviceContext& dc, fw::Window& control, fw::CtlColor kind) {
  // The base's brush is dropped, and the background mode is set after the call so that the
  // transparent one stands.
  fw::Dialog::OnCtlColor(dc, control, kind);
  dc.SetBkMode(fw::BkMode::Transparent);
  if (app::CUpdaterDlg* main = MainWindow()) return main->m_brushWhite;
  return fw::Brush::Solid(app::kColourWhite);
}

intptr_t CWizardPage::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (m_serverFetch.OnMessage(msg, lParam)) return 0;
  return fw::Dialog::OnMessage(msg, wParam, lParam);
}

void CWizardPage::OnPaint(fw::DeviceContext& dc) {
  fw::Dialog::OnPaint(dc);
  if (app::CUpdaterDlg* main = MainWindow()) main->OnPagePainted(*this);
}

}  // namespace pages
