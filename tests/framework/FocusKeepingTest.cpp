// Where the keyboard focus goes when the control that has it can no longer take it, when a page
// comes and when a modal dialog closes; and the keyboard cues that show the focus marks.
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

#include "PumpUntil.h"
#include "framework/Application.h"
#include "framework/Dialog.h"
#include "framework/TestSeams.h"
#include "framework/toolkit/Host.h"

namespace {

using K = fw::ControlKind;

enum : int { kFrameButton = 1, kPageHolder = 2, kEmpty = 21, kHidden = 22, kOff = 23, kFirst = 24, kSecond = 25 };

// A page whose first controls nobody can use: one of no size, one hidden, one disabled.
const fw::DialogTemplate& PageTemplate() {
  static const fw::DialogTemplate tmpl{
      951,
      {150, 70},
      "Arial",
      10,
      fw::DS_CHILD,
      "",
      {
          {kEmpty, K::PushButton, fw::Du(0, 0, 0, 0), 0, "Empty", 0},
          {kHidden, K::PushButton, fw::Du(5, 5, 40, 14), fw::CS_HIDDEN, "Hidden", 0},
          {kOff, K::PushButton, fw::Du(50, 5, 40, 14), fw::CS_DISABLED, "Off", 0},
          {kFirst, K::PushButton, fw::Du(5, 25, 40, 14), fw::CS_OWNERDRAW, "First", 0},
          {kSecond, K::PushButton, fw::Du(50, 25, 40, 14), 0, "Second", 0},
      }};
  return tmpl;
}

const fw::DialogTemplate& FrameTemplate() {
  static const fw::DialogTemplate tmpl{
      950,
      {200, 100},
      "Arial",
      10,
      fw::DS_POPUP,
      "Frame title",
      {
          {kFrameButton, K::PushButton, fw::Du(5, 5, 40, 14), 0, "Frame", 0},
          {kPageHolder, K::Text, fw::Du(5, 25, 150, 70), 0, "", 0},
      }};
  return tmpl;
}

// A page that records how its owner-drawn button is drawn.
class Page : public fw::Dialog {
 public:
  Page() : fw::Dialog(PageTemplate()) {}
  void OnDrawItem(int id, const fw::DrawItemStruct& item) override {
    drawn = item;
    fw::Dialog::OnDrawItem(id, item);
  }
  fw::DrawItemStruct drawn;
};

// A window with a button of its own and a page.
class Frame : public fw::Dialog {
 public:
  Frame() : fw::Dialog(FrameTemplate()) {}

  bool OnInitDialog() override { return page.Create(GetDlgItem(kPageHolder)); }

  fw::Window& Item(int id) { return id == kFrameButton ? *GetDlgItem(id) : *page.GetDlgItem(id); }
  // The state the owner-drawn button is drawn with now.
  unsigned DrawnState() {
    page.drawn = {};
    fw::detail::WidgetOf(&Item(kFirst))->repaint();
    return page.drawn.state;
  }

  Page page;
};

class FocusKeepingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr));
    frame_.ShowWindow(true);
    frame_.page.ShowWindow(true);
    Settle();
  }
  static void Settle() { fw::Application::ProcessMessagesFor(20); }

  // The window's focus is on a control the user can see and use.
  void ExpectSensibleFocus() {
    fw::Window* focus = fw::Window::GetFocus();
    ASSERT_NE(focus, nullptr) << "the focus is nowhere";
    EXPECT_TRUE(focus->IsDescendantOf(&frame_));
    EXPECT_TRUE(focus->IsShownInTree());
    EXPECT_TRUE(focus->IsWindowEnabled());
    EXPECT_GT(focus->GetClientRect().Width(), 0);
    EXPECT_GT(focus->GetClientRect().Height(), 0);
  }

  Frame frame_;
};

TEST_F(FocusKeepingTest, FocusThatCanNoLongerStayGoesToTheFirstSensibleControlOfThePage) {
  struct Case {
    const char* name;
    int focused;
    std::function<void(Frame&)> change;
    int expected;  // 0: any sensible control
  };
  const Case cases[] = {
      {"the focused control disabled", kSecond, [](Frame& f) { f.Item(kSecond).EnableWindow(false); }, 0},
      {"the focused control hidden", kSecond, [](Frame& f) { f.Item(kSecond).ShowWindow(false); }, 0},
      {"every other control gone too", kSecond,
       [](Frame& f) {
         f.Item(kFirst).EnableWindow(false);
         f.Item(kSecond).EnableWindow(false);
       },
       kFrameButton},
      {"the frame's control disabled", kFrameButton,
       [](Frame& f) { f.Item(kFrameButton).EnableWindow(false); }, kFirst},
      {"the page hidden under the focus", kSecond, [](Frame& f) { f.page.ShowWindow(false); }, kFrameButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int id : {kFrameButton, kFirst, kSecond}) {
      frame_.Item(id).EnableWindow(true);
      frame_.Item(id).ShowWindow(true);
    }
    frame_.page.ShowWindow(true);
    frame_.Item(c.focused).SetFocus();
    c.change(frame_);
    Settle();
    ExpectSensibleFocus();
    if (c.expected) {
      EXPECT_EQ(fw::Window::GetFocus(), &frame_.Item(c.expected)) << "focus on " << fw::Window::GetFocus()->GetDlgCtrlID();
    }
  }
}

TEST_F(FocusKeepingTest, AControlWithoutAreaDoesNotKeepTheFocus) {
  const struct {
    const char* name;
    int width;
    int height;
  } sizes[] = {{"no size", 0, 0}, {"no width", 0, 20}, {"no height", 60, 0}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    frame_.Item(kSecond).SetFocus();
    frame_.Item(kEmpty).MoveWindow(0, 0, s.width, s.height);
    frame_.Item(kEmpty).SetFocus();
    Settle();
    ExpectSensibleFocus();
    EXPECT_EQ(fw::Window::GetFocus(), &frame_.Item(kFirst));
  }
}

TEST_F(FocusKeepingTest, APageThatComesTakesTheFocusOnlyFromAKeyboardUser) {
  frame_.page.ShowWindow(false);
  frame_.Item(kFrameButton).SetFocus();
  frame_.page.ShowWindow(true);
  Settle();
  EXPECT_EQ(fw::Window::GetFocus(), &frame_.Item(kFrameButton)) << "a mouse user's focus stays where it was";

  fw::PressKey(frame_.Item(kFrameButton), fw::VK_SHIFT);
  EXPECT_FALSE(frame_.KeyboardCuesShown()) << "Shift moves nothing";
  fw::PressKey(frame_.Item(kFrameButton), fw::VK_TAB);
  ASSERT_TRUE(frame_.KeyboardCuesShown());
  EXPECT_TRUE(frame_.page.KeyboardCuesShown()) << "the page follows its window";
  frame_.Item(kFrameButton).SetFocus();
  frame_.page.ShowWindow(false);
  frame_.page.ShowWindow(true);
  Settle();
  EXPECT_EQ(fw::Window::GetFocus(), &frame_.Item(kFirst));
}

TEST_F(FocusKeepingTest, FocusMarksOfAFocusTheFrameworkPlacedWaitForTheKeyboard) {
  // The user's own focus draws its mark as it always did; a control that never had one shows its
  // cue only once the keyboard was used.
  frame_.Item(kFirst).SetFocus();
  unsigned state = frame_.DrawnState();
  EXPECT_TRUE(state & fw::ODS_FOCUS);
  EXPECT_TRUE(state & fw::ODS_NOFOCUSRECT);

  // The framework moved the focus there: no mark before a key.
  frame_.Item(kEmpty).SetFocus();
  Settle();
  ASSERT_EQ(fw::Window::GetFocus(), &frame_.Item(kFirst));
  EXPECT_FALSE(frame_.DrawnState() & fw::ODS_FOCUS);

  // The key that shows the cues repaints the focus itself: nothing else moves or draws meanwhile.
  frame_.page.drawn = {};
  fw::PressKey(frame_.Item(kFirst), fw::VK_MENU);
  EXPECT_TRUE(testutil::PumpUntil([&] { return (frame_.page.drawn.state & fw::ODS_FOCUS) != 0; }))
      << "the mark waits for another repaint";
  ASSERT_EQ(fw::Window::GetFocus(), &frame_.Item(kFirst));
  state = frame_.DrawnState();
  EXPECT_TRUE(state & fw::ODS_FOCUS);
  EXPECT_FALSE(state & fw::ODS_NOFOCUSRECT);
}

// A modal dialog over the frame, answered by `answer`.
class Question : public fw::Dialog {
 public:
  Question() : fw::Dialog(Template()) {}
  static const fw::DialogTemplate& Template() {
    static const fw::DialogTemplate tmpl{
        952, {100, 40}, "Arial", 10, fw::DS_POPUP, "", {{fw::IDOK, K::PushButton, fw::Du(5, 5, 40, 14), 0, "OK", 0}}};
    return tmpl;
  }
};

TEST_F(FocusKeepingTest, AModalDialogIsTiedToItsOwnerTitledAndGivesTheFocusBack) {
  struct Case {
    const char* name;
    std::function<void(Frame&)> meanwhile;
    int expected;
  };
  const Case cases[] = {
      {"the opener still usable", [](Frame&) {}, kSecond},
      {"the opener disabled meanwhile", [](Frame& f) { f.Item(kSecond).EnableWindow(false); }, kFirst},
      {"the opener hidden meanwhile", [](Frame& f) { f.Item(kSecond).ShowWindow(false); }, kFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_.Item(kSecond).EnableWindow(true);
    frame_.Item(kSecond).ShowWindow(true);
    frame_.Item(kSecond).TakeFocus();
    Settle();
    fw::ModalScript script;
    script.Do([&](fw::Dialog& d) {
      QWidget* widget = fw::detail::WidgetOf(&d);
      ASSERT_NE(widget->windowHandle(), nullptr);
      EXPECT_EQ(widget->windowHandle()->transientParent(), fw::detail::WidgetOf(&frame_)->windowHandle());
      // What the window manager is told: kept over its owner, no taskbar entry of its own.
      EXPECT_EQ(widget->windowType(), Qt::Dialog);
      EXPECT_EQ(widget->windowTitle().toStdString(), "Frame title") << "titled as its owner";
      c.meanwhile(frame_);
      d.EndDialog(fw::IDOK);
    });
    Question question;
    question.DoModal(&frame_.Item(kSecond));
    Settle();
    EXPECT_EQ(fw::Window::GetFocus(), &frame_.Item(c.expected));
  }
}

TEST_F(FocusKeepingTest, AWindowActivatedAsItsDialogClosesShowsItsFocusMarkAtOnce) {
  // Space on the user's control starts a duty (the cues stay hidden); the control is refused while
  // the window is busy.
  frame_.Item(kFirst).TakeFocus();
  fw::PressKey(frame_.Item(kFirst), fw::VK_SPACE);
  Settle();
  frame_.SetBusy(true);
  frame_.Item(kFirst).EnableWindow(false);
  Settle();

  // A question over the window is answered by a key that came late (a screen reader takes each key
  // first): the window system activates the frame before the dialog's end is over. That counts as
  // the user's move, so the focus the duty's end gives back shows its mark, and at once.
  fw::ModalScript script;
  script.Do([&](fw::Dialog& d) {
    d.EndDialog(fw::IDOK);
    fw::detail::WidgetOf(&d)->hide();
    fw::detail::WidgetOf(&frame_)->windowHandle()->requestActivate();
    Settle();
  });
  Question question;
  question.DoModal(&frame_.Item(kSecond));
  frame_.Item(kFirst).EnableWindow(true);
  frame_.SetBusy(false);
  frame_.page.drawn = {};
  EXPECT_TRUE(testutil::PumpUntil([&] { return (frame_.page.drawn.state & fw::ODS_FOCUS) != 0; }))
      << "the mark waits for another repaint";
  EXPECT_EQ(fw::Window::GetFocus(), &frame_.Item(kFirst));
}

}  // namespace
