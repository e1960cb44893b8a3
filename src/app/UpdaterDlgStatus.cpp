// The status line under the page frame: one message kept in every UI language, so that a language
// switch shows it again without asking the page that composed it.
#include <algorithm>
#include <utility>

#include "app/UpdaterDlg.h"
#include "controls/DialogMessageBox.h"
#include "localization/PageNumbers.h"
#include "localization/SafeFormat.h"
#include "localization/SharedTexts.h"
#include "localization/StatusTexts.h"

namespace app {

namespace {

constexpr fw::Size kStatusBoxSize = {510, 160};
// Return codes above this stand for "saved on a settings page, then go on to code - 100".
constexpr int kAfterSaveCodeBase = 100;

// Sentences said in a row: a full stop after each that does not end with one.
std::string InARow(const std::vector<std::string>& sentences) {
  std::string said;
  for (const std::string& sentence : sentences) {
    if (sentence.empty()) continue;
    if (!said.empty()) said += (said.ends_with('.') || said.ends_with("\u3002")) ? " " : ". ";
    said += sentence;
  }
  return said;
}

// What a screen reader hears of an outcome: its text, after its label's when one names it.
std::string SpokenOutcome(const fw::Window& outcome) {
  const fw::Window* label = outcome.GetAccessibleLabel();
  return label ? text::Format("%s %s", label->GetWindowText(), outcome.GetWindowText()) : outcome.GetWindowText();
}

}  // namespace

std::string CUpdaterDlg::GetStatusMessage() const {
  return m_strStatus[static_cast<size_t>(text::LanguageOrEnglish(m_nLanguage))];
}

void CUpdaterDlg::SetStatusMessage(const std::string& message, int language) {
  if (language < 0 || language >= text::kLanguageCount) return;
  m_strStatus[static_cast<size_t>(language)] = message;
}

std::string CUpdaterDlg::BuildInstructionStatus() {
  m_strStatus = text::InEveryLanguage(
      [&](int language) { return text::GetPageInstructionText(m_nCurrentPage, m_nUsbStatus, language); });
  return GetStatusMessage();
}

std::string CUpdaterDlg::BuildProgressStatus() {
  m_strStatus = text::InEveryLanguage(
      [&](int language) { return text::GetPageProgressText(m_nCurrentPage, m_nUsbStatus, language); });
  return GetStatusMessage();
}

void CUpdaterDlg::ShowStatusMessage(const std::string& message, bool error, bool news) {
  if (news || message != m_staticStatusText.GetWindowText()) AnnounceLater(Announcement::kStatus);
  m_bStatusNormal = !error;
  // Setting the background's text repaints it in the new colour.
  m_staticStatusBackground.SetWindowText("");
  m_staticStatusBackground.Invalidate();
  m_staticStatusText.SetWindowText(message);
  m_staticStatusText.Invalidate();
}

void CUpdaterDlg::RefreshStatusMessage() {
  m_staticStatusBackground.SetWindowText("");
  m_staticStatusBackground.Invalidate();
  m_staticStatusText.SetWindowText(GetStatusMessage());
  m_staticStatusText.Invalidate();
}

void CUpdaterDlg::ShowPageStatus() {
  const int returnPage = m_dlgDeviceRecognition.m_nReturnPage;
  if (m_nCurrentPage != wizard::PAGE_RECOGNITION || returnPage == 0) {
    ShowStatusMessage(BuildInstructionStatus(), false);
    return;
  }
  // A silent recognition on the way back: what just succeeded, then what page 2 does now. A code
  // above 100 comes from a settings save, whose success it reports.
  const int succeeded = returnPage > kAfterSaveCodeBase ? wizard::PAGE_DEVICE_SETTING : returnPage;
  m_strStatus = text::InEveryLanguage([&](int language) {
    return text::Format("%s. %s", text::GetPageSuccessText(succeeded, m_nUsbStatus, language),
                        text::GetPageInstructionText(2, m_nUsbStatus, language));
  });
  ShowStatusMessage(GetStatusMessage(), false);
}

void CUpdaterDlg::AnnounceLater(Announcement what) {
  if (!fw::AssistiveTechnologyListens()) return;
  if (m_announcementDue == Announcement::kNone) SetTimer(TIMER_ANNOUNCE, kAnnounceDelayMs);
  m_staticStatusText.ExpectAnnouncement();
  m_announcementDue = std::max(m_announcementDue, what);
}

void CUpdaterDlg::Announce() {
  KillTimer(TIMER_ANNOUNCE);
  // Orca cuts short what it says when the focus moves, and a busy window puts it back where the
  // user was when its duty ends: a duty that ends within a second is let end first.
  if (m_bBusy && ++m_nAnnounceBusyTicks < kAnnounceBusyTicks) {
    SetTimer(TIMER_ANNOUNCE, kAnnounceDelayMs);
    return;
  }
  m_nAnnounceBusyTicks = 0;
  // The page, what the status line came to, then what the page found that is news.
  const Announcement due = std::exchange(m_announcementDue, Announcement::kNone);
  std::vector<std::string> said = OutcomeNews(due == Announcement::kPage);
  if (due >= Announcement::kStatus) said.insert(said.begin(), m_staticStatusText.GetWindowText());
  if (due == Announcement::kPage) said.insert(said.begin(), SpokenPageTitle());
  m_staticStatusText.Announce(InARow(said));
}

std::vector<std::string> CUpdaterDlg::OutcomeNews(bool pageAppeared) {
  const pages::CWizardPage* page = PageWindow(m_nCurrentPage);
  std::map<const fw::Window*, std::string> shown;
  std::vector<std::string> news;
  for (const fw::Window* outcome : page ? page->OutcomesOnShow() : std::vector<const fw::Window*>()) {
    std::string words = SpokenOutcome(*outcome);
    const auto said = m_outcomesSaid.find(outcome);
    if (pageAppeared || said == m_outcomesSaid.end() || said->second != words) news.push_back(words);
    shown.emplace(outcome, std::move(words));
  }
  m_outcomesSaid = std::move(shown);
  return news;
}

void CUpdaterDlg::OutcomeChanged() { AnnounceLater(Announcement::kOutcome); }

void CUpdaterDlg::OnModalOpening() {
  if (m_announcementDue == Announcement::kNone) return;
  m_nAnnounceBusyTicks = kAnnounceBusyTicks;  // said now, busy or not
  Announce();
}

void CUpdaterDlg::OnButtonShowStatus() {
  // Refused while busy, as every command is: a click queued before the button was disabled
  // opens nothing over the duty under way.
  if (m_bBusy) return;
  const std::string message =
      text::Format("[%s]\n%s", text::GetPageTitleText(m_nCurrentPage, m_nLanguage), GetStatusMessage());
  controls::CDialogMessageBox box(this);
  box.Setup(message, !m_bStatusNormal, std::nullopt, text::GetOkText(m_nLanguage), kStatusBoxSize);
  box.DoModal();
}

}  // namespace app
