// Pages 2 to 7: page 2 while the window shows its empty frame (made, then drawn once off screen,
// one idle turn each; by the start-up tick at the latest), the others one per idle turn once the
// window has left page 1, after the controls pages 1 and 2 never show (page 1's product buttons,
// page 2's preparation list); a page wanted before its turn is made at once with the pages its
// code reaches into.
#include "app/MainWindowFixture.h"
#include "framework/RecordingDeviceContext.h"
#include "app/DialogLanguageManager.h"
#include "localization/FirmwareTexts.h"
#include "localization/RecognitionPageTexts.h"
#include "resources/PageTemplates.h"

namespace testing_app {
namespace {

constexpr int kGerman = 2;

// Page 2 that counts its paints, on the screen or off it.
class CountingPaints : public pages::CDialogDeviceRecognition {
 public:
  int paints = 0;
  void OnPaint(fw::DeviceContext& dc) override {
    ++paints;
    pages::CDialogDeviceRecognition::OnPaint(dc);
  }
};

class LaterPagesTest : public MainWindowTest {
 protected:
  // The pages past page 1 that exist, in page order.
  static std::vector<int> Made(const app::CUpdaterDlg& w) {
    std::vector<int> made;
    for (int page = 2; page <= 7; ++page) {
      if (w.PageWindow(page)->IsCreated()) made.push_back(page);
    }
    return made;
  }
  // The window open, its empty frame not painted yet, page 2 counting its paints.
  app::CUpdaterDlg& OpenCounting() {
    app::CUpdaterDlg::Pages pages;
    auto two = std::make_unique<CountingPaints>();
    two_ = two.get();
    pages.recognition = std::move(two);
    return Open(std::move(pages));
  }
  void Press(int id) { window_->SendMessage(fw::WM_COMMAND, fw::MakeCommand(id, fw::BN_CLICKED), 0); }

  CountingPaints* two_ = nullptr;
};

// With the window's own event loop: while the frame is empty, page 2 and nothing else; once the
// window has left page 1, the others. All are made hidden.
TEST_F(LaterPagesTest, PageTwoComesWhileTheFrameIsEmptyAndTheOthersOnceTheWindowHasLeftPageOne) {
  app::CUpdaterDlg& w = OpenCounting();
  ASSERT_TRUE(PumpUntil([&] { return two_->paints > 0 && !w.IsTimerArmed(app::TIMER_LATER_PAGES); }));
  EXPECT_EQ(Made(w), std::vector<int>{2});
  EXPECT_EQ(ShownPage(w), 0) << "drawn off screen, the frame still empty";
  ASSERT_TRUE(w.IsTimerArmed(app::TIMER_STARTUP)) << "the start-up tick is the test's to give";

  w.FireTimer(app::TIMER_STARTUP);
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(Made(w), std::vector<int>{2}) << "a window that stays on page 1 holds no more";
  EXPECT_FALSE(w.IsTimerArmed(app::TIMER_LATER_PAGES));
  EXPECT_EQ(ShownPage(w), 1);

  const pages::CDialogDeviceSelection& one = w.m_dlgDeviceSelection;
  for (const fw::Button& product : one.m_btnProducts) EXPECT_FALSE(product.IsCreated());
  w.m_dlgDeviceSelection.DropServerWait();  // the update check would keep the window busy
  Press(app::IDC_NEXT);
  ASSERT_EQ(ShownPage(w), 2);
  const pages::CDialogDeviceRecognition& two = w.m_dlgDeviceRecognition;
  EXPECT_EQ(two.GetChildren().size() + 1, res::DeviceRecognitionTemplate().controls.size());
  for (const fw::Window* control : two.GetChildren()) EXPECT_TRUE(control->IsCreated());
  EXPECT_FALSE(two.m_editPreparation.IsCreated()) << "never shown: made with the later pages";
  EXPECT_EQ(two.m_staticSteps.GetWindowText(), text::GetConnectStepsText(0));
  ASSERT_TRUE(PumpUntil([&] { return Made(w).size() == 6 && !w.IsTimerArmed(app::TIMER_LATER_PAGES); }));
  EXPECT_EQ(two.GetChildren().size(), res::DeviceRecognitionTemplate().controls.size());
  EXPECT_TRUE(two.m_editPreparation.IsCreated());
  EXPECT_FALSE(two.m_editPreparation.IsWindowVisible());
  std::string list = text::GetPreparationListText(0);
  std::erase(list, '\r');  // the editor keeps line ends as bare LF
  EXPECT_EQ(two.m_editPreparation.GetWindowText(), list);
  for (const fw::Button& product : one.m_btnProducts) {
    EXPECT_TRUE(product.IsCreated());
    EXPECT_FALSE(product.IsWindowVisible());
  }
  EXPECT_EQ(one.m_btnProducts[0].GetFont().Weight(), fw::FW_BOLD);
  EXPECT_EQ(ShownPage(w), 2);
  for (int page = 2; page <= 7; ++page) EXPECT_EQ(app::GetMainWindow(*w.PageWindow(page)), &w) << page;
}

// One step per turn, each turn armed by the one before: page 2 made, the fonts of its steps
// loaded, page 2 drawn, then page 1's product buttons and page 2's preparation list, each after
// a turn that loads their fonts, and pages 3 to 7 in page order. The window's first paint starts
// page 2's turns; the others start once page 1 was left and the page on show has been painted, so
// that they never hold up that paint.
TEST_F(LaterPagesTest, EachIdleTurnTakesOneStep) {
  app::CUpdaterDlg& w = OpenCounting();
  EXPECT_FALSE(w.IsTimerArmed(app::TIMER_LATER_PAGES)) << "nothing before the empty frame is painted";
  fw::RecordingDeviceContext dc;
  w.Paint(dc);
  ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
  EXPECT_EQ(Made(w), std::vector<int>{2});
  ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
  EXPECT_EQ(two_->paints, 0) << "the steps' fonts first";
  ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
  const int drawn = two_->paints;
  EXPECT_GT(drawn, 0);
  EXPECT_FALSE(w.IsTimerArmed(app::TIMER_LATER_PAGES));
  w.Paint(dc);
  EXPECT_FALSE(w.IsTimerArmed(app::TIMER_LATER_PAGES)) << "later paints start nothing";

  w.FireTimer(app::TIMER_STARTUP);
  w.m_dlgDeviceSelection.DropServerWait();
  EXPECT_EQ(Made(w), std::vector<int>{2});
  EXPECT_EQ(two_->paints, drawn) << "drawn once";
  Press(app::IDC_NEXT);
  EXPECT_FALSE(w.IsTimerArmed(app::TIMER_LATER_PAGES)) << "not before page 2 is painted";
  Press(app::IDC_BACK);
  w.PageWindow(2)->Paint(dc);
  EXPECT_FALSE(w.IsTimerArmed(app::TIMER_LATER_PAGES)) << "page 2 is no longer on show";
  w.PageWindow(1)->Paint(dc);
  for (fw::Window* held : {static_cast<fw::Window*>(&w.m_dlgDeviceSelection.m_btnProducts.back()),
                           static_cast<fw::Window*>(&w.m_dlgDeviceRecognition.m_editPreparation)}) {
    ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
    EXPECT_FALSE(held->IsCreated()) << "its fonts first";
    ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
    EXPECT_TRUE(held->IsCreated());
  }
  std::vector<int> expected = {2};
  EXPECT_EQ(Made(w), expected);
  for (int page = 3; page <= 7; ++page) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
    expected.push_back(page);
    EXPECT_EQ(Made(w), expected);
    EXPECT_EQ(w.IsTimerArmed(app::TIMER_LATER_PAGES), page < 7);
  }
  EXPECT_EQ(ShownPage(w), 1);
}

// A start-up tick before either of page 2's turns makes and draws page 2 itself, before page 1
// shows; the turns that come after it find nothing to do.
TEST_F(LaterPagesTest, TheStartupTickReadiesPageTwoWhenItsTurnsHaveNotCome) {
  app::CUpdaterDlg& w = OpenCounting();
  fw::RecordingDeviceContext dc;
  w.Paint(dc);
  ASSERT_TRUE(w.IsTimerArmed(app::TIMER_LATER_PAGES));
  w.FireTimer(app::TIMER_STARTUP);
  EXPECT_EQ(Made(w), std::vector<int>{2});
  const int drawn = two_->paints;
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(ShownPage(w), 1);
  ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
  EXPECT_EQ(Made(w), std::vector<int>{2});
  EXPECT_EQ(two_->paints, drawn);
  EXPECT_FALSE(w.IsTimerArmed(app::TIMER_LATER_PAGES));
}

// Pages made at once (the tests, the demo's screenshot walk) come with the controls pages 1 and 2
// hold back, with no idle turn run: a walk over the pages must not find them missing.
TEST_F(LaterPagesTest, PagesMadeAtOnceComeWithTheControlsHeldBack) {
  app::CUpdaterDlg& w = Start();
  pages::CDialogDeviceSelection& one = w.m_dlgDeviceSelection;
  pages::CDialogDeviceRecognition& two = w.m_dlgDeviceRecognition;
  ASSERT_FALSE(one.m_btnProducts.front().IsCreated()) << "held back until the window leaves page 1";
  ASSERT_FALSE(two.m_editPreparation.IsCreated());

  w.CreateLaterPages();
  EXPECT_EQ(Made(w), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  for (const fw::Button& product : one.m_btnProducts) {
    EXPECT_TRUE(product.IsCreated());
    EXPECT_FALSE(product.IsWindowVisible());
  }
  EXPECT_TRUE(two.m_editPreparation.IsCreated());
  EXPECT_FALSE(two.m_editPreparation.IsWindowVisible());
  for (int page = 1; page <= 7; ++page) EXPECT_FALSE(w.PageWindow(page)->HasHeldBackControls()) << page;
  EXPECT_EQ(ShownPage(w), 1);
}

// The update page brings the restore page, which it reports into. A language chosen meanwhile
// dresses the pages made after it, and a close with pages still missing and a turn armed ends
// cleanly.
TEST_F(LaterPagesTest, APageWantedBeforeItsTurnIsMadeAtOnceWithThePagesItReachesInto) {
  app::CUpdaterDlg& w = Start();
  ASSERT_EQ(Made(w), std::vector<int>{2});
  app::CDialogLanguageManager german;
  german.m_nLanguage = kGerman;
  german.m_bApplyToFirmwareLanguage = w.m_bApplyToFirmwareLanguage;
  w.ApplyLanguageChoice(german);
  Recognise(w, 0x4D21);
  w.GoToFirmwareUpdatePage(true);
  ASSERT_EQ(ShownPage(w), 3);
  EXPECT_EQ(Made(w), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(w.m_dlgFirmwareUpdate.m_btnBrowse.GetWindowText(), text::GetBrowseText(kGerman));

  fw::RecordingDeviceContext dc;
  w.PageWindow(3)->Paint(dc);
  // Page 1's product buttons and page 2's preparation list, each after their fonts.
  for (int turn = 0; turn < 4; ++turn) ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
  ASSERT_TRUE(w.FireTimer(app::TIMER_LATER_PAGES));
  EXPECT_EQ(Made(w), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_TRUE(w.IsTimerArmed(app::TIMER_LATER_PAGES));
  EXPECT_EQ(ShownPage(w), 3);
  w.SendMessage(fw::WM_CLOSE, 0, 0);
  EXPECT_TRUE(w.HasEnded());
  EXPECT_TRUE(SettingsFile().has_value());
  window_.reset();
  fw::Application::ProcessPendingMessages();
}

}  // namespace
}  // namespace testing_app
