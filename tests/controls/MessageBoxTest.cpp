// The program's own message box: layout for every button set, its keys and its pictures.
#include "controls/DialogMessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/WindowColours.h"
#include "framework/CustomWindow.h"
#include "framework/RecordingDeviceContext.h"
#include "framework/Static.h"
#include "framework/TestSeams.h"
#include "localization/SharedTexts.h"
#include "platform/Clock.h"
#include "platform/Shell.h"

namespace testing_app {
namespace {

using controls::CDialogMessageBox;

// Which buttons a box is set up with, in the order the brace lists below use: {false, false, true}
// is a box with OK alone.
struct Buttons {
  bool third;
  bool cancel;
  bool ok;
};

// Each false flag is passed as an empty caption, which leaves that button out. The three captions
// differ from one another, so a caption put on the wrong button shows up in the comparison.
void SetUpBox(CDialogMessageBox& box, const Buttons& b, fw::Size size, bool warning = false) {
  box.SetupThreeButtons("Message", warning, b.third ? CDialogMessageBox::Caption("Notes") : std::nullopt,
                        b.cancel ? CDialogMessageBox::Caption("Nope") : std::nullopt,
                        b.ok ? CDialogMessageBox::Caption("Sure") : std::nullopt, size);
}

// The id must belong to a control of the box, as the result of GetDlgItem is used unchecked. A
// button left out of the set still has its control, so its place can be asked for too.
fw::Rect RectOf(fw::Dialog& box, int id) { return box.GetDlgItem(id)->GetWindowRect(); }

TEST(MessageBox, LaysOutAtTheCallersSizeForEveryButtonSet) {
  // The sets hold no button, each of the three alone, OK with Cancel, and all three.
  const Buttons sets[] = {{false, false, false}, {false, false, true}, {false, true, false}, {false, true, true},
                          {true, true, true},    {true, false, false}};
  const fw::Size size{440, 170};
  for (const Buttons& b : sets) {
    SCOPED_TRACE(testing::Message() << "third " << b.third << " cancel " << b.cancel << " ok " << b.ok);
    CDialogMessageBox box;
    SetUpBox(box, b, size);
    fw::ModalScript script;
    // The step is queued before DoModal and runs inside it. It has to end the box itself, or
    // DoModal would not return.
    script.Do([&](fw::Dialog& d) {
      EXPECT_EQ(d.GetClientRect().GetSize(), size);
      EXPECT_EQ(RectOf(d, controls::IDC_MESSAGE_PICTURE), fw::Rect::FromXYWH(20, 20, 64, 64));
      const bool any = b.ok || b.cancel || b.third;
      // The text starts 20 below the top. Without buttons it is 130 high and ends at 150, 20 above
      // the bottom; with any button it is 86 high and ends at 106, 20 above the button row at 126.
      const int textHeight = any ? 170 - 84 : 170 - 40;
      EXPECT_EQ(RectOf(d, controls::IDC_MESSAGE_TEXT), fw::Rect::FromXYWH(104, 20, 440 - 124, textHeight));
      // The places are fixed from the right edge and checked for every set, so a hidden button
      // leaves its gap and the others don't move up. At a width of 440, OK spans 305 to 420,
      // Cancel 189 to 304 and the third 74 to 189.
      EXPECT_EQ(RectOf(d, fw::IDOK), fw::Rect::FromXYWH(440 - 135, 170 - 44, 115, 24));
      EXPECT_EQ(RectOf(d, fw::IDCANCEL), fw::Rect::FromXYWH(440 - 251, 170 - 44, 115, 24));
      EXPECT_EQ(RectOf(d, controls::IDC_MESSAGE_THIRD), fw::Rect::FromXYWH(440 - 366, 170 - 44, 115, 24));
      d.EndDialog(0);
    });
    box.DoModal();
    const fw::ShownDialog& shown = script.Last();
    // Built in the order the comparison expects: OK, Cancel, then the third.
    std::vector<int> expected;
    if (b.ok) expected.push_back(fw::IDOK);
    if (b.cancel) expected.push_back(fw::IDCANCEL);
    if (b.third) expected.push_back(controls::IDC_MESSAGE_THIRD);
    EXPECT_EQ(shown.VisibleButtons(), expected);
    for (int id : {int{fw::IDOK}, int{fw::IDCANCEL}, int{controls::IDC_MESSAGE_THIRD}}) {
      EXPECT_EQ(shown.IsEnabled(id), shown.IsVisible(id)) << "a hidden button is disabled too";
    }
    const std::pair<int, const char*> captions[] = {
        {fw::IDOK, b.ok ? "Sure" : nullptr},
        {fw::IDCANCEL, b.cancel ? "Nope" : nullptr},
        {controls::IDC_MESSAGE_THIRD, b.third ? "Notes" : nullptr}};
    // A null caption marks a button that isn't shown; whatever text it holds is left unchecked.
    for (const auto& [id, caption] : captions) {
      if (caption) {
        EXPECT_EQ(shown.Text(id), caption);
      }
    }
    EXPECT_EQ(shown.Text(controls::IDC_MESSAGE_TEXT), "Message");
  }
}

// Enter closes only a box that shows OK; Esc and the window's close command (F4 here) cancel one
// that shows Cancel, and one that shows only OK, or whose Cancel acts (sends e-mail), they close as
// OK does, unless OK is disabled (as while it waits). 0: the box stays.
TEST(MessageBox, EnterNeedsOkAndEscapeNeedsCancelOrOnlyOk) {
  struct Case {
    Buttons buttons;
    unsigned key;
    int result;
    // The two flags default to false, so most rows below give only buttons, key and result.
    bool okDisabled = false;
    bool cancelActs = false;
  };
  // The rows with a third button and OK expect Esc and the close command to do nothing: a box
  // counts as showing only OK when the third button is absent too.
  const Case cases[] = {
      {{false, false, true}, fw::VK_RETURN, fw::IDOK}, {{false, false, true}, fw::VK_ESCAPE, fw::IDOK},
      {{false, false, true}, fw::VK_F4, fw::IDOK},     {{false, false, true}, fw::VK_ESCAPE, 0, true},
      {{false, false, true}, fw::VK_F4, 0, true},      {{false, true, false}, fw::VK_RETURN, 0},
      {{false, true, false}, fw::VK_ESCAPE, fw::IDCANCEL}, {{false, true, false}, fw::VK_F4, fw::IDCANCEL},
      {{false, true, true}, fw::VK_RETURN, fw::IDOK},  {{false, true, true}, fw::VK_ESCAPE, fw::IDCANCEL},
      {{false, true, true}, fw::VK_F4, fw::IDCANCEL},  {{false, false, false}, fw::VK_RETURN, 0},
      {{false, false, false}, fw::VK_ESCAPE, 0},       {{false, false, false}, fw::VK_F4, 0},
      {{true, false, false}, fw::VK_RETURN, 0},        {{true, false, true}, fw::VK_ESCAPE, 0},
      {{true, false, true}, fw::VK_F4, 0},
      {{false, true, true}, fw::VK_ESCAPE, fw::IDOK, false, true},
      {{false, true, true}, fw::VK_F4, fw::IDOK, false, true},
      {{false, true, true}, fw::VK_ESCAPE, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "third " << c.buttons.third << " cancel " << c.buttons.cancel << " ok "
                                    << c.buttons.ok << " key " << c.key << " OK disabled " << c.okDisabled
                                    << " Cancel acts " << c.cancelActs);
    CDialogMessageBox box;
    SetUpBox(box, c.buttons, {400, 130});
    if (c.cancelActs) box.SetCancelActs();
    fw::ModalScript script;
    script.Do([&](fw::Dialog& d) {
      // OK is disabled before the focus is looked up, so the key goes to whichever window has the
      // focus after that.
      if (c.okDisabled) d.GetDlgItem(fw::IDOK)->EnableWindow(false);
      fw::Window* focus = fw::Window::GetFocus();
      if (c.key == fw::VK_F4) {
        fw::RequestClose(d);
      } else {
        // The focus may be nowhere or in a window outside this box; the key then goes to the box
        // itself.
        fw::PressKey(focus && focus->IsDescendantOf(&d) ? *focus : d, c.key);
      }
      // HasEnded is the real check for a box that stays. The 0 that DoModal then returns comes
      // from the EndDialog here.
      if (c.result == 0) {
        EXPECT_FALSE(d.HasEnded());
        d.EndDialog(0);
      }
    });
    EXPECT_EQ(box.DoModal(), c.result);
  }
}

TEST(MessageBox, AModelessPopUpWithoutButtonsIsClosedOnlyByItsOwner) {
  CDialogMessageBox popup;
  popup.Setup("Please wait", true, std::nullopt, std::nullopt, {400, 110});
  ASSERT_TRUE(popup.Create());
  popup.ShowWindow(true);
  EXPECT_EQ(popup.GetClientRect().GetSize(), (fw::Size{400, 110}));
  // With no button row the text takes the height less 20 above and below, 70 of 110.
  EXPECT_EQ(RectOf(popup, controls::IDC_MESSAGE_TEXT).Height(), 110 - 40);
  // Enter, Esc and the close command are tried in turn, and none may end or hide the pop-up; only
  // DestroyWindow below takes it away.
  fw::PressKey(popup, fw::VK_RETURN);
  fw::PressKey(popup, fw::VK_ESCAPE);
  fw::RequestClose(popup);
  EXPECT_FALSE(popup.HasEnded());
  EXPECT_TRUE(popup.IsWindowVisible());
  popup.DestroyWindow();
  EXPECT_FALSE(popup.IsCreated());
}

TEST(MessageBox, WarningAndLogoPicturesWithTheirBackgrounds) {
  for (bool warning : {true, false}) {
    CDialogMessageBox box;
    SetUpBox(box, {false, false, true}, {400, 165}, warning);
    fw::ModalScript script;
    script.Do([&](fw::Dialog& d) {
      EXPECT_EQ(d.Control<fw::Static>(controls::IDC_MESSAGE_PICTURE)->GetBitmap().ResourceId(), warning ? 184 : 186);
      fw::RecordingDeviceContext dc;
      // Asking the text control for its colours returns the background brush and sets the text's
      // background mode on the recording context, which is read back below.
      const fw::Brush brush = d.GetDlgItem(controls::IDC_MESSAGE_TEXT)->QueryColours(dc, fw::CtlColor::Static);
      EXPECT_EQ(brush.GetColour(), warning ? app::kColourStatusError : app::kColourWhite);
      EXPECT_EQ(dc.GetBkMode(), fw::BkMode::Transparent);
      EXPECT_EQ(d.GetDlgItem(controls::IDC_MESSAGE_TEXT)->GetFont().Weight(), fw::FW_BOLD);
      d.EndDialog(fw::IDOK);
    });
    box.DoModal();
  }
}

TEST(MessageBox, TheThirdButtonOpensTheReleaseNotesAndLeavesTheBoxOpen) {
  // Declared outside the loop, so what it records adds up over both passes.
  platform::RecordingShell shell;
  platform::Shell::Scoped scoped(shell);
  for (bool third : {true, false}) {
    CDialogMessageBox box;
    SetUpBox(box, {third, true, true}, {530, 230});
    fw::ModalScript script;
    script.Do([&](fw::Dialog& d) {
      // The command is sent straight to the box instead of pressing the button, so that it also
      // arrives in the second pass, where the button is not shown and must open nothing.
      d.SendMessage(fw::WM_COMMAND, fw::MakeCommand(controls::IDC_MESSAGE_THIRD, fw::BN_CLICKED));
      EXPECT_FALSE(d.HasEnded());
      d.EndDialog(fw::IDCANCEL);
    });
    box.DoModal();
    // The count is 1 after the first pass and must still be 1 after the second. Being an
    // assertion, it also guards the use of element 0 below.
    ASSERT_EQ(shell.Opened().size(), 1u) << "opened once, and only with a third button";
  }
  EXPECT_NE(shell.Opened()[0].find("zovozezevozovazizeriv/"), std::string::npos);
  EXPECT_NE(shell.Opened()[0].find("/English/release_notes.html"), std::string::npos);
}

// A clock whose every sleep takes its real time until `ticked` says a tick has come: a timer of
// 1 ms then falls due during a wait that the manual clock alone would pass at once, and however
// slowly the machine gets there, the wait gives it all of its 10 s.
class SlowClock : public platform::ManualClock {
 public:
  // While this is empty, sleeps take no real time.
  std::function<bool()> ticked;
  // The manual clock moves on in either case, so a wait ends after its full time by that clock
  // even if no tick ever comes.
  void SleepMs(uint32_t ms) override {
    if (ticked && !ticked()) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ManualClock::SleepMs(ms);
  }
};

// Another window of the program, with a timer as the progress of an update has.
class TickingWindow : public fw::CustomWindow {
 public:
  int ticks = 0;
  void OnTimer(unsigned) override { ++ticks; }
};

// While a box waits with OK disabled (the camera's 10 s after OK), the timers of the program's
// windows go on ticking: the progress of an update and the look for the device coming back.
TEST(MessageBox, TimersTickWhileTheBoxWaitsWithOkDisabled) {
  SlowClock clock;
  platform::Clock::Scoped scoped(clock);
  TickingWindow other;
  ASSERT_TRUE(other.Create(nullptr, fw::Rect::FromXYWH(0, 0, 50, 50), fw::CS_HIDDEN));
  int ticksDuringWait = 0;
  bool okEnabledDuringWait = true;
  CDialogMessageBox box;
  box.Setup("Done", false, std::nullopt, CDialogMessageBox::Caption("OK"), {400, 130});
  box.SetOkHook([&](CDialogMessageBox& b) {
    // Started only here, just before the wait, so that the ticks counted belong to it.
    other.SetTimer(1, 1);
    // Called at each sleep of the wait, this also samples the button and the tick count while the
    // wait is still on. Both results start at the failing value, so a wait that never sleeps fails
    // the test.
    clock.ticked = [&] {
      okEnabledDuringWait = b.GetDlgItem(fw::IDOK)->IsWindowEnabled();
      ticksDuringWait = other.ticks;
      return ticksDuringWait > 0;
    };
    b.WaitWithOkDisabled(10000);
    // The function refers to the box through `b`, so it is dropped as soon as the wait is over; a
    // later sleep would also overwrite the samples.
    clock.ticked = nullptr;
  });
  fw::ModalScript script;
  script.Press(fw::IDOK);
  EXPECT_EQ(box.DoModal(), fw::IDOK);
  EXPECT_FALSE(okEnabledDuringWait);
  EXPECT_GT(ticksDuringWait, 0) << "the timer was held through the wait";
}

}  // namespace
}  // namespace testing_app
