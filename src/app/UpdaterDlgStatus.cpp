// The status line under the page frame: one message kept in every UI language, so that a language
// switch shows it again without asking the page that composed it.
#include <algorithm>
#include <iterator>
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
  if (news || message != m_staticStatusText.GetWindowText()) {
    AnnounceLater(Announcement::kStatus);
    m_nOutcomesBeforeStatus = m_outcomesHeld.size();
  }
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
  // user was when its duty ends: a duty that ends within a second is let end first. What appeared
  // meanwhile (a prompt) asks for the user now, and may go again at any moment.
  if (m_bBusy && m_outcomesHeld.empty() && ++m_nAnnounceBusyTicks < kAnnounceBusyTicks) {
    SetTimer(TIMER_ANNOUNCE, kAnnounceDelayMs);
    return;
  }
  m_nAnnounceBusyTicks = 0;
  // The page, what appeared and what the status line came to in the order they came, then what
  // else the page found that is news.
  const Announcement due = std::exchange(m_announcementDue, Announcement::kNone);
  const bool pageAppeared = due == Announcement::kPage;
  std::vector<OutcomeHeld> held = std::exchange(m_outcomesHeld, {});
  const size_t beforeStatus = std::min(std::exchange(m_nOutcomesBeforeStatus, 0), held.size());
  std::vector<const fw::Window*> onShow;
  std::vector<std::string> news = OutcomeNews(pageAppeared, &onShow);
  std::vector<std::string> said;
  if (pageAppeared) said.push_back(SpokenPageTitle());
  for (size_t i = 0; i <= held.size(); ++i) {
    if (i == beforeStatus && due >= Announcement::kStatus) said.push_back(m_staticStatusText.GetWindowText());
    if (i == held.size()) break;
    // One still on show is said with the page, in the words of this moment.
    const bool withPage = pageAppeared && std::ranges::find(onShow, held[i].from) != onShow.end();
    if (!withPage) said.push_back(std::move(held[i].words));
  }
  said.insert(said.end(), std::make_move_iterator(news.begin()), std::make_move_iterator(news.end()));
  m_staticStatusText.Announce(InARow(said));
}

std::vector<std::string> CUpdaterDlg::OutcomeNews(bool pageAppeared, std::vector<const fw::Window*>* onShow) {
  const pages::CWizardPage* page = PageWindow(m_nCurrentPage);
  std::map<const fw::Window*, std::string> shown;
  std::vector<std::string> news;
  const std::vector<const fw::Window*> outcomes = page ? page->OutcomesOnShow() : std::vector<const fw::Window*>();
  if (onShow) *onShow = outcomes;
  for (const fw::Window* outcome : outcomes) {
    std::string words = SpokenOutcome(*outcome);
    const auto said = m_outcomesSaid.find(outcome);
    if (pageAppeared || said == m_outcomesSaid.end() || said->second != words) news.push_back(words);
    shown.emplace(outcome, std::move(words));
  }
  m_outcomesSaid = std::move(shown);
  return news;
}

void CUpdaterDlg::OutcomeChanged() { AnnounceLater(Announcement::kOutcome); }

void CUpdaterDlg::OutcomeAppeared(const fw::Window& outcome) {
  if (!fw::AssistiveTechnologyListens()) return;
  // Its words now: a window of the same place and words may have been said before, and this one
  // may be gone by the time the announcement is made.
  std::string words = SpokenOutcome(outcome);
  m_outcomesSaid[&outcome] = words;
  m_outcomesHeld.push_back({&outcome, std::move(words)});
  AnnounceLater(Announcement::kOutcome);
}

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
