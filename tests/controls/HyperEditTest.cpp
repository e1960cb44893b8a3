// The link edit's selection timer: it repaints the links when the selection changes, and runs only
// while the selection can change, so that an idle window never wakes for it.
#include <gtest/gtest.h>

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

  EditDialog dialog_;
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
  EditDialog active;
  ASSERT_TRUE(active.Create(nullptr));
  active.ShowWindow(true);
  active.edit.TakeFocus();
  fw::Application::ProcessPendingMessages();
  ASSERT_FALSE(Armed());
  const fw::Point from = edit().PosFromChar(0);
  const fw::Point to = edit().PosFromChar(12);
  bool armedWhileHeld = false, repainted = false;
  fw::DragAt(edit(), {from.x + 1, from.y + 2}, {to.x, to.y + 2}, [&] {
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

}  // namespace
