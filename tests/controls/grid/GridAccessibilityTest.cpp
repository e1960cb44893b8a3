// The grid as assistive technologies read it through the toolkit's accessibility interfaces (no
// bus needed): each cell's role, name, value, state and actions, the column names, a language
// switch, the events sent while one listens; and the keys a keyboard user changes settings with.
#include <gtest/gtest.h>

#include <QAccessible>
#include <string>
#include <vector>

#include "PumpUntil.h"
#include "controls/grid/GridRig.h"
#include "framework/Application.h"
#include "framework/AccessibleTree.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"
#include "localization/SettingsPageTexts.h"

namespace {

using controls::CCellCheckBox;
using controls::CCellComboBox;
using controls::CCellPushButton;
using controls::CConfigListCtrl;
using gridtest::GridRig;
using testutil::PumpUntil;

// Help buttons, labels and values of five rows, as the settings page lays them out, with a
// language the test switches.
struct Settings {
  GridRig rig{5};
  int language = 0;
  CCellCheckBox* autoAnswer;
  CCellComboBox* volume;
  CCellCheckBox* mute;
  CCellPushButton* reset;

  Settings() {
    rig.grid.SetReading({[this] { return language; }, [this](int column) {
                           return column == 2 ? text::GetGridValueColumnText(language) : std::string();
                         }});
    const char* labels[] = {"Auto answer", "Volume", "Mute", "Pairing", "Firmware"};
    for (int row = 0; row < 5; ++row) rig.grid.SetItemText(row, 1, labels[row]);
    for (int row = 0; row < 2; ++row) rig.Add<CCellPushButton>(row, 0, "")->SetBitmapId(188);
    autoAnswer = rig.Add<CCellCheckBox>(0, 2, "0");
    autoAnswer->SetLeftLabel("Enable");
    autoAnswer->SetRightLabel("Disable");
    volume = rig.AddCombo(1, "Low\nMedium\nHigh", 1);
    mute = rig.Add<CCellCheckBox>(2, 2, "1");
    rig.grid.SetCellDisabled(2, 2, true);
    reset = rig.Add<CCellPushButton>(3, 2, "Reset");
    rig.grid.SetItemText(4, 2, "1.2");
    rig.grid.InsertColumn(3, "Note", fw::LVCFMT_LEFT, 20);
    rig.PaintRows();
  }
  QAccessibleInterface* Table() { return fw::AccessibleInterfaceOf(rig.grid); }
};

QAccessibleInterface* Cell(QAccessibleInterface* table, int row, int column) {
  return table->tableInterface()->cellAt(row, column);
}

std::vector<std::string> ChildNames(QAccessibleInterface* iface) {
  std::vector<std::string> names;
  for (int i = 0; i < iface->childCount(); ++i) names.push_back(iface->child(i)->text(QAccessible::Name).toStdString());
  return names;
}

TEST(GridAccessibility, EachCellReadsAsWhatItIsNamedAfterItsRow) {
  Settings s;
  QAccessibleInterface* table = s.Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->role(), QAccessible::Table);
  ASSERT_NE(table->tableInterface(), nullptr);
  EXPECT_EQ(table->tableInterface()->rowCount(), 5);
  EXPECT_EQ(table->childCount(), 4 + 5 * 4);  // the (hidden) header's cells, then row by row
  EXPECT_EQ(table->child(2)->role(), QAccessible::ColumnHeader);
  EXPECT_TRUE(table->child(2)->state().invisible);

  struct Case {
    int row, column;
    QAccessible::Role role;
    std::string name, value;
    bool checked, disabled;
    std::vector<std::string> actions;
  };
  const QString toggle = QAccessibleActionInterface::toggleAction();
  const QString press = QAccessibleActionInterface::pressAction();
  const QString open = QAccessibleActionInterface::showMenuAction();
  const std::vector<Case> cases = {
      {0, 0, QAccessible::PushButton, "Help: Auto answer", "", false, false, {press.toStdString()}},
      {0, 1, QAccessible::Cell, "Auto answer", "", false, false, {}},
      // Two circles: checked while "Enable", the left one, is chosen.
      {0, 2, QAccessible::CheckBox, "Auto answer", "Enable", true, false, {toggle.toStdString()}},
      {1, 2, QAccessible::ComboBox, "Volume", "Medium", false, false, {open.toStdString()}},
      // One circle: checked as its value says; a greyed cell offers nothing.
      {2, 2, QAccessible::CheckBox, "Mute", "", true, true, {}},
      {3, 2, QAccessible::PushButton, "Pairing", "Reset", false, false, {press.toStdString()}},
      {4, 2, QAccessible::Cell, "1.2", "", false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* cell = Cell(table, c.row, c.column);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table->child((c.row + 1) * 4 + c.column), cell);
    EXPECT_EQ(table->indexOfChild(cell), (c.row + 1) * 4 + c.column);
    EXPECT_EQ(cell->parent(), table);
    EXPECT_EQ(cell->role(), c.role);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(cell->text(QAccessible::Value).toStdString(), c.value);
    EXPECT_EQ(cell->state().checkable, c.role == QAccessible::CheckBox);
    EXPECT_EQ(bool(cell->state().checked), c.checked);
    EXPECT_EQ(bool(cell->state().disabled), c.disabled);
    std::vector<std::string> actions;
    if (QAccessibleActionInterface* action = cell->actionInterface()) {
      for (const QString& name : action->actionNames()) actions.push_back(name.toStdString());
    }
    EXPECT_EQ(actions, c.actions);
  }

  // The drop-down's options are its children, list items, the current one selected.
  QAccessibleInterface* combo = Cell(table, 1, 2);
  EXPECT_EQ(ChildNames(combo), (std::vector<std::string>{"Low", "Medium", "High"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(combo->child(i)->role(), QAccessible::ListItem);
    EXPECT_EQ(combo->child(i)->parent(), combo);
    EXPECT_EQ(bool(combo->child(i)->state().selected), i == 1);
  }
  ASSERT_NE(combo->textInterface(), nullptr);
  EXPECT_EQ(combo->textInterface()->text(0, -1).toStdString(), "Medium");
  EXPECT_EQ(Cell(table, 0, 2)->textInterface(), nullptr);
  EXPECT_TRUE(combo->state().expandable);
  EXPECT_FALSE(combo->state().expanded);

  // A change shows at once: what is read is never a stale copy.
  s.autoAnswer->SetCheck(true);
  EXPECT_FALSE(Cell(table, 0, 2)->state().checked);
  EXPECT_EQ(Cell(table, 0, 2)->text(QAccessible::Value).toStdString(), "Disable");
  s.volume->SetCurSel(2);
  EXPECT_EQ(combo->text(QAccessible::Value).toStdString(), "High");
}

TEST(GridAccessibility, ColumnsAndHelpCellsAreNamedInTheWindowsLanguage) {
  Settings s;
  QAccessibleInterface* table = s.Table();
  QAccessibleTableInterface* grid = table->tableInterface();
  ASSERT_NE(grid, nullptr);
  // The page's names where it gives one, else the heading.
  EXPECT_EQ(grid->columnDescription(2).toStdString(), "Value");
  EXPECT_EQ(grid->columnDescription(3).toStdString(), "Note");
  QAccessibleTableCellInterface* value = Cell(table, 0, 2)->tableCellInterface();
  ASSERT_NE(value, nullptr);
  ASSERT_EQ(value->columnHeaderCells().size(), 1);
  EXPECT_EQ(value->columnHeaderCells()[0]->role(), QAccessible::ColumnHeader);

  struct Case {
    int language;
    std::string help, column;
  };
  for (const Case& c : {Case{2, "Hilfe: Auto answer", "Wert"}, Case{1, "Aide : Auto answer", "Valeur"},
                        Case{4, "ヘルプ: Auto answer", "値"}, Case{0, "Help: Auto answer", "Value"}}) {
    s.language = c.language;
    EXPECT_EQ(Cell(table, 0, 0)->text(QAccessible::Name).toStdString(), c.help);
    EXPECT_EQ(grid->columnDescription(2).toStdString(), c.column);
    EXPECT_EQ(value->columnHeaderCells()[0]->text(QAccessible::Name).toStdString(), c.column);
  }
  // A row relabelled (as a language switch relabels them) renames its cells.
  s.rig.grid.SetItemText(0, 1, "Rufannahme");
  EXPECT_EQ(Cell(table, 0, 2)->text(QAccessible::Name).toStdString(), "Rufannahme");
  EXPECT_EQ(Cell(table, 0, 0)->text(QAccessible::Name).toStdString(), "Help: Rufannahme");
}

// Runs the action, then the messages that carry it out.
void Act(QAccessibleInterface* cell, const QString& action) {
  cell->actionInterface()->doAction(action);
  fw::Application::ProcessPendingMessages();
}

// An action returns at once, before what it does (a help cell's message box would hold the screen
// reader's call); what it does comes with the window's next messages.
TEST(GridAccessibility, ActionsReturnAtOnceAndThenDoWhatTheMouseDoes) {
  Settings s;
  QAccessibleInterface* table = s.Table();
  for (const auto& [column, action] : {std::pair{0, QAccessibleActionInterface::pressAction()},
                                       std::pair{2, QAccessibleActionInterface::toggleAction()}}) {
    Cell(table, 0, column)->actionInterface()->doAction(action);
  }
  EXPECT_FALSE(s.autoAnswer->GetCheck());
  EXPECT_TRUE(s.rig.clicks.empty());
  fw::Application::ProcessPendingMessages();
  EXPECT_EQ(s.rig.grid.GetActiveCell(), s.autoAnswer);
  EXPECT_TRUE(s.autoAnswer->GetCheck());
  EXPECT_EQ(s.rig.grid.GetItemText(0, 2), "1");
  // The page's rules run as after a click on the cell.
  EXPECT_EQ(s.rig.clicks, (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}}));

  Act(Cell(table, 1, 2), QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(s.volume->IsOpen());
  EXPECT_TRUE(s.rig.popupOpen);
  EXPECT_TRUE(Cell(table, 1, 2)->state().expanded);
  s.volume->GetScrollList()->ClosePopup();

  // Greyed, or asked for what the cell does not do: nothing happens.
  const size_t clicks = s.rig.clicks.size();
  Act(Cell(table, 2, 2), QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(s.mute->GetCheck());
  EXPECT_FALSE(s.rig.grid.DoCellAction(3, 2, fw::CellAction::Toggle));
  EXPECT_FALSE(s.rig.grid.DoCellAction(4, 2, fw::CellAction::Press));
  EXPECT_EQ(s.rig.clicks.size(), clicks);
}

// The keys a keyboard user presses on the grid with the focus on it, Tab having brought it in.
struct Keyboard : Settings {
  Keyboard() {
    rig.grid.TakeFocus();
    EXPECT_TRUE(PumpUntil([this] { return rig.grid.HasListFocus(); }));
    fw::Msg up;
    up.kind = fw::MsgKind::KeyUp;
    up.key = fw::VK_TAB;
    up.target = &rig.grid;
    rig.grid.PreTranslateMessage(up);
  }
  void Press(unsigned vk) { fw::PressKey(rig.grid, vk); }
  void Activate(int row, int column) { rig.grid.ActivateCell(CConfigListCtrl::MakeKey(row, column)); }
};

TEST(GridKeyboard, SpaceTogglesAndSpaceOrReturnPress) {
  struct Case {
    int row, column;
    unsigned key;
    bool autoAnswer;                      // its check afterwards
    std::vector<std::pair<int, int>> clicks;  // the page's rules run
  };
  const std::vector<Case> cases = {
      {0, 2, fw::VK_SPACE, true, {{0, 2}}},
      {0, 0, fw::VK_SPACE, false, {{0, 0}}},
      {0, 0, fw::VK_RETURN, false, {{0, 0}}},
      {3, 2, fw::VK_RETURN, false, {{3, 2}}},
      {0, 2, fw::VK_RETURN, false, {}},  // a check cell: nothing, and never the dialog's OK
      {0, 2, 'A', false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " key " << c.key);
    Keyboard k;
    k.Activate(c.row, c.column);
    k.Press(c.key);
    EXPECT_EQ(k.autoAnswer->GetCheck(), c.autoAnswer);
    EXPECT_EQ(k.rig.clicks, c.clicks);
    EXPECT_TRUE(k.rig.IsWindowVisible());  // Return stayed in the grid, not the dialog's
  }
  // Twice toggles back; a greyed cell keeps its value.
  Keyboard k;
  k.Activate(0, 2);
  k.Press(fw::VK_SPACE);
  k.Press(fw::VK_SPACE);
  EXPECT_FALSE(k.autoAnswer->GetCheck());
  k.rig.grid.SetCellDisabled(0, 2, true);
  k.Press(fw::VK_SPACE);
  EXPECT_FALSE(k.autoAnswer->GetCheck());
}

TEST(GridKeyboard, TheDropDownsListChoosesByKey) {
  struct Case {
    std::vector<unsigned> keys;  // after space opened the list on "Medium"
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {{fw::VK_DOWN, fw::VK_RETURN}, "High"}, {{fw::VK_UP, fw::VK_SPACE}, "Low"},
      {{fw::VK_RETURN}, "Medium"},            {{fw::VK_DOWN, fw::VK_ESCAPE}, "Medium"},
      {{fw::VK_DOWN, fw::VK_F4}, "Medium"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen + " after " + std::to_string(c.keys.size()) + " keys");
    Keyboard k;
    k.Activate(1, 2);
    k.Press(fw::VK_SPACE);
    ASSERT_TRUE(k.volume->IsOpen());
    for (unsigned key : c.keys) fw::PressKey(*k.volume->GetScrollList(), key);
    EXPECT_FALSE(k.volume->IsOpen());
    EXPECT_FALSE(k.rig.popupOpen);
    EXPECT_EQ(k.volume->GetText(), c.chosen);
    EXPECT_EQ(k.rig.grid.GetItemText(1, 2), c.chosen);
    // The page's rules ran once, and the grid has the keys again, on the same cell.
    EXPECT_EQ(k.rig.choices.size(), 1u);
    EXPECT_TRUE(PumpUntil([&] { return fw::Window::GetFocus() == &k.rig.grid; }));
    EXPECT_EQ(k.rig.grid.GetActiveCell(), k.volume);
    EXPECT_TRUE(k.rig.IsWindowVisible());
  }
  // Return opens it too.
  Keyboard k;
  k.Activate(1, 2);
  k.Press(fw::VK_RETURN);
  EXPECT_TRUE(k.volume->IsOpen());
  EXPECT_TRUE(k.rig.IsWindowVisible());
}

int FocusMarks(GridRig& rig) { return int(rig.PaintRows().Calls("DrawFocusRect").size()); }

TEST(GridKeyboard, TheActiveCellShowsAFocusMarkOnlyForTheKeyboard) {
  // Tab to the first cell: marked while the grid has the focus.
  Keyboard k;
  k.Press(fw::VK_TAB);
  ASSERT_EQ(k.rig.grid.GetActiveCell(), k.rig.grid.GetCell(0, 0));
  EXPECT_TRUE(k.rig.grid.KeyboardCuesShown());
  const std::vector<fw::DrawCall> marks = k.rig.PaintRows().Calls("DrawFocusRect");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].rect, k.rig.grid.GetSubItemRect(0, 0, fw::LVIR_LABEL).Inflated(-2, -2));
  // The focus elsewhere: no mark; put back by the program in a window the keyboard was used in, its
  // cell is marked at once, as the keyboard user must see where the focus is.
  k.rig.GetDlgItem(gridtest::kNextId)->TakeFocus();
  ASSERT_TRUE(PumpUntil([&] { return !k.rig.grid.HasListFocus(); }));
  EXPECT_EQ(FocusMarks(k.rig), 0);
  k.rig.grid.TakeFocus();
  ASSERT_TRUE(PumpUntil([&] { return k.rig.grid.HasListFocus(); }));
  EXPECT_EQ(FocusMarks(k.rig), 1);

  // A mouse user never sees one, and a click takes it away.
  Settings mouse;
  fw::ClickAt(mouse.rig.grid, mouse.rig.CellPoint(0, 2));
  ASSERT_TRUE(PumpUntil([&] { return mouse.rig.grid.HasListFocus(); }));
  ASSERT_EQ(mouse.rig.grid.GetActiveCell(), mouse.autoAnswer);
  EXPECT_EQ(FocusMarks(mouse.rig), 0);
  fw::PressKey(mouse.rig.grid, fw::VK_SPACE);
  EXPECT_EQ(FocusMarks(mouse.rig), 1);
  fw::ClickAt(mouse.rig.grid, mouse.rig.CellPoint(3, 2));
  EXPECT_EQ(FocusMarks(mouse.rig), 0);
}

// The open list's options lie each on its own row of the list (one scrolled out of view off it), the
// highlighted one focused; once the list closes, chosen from or not, none reads as shown or focused.
TEST(GridAccessibility, TheOpenListsOptionsLieOnTheirRowsAndCloseWithIt) {
  struct Case {
    int row;                     // of the drop-down: Volume's three options, or eight in six rows
    std::vector<unsigned> keys;  // after space opened the list
    int top, highlighted;        // the option on the top row, the highlighted one
    unsigned closing;
  };
  const std::vector<Case> cases = {
      {1, {}, 0, 1, fw::VK_RETURN},
      {1, {fw::VK_DOWN}, 0, 2, fw::VK_ESCAPE},
      {4, {}, 0, 0, fw::VK_ESCAPE},
      {4, {fw::VK_END, fw::VK_DOWN}, 2, 3, fw::VK_RETURN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", " << c.keys.size() << " keys, closed by " << c.closing);
    Keyboard k;
    CCellComboBox* eight = k.rig.AddCombo(4, "1\n2\n3\n4\n5\n6\n7\n8", 0);
    CCellComboBox* combo = c.row == 1 ? k.volume : eight;
    k.Activate(c.row, 2);
    k.Press(fw::VK_SPACE);
    ASSERT_TRUE(combo->IsOpen());
    controls::CPopUpScrollList& list = *combo->GetScrollList();
    for (unsigned key : c.keys) fw::PressKey(list, key);
    ASSERT_EQ(list.GetTopOption(), c.top);
    QAccessibleInterface* options = fw::AccessibleInterfaceOf(list);
    ASSERT_NE(options, nullptr);
    const QRect whole = options->rect();
    std::vector<std::string> focused;
    for (int i = 0; i < options->childCount(); ++i) {
      SCOPED_TRACE(i);
      QAccessibleInterface* option = options->child(i);
      const QRect r = option->rect();
      const bool onView = i >= c.top && i < c.top + 6;
      EXPECT_EQ(whole.contains(r), onView) << "whole " << whole.y() << "+" << whole.height() << ", option " << r.y();
      EXPECT_EQ(bool(option->state().offscreen), !onView);
      EXPECT_FALSE(option->state().invisible);
      EXPECT_GT(r.height(), 0);
      EXPECT_LT(r.height(), whole.height());
      if (i > 0) {
        EXPECT_EQ(r.top(), options->child(i - 1)->rect().bottom() + 1) << "rows follow each other";
      }
      if (onView) {
        EXPECT_EQ(options->childAt(r.center().x(), r.center().y()), option);
      }
      if (option->state().focused) focused.push_back(option->text(QAccessible::Name).toStdString());
    }
    EXPECT_EQ(focused, std::vector<std::string>{options->child(c.highlighted)->text(QAccessible::Name).toStdString()});

    fw::PressKey(list, c.closing);
    ASSERT_FALSE(combo->IsOpen());
    for (int i = 0; i < options->childCount(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(options->child(i)->state().invisible);
      EXPECT_FALSE(options->child(i)->state().focused);
    }
  }
}

// Events the grid sends while an assistive technology listens.
struct Listening {
  fw::ScopedAccessibility events;
  bool Has(const std::string& type, const std::string& role, const std::string& name) const {
    for (const fw::AccessibleEventRecord& e : events.Events()) {
      if (e.type == type && e.role == role && e.name == name) return true;
    }
    return false;
  }
};

TEST(GridAccessibility, ChangesAndTheActiveCellAreAnnounced) {
  Keyboard k;
  Listening listening;
  // A focus move is told once the window has drawn it.
  k.Press(fw::VK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return listening.Has("focus", "push button", "Help: Auto answer"); }));
  k.Press(fw::VK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return listening.Has("focus", "check box", "Auto answer"); }));
  k.Press(fw::VK_SPACE);
  ASSERT_FALSE(listening.events.Events().empty());
  EXPECT_EQ(listening.events.Events().back().type, "state changed");
  EXPECT_TRUE(listening.events.Events().back().checkedChanged);
  EXPECT_EQ(listening.events.Events().back().window, &k.rig.grid) << "a cell's event is its list view's";

  // In the open list the highlight's moves are focus moves to its items; a choice changes the value.
  k.Activate(1, 2);
  k.Press(fw::VK_SPACE);
  controls::CPopUpScrollList& list = *k.volume->GetScrollList();
  QAccessibleInterface* options = fw::AccessibleInterfaceOf(list);
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->role(), QAccessible::List);
  EXPECT_EQ(options->text(QAccessible::Name).toStdString(), "Volume");
  EXPECT_EQ(ChildNames(options), (std::vector<std::string>{"Low", "Medium", "High"}));
  ASSERT_NE(options->focusChild(), nullptr);
  EXPECT_EQ(options->focusChild()->text(QAccessible::Name).toStdString(), "Medium");
  fw::PressKey(list, fw::VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return listening.Has("focus", "list item", "High"); }));
  // Its news is told once the turn is over: the list had the focus.
  fw::PressKey(list, fw::VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return listening.Has("value changed", "combo box", "Volume"); }));
}

TEST(GridAccessibility, AClickOrARuleThatChangesACellIsAnnounced) {
  Keyboard k;
  Listening listening;
  fw::ClickAt(k.rig.grid, k.rig.CellPoint(0, 2));
  EXPECT_TRUE(PumpUntil([&] { return listening.Has("state changed", "check box", "Auto answer"); }));
  fw::Application::ProcessMessagesFor(20);  // and the focus on that cell
  listening.events.ClearEvents();
  k.mute->SetCheck(false);
  k.rig.grid.SetCellText(k.mute, k.mute->GetText());
  k.volume->SetCurSel(0);
  EXPECT_TRUE(listening.Has("state changed", "check box", "Mute"));
  EXPECT_TRUE(listening.Has("value changed", "combo box", "Volume"));
  // Nothing when nothing changed.
  fw::Application::ProcessMessagesFor(20);
  listening.events.ClearEvents();
  k.rig.grid.SetCellText(k.mute, k.mute->GetText());
  fw::Application::ProcessMessagesFor(20);
  EXPECT_TRUE(listening.events.Events().empty());
}

TEST(GridAccessibility, TheListSaysItsHighlightWhenItOpensAndTheCellComesBackAfterIt) {
  struct Case {
    const char* name;
    std::vector<unsigned> keys;  // in the list opened on "Medium"
    bool valueChanged;
  };
  const std::vector<Case> cases = {
      {"Down, Return", {fw::VK_DOWN, fw::VK_RETURN}, true},
      {"space", {fw::VK_SPACE}, true},
      {"Down, Escape", {fw::VK_DOWN, fw::VK_ESCAPE}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Keyboard k;
    Listening listening;
    k.Activate(1, 2);
    k.Press(fw::VK_SPACE);
    controls::CPopUpScrollList& list = *k.volume->GetScrollList();
    // Said after the toolkit's own announcement of the list that took the focus.
    EXPECT_TRUE(PumpUntil([&] { return listening.Has("focus", "list item", "Medium"); }));
    listening.events.ClearEvents();
    for (unsigned key : c.keys) fw::PressKey(list, key);
    // The cell with its value, after the toolkit's announcement of the list view that took the focus back.
    ASSERT_TRUE(PumpUntil([&] { return fw::Window::GetFocus() == &k.rig.grid; }));
    // However slow the machine: the focus is told once the window has drawn it, two posts later.
    fw::Application::ProcessMessagesFor(20);
    for (int round = 0; round < 3; ++round) fw::Application::ProcessPendingMessages();
    ASSERT_FALSE(listening.events.Events().empty());
    const fw::AccessibleEventRecord& last = listening.events.Events().back();
    EXPECT_EQ(last.type, "focus");
    EXPECT_EQ(last.role, "combo box");
    EXPECT_EQ(last.name, "Volume");
    EXPECT_EQ(listening.Has("value changed", "combo box", "Volume"), c.valueChanged);
  }
}

}  // namespace

namespace {

// Up and Down go by rows, Left and Right by the cells of a row, each cell reached said; greyed cells
// are passed as Tab passes them, and at an edge the key does nothing.
TEST(GridKeyboard, ArrowsMoveByRowsAndCellsAndSayEachCell) {
  struct Case {
    int row, column;
    std::vector<unsigned> keys;
    int toRow, toColumn;
    const char* said;  // the last cell said, none when the keys moved nothing
  };
  const std::vector<Case> cases = {
      {0, 2, {fw::VK_DOWN}, 1, 2, "Volume"},
      {1, 2, {fw::VK_DOWN}, 3, 2, "Pairing"},  // Mute's row holds a greyed cell alone
      {3, 2, {fw::VK_UP, fw::VK_UP}, 0, 2, "Auto answer"},
      {1, 0, {fw::VK_DOWN}, 3, 2, "Pairing"},  // a row without a help button: its nearest cell
      {1, 2, {fw::VK_LEFT}, 1, 0, "Help: Volume"},
      {1, 0, {fw::VK_RIGHT}, 1, 2, "Volume"},
      {3, 2, {fw::VK_DOWN}, 3, 2, nullptr},  // no cell below
      {0, 0, {fw::VK_UP, fw::VK_LEFT}, 0, 0, nullptr},
      {0, 2, {fw::VK_RIGHT}, 0, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " then " << c.keys.size() << " keys");
    Keyboard k;
    k.Activate(c.row, c.column);
    Listening listening;
    for (unsigned key : c.keys) k.Press(key);
    EXPECT_EQ(k.rig.grid.GetActiveRow(), c.toRow);
    EXPECT_EQ(k.rig.grid.GetActiveColumn(), c.toColumn);
    fw::Application::ProcessMessagesFor(20);
    for (int round = 0; round < 3; ++round) fw::Application::ProcessPendingMessages();
    std::vector<std::string> said;
    for (const fw::AccessibleEventRecord& e : listening.events.Events()) {
      if (e.type == "focus" && e.window == &k.rig.grid) said.push_back(e.name);
    }
    if (c.said) {
      ASSERT_FALSE(said.empty());
      EXPECT_EQ(said.back(), c.said);
    } else {
      EXPECT_TRUE(said.empty());
    }
    // The values stay as they were, and the list keeps the focus.
    EXPECT_FALSE(k.autoAnswer->GetCheck());
    EXPECT_EQ(k.volume->GetText(), "Medium");
    EXPECT_TRUE(k.rig.grid.HasListFocus());
  }

  // With Shift or Ctrl the arrows stay the cell's, which takes none.
  Keyboard k;
  k.Activate(0, 2);
  fw::PressKey(k.rig.grid, fw::VK_DOWN, fw::MK_SHIFT);
  fw::PressKey(k.rig.grid, fw::VK_DOWN, fw::MK_CONTROL);
  EXPECT_EQ(k.rig.grid.GetActiveRow(), 0);
}

// Tab goes on from the cell the arrows reached, and still leaves the grid past the last cell.
TEST(GridKeyboard, TabGoesOnFromTheCellTheArrowsReached) {
  Keyboard k;
  k.Press(fw::VK_TAB);
  ASSERT_EQ(k.rig.grid.GetActiveCell(), k.rig.grid.GetCell(0, 0));
  k.Press(fw::VK_DOWN);
  EXPECT_EQ(k.rig.grid.GetActiveCell(), k.rig.grid.GetCell(1, 0));
  k.Press(fw::VK_TAB);
  EXPECT_EQ(k.rig.grid.GetActiveCell(), k.volume);
  k.Press(fw::VK_DOWN);
  EXPECT_EQ(k.rig.grid.GetActiveCell(), k.reset);
  k.Press(fw::VK_TAB);
  EXPECT_FALSE(k.rig.grid.HasListFocus());
  EXPECT_TRUE(k.rig.GetDlgItem(gridtest::kNextId)->HasFocus());
}

}  // namespace
