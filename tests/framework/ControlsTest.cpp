/*
 * Exercises the framework's controls, pop-up menus and file dialogs, mostly by creating a
 * RecordingDialog, acting on one of its controls and comparing the strings gathered in events with
 * what the owner should have been told. Menus and file dialogs normally take their answers from a
 * script object on the stack, which also records what was asked. The test of the toolkit's real
 * menu clears the failure reporter first and installs one that fails the test afterwards. The
 * toolkit language is shared by the whole process, so the test that changes it ends by returning
 * to English.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <vector>

#include "PumpUntil.h"
#include "TestDialogs.h"
#include "framework/FileDialog.h"
#include "framework/ListBox.h"
#include "framework/ListView.h"
#include "framework/RecordingDeviceContext.h"
#include "framework/Static.h"
#include "framework/PopupMenu.h"
#include "framework/ProgressBar.h"
#include "framework/TestSeams.h"

namespace {

using fwtest::RecordingDialog;

TEST(ListBox, UserChoiceNotifiesButProgramChangesDoNot) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  auto* list = dialog.Control<fw::ListBox>(14);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->AddString("Basic"), 0);
  EXPECT_EQ(list->AddString("Speed Dial"), 1);
  EXPECT_EQ(list->InsertString(1, "FM Radio"), 1);
  // Index 9 lies past the end of the three items, so the insertion is refused rather than turned
  // into an append.
  EXPECT_EQ(list->InsertString(9, "x"), fw::LB_ERR);
  EXPECT_EQ(list->GetCurSel(), fw::LB_ERR);
  // Inserting "FM Radio" at 1 pushed "Speed Dial" from index 1 to 2, which is why 2 selects it
  // here.
  EXPECT_EQ(list->SetCurSel(2), 2);
  EXPECT_EQ(list->GetText(2), "Speed Dial");
  EXPECT_TRUE(dialog.events.empty());

  ASSERT_TRUE(list->SelectAsUser(1));
  EXPECT_EQ(list->GetCurSel(), 1);
  // An event reads "command id/code", so this one says that control 14 sent LBN_SELCHANGE.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"command 14/" + std::to_string(fw::LBN_SELCHANGE)}));
  EXPECT_EQ(list->DeleteString(7), fw::LB_ERR);
  // The result is the number of items left: three less one gives 2. The failed deletion at 7
  // removed nothing.
  EXPECT_EQ(list->DeleteString(0), 2);
  list->ResetContent();
  EXPECT_EQ(list->GetCount(), 0);
  // Still the single event from SelectAsUser: neither the deletion nor the reset told the owner
  // anything.
  EXPECT_EQ(dialog.events.size(), 1u);
}

TEST(ProgressBar, PositionStaysInRangeAndStepsWrap) {
  fw::ProgressBar bar;
  bar.SetRange(0, 100);
  // Values outside the range are clamped to its nearer end, so 150 becomes 100 and -5 becomes 0.
  bar.SetPos(150);
  EXPECT_EQ(bar.GetPos(), 100);
  bar.SetPos(-5);
  EXPECT_EQ(bar.GetPos(), 0);
  bar.SetPos(95);
  bar.SetStep(10);
  // StepIt returns the position before the step. The step itself takes 95 to 105, which is 5 past
  // the upper end, and the bar goes on from 5.
  EXPECT_EQ(bar.StepIt(), 95);
  EXPECT_EQ(bar.GetPos(), 5);
}

TEST(PopupMenu, ScriptChoosesAnItemAndTheCommandIsPostedToTheOwner) {
  RecordingDialog dialog;
  dialog.endOnOk = false;
  ASSERT_TRUE(dialog.Create(nullptr));
  fw::PopupMenu menu(fw::MenuTemplate{190, {{32780, "About..."}, {0, ""}, {32784, "Close"}}});
  EXPECT_TRUE(menu.ModifyItem(32784, "Schliessen"));
  // The separator has id 0 and cannot be changed through it.
  EXPECT_FALSE(menu.ModifyItem(0, "separator"));

  fw::ModalScript script;
  // Answers are used in the order they are queued: the first menu gets 32784, the second gets 0,
  // which means that nothing was chosen.
  script.ChooseMenu(32784).ChooseMenu(0);
  // Without TPM_RETURNCMD the result is 1 for success, not the command; the command travels to the
  // owner as a posted message.
  EXPECT_EQ(menu.TrackPopupMenu(fw::TPM_RIGHTBUTTON, {10, 20}, dialog), 1);
  EXPECT_TRUE(dialog.events.empty()) << "the choice is posted, not sent";
  // The posted command arrives only once events are processed, so the loop has to run before
  // events is compared.
  EXPECT_TRUE(testutil::PumpUntil([&] { return !dialog.events.empty(); }));
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"command 32784/0"}));
  // With TPM_RETURNCMD the result is the chosen command itself, here 0 for none.
  EXPECT_EQ(menu.TrackPopupMenu(fw::TPM_RETURNCMD, {0, 0}, dialog), 0);

  ASSERT_EQ(script.Menus().size(), 2u);
  // The separator counts as a recorded item, so the renamed entry is at index 2.
  EXPECT_EQ(script.Menus()[0].items.size(), 3u);
  EXPECT_EQ(script.Menus()[0].items[2].text, "Schliessen");
  EXPECT_EQ(script.Menus()[0].at, (fw::Point{10, 20}));
}

// The toolkit's own menu, opened by keys (its first item active) and answered by keys as the user's
// reach it: space chooses the active item as Return does, Escape chooses none.
TEST(PopupMenu, SpaceOrReturnChoosesTheActiveItemAndEscapeNone) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.ShowWindow(true);
  // A key press just before the menu opens makes the toolkit treat it as opened from the keyboard.
  // The timer below types only once an item is active.
  fw::PressKey(*dialog.GetDlgItem(fw::IDOK), fw::VK_TAB);
  const fw::PopupMenu menu(fw::MenuTemplate{190, {{32780, "About..."}, {0, ""}, {32784, "Close"}}});
  const struct {
    const char* keys;
    std::vector<int> typed;
    int chosen;
  } cases[] = {
      {"space", {Qt::Key_Space}, 32780},
      {"Return", {Qt::Key_Return}, 32780},
      {"Down, space", {Qt::Key_Down, Qt::Key_Space}, 32784},
      {"Escape", {Qt::Key_Escape}, 0},
  };
  // No script answers the real menu.
  fw::ModalScript::SetFailureReporter(nullptr);
  for (const auto& c : cases) {
    QTimer typing;
    // TrackPopupMenu does not return until the menu closes, so the keys must come from a timer
    // that fires inside the menu's own loop.
    QObject::connect(&typing, &QTimer::timeout, [&] {
      auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // Leaves the timer running, so the next tick tries again until the menu is up with an active
      // item.
      if (!shown || !shown->activeAction()) return;
      // Stopped before the keys go out, so that a later tick cannot type them a second time.
      typing.stop();
      for (const int key : c.typed) {
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(shown, &press);
        QCoreApplication::sendEvent(shown, &release);
      }
      // Keys that chose nothing leave it open: closed, so that the test sees no choice.
      if (shown->isVisible()) shown->close();
    });
    typing.start(10);
    EXPECT_EQ(menu.TrackPopupMenu(fw::TPM_RETURNCMD, {10, 10}, dialog), c.chosen) << c.keys;
  }
  // Later tests rely on a reporter that turns an unanswered dialog into a test failure.
  fw::ModalScript::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
}

TEST(FileDialogs, ScriptAnswersInOrderAndRecordsTheRequests) {
  fw::FileDialogScript script;
  script.Choose("/tmp/firmware.img").Cancel();
  fw::FileDialogRequest open{false, "Open", "/home", "Firmware (*.img)|*.img||", "", "", ""};
  EXPECT_EQ(fw::ShowFileDialog(open, nullptr), std::optional<std::string>("/tmp/firmware.img"));
  fw::FileDialogRequest save{true, "Save report", "", "Text (*.txt)|*.txt||", "report.txt", "txt", ""};
  EXPECT_EQ(fw::ShowFileDialog(save, nullptr), std::nullopt);
  // The cancelled request is recorded as well as the answered one.
  ASSERT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[1].defaultName, "report.txt");
  EXPECT_TRUE(script.Requests()[1].save);
}

// The toolkit's own dialogs speak the program's language with the toolkit's translations (installed
// with the program's packages), and stay English for a language whose translations are missing.
TEST(FileDialogs, SpeakTheProgramsLanguageWhereTheToolkitHasItsTranslations) {
  // Looks the text up afresh on each call, so the result shows which translation is installed at
  // that moment.
  const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:").toStdString(); };
  ASSERT_TRUE(fw::UseToolkitLanguage("de"));
  EXPECT_EQ(lookIn(), "Suchen in:");
  ASSERT_TRUE(fw::UseToolkitLanguage("zh_CN"));
  EXPECT_NE(lookIn(), "Look in:");
  // Asked for straight after Chinese, so the English text below also proves that the earlier
  // translation was taken out again.
  EXPECT_FALSE(fw::UseToolkitLanguage("xx"));
  EXPECT_EQ(lookIn(), "Look in:");
  EXPECT_TRUE(fw::UseToolkitLanguage("en"));
  EXPECT_EQ(lookIn(), "Look in:");

  // A file dialog opened in the program's language switches the toolkit to it (the headless run
  // stops the dialog before it shows).
  fw::FileDialogRequest request{false, "Open", "", "", "", "", "de"};
  // The macro passes only if the statement raises one non-fatal failure containing this text, so
  // the missing script is expected here.
  EXPECT_NONFATAL_FAILURE((void)fw::ShowFileDialog(request, nullptr), "no FileDialogScript");
  EXPECT_EQ(lookIn(), "Suchen in:");
  EXPECT_TRUE(fw::UseToolkitLanguage("en"));
}

}  // namespace

namespace {

TEST(RuntimeControls, ChildAndPopUpControlsCreatedByCode) {
  RecordingDialog dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  fw::ListBox child;
  ASSERT_TRUE(child.CreateControl({40, fw::ControlKind::ListBox, fw::Rect{5, 6, 65, 46}, fw::CS_NOTIFY, "", 0}, &dialog));
  EXPECT_EQ(dialog.GetDlgItem(40), &child);
  EXPECT_EQ(child.GetWindowRect(), (fw::Rect{5, 6, 65, 46}));

  fw::ListBox popup;
  // A pop-up is placed in screen coordinates, unlike the child above, so the point is converted
  // first.
  const fw::Point at = dialog.ClientToScreen({10, 10});
  ASSERT_TRUE(popup.CreateControl(
      {41, fw::ControlKind::ListBox, fw::Rect::FromXYWH(at.x, at.y, 80, 60), fw::CS_POPUPWINDOW, "", 0}, &dialog));
  EXPECT_EQ(dialog.GetDlgItem(41), nullptr) << "a pop-up is not a child";
  EXPECT_EQ(popup.GetParent(), &dialog) << "but its owner is its parent window";
  EXPECT_EQ(popup.GetTopLevel(), &popup);
  EXPECT_EQ(popup.GetWindowRect(), fw::Rect::FromXYWH(at.x, at.y, 80, 60));

  // Destroying the owner also destroys the windows of its child and its pop-up. The two C++
  // objects live on in this function and report that they are no longer created.
  dialog.DestroyWindow();
  EXPECT_FALSE(child.IsCreated());
  EXPECT_FALSE(popup.IsCreated());
  EXPECT_EQ(child.GetParent(), nullptr);
}

}  // namespace

namespace {

// A picture control of the dialog's own class: the item must be created as this object, so that its
// painting is the one that runs.
class BoundPicture : public fw::Static {
 public:
  int paints = 0;
  void OnPaint(fw::DeviceContext& dc) override {
    ++paints;
    Static::OnPaint(dc);
  }
};

class WithBoundPicture : public RecordingDialog {
 public:
  BoundPicture picture;
  // Bound in the constructor because Create builds the template's items and must already know
  // which object stands for item 10.
  WithBoundPicture() { BindControl(10, picture); }
};

TEST(BoundControls, ATemplateItemIsCreatedAsTheDialogsOwnObject) {
  WithBoundPicture dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.GetDlgItem(10), &dialog.picture);
  EXPECT_EQ(dialog.picture.GetWindowText(), "Hello");
  EXPECT_NE(dynamic_cast<fw::Static*>(dialog.GetDlgItem(11)), nullptr) << "unbound items get a default control";

  dialog.picture.SetBitmap(fw::Bitmap::Create({4, 3}, fw::RGB(1, 2, 3)));
  fw::RecordingDeviceContext dc;
  // Paint runs the overridden OnPaint, which counts the call and then lets the base class draw the
  // bitmap once.
  dialog.picture.Paint(dc);
  EXPECT_EQ(dialog.picture.paints, 1) << "the bound object paints the item";
  EXPECT_EQ(dc.Calls("DrawBitmap").size(), 1u) << dc.ToString();
  EXPECT_EQ(dialog.picture.GetWindowRect().GetSize(), (fw::Size{4, 3})) << "a picture that is not centred takes its size";
}

// The template is a local static built on the first call, so the returned reference stays valid
// after the function ends.
const fw::DialogTemplate& GridTemplate() {
  static const fw::DialogTemplate tmpl{
      901, {200, 120}, "Arial", 10, fw::DS_POPUP, "",
      {{20, fw::ControlKind::ListView, fw::Du(5, 5, 190, 110), fw::CS_OWNERDRAW | fw::CS_BORDER, "", 0}}};
  return tmpl;
}

TEST(ListView, CellRectanglesAndHitTestsAgreeInClientCoordinates) {
  fw::Dialog dialog(GridTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  auto* list = dialog.Control<fw::ListView>(20);
  ASSERT_NE(list, nullptr);
  list->InsertColumn(0, "Setting", fw::LVCFMT_LEFT, 120);
  list->InsertColumn(1, "Value", fw::LVCFMT_LEFT, 90);
  list->InsertColumn(0, "?", fw::LVCFMT_LEFT, 20);  // inserting at 0 moves the others right
  for (int row = 0; row < 4; ++row) list->InsertItem(row, "row " + std::to_string(row));
  // The columns now stand as "?" (20 wide), "Setting" (120) and "Value" (90), so column 2 is
  // "Value".
  list->SetItemText(2, 2, "On");
  list->SetRowHeight(22);
  EXPECT_EQ(list->GetColumnCount(), 3);
  EXPECT_EQ(list->GetColumnWidth(1), 120);
  EXPECT_EQ(list->GetItemText(2, 2), "On");
  // Reading a row that does not exist gives an empty text.
  EXPECT_EQ(list->GetItemText(9, 0), "");

  const fw::Rect cell = list->GetSubItemRect(2, 2);
  EXPECT_EQ(cell.Height(), 22);
  EXPECT_EQ(cell.left - list->GetSubItemRect(2, 1).left, 120);
  // Row 2 starts at least two rows of 22, that is 44, below row 0.
  EXPECT_GE(cell.top, list->GetSubItemRect(0, 2).top + 2 * 22) << "the header lies above the rows";
  for (int row : {0, 3}) {
    for (int column : {0, 1, 2}) {
      // Goes from cell to rectangle to centre point and back to the cell, so both calculations
      // must agree on column offsets, row height and header.
      const fw::ListHit hit = list->SubItemHitTest(list->GetSubItemRect(row, column).CenterPoint());
      EXPECT_EQ(hit.item, row);
      EXPECT_EQ(hit.subItem, column);
    }
  }
  EXPECT_EQ(list->SubItemHitTest({1, 1}).item, -1) << "the header is not a row";

  list->SetItemState(1, fw::LVIS_SELECTED | fw::LVIS_FOCUSED, fw::LVIS_SELECTED | fw::LVIS_FOCUSED);
  EXPECT_EQ(list->GetItemState(1, fw::LVIS_SELECTED | fw::LVIS_FOCUSED), fw::LVIS_SELECTED | fw::LVIS_FOCUSED);
  // The last argument is the mask of bits to change and the second their new values, so 0 under
  // LVIS_SELECTED clears the selection.
  list->SetItemState(1, 0, fw::LVIS_SELECTED);
  EXPECT_EQ(list->GetItemState(1, fw::LVIS_SELECTED), 0u);
}

}  // namespace
