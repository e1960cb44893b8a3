// The link edit's selection timer: it repaints the links when the selection changes, and runs only
// while the selection can change, so that an idle window never wakes for it.
#include <gtest/gtest.h>

#include <functional>

#include "PumpUntil.h"
#include "controls/HyperEdit.h"
#include "framework/Application.h"
#include "framework/Dialog.h"
#include "framework/TestSeams.h"

namespace {

using controls::CHyperEdit;

constexpr int kEditId = 10;
constexpr int kButtonId = 11;

// A link edit that counts its paints.
class CountingHyperEdit : public CHyperEdit {
 public:
  int paints = 0;

 protected:
  void OnPaint(fw::DeviceContext& dc) override {
    ++paints;
    CHyperEdit::OnPaint(dc);
  }
};

// A read-only link edit, as the recognition page has, after a button that takes the focus first.
class EditDialog : public fw::Dialog {
 public:
  EditDialog() : fw::Dialog(Template()) { BindControl(kEditId, edit); }

  CountingHyperEdit edit;
  fw::Window& Button() { return *GetDlgItem(kButtonId); }

 private:
  static const fw::DialogTemplate& Template() {
    using K = fw::ControlKind;
    static const fw::DialogTemplate tmpl{
        0, {200, 100}, "Arial", 10, fw::DS_POPUP, "Links",
        {{kButtonId, K::PushButton, fw::Du(5, 75, 50, 14), 0, "Other", 0},
         {kEditId, K::Edit, fw::Du(5, 5, 190, 60), fw::CS_MULTILINE | fw::CS_READONLY, "", 0}}};
    return tmpl;
  }
};

class HyperEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog_.Create(nullptr));
    edit().SetWindowText("see www.example.com for help");
  }

  CountingHyperEdit& edit() { return dialog_.edit; }
  bool Armed() { return edit().IsTimerArmed(CHyperEdit::kSelectionTimer); }
  void Show() {
    dialog_.ShowWindow(true);
    fw::Application::ProcessPendingMessages();
  }

  // Whether a tick of the timer now repaints the edit. The paints the selection itself asked for
  // are done first, with the timer held back, so that only this tick sees the change.
  bool TickRepaints() {
    fw::Application::WaitAnswering(1, true);
    edit().paints = 0;
    if (!edit().FireTimer(CHyperEdit::kSelectionTimer)) return false;
    fw::Application::WaitAnswering(1, true);
    return edit().paints > 0;
  }

  // Gives `window` the focus, its top-level window once the active one.
  static void Focus(fw::Window& window) {
    window.TakeFocus();
    ASSERT_TRUE(testutil::PumpUntil([&] { return window.HasFocus(); }));
  }

  // Another window made the active one, so that a press on the edit gives it no focus: the held
  // button alone runs the timer.
  void ActivateAnotherWindow() {
    if (!other_.IsCreated()) {
      ASSERT_TRUE(other_.Create(nullptr));
      other_.ShowWindow(true);
    }
    Focus(other_.edit);
  }

  // Drags over the edit's first twelve characters, running `whileHeld` with the button held.
  void DragOverTheFirstWord(const std::function<void()>& whileHeld) {
    const fw::Point from = edit().PosFromChar(0);
    const fw::Point to = edit().PosFromChar(12);
    fw::DragAt(edit(), {from.x + 1, from.y + 2}, {to.x, to.y + 2}, whileHeld);
  }

  // A tick under load must not come between a step and what the test checks of it.
  fw::ScopedManualTimers manualTimers_;
  EditDialog dialog_;
  EditDialog other_;
};

TEST_F(HyperEditTest, TimerRunsOnlyWhileTheEditHasTheFocusAndIsShown) {
  EXPECT_FALSE(Armed()) << "made on a hidden window";
  Show();
  EXPECT_FALSE(Armed()) << "shown without the focus";

  edit().TakeFocus();
  ASSERT_TRUE(edit().HasFocus());
  EXPECT_TRUE(Armed());
  EXPECT_EQ(edit().TimerInterval(CHyperEdit::kSelectionTimer), CHyperEdit::kSelectionTimerMs);
  dialog_.Button().SetFocus();
  EXPECT_FALSE(Armed()) << "the focus went to another control";

  edit().TakeFocus();
  ASSERT_TRUE(Armed());
  edit().ShowWindow(false);
  EXPECT_FALSE(Armed()) << "the edit was hidden";

  edit().ShowWindow(true);
  edit().TakeFocus();
  ASSERT_TRUE(Armed());
  dialog_.ShowWindow(false);
  EXPECT_FALSE(Armed()) << "its window was hidden";
}

TEST_F(HyperEditTest, ASelectionWithTheKeyboardOrTheMouseRepaintsTheLinks) {
  Show();
  edit().TakeFocus();
  fw::PressKey(edit(), 'A', fw::MK_CONTROL);
  int start = 0, end = 0;
  edit().GetSel(start, end);
  ASSERT_NE(start, end) << "Ctrl+A selects the text";
  EXPECT_TRUE(TickRepaints());
  EXPECT_FALSE(TickRepaints()) << "nothing changed since";

  // In a window that is not the active one the press gives no focus: the held button alone runs
  // the timer.
  edit().SetSel(-1, -1);
  ActivateAnotherWindow();
  ASSERT_FALSE(Armed());
  bool armedWhileHeld = false, repainted = false;
  DragOverTheFirstWord([&] {
    armedWhileHeld = Armed();
    repainted = TickRepaints();
  });
  edit().GetSel(start, end);
  ASSERT_EQ(start, 0);
  ASSERT_EQ(end, 12) << "the drag selected";
  EXPECT_TRUE(armedWhileHeld);
  EXPECT_TRUE(repainted);
  EXPECT_FALSE(Armed()) << "the button was let go";
}

// Hidden, the edit stops its timer even with a button still held on it: the release may never reach
// a hidden edit, and the idle window would wake every 10 ms for good.
TEST_F(HyperEditTest, AHiddenEditStopsTheTimerThoughAButtonIsStillHeldOnIt) {
  Show();
  ActivateAnotherWindow();
  bool armedWhileHeld = false, armedOnceHidden = true;
  DragOverTheFirstWord([&] {
    armedWhileHeld = Armed();
    edit().ShowWindow(false);
    armedOnceHidden = Armed();
  });
  EXPECT_TRUE(armedWhileHeld);
  EXPECT_FALSE(armedOnceHidden);
  edit().ShowWindow(true);
  fw::Application::ProcessPendingMessages();
  EXPECT_FALSE(Armed()) << "shown again without the focus or a button held";
}

// A selection changed after the last tick is taken in, and repainted, when the watch ends, however
// it ends: the first tick of the next watch finds nothing new. Left for that tick, the change would
// wait for a focus that may never come back.
TEST_F(HyperEditTest, AChangeAfterTheLastTickIsRepaintedWhenTheWatchEnds) {
  Show();
  const struct {
    const char* how;
    std::function<void(const std::function<void()>& change)> watchChangeAndEnd;
  } cases[] = {
      {"the focus leaves",
       [&](const std::function<void()>& change) {
         Focus(edit());
         ASSERT_TRUE(edit().FireTimer(CHyperEdit::kSelectionTimer));
         change();
         dialog_.Button().SetFocus();
       }},
      {"the edit is hidden",
       [&](const std::function<void()>& change) {
         Focus(edit());
         ASSERT_TRUE(edit().FireTimer(CHyperEdit::kSelectionTimer));
         change();
         edit().ShowWindow(false);
         edit().ShowWindow(true);
       }},
      {"the button is let go in a window that is not the active one",
       [&](const std::function<void()>& change) {
         ActivateAnotherWindow();
         DragOverTheFirstWord([&] {
           ASSERT_TRUE(edit().FireTimer(CHyperEdit::kSelectionTimer));
           change();
         });
       }},
  };
  int last = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ++last;
    c.watchChangeAndEnd([&] { edit().SetSel(1, last); });
    int start = 0, end = 0;
    edit().GetSel(start, end);
    ASSERT_EQ(end, last) << "the change stands";
    ASSERT_FALSE(Armed());
    Focus(edit());
    ASSERT_TRUE(Armed());
    EXPECT_FALSE(TickRepaints()) << "the change was repainted only now";
    dialog_.Button().SetFocus();
  }
}

}  // namespace
