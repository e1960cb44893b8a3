// What a screen reader reads of the framework's controls, over the toolkit's accessibility
// interfaces in-process.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMenu>
#include <memory>
#include <optional>

#include "PumpUntil.h"
#include "TestDialogs.h"
#include "framework/AccessibleTree.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "framework/ListView.h"
#include "framework/RecordingDeviceContext.h"
#include "framework/Static.h"
#include "framework/TestSeams.h"
#include "framework/accessibility/NewsGate.h"
#include "framework/toolkit/Host.h"

namespace {

using K = fw::ControlKind;

// A picture that only decorates, a picture that leads somewhere, a named picture, a label tied to a radio button
// without a caption, a caption with a mnemonic, an owner-drawn button named by what it does and
// the grid's kind of control, which reads through its own interface.
const fw::DialogTemplate& NamingTemplate() {
  static const fw::DialogTemplate tmpl{
      901,
      {200, 100},
      "Arial",
      10,
      fw::DS_POPUP,
      "Naming",
      {
          {20, K::Picture, fw::Du(0, 0, 10, 10), 0, "", 0},
          {21, K::Picture, fw::Du(10, 0, 10, 10), fw::CS_NOTIFY, "", 0},
          {22, K::Text, fw::Du(5, 20, 60, 10), 0, "English", 0},
          {23, K::RadioButton, fw::Du(70, 20, 10, 10), fw::CS_AUTO, "", 0},
          {24, K::PushButton, fw::Du(5, 35, 40, 14), 0, "&Browse...", 0},
          {25, K::PushButton, fw::Du(50, 35, 14, 14), fw::CS_OWNERDRAW, "X", 0},
          {26, K::ListView, fw::Du(5, 55, 100, 40), 0, "", 0},
          {27, K::Picture, fw::Du(120, 55, 10, 10), 0, "", 0},
          {fw::IDOK, K::PushButton, fw::Du(140, 80, 50, 14), fw::CS_DEFAULT | fw::CS_OWNERDRAW, "OK", 0},
      }};
  return tmpl;
}

// A drop-down with its label, a text that reports an outcome, a button after them and a status line.
const fw::DialogTemplate& ChoiceTemplate() {
  static const fw::DialogTemplate tmpl{
      902,
      {200, 100},
      "Arial",
      10,
      fw::DS_POPUP,
      "Choice",
      {
          {30, K::Text, fw::Du(5, 5, 40, 10), 0, "Region", 0},
          {31, K::ComboBox, fw::Du(50, 5, 80, 60), fw::CS_TABSTOP | fw::CS_VSCROLL, "", 0},
          {32, K::Text, fw::Du(5, 20, 120, 10), 0, "", 0},
          {33, K::PushButton, fw::Du(5, 35, 40, 14), fw::CS_TABSTOP, "Next", 0},
          {34, K::Text, fw::Du(5, 80, 150, 10), 0, "Ready", 0},
      }};
  return tmpl;
}

// An edit and a button after it.
const fw::DialogTemplate& PresetTemplate() {
  static const fw::DialogTemplate tmpl{
      903,
      {200, 100},
      "Arial",
      10,
      fw::DS_POPUP,
      "Presets",
      {
          {40, K::Edit, fw::Du(5, 5, 60, 12), fw::CS_TABSTOP, "Empty", 0},
          {41, K::PushButton, fw::Du(5, 20, 60, 14), fw::CS_TABSTOP, "OK", 0},
      }};
  return tmpl;
}

// A read-only path with its label, an edit to type in and a read-only text of several lines.
const fw::DialogTemplate& TextsTemplate() {
  static const fw::DialogTemplate tmpl{
      904,
      {200, 100},
      "Arial",
      10,
      fw::DS_POPUP,
      "Texts",
      {
          {50, K::Text, fw::Du(5, 5, 60, 10), 0, "Firmware To Update", 0},
          {51, K::Edit, fw::Du(70, 5, 120, 12), fw::CS_BORDER | fw::CS_READONLY | fw::CS_AUTOHSCROLL, "/tmp/a.img", 0},
          {52, K::Edit, fw::Du(5, 20, 60, 12), fw::CS_TABSTOP, "87.5", 0},
          {53, K::Edit, fw::Du(5, 35, 120, 40), fw::CS_MULTILINE | fw::CS_READONLY, "One\nTwo", 0},
      }};
  return tmpl;
}

const fw::AccessibleNode* Find(const fw::AccessibleNode& tree, const fw::Window* window) {
  for (const fw::AccessibleNode* n : tree.Flattened()) {
    if (n->window == window) return n;
  }
  return nullptr;
}

TEST(Accessibility, EveryControlReadsWithItsRoleAndName) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(NamingTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.GetDlgItem(23)->SetAccessibleLabel(dialog.GetDlgItem(22));
  dialog.GetDlgItem(25)->SetAccessibleName("Close");
  dialog.GetDlgItem(27)->SetAccessibleName("Logo");
  const fw::AccessibleNode tree = fw::AccessibleTree(dialog);
  EXPECT_EQ(tree.role, "dialog");
  EXPECT_EQ(tree.name, "Naming");

  struct Expected {
    int id;
    const char* role;
    const char* name;
  };
  const Expected expected[] = {
      {21, "push button", ""},     {22, "label", "English"},      {23, "radio button", "English"},
      {24, "push button", "Browse..."}, {25, "push button", "Close"}, {fw::IDOK, "push button", "OK"},
      {27, "image", "Logo"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const fw::AccessibleNode* node = Find(tree, dialog.GetDlgItem(e.id));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role, e.role);
    EXPECT_EQ(node->name, e.name);
    EXPECT_EQ(node->value, "") << "the name read again as a value";
  }
  EXPECT_EQ(Find(tree, dialog.GetDlgItem(20)), nullptr) << "a decorative picture stays off the bus";
  EXPECT_EQ(Find(tree, dialog.GetDlgItem(23))->labelledBy, std::vector<std::string>{"English"});
  EXPECT_TRUE(Find(tree, dialog.GetDlgItem(23))->Has("checkable"));
  EXPECT_TRUE(Find(tree, dialog.GetDlgItem(fw::IDOK))->Has("default"));
  const fw::AccessibleNode* grid = Find(tree, dialog.GetDlgItem(26));
  ASSERT_NE(grid, nullptr);
  EXPECT_NE(grid->role, "filler") << "a list view keeps the toolkit's (or the grid's) own interface";
}

// A context menu over a window reads inside that window, as a menu of menu items: the toolkit's own
// interface gave the application as its parent, which counts no pop-up among its children, and
// Orca took such a menu for a dead object.
TEST(Accessibility, AContextMenuReadsAsAMenuOfItsItemsInsideItsWindow) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(NamingTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.ShowWindow(true);
  QMenu menu(fw::detail::WidgetOf(&dialog));
  menu.addAction("&About...");
  menu.addSeparator();
  menu.addAction("Close")->setEnabled(false);
  menu.popup({0, 0});
  QAccessibleInterface* window = fw::AccessibleInterfaceOf(dialog);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&menu);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::PopupMenu);
  EXPECT_EQ(iface->parent(), window);
  EXPECT_GE(window->indexOfChild(iface), 0) << "the window counts the open menu among its children";
  ASSERT_EQ(iface->childCount(), 3);
  QAccessibleInterface* first = iface->child(0);
  EXPECT_EQ(first->role(), QAccessible::MenuItem);
  EXPECT_EQ(first->text(QAccessible::Name), "About...");
  EXPECT_EQ(first->parent(), iface);
  EXPECT_EQ(iface->indexOfChild(first), 0);
  EXPECT_EQ(iface->child(1)->role(), QAccessible::Separator);
  EXPECT_TRUE(iface->child(2)->state().disabled);
  EXPECT_FALSE(first->state().focused);
  menu.setActiveAction(menu.actions().at(0));
  EXPECT_TRUE(first->state().focused);
  EXPECT_EQ(iface->focusChild(), first);
  menu.hide();
  EXPECT_LT(window->indexOfChild(iface), 0) << "a closed menu is no child";
}

// The announcements `line` holds, as the toolkit knows them.
std::vector<QAccessible::Id> NotificationsOf(fw::Window& line) {
  std::vector<QAccessible::Id> ids;
  QAccessibleInterface* iface = fw::AccessibleInterfaceOf(line);
  for (int i = 0; iface && i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (child && child->role() == QAccessible::Notification) ids.push_back(QAccessible::uniqueId(child));
  }
  return ids;
}

TEST(Accessibility, ChangesOfTextAndNameAreHeardAndAnnouncementsShow) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(NamingTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  fw::Window& label = *dialog.GetDlgItem(22);
  fw::Window& radio = *dialog.GetDlgItem(23);
  radio.SetAccessibleLabel(&label);
  label.SetAccessibleAnnounced(true);
  on.ClearEvents();
  label.SetWindowText("Français");
  EXPECT_TRUE(on.Events().empty()) << "names set before anything is shown, and read by no one, are no news";

  dialog.ShowWindow(true);
  on.ClearEvents();
  label.SetWindowText("Deutsch");
  label.Announce("Gespeichert");
  fw::Application::ProcessPendingMessages();
  std::vector<std::string> heard;
  for (const fw::AccessibleEventRecord& e : on.Events()) {
    if (e.window == &label || e.window == &radio) heard.push_back(e.type + " " + e.role + ": " + e.name);
  }
  // The announcement at once; the names of controls away from the focus once the turn is over, but
  // a radio button's, which waits until it takes the focus.
  EXPECT_EQ(heard, (std::vector<std::string>{"shown notification: Gespeichert", "name changed status bar: Deutsch"}));
  // Its words are a label inside it, which a screen reader puts on the braille line too; each
  // announcement is an object of its own, so the same words again are heard again, and a reader
  // that holds an earlier one still reads what that one said.
  label.Announce("Gespeichert");
  const std::vector<QAccessible::Id> earlier = NotificationsOf(label);
  ASSERT_FALSE(earlier.empty());
  for (const char* words : {"Eins", "Zwei", "Drei", "Vier"}) label.Announce(words);
  for (const QAccessible::Id id : earlier) {
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "an announcement no longer kept is gone";
  }
  int shown = 0;
  for (const fw::AccessibleEventRecord& e : on.Events()) shown += e.type == "shown" && e.name == "Gespeichert";
  EXPECT_EQ(shown, 2);
  const fw::AccessibleNode tree = fw::AccessibleTree(dialog);
  const fw::AccessibleNode* bar = Find(tree, &label);
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> kept;
  for (const fw::AccessibleNode& n : bar->children) {
    if (n.role != "notification") continue;
    EXPECT_EQ(n.name, "") << "a label named as its notification is left off the braille line";
    ASSERT_EQ(n.children.size(), 1u);
    EXPECT_EQ(n.children[0].role, "label");
    kept.push_back(n.children[0].name);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"Eins", "Zwei", "Drei", "Vier"})) << "the newest few, in order";

  on.ClearEvents();
  label.SetWindowText("Deutsch");
  dialog.GetDlgItem(25)->SetAccessibleName("Schließen");
  dialog.GetDlgItem(25)->SetAccessibleName("Schließen");
  fw::Application::ProcessPendingMessages();
  ASSERT_EQ(on.Events().size(), 1u) << "the same text again is no change";
  EXPECT_EQ(on.Events()[0].name, "Schließen");

  // Away from the focus, a name changed and back again within a turn is the name a reader knows:
  // no news.
  on.ClearEvents();
  label.SetWindowText("Englisch");
  label.SetWindowText("Deutsch");
  fw::Application::ProcessPendingMessages();
  for (const fw::AccessibleEventRecord& e : on.Events()) {
    EXPECT_NE(e.window, &label) << e.type << " " << e.name;
  }

  // The announcements kept go with their line's window.
  std::vector<QAccessible::Id> ofClosed;
  {
    fwtest::RecordingDialog closing(NamingTemplate());
    ASSERT_TRUE(closing.Create(nullptr));
    fw::Window& line = *closing.GetDlgItem(22);
    line.SetAccessibleAnnounced(true);
    closing.ShowWindow(true);
    line.Announce("Fertig");
    ofClosed = NotificationsOf(line);
    ASSERT_EQ(ofClosed.size(), 1u);
  }
  EXPECT_EQ(QAccessible::accessibleInterface(ofClosed[0]), nullptr);
}

// A radio button renamed away from the focus (by its label) is not told then: its new name comes
// just before the focus does, once the focus reaches it.
TEST(Accessibility, ARadioButtonsNewNameIsToldJustBeforeItsFocus) {
  fw::ScopedAccessibility on(fw::ToolkitEvents::kRecorded);
  fwtest::RecordingDialog dialog(NamingTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  fw::Window& label = *dialog.GetDlgItem(22);
  fw::Window& radio = *dialog.GetDlgItem(23);
  radio.SetAccessibleLabel(&label);
  dialog.ShowWindow(true);
  dialog.GetDlgItem(24)->TakeFocus();
  fw::Application::ProcessMessagesFor(20);
  const auto heardOfRadio = [&] {
    std::vector<std::string> told;
    for (const fw::AccessibleEventRecord& e : on.Events()) {
      if (e.window == &radio) told.push_back(e.type + ": " + e.name);
    }
    return told;
  };
  on.ClearEvents();
  label.SetWindowText("Deutsch");
  fw::Application::ProcessMessagesFor(20);
  EXPECT_EQ(heardOfRadio(), std::vector<std::string>{}) << "away from the focus";
  radio.TakeFocus();
  EXPECT_TRUE(testutil::PumpUntil([&] { return !heardOfRadio().empty(); }));
  fw::Application::ProcessMessagesFor(20);
  EXPECT_EQ(heardOfRadio(), (std::vector<std::string>{"name changed: Deutsch", "focus: Deutsch"}));
}

// While a result is due, what holds the user's focus says of itself is heard as it happens (a page
// renamed around the focused control is where the user is); a change away from the focus waits
// until the result has been said.
TEST(Accessibility, WhileAResultIsDueWhatHoldsTheFocusIsHeardAtOnceAndTheRestAfterTheResult) {
  static const fw::DialogTemplate pageTemplate{
      904,
      {100, 40},
      "Arial",
      10,
      fw::DS_CHILD,
      "Page",
      {{50, K::PushButton, fw::Du(5, 5, 40, 14), fw::CS_TABSTOP, "Save", 0}},
  };
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(ChoiceTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  fwtest::RecordingDialog page(pageTemplate);
  ASSERT_TRUE(page.Create(&dialog));
  fw::Window& outcome = *dialog.GetDlgItem(32);
  fw::Window& status = *dialog.GetDlgItem(34);
  status.SetAccessibleAnnounced(true);
  page.ShowWindow(true);
  dialog.ShowWindow(true);
  fw::Window& save = *page.GetDlgItem(50);
  save.TakeFocus();
  fw::Application::ProcessMessagesFor(20);
  ASSERT_EQ(fw::Window::GetFocus(), &save);
  const auto heard = [&] {
    std::vector<std::string> told;
    for (const fw::AccessibleEventRecord& e : on.Events()) told.push_back(e.type + " " + e.role + ": " + e.name);
    on.ClearEvents();
    return told;
  };
  heard();
  status.ExpectAnnouncement();
  page.SetAccessibleName("Einstellungen");
  save.SetAccessibleName("Speichern");
  outcome.SetWindowText("Gefunden");
  EXPECT_EQ(heard(),
            (std::vector<std::string>{"name changed panel: Einstellungen", "name changed push button: Speichern"}));
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(heard(), std::vector<std::string>{}) << "the rest waits for the result";
  status.Announce("Fertig");
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(heard(), (std::vector<std::string>{"shown notification: Fertig", "name changed label: Gefunden"}));
}

// Through a duty (the window busy) a change away from the focus waits, and it is told at the duty's
// end even with no announcement to wait for.
TEST(Accessibility, NewsHeldThroughADutyIsToldAtItsEnd) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(ChoiceTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.ShowWindow(true);
  fw::Application::ProcessPendingMessages();
  fw::Window& outcome = *dialog.GetDlgItem(32);
  const auto heardOfOutcome = [&] {
    fw::Application::ProcessPendingMessages();
    std::vector<std::string> told;
    for (const fw::AccessibleEventRecord& e : on.Events()) {
      if (e.window == &outcome) told.push_back(e.type + ": " + e.name);
    }
    on.ClearEvents();
    return told;
  };
  heardOfOutcome();
  dialog.SetBusy(true);
  outcome.SetWindowText("Gefunden");
  EXPECT_EQ(heardOfOutcome(), std::vector<std::string>{}) << "during the duty";
  dialog.SetBusy(false);
  EXPECT_EQ(heardOfOutcome(), std::vector<std::string>{"name changed: Gefunden"}) << "at its end";
}

// The focus moved during a duty is not told as it moves, but once at the duty's end, where it then
// is: a reader that heard nothing meanwhile would not know where the keys go.
TEST(Accessibility, TheFocusMovedThroughADutyIsToldOnceAtItsEnd) {
  fwtest::RecordingDialog dialog(ChoiceTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.ShowWindow(true);
  fw::ScopedAccessibility on(fw::ToolkitEvents::kRecorded);
  std::vector<std::string> told;
  const auto heard = [&] {
    for (const fw::AccessibleEventRecord& e : on.Events()) {
      if (e.type == "focus") told.push_back(e.name);
    }
    on.ClearEvents();
    return !told.empty();
  };
  fw::Application::ProcessMessagesFor(20);
  on.ClearEvents();
  dialog.SetBusy(true);
  dialog.GetDlgItem(33)->TakeFocus();
  fw::Application::ProcessMessagesFor(20);
  heard();
  EXPECT_EQ(told, std::vector<std::string>{}) << "during the duty";
  dialog.SetBusy(false);
  // A loaded machine may run the turn that tells it late; a second telling would come within it.
  testutil::PumpUntil(heard);
  fw::Application::ProcessMessagesFor(20);
  heard();
  const fw::Window* focus = fw::Window::GetFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(told, std::vector<std::string>{focus->GetAccessibleName()}) << "at its end";
}

// An edit that takes the focus has its caret placed (and its text selected) within the same turn:
// the reader reads the edit with its focus, and caret news then would say its text once more. The
// caret the user moves afterwards is heard.
TEST(Accessibility, AnEditsCaretIsHeardOnlyAfterTheTurnItTookTheFocusIn) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(PresetTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.ShowWindow(true);
  fw::Application::ProcessMessagesFor(20);
  fw::Window& edit = *dialog.GetDlgItem(40);
  QWidget* widget = fw::detail::WidgetOf(&edit);
  const auto news = [&](bool caret) -> std::unique_ptr<QAccessibleEvent> {
    if (caret) return std::make_unique<QAccessibleTextCursorEvent>(widget, 1);
    return std::make_unique<QAccessibleTextSelectionEvent>(widget, 0, 4);
  };
  for (const bool caret : {true, false}) {
    SCOPED_TRACE(caret ? "caret moved" : "text selected");
    dialog.GetDlgItem(41)->TakeFocus();
    fw::Application::ProcessMessagesFor(20);
    on.ClearEvents();
    edit.TakeFocus();
    ASSERT_EQ(fw::Window::GetFocus(), &edit);
    fw::detail::Route(*news(caret));
    EXPECT_TRUE(on.Events().empty()) << "in the turn the focus came";
    fw::Application::ProcessPendingMessages();
    fw::detail::Route(*news(caret));
    EXPECT_EQ(on.Events().size(), 1u) << "as the user moves it";
  }
}

// A reader tells a text to type into from one to read by the editable and read-only states; the
// toolkit calls every single-line edit editable.
TEST(Accessibility, AReadOnlyTextReadsReadOnlyAndNotEditable) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(TextsTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.GetDlgItem(51)->SetAccessibleLabel(dialog.GetDlgItem(50));
  dialog.ShowWindow(true);
  fw::Application::ProcessMessagesFor(20);
  auto* preset = static_cast<fw::Edit*>(dialog.GetDlgItem(52));
  const auto check = [&](int id, bool readOnly) {
    SCOPED_TRACE(id);
    const fw::AccessibleNode tree = fw::AccessibleTree(dialog);
    const fw::AccessibleNode* node = Find(tree, dialog.GetDlgItem(id));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Has("read-only"), readOnly);
    EXPECT_EQ(node->Has("editable"), !readOnly);
  };
  check(51, true);
  check(52, false);
  check(53, true);
  EXPECT_EQ(Find(fw::AccessibleTree(dialog), dialog.GetDlgItem(51))->name, "Firmware To Update");
  // Editing through the interface would pass by the read-only state.
  EXPECT_EQ(fw::AccessibleInterfaceOf(*dialog.GetDlgItem(51))->editableTextInterface(), nullptr);
  EXPECT_NE(fw::AccessibleInterfaceOf(*preset)->editableTextInterface(), nullptr);
  preset->SetReadOnly(true);
  check(52, true);
  preset->SetReadOnly(false);
  check(52, false);
}

// A page made ahead is named and enabled while hidden; no reader has read it, so when it first shows
// the reader hears it come and reads it as it is: telling each control's changes as well would put
// dozens of events before the page's announcement. Once a reader may have read it, its changes
// while hidden are told when it shows again.
TEST(Accessibility, AControlNoReaderHasSeenIsToldOfOnlyAsItShows) {
  fwtest::RecordingDialog dialog(PresetTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  fw::Window& preset = *dialog.GetDlgItem(40);
  preset.ShowWindow(false);
  fw::ScopedAccessibility on(fw::ToolkitEvents::kRecorded);
  dialog.ShowWindow(true);
  fw::Application::ProcessPendingMessages();
  const auto newsOfPreset = [&] {
    fw::Application::ProcessPendingMessages();
    std::vector<std::string> types;
    for (const fw::AccessibleEventRecord& e : on.Events()) {
      if (e.window == &preset) types.push_back(e.type);
    }
    on.ClearEvents();
    return types;
  };
  newsOfPreset();
  const std::vector<std::string> shownOnly{"shown"};
  const std::vector<std::string> shownAndEnabled{"shown", "state changed"};
  for (const auto& [round, expected] : {std::pair{"never seen", shownOnly}, std::pair{"seen", shownAndEnabled}}) {
    SCOPED_TRACE(round);
    const bool enabled = preset.IsWindowEnabled();
    preset.EnableWindow(!enabled);
    preset.ShowWindow(true);
    EXPECT_EQ(newsOfPreset(), expected);
    preset.ShowWindow(false);
    newsOfPreset();
  }
}

// The toolkit's own interface named a drop-down by its choice and gave no text, so that Orca said
// "Region combo box" without the region; and it says no choice made by keys in the closed list.
TEST(Accessibility, ADropDownReadsByItsLabelWithItsChoiceAndAChoiceByKeysIsAnnounced) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(ChoiceTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  auto& combo = *dialog.Control<fw::ComboBox>(31);
  for (const char* region : {"Worldwide", "Americas", "Asia"}) combo.AddString(region);
  combo.SetCurSel(0);
  fw::Window& status = *dialog.GetDlgItem(34);
  status.SetAccessibleAnnounced(true);
  dialog.ShowWindow(true);
  const auto read = [&] { return *Find(fw::AccessibleTree(dialog), &combo); };
  EXPECT_EQ(read().name, "Worldwide") << "without a label, named by its choice";
  combo.SetAccessibleLabel(dialog.GetDlgItem(30));
  const fw::AccessibleNode node = read();
  EXPECT_EQ(node.role, "combo box");
  EXPECT_EQ(node.name, "Region");
  EXPECT_EQ(node.labelledBy, std::vector<std::string>{"Region"});
  EXPECT_EQ(node.value, "Worldwide");
  // Its choices are read from its list, open or not.
  ASSERT_EQ(node.children.size(), 1u);
  std::vector<std::string> choices;
  for (const fw::AccessibleNode& item : node.children[0].children) choices.push_back(item.name);
  EXPECT_EQ(node.children[0].role, "list");
  EXPECT_EQ(choices, (std::vector<std::string>{"Worldwide", "Americas", "Asia"}));
  QAccessibleTextInterface* text = fw::AccessibleInterfaceOf(combo)->textInterface();
  ASSERT_NE(text, nullptr) << "Orca reads a combo box's value from its text";
  EXPECT_EQ(text->text(0, text->characterCount()), QString("Worldwide"));
  EXPECT_EQ(text->offsetAtPoint(QPoint(2, 2)), -1) << "it draws no character a reader could point at";
  // Labelled anew, it reads by the new label alone.
  combo.SetAccessibleLabel(dialog.GetDlgItem(32));
  dialog.GetDlgItem(32)->SetWindowText("Zone");
  EXPECT_EQ(read().labelledBy, std::vector<std::string>{"Zone"});
  combo.SetAccessibleLabel(dialog.GetDlgItem(30));
  EXPECT_TRUE(fw::AccessibleInterfaceOf(*dialog.GetDlgItem(32))->relations(QAccessible::Labelled).isEmpty())
      << "the label it had before still reads as its label";
  // Either action a screen reader or voice control runs opens its list, and closes it again.
  QAccessibleActionInterface* actions = fw::AccessibleInterfaceOf(combo)->actionInterface();
  ASSERT_NE(actions, nullptr);
  for (const QString& action : {actions->showMenuAction(), actions->pressAction()}) {
    SCOPED_TRACE(action.toStdString());
    actions->doAction(action);
    EXPECT_TRUE(testutil::PumpUntil([&] { return combo.GetDroppedState(); })) << "not opened";
    actions->doAction(action);
    EXPECT_TRUE(testutil::PumpUntil([&] { return !combo.GetDroppedState(); })) << "not closed";
  }

  const auto announced = [&] {
    std::vector<std::string> told;
    for (const fw::AccessibleEventRecord& e : on.Events()) {
      if (e.window == &status && e.type == "shown") told.push_back(e.name);
    }
    on.ClearEvents();
    return told;
  };
  combo.SetFocus();
  on.ClearEvents();
  fw::PressKey(combo, fw::VK_DOWN);
  ASSERT_EQ(combo.GetCurSel(), 1);
  EXPECT_EQ(announced(), std::vector<std::string>{"Americas"});
  EXPECT_EQ(read().value, "Americas");
  fw::PressKey(combo, fw::VK_RIGHT);
  combo.SetCurSel(2);
  EXPECT_EQ(announced(), std::vector<std::string>{}) << "a key that changes nothing, or the program's choice, is no news";
}

// A text that reports what a look-up or a duty came to is reached again by Tab, with a focus mark,
// by a screen reader's user alone: the Tab chain of everyone else stays as it was.
TEST(Accessibility, AnOutcomeIsATabStopWithAFocusMarkForScreenReaderUsersAlone) {
  const auto tabFrom = [](fw::Window& from) {
    from.TakeFocus();
    fw::Application::ProcessMessagesFor(20);
    fw::PressKey(from, fw::VK_TAB);
    fw::Application::ProcessMessagesFor(20);
    return fw::Window::GetFocus();
  };
  // A text that also tells of clicks on it is, all the same, a Tab stop for readers alone.
  for (const bool listening : {false, true})
  for (const bool clicks : {false, true}) {
    SCOPED_TRACE(listening ? "a screen reader listens" : "none listens");
    SCOPED_TRACE(clicks ? "told of clicks" : "a plain text");
    std::optional<fw::ScopedAccessibility> on;
    if (listening) on.emplace();
    fwtest::RecordingDialog dialog(ChoiceTemplate());
    ASSERT_TRUE(dialog.Create(nullptr));
    dialog.ShowWindow(true);
    fw::Window& combo = *dialog.GetDlgItem(31);
    auto& outcome = *dialog.Control<fw::Static>(32);
    if (clicks) outcome.ModifyStyle(0, fw::CS_NOTIFY);
    fw::Window* next = dialog.GetDlgItem(33);
    outcome.SetTabStopForReaders(true);
    EXPECT_EQ(tabFrom(combo), next) << "no text, no stop";
    outcome.SetWindowText("Cannot connect to the server");
    ASSERT_EQ(tabFrom(combo), listening ? &outcome : next);
    fw::RecordingDeviceContext dc;
    outcome.Paint(dc);
    EXPECT_EQ(dc.Calls("DrawFocusRect").size(), listening ? 1u : 0u) << dc.ToString();
    if (listening) {
      EXPECT_EQ(Find(fw::AccessibleTree(dialog), &outcome)->name, "Cannot connect to the server");
      EXPECT_EQ(tabFrom(outcome), next);
    }
  }
  // A screen reader that starts while the text shows finds its stop at once; once it has gone, Tab
  // passes the text by again.
  fwtest::RecordingDialog dialog(ChoiceTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  dialog.ShowWindow(true);
  auto& outcome = *dialog.Control<fw::Static>(32);
  outcome.SetTabStopForReaders(true);
  outcome.SetWindowText("Cannot connect to the server");
  fw::Window& combo = *dialog.GetDlgItem(31);
  EXPECT_EQ(tabFrom(combo), dialog.GetDlgItem(33));
  {
    fw::ScopedAccessibility on;
    EXPECT_EQ(tabFrom(combo), &outcome) << "a reader that came later";
  }
  EXPECT_EQ(tabFrom(combo), dialog.GetDlgItem(33)) << "a reader gone";
}

// A list that closes is only hidden: an item of it that still read as focused and shown was taken
// by a screen reader for where the focus is. Both kinds of list: a list box (the list of settings
// pages that "More..." opens) and a drop-down's list.
TEST(Accessibility, AClosedListsItemsReadNeitherFocusedNorShown) {
  fw::ScopedAccessibility on(fw::ToolkitEvents::kRecorded);
  fw::DialogTemplate tmpl = ChoiceTemplate();
  tmpl.controls.push_back({35, K::ListBox, fw::Du(140, 20, 50, 40), fw::CS_TABSTOP | fw::CS_NOTIFY, "", 0});
  fwtest::RecordingDialog dialog(tmpl);
  ASSERT_TRUE(dialog.Create(nullptr));
  auto& list = *dialog.Control<fw::ListBox>(35);
  auto& combo = *dialog.Control<fw::ComboBox>(31);
  for (const char* page : {"Basic", "Speed dial", "FM radio"}) list.AddString(page);
  for (const char* region : {"Worldwide", "Americas", "Asia"}) combo.AddString(region);
  list.SetCurSel(1);
  combo.SetCurSel(1);
  dialog.ShowWindow(true);
  const auto items = [&](fw::Window& of) {
    const fw::AccessibleNode tree = fw::AccessibleTree(dialog);
    const fw::AccessibleNode* node = Find(tree, &of);
    if (node && &of == &combo && !node->children.empty()) node = &node->children[0];  // its list
    return node ? node->children : std::vector<fw::AccessibleNode>{};
  };
  list.SetFocus();
  fw::Application::ProcessMessagesFor(20);
  ASSERT_EQ(items(list).size(), 3u);
  EXPECT_TRUE(items(list)[1].Has("focused")) << "the open list's highlighted item";
  EXPECT_FALSE(items(list)[1].Has("invisible"));
  // An entry is chosen through its action as a click chooses it.
  QAccessibleInterface* first = fw::AccessibleInterfaceOf(list)->child(0);
  ASSERT_TRUE(first && first->actionInterface());
  first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(testutil::PumpUntil([&] { return list.GetCurSel() == 0; })) << "not chosen";

  // Closed as the window closes it: the focus back on the control that opened it, the list hidden.
  dialog.GetDlgItem(33)->SetFocus();
  list.ShowWindow(false);
  fw::Application::ProcessMessagesFor(20);
  on.ClearEvents();
  list.SetCurSel(2);
  fw::Application::ProcessMessagesFor(20);
  for (fw::Window* closed : {static_cast<fw::Window*>(&list), static_cast<fw::Window*>(&combo)}) {
    SCOPED_TRACE(closed == &list ? "the list box" : "the drop-down's list");
    const std::vector<fw::AccessibleNode> read = items(*closed);
    ASSERT_EQ(read.size(), 3u);
    for (const fw::AccessibleNode& item : read) {
      EXPECT_FALSE(item.Has("focused")) << item.name;
      EXPECT_TRUE(item.Has("invisible")) << item.name;
    }
  }
  for (const fw::AccessibleEventRecord& e : on.Events()) {
    EXPECT_FALSE(e.type == "focus" && e.window == &list) << "a focus event from the closed list: " << e.name;
  }
}

// A dialog without a caption of its own is titled as its owner, as a message box is; the screen
// reader reads that title, and a new title as soon as it is set.
TEST(Accessibility, ATopLevelDialogReadsAsTitled) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog owner(NamingTemplate());
  ASSERT_TRUE(owner.Create(nullptr));
  fw::DialogTemplate untitled = NamingTemplate();
  untitled.caption.clear();
  fwtest::RecordingDialog dialog(untitled);
  ASSERT_TRUE(dialog.Create(&owner));
  EXPECT_EQ(fw::AccessibleTree(dialog).name, "Naming");

  on.ClearEvents();
  dialog.SetWindowText("Über");
  EXPECT_EQ(fw::AccessibleTree(dialog).name, "Über");
  ASSERT_FALSE(on.Events().empty());
  EXPECT_EQ(on.Events().back().type, "name changed");
  EXPECT_EQ(on.Events().back().name, "Über");
  // Named as it reads already: the reader knows that name.
  on.ClearEvents();
  dialog.SetAccessibleName("Über");
  EXPECT_TRUE(on.Events().empty()) << on.Events().front().type << ": " << on.Events().front().name;
}

// An action is answered before its click runs: a click that opens a dialog would otherwise keep the
// screen reader's call waiting until the dialog closed.
TEST(Accessibility, PressingThroughTheBusReturnsAtOnceAndClicksAsTheUserWould) {
  fw::ScopedAccessibility on;
  fwtest::RecordingDialog dialog(NamingTemplate());
  ASSERT_TRUE(dialog.Create(nullptr));
  ASSERT_TRUE(fw::PressAccessible(*dialog.GetDlgItem(25)));
  ASSERT_TRUE(fw::PressAccessible(*dialog.GetDlgItem(21)));
  ASSERT_TRUE(fw::PressAccessible(*dialog.GetDlgItem(23))) << "a radio button is toggled";
  EXPECT_TRUE(dialog.events.empty()) << "clicked inside the assistive technology's call";
  const std::vector<std::string> clicks{"command 25/" + std::to_string(fw::BN_CLICKED),
                                        "command 21/" + std::to_string(fw::STN_CLICKED),
                                        "command 23/" + std::to_string(fw::BN_CLICKED)};
  EXPECT_TRUE(testutil::PumpUntil([&] { return dialog.events.size() >= clicks.size(); }));
  EXPECT_EQ(dialog.events, clicks);
  // The toolkit's own actions stay its own: the focus taken, nothing clicked.
  dialog.ShowWindow(true);
  QAccessibleActionInterface* actions = fw::AccessibleInterfaceOf(*dialog.GetDlgItem(24))->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(actions->setFocusAction());
  EXPECT_TRUE(testutil::PumpUntil([&] { return dialog.GetDlgItem(24)->HasFocus(); })) << "the focus not taken";
  EXPECT_EQ(dialog.events, clicks);

  // A window gone before its click comes is not clicked.
  fwtest::RecordingDialog gone(NamingTemplate());
  ASSERT_TRUE(gone.Create(nullptr));
  ASSERT_TRUE(fw::PressAccessible(*gone.GetDlgItem(24)));
  gone.DestroyWindow();
  fw::Application::ProcessPendingMessages();
  EXPECT_TRUE(gone.events.empty());
}

}  // namespace
