/*
 * Keeps editor cells at the sub-items of a list view, paints them with the rows and passes
 * keyboard, mouse and focus events to the one active cell. m_mapCells owns the cells by row and
 * column key, and m_setKeys holds the same keys in order for Tab and the arrows, so both must
 * change together. The active cell's pointer, row and column likewise belong together. After a
 * key, a click or a pop-up notice, the cell's text is copied to its sub-item. Such events may
 * remove cells, so several methods look the cell up again before further use.
 */
#include "controls/grid/ConfigListCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "controls/grid/CellDropDown.h"
#include "controls/grid/PopUpScrollList.h"
#include "framework/SystemMetrics.h"
#include "localization/MainWindowTexts.h"

namespace controls {

using fw::GetSystemMetrics;

namespace {

constexpr unsigned kArrowRecheckTimer = 0xC311;
constexpr unsigned kArrowRecheckMs = 200;
// Posted to itself: the active cell is announced again once the toolkit has announced the list.
constexpr unsigned kAnnounceActiveCell = WM_CELL_POPUP_NOTIFY + 1;

}  // namespace

int CConfigListCtrl::RowHeight() {
  // With a thumb height of 17 and an edge of 2, a row is 17 + 5 * 2 = 27 pixels high.
  return GetSystemMetrics(fw::SM_CYVTHUMB) + 5 * GetSystemMetrics(fw::SM_CYEDGE);
}

CConfigListCtrl::CConfigListCtrl() = default;

CConfigListCtrl::~CConfigListCtrl() {
  // The page that lent its flag may be half gone: nothing is written to it from here on.
  m_bDestroying = true;
  // Emptied before the cells go: deleting the active one deactivates it, and a drop-down then
  // calls back into this grid.
  m_host = {};
  m_reading = {};
  RemoveAllCells();
}

void CConfigListCtrl::OnCreated() {
  SetRowHeight(RowHeight());
  m_bListEnabled = IsWindowEnabled();
}

void CConfigListCtrl::SetPopupOpenFlag(bool open) {
  if (!m_bDestroying && m_host.popupOpen) *m_host.popupOpen = open;
}

// --- Cells -----------------------------------------------------------------------------------------

CCellCtrl* CConfigListCtrl::AddCell(int row, int column, std::unique_ptr<CCellCtrl> cell, const std::string& text) {
  if (!cell) return nullptr;
  CCellCtrl* raw = cell.get();
  SetCell(row, column, std::move(cell));
  raw->Init(this, &m_bListEnabled, text);
  // The text is read back from the cell, since a derived Init may keep another than it was given.
  SetSubItemText(row, column, raw->GetText());
  return raw;
}

void CConfigListCtrl::SetCell(int row, int column, std::unique_ptr<CCellCtrl> cell) {
  RemoveCell(row, column);
  if (!cell) return;
  const uint32_t key = MakeKey(row, column);
  m_mapCells[key] = std::move(cell);
  m_setKeys.insert(key);
}

void CConfigListCtrl::RemoveCell(int row, int column) {
  SetSubItemText(row, column, "");
  const uint32_t key = MakeKey(row, column);
  if (m_mapCells.count(key)) DeleteCellEntry(key);
}

void CConfigListCtrl::RemoveAllCells() {
  // Each entry leaves the map before its cell goes, so whatever the cell does on its way out
  // never meets a half-iterated map.
  while (!m_mapCells.empty()) DeleteCellEntry(m_mapCells.begin()->first);
}

// The cell is taken out of the map first but stays alive in a local pointer, so Deactivate can
// still run on it while GetCell no longer finds it. The active, left-from and hover pointers are
// dropped before the cell dies, or they would dangle. The key comes by value because
// RemoveAllCells reads it from the very entry erased here.
void CConfigListCtrl::DeleteCellEntry(uint32_t key) {
  auto found = m_mapCells.find(key);
  if (found == m_mapCells.end()) return;
  std::unique_ptr<CCellCtrl> cell = std::move(found->second);
  m_mapCells.erase(found);
  if (cell.get() == m_pActiveCell) EndCellEdit();
  if (cell.get() == m_pCellLeftFrom) m_pCellLeftFrom = nullptr;
  if (cell.get() == m_pHoverCell) {
    cell->ResetHover();
    m_nHoverRow = m_nHoverCol = -1;
    m_pHoverCell = nullptr;
  }
  cell.reset();
  m_setKeys.erase(key);
}

bool CConfigListCtrl::FindCell(int row, int column, CCellCtrl*& cell) const {
  auto found = m_mapCells.find(MakeKey(row, column));
  if (found == m_mapCells.end()) return false;
  cell = found->second.get();
  return true;
}

CCellCtrl* CConfigListCtrl::GetCell(int row, int column) const {
  CCellCtrl* cell = nullptr;
  return FindCell(row, column, cell) ? cell : nullptr;
}

// Finds a cell by its address without using the object. A null pointer gives kNoKey, as SetCell
// stores no null cells.
uint32_t CConfigListCtrl::KeyOfCell(const CCellCtrl* cell) const {
  for (const auto& [key, stored] : m_mapCells) {
    if (stored.get() == cell) return key;
  }
  return kNoKey;
}

bool CConfigListCtrl::SetCellDisabled(int row, int column, bool disabled) {
  CCellCtrl* cell = GetCell(row, column);
  if (!cell) return false;
  // GetStyle also holds the class's bits, so a cell greyed by its class stays disabled whatever
  // its own bit says, and no change is announced.
  const bool was = (cell->GetStyle() & CELL_STYLE_DISABLED) != 0;
  if (disabled) {
    cell->AddStyle(CELL_STYLE_DISABLED);
  } else {
    cell->RemoveStyle(CELL_STYLE_DISABLED);
  }
  InvalidateRect(GetSubItemRect(row, column, fw::LVIR_LABEL), false);
  // A rule greys or frees a row on show: news of that cell alone (a grid being built tells none).
  if (was != ((cell->GetStyle() & CELL_STYLE_DISABLED) != 0) && IsShownInTree()) NotifyCellEnabled(row, column);
  return true;
}

int CConfigListCtrl::SetCellText(const CCellCtrl* cell, const std::string& text) {
  for (const auto& [key, stored] : m_mapCells) {
    if (stored.get() != cell || GetItemText(KeyRow(key), KeyColumn(key)) == text) continue;
    // The page's rules set a value: a screen reader hears it as the user's own changes.
    SetSubItemText(KeyRow(key), KeyColumn(key), text);
    if (m_nFilling == 0) NotifyCellChanged(KeyRow(key), KeyColumn(key));
  }
  return 0;
}

void CConfigListCtrl::SetSubItemText(int row, int column, const std::string& text) {
  SetItemText(row, column, text);
}

void CConfigListCtrl::EndCellEdit() {
  CCellCtrl* cell = m_pActiveCell;
  // Cleared before Deactivate, so whatever the cell calls back finds no active cell here.
  m_nActiveRow = m_nActiveCol = -1;
  m_pActiveCell = nullptr;
  if (cell) cell->Deactivate();
}

void CConfigListCtrl::ForEachCell(const std::function<void(CConfigListCtrl&, uint32_t, CCellCtrl*)>& callback) {
  // The callback may add or delete cells, which would upset a walk over the map itself. The walk
  // uses a copy instead and skips entries whose cell has since gone or been replaced; cells added
  // meanwhile are not visited.
  std::vector<std::pair<uint32_t, CCellCtrl*>> cells;
  cells.reserve(m_mapCells.size());
  for (const auto& [key, cell] : m_mapCells) cells.emplace_back(key, cell.get());
  for (const auto& [key, cell] : cells) {
    if (GetCell(KeyRow(key), KeyColumn(key)) == cell) callback(*this, key, cell);
  }
}

void CConfigListCtrl::ForEachCellRect() {
  for (const auto& [key, cell] : m_mapCells) {
    const fw::Rect rect = GetSubItemRect(KeyRow(key), KeyColumn(key), fw::LVIR_LABEL);
    cell->SetCellRect(&rect);
  }
}

// --- Rows and columns ------------------------------------------------------------------------------

int CConfigListCtrl::InsertItem(int row, const std::string& text) {
  ShiftRowsForInsert(row);
  return ListView::InsertItem(row, text);
}

bool CConfigListCtrl::SetItem(int row, int column, unsigned mask, const std::string& text, int, unsigned state,
                              unsigned stateMask, intptr_t lParam) {
  // Whatever cell was here gives way to a plain item. This also blanks the text, even when the
  // mask brings no new one, and it happens before the row is checked.
  RemoveCell(row, column);
  if (row < 0 || row >= GetItemCount()) return false;
  bool ok = true;
  if (mask & fw::LVIF_TEXT) ok = SetItemText(row, column, text) && ok;
  if (mask & fw::LVIF_STATE) ok = SetItemState(row, state, stateMask) && ok;
  if (mask & fw::LVIF_PARAM) SetItemData(row, lParam);
  return ok;
}

bool CConfigListCtrl::DeleteAllItems() {
  RemoveAllCells();
  return ListView::DeleteAllItems();
}

int CConfigListCtrl::InsertColumn(int column, const std::string& heading, int format, int width, int) {
  // Cells move before the column exists, texts after it: ShiftTextsForColumnZero counts the new
  // column too.
  ShiftColumnsForInsert(column);
  const int result = ListView::InsertColumn(column, heading, format, width);
  ShiftTextsForColumnZero(column);
  return result;
}

// Moves the cells at the row and below down by one: an insert at row 2 sends the cell of row 3 to
// row 4 and leaves row 1 alone. Adding 0x10000 raises the row part of a key by one. A fresh map is
// filled because moving within the old one could land on a key still in use. The cells keep their
// addresses, so the active and hover pointers stay good and just their row numbers follow.
void CConfigListCtrl::ShiftRowsForInsert(int row) {
  std::unordered_map<uint32_t, std::unique_ptr<CCellCtrl>> shifted;
  shifted.reserve(m_mapCells.size());
  for (auto& [key, cell] : m_mapCells) {
    shifted[KeyRow(key) < row ? key : key + 0x10000u] = std::move(cell);
  }
  m_mapCells = std::move(shifted);
  ShiftKeyRows(row, true);
  if (m_pActiveCell && m_nActiveRow >= row) ++m_nActiveRow;
  if (m_pHoverCell && m_nHoverRow >= row) ++m_nHoverRow;
}

void CConfigListCtrl::ShiftColumnsForInsert(int column) {
  std::unordered_map<uint32_t, std::unique_ptr<CCellCtrl>> shifted;
  shifted.reserve(m_mapCells.size());
  for (auto& [key, cell] : m_mapCells) {
    const int c = KeyColumn(key);
    shifted[c < column ? key : MakeKey(KeyRow(key), c + 1)] = std::move(cell);
  }
  m_mapCells = std::move(shifted);
  ShiftKeyColumns(column, true);
  if (m_pActiveCell && m_nActiveCol >= column) ++m_nActiveCol;
  if (m_pHoverCell && m_nHoverCol >= column) ++m_nHoverCol;
}

void CConfigListCtrl::ShiftTextsForColumnZero(int column) {
  if (column != 0) return;
  const int columns = GetColumnCount();
  for (int row = 0; row < GetItemCount(); ++row) {
    // Runs from the right so that no text is overwritten before it has moved. When two columns
    // became three, c starts at 1: column 1 goes to 2, then 0 to 1, and column 0 is blanked.
    for (int c = columns - 2; c >= 0; --c) SetItemText(row, c + 1, GetItemText(row, c));
    SetItemText(row, 0, "");
  }
}

// Renumbers the ordered keys to match the map. On insert, the row and those after it go up by one;
// otherwise the row's own keys drop out and later rows close the gap, so 4 becomes 3 when row 3
// goes.
void CConfigListCtrl::ShiftKeyRows(int row, bool insert) {
  std::set<uint32_t> keys;
  for (uint32_t key : m_setKeys) {
    const int r = KeyRow(key);
    if (r < row) {
      keys.insert(key);
    } else if (insert) {
      keys.insert(MakeKey(r + 1, KeyColumn(key)));
    } else if (r > row) {
      keys.insert(MakeKey(r - 1, KeyColumn(key)));
    }
  }
  m_setKeys = std::move(keys);
}

void CConfigListCtrl::ShiftKeyColumns(int column, bool insert) {
  std::set<uint32_t> keys;
  for (uint32_t key : m_setKeys) {
    const int c = KeyColumn(key);
    if (c < column) {
      keys.insert(key);
    } else if (insert) {
      keys.insert(MakeKey(KeyRow(key), c + 1));
    } else if (c > column) {
      keys.insert(MakeKey(KeyRow(key), c - 1));
    }
  }
  m_setKeys = std::move(keys);
}

void CConfigListCtrl::AutoSizeColumn(int column) {
  int width = 0;
  for (int row = 0; row < GetItemCount(); ++row) {
    CCellCtrl* cell = GetCell(row, column);
    width = std::max(width, cell ? cell->GetPreferredWidth() : GetStringWidth(GetItemText(row, column) + "i"));
  }
  if (column == 0) width += GetSystemMetrics(fw::SM_CXEDGE);
  SetColumnWidth(column, width);
  ForEachCellRect();
}

// --- Active cell and Tab order ---------------------------------------------------------------------

uint32_t CConfigListCtrl::NextCellKey(uint32_t key) const {
  auto found = m_setKeys.find(key);
  if (found == m_setKeys.end() || ++found == m_setKeys.end()) return kNoKey;
  return *found;
}

uint32_t CConfigListCtrl::PrevCellKey(uint32_t key) const {
  if (m_setKeys.empty()) return kNoKey;
  auto found = m_setKeys.find(key);
  // Unlike in NextCellKey, an unknown key gives the last cell, from where a backward walk starts.
  if (found == m_setKeys.end()) return *m_setKeys.rbegin();
  if (found == m_setKeys.begin()) return kNoKey;
  return *--found;
}

bool CConfigListCtrl::IsCellDisabled(uint32_t key) const {
  const CCellCtrl* cell = GetCell(KeyRow(key), KeyColumn(key));
  // A place without a cell counts as not disabled, so SkipDisabled stops at once on kNoKey.
  return cell && (cell->GetStyle() & CELL_STYLE_DISABLED);
}

// Walks to the next cell that is not disabled, but stops at the last key in its direction even
// when that one is disabled, so callers must test the result. With cells A, B and C, of which B
// and C are disabled, going forward from B returns C. The set is not empty inside the loop, as a
// disabled cell was found by its key.
uint32_t CConfigListCtrl::SkipDisabled(uint32_t key, bool backward) const {
  while (IsCellDisabled(key)) {
    const uint32_t end = backward ? *m_setKeys.begin() : *m_setKeys.rbegin();
    if (key == end) break;
    key = backward ? PrevCellKey(key) : NextCellKey(key);
  }
  return key;
}

void CConfigListCtrl::ActivateCell(uint32_t key) {
  CCellCtrl* cell = GetCell(KeyRow(key), KeyColumn(key));
  if (!cell) return;
  // A cell activated again is not deactivated first, which would close a drop-down's open list.
  if (m_pActiveCell && m_pActiveCell != cell) m_pActiveCell->Deactivate();
  for (int row = 0; row < GetItemCount(); ++row) SetItemState(row, 0, fw::LVIS_SELECTED | fw::LVIS_FOCUSED);
  m_pActiveCell = cell;
  m_nActiveRow = KeyRow(key);
  m_nActiveCol = KeyColumn(key);
  cell->Activate();
  SetItemState(m_nActiveRow, fw::LVIS_SELECTED, fw::LVIS_SELECTED | fw::LVIS_FOCUSED);
  const fw::Rect rect = GetSubItemRect(m_nActiveRow, m_nActiveCol, fw::LVIR_LABEL);
  cell->SetActiveRect(&rect);
  cell->OnActivateClick(0, 0, 0);
  // The focus mark leaves one cell and appears at another, perhaps in another row, so the whole
  // list is repainted.
  if (m_bKeyboardCues) Invalidate(false);
  NotifyCellFocus(m_nActiveRow, m_nActiveCol);
}

// The key set must not be empty: reading its first or last element would be undefined. Both
// callers test that. The result can still be a disabled cell when all of them are.
uint32_t CConfigListCtrl::EntryCellKey(bool backward) const {
  return backward ? SkipDisabled(*m_setKeys.rbegin(), true) : SkipDisabled(*m_setKeys.begin(), false);
}

void CConfigListCtrl::TabbedIn(bool backward) {
  if (m_setKeys.empty()) return;
  const uint32_t target = EntryCellKey(backward);
  if (!IsCellDisabled(target)) EnterAtCell(target);
}

bool CConfigListCtrl::ReturnedToCell() {
  // The remembered cell is forgotten as it is read, so it serves one return. Its address is looked
  // up among the living cells, and with nothing remembered the lookup gives kNoKey.
  const uint32_t key = KeyOfCell(std::exchange(m_pCellLeftFrom, nullptr));
  if (key == kNoKey || IsCellDisabled(key)) return false;
  EnterAtCell(key);
  return true;
}

void CConfigListCtrl::EnterAtCell(uint32_t key) {
  // Counts as cycling, so the next Tab moves on from this cell instead of entering again.
  m_bTabCycling = true;
  EnsureVisible(KeyRow(key));
  ActivateCell(key);
  // The toolkit announces the list itself as focused after this, over the cell's announcement.
  PostMessage(kAnnounceActiveCell);
}

// Finds the cell a Tab goes to. A Tab that is not yet cycling enters at the first or, backward,
// the last cell that is not disabled. A cycling one moves on from the active cell; from the cell
// at the end, or with none active, there is no target. With cells at columns 1 and 2 of a single
// row and column 1 active, Tab goes to 2 and the next Tab leaves the grid.
bool CConfigListCtrl::HandleTab(bool backward) {
  // True: the Tab moved between cells; false: it goes on to the dialog.
  if (m_setKeys.empty()) {
    m_bTabCycling = false;
    return false;
  }
  uint32_t target = kNoKey;
  if (!m_bTabCycling) {
    m_bTabCycling = true;
    target = EntryCellKey(backward);
  } else {
    const uint32_t active = m_pActiveCell ? MakeKey(m_nActiveRow, m_nActiveCol) : kNoKey;
    const uint32_t end = backward ? *m_setKeys.begin() : *m_setKeys.rbegin();
    if (active != kNoKey && m_setKeys.count(active) && active != end) {
      target = backward ? SkipDisabled(PrevCellKey(active), true) : SkipDisabled(NextCellKey(active), false);
    }
  }
  if (target == kNoKey || IsCellDisabled(target)) {
    m_bTabCycling = false;
    return false;
  }
  // A keyboard user sees, and a screen reader finds showing, the cell the Tab went to.
  EnsureVisible(KeyRow(target));
  ActivateCell(target);
  return true;
}

bool CConfigListCtrl::IsArrowKey(unsigned key) {
  return key == fw::VK_UP || key == fw::VK_DOWN || key == fw::VK_LEFT || key == fw::VK_RIGHT;
}

// Needs an active cell, whose row and column it starts from. Right and left stay in the row; up
// and down look for a row with a cell that is not disabled. kNoKey means there is nowhere to go.
uint32_t CConfigListCtrl::ArrowTargetKey(unsigned key) const {
  const int row = m_nActiveRow;
  const int column = m_nActiveCol;
  if (key == fw::VK_RIGHT) {
    for (auto it = m_setKeys.upper_bound(MakeKey(row, column)); it != m_setKeys.end() && KeyRow(*it) == row; ++it) {
      if (!IsCellDisabled(*it)) return *it;
    }
    return kNoKey;
  }
  if (key == fw::VK_LEFT) {
    // lower_bound stands on the active cell, so the reversed iterator begins with the key just
    // before it.
    for (auto it = std::make_reverse_iterator(m_setKeys.lower_bound(MakeKey(row, column)));
         it != m_setKeys.rend() && KeyRow(*it) == row; ++it) {
      if (!IsCellDisabled(*it)) return *it;
    }
    return kNoKey;
  }
  // A row whose cells are all greyed is passed over, as Tab passes them; in the row reached, the
  // cell nearest the column the user was in (a row without a help button has its value only).
  const int step = key == fw::VK_DOWN ? 1 : -1;
  for (int r = row + step; r >= 0 && r < GetItemCount(); r += step) {
    uint32_t nearest = kNoKey;
    for (auto it = m_setKeys.lower_bound(MakeKey(r, 0)); it != m_setKeys.end() && KeyRow(*it) == r; ++it) {
      if (IsCellDisabled(*it)) continue;
      // From column 3, a row with cells in columns 1 and 2 gives column 2, at distance 1 against
      // 2. On a tie the lower column stays, as the test is strict.
      if (nearest == kNoKey || std::abs(KeyColumn(*it) - column) < std::abs(KeyColumn(nearest) - column)) nearest = *it;
    }
    if (nearest != kNoKey) return nearest;
  }
  return kNoKey;
}

void CConfigListCtrl::MoveByArrow(unsigned key) {
  const uint32_t target = ArrowTargetKey(key);
  if (target == kNoKey) return;
  // Tab goes on from the cell the arrows reached.
  m_bTabCycling = true;
  EnsureVisible(KeyRow(target));
  ActivateCell(target);
}

bool CConfigListCtrl::PreTranslateMessage(const fw::Msg& msg) {
  if (msg.target != this) return ListView::PreTranslateMessage(msg);
  if (msg.kind == fw::MsgKind::KeyDown || msg.kind == fw::MsgKind::KeyUp) SetKeyboardCues(true);
  if (msg.kind == fw::MsgKind::KeyUp) {
    m_bKeyUpSeen = true;
    return ListView::PreTranslateMessage(msg);
  }
  if (msg.kind == fw::MsgKind::KeyDown && msg.key == fw::VK_TAB) {
    if (!m_bKeyUpSeen) {
      // The first Tab after the focus came (or a repeat): it counts as cycling already, so with no
      // active cell it leaves the grid at once.
      m_bKeyUpSeen = true;
      m_bTabCycling = true;
    }
    // Cleared by a Tab press and set again by a key release, so a held Tab, which repeats without
    // one, takes the branch above.
    m_bKeyUpSeen = false;
    if (HandleTab((msg.flags & fw::MK_SHIFT) != 0)) return true;
  }
  return ListView::PreTranslateMessage(msg);
}

// --- Input -----------------------------------------------------------------------------------------

void CConfigListCtrl::RefreshActiveCell() {
  if (!m_pActiveCell) return;
  InvalidateRect(*m_pActiveCell->GetHotRect(), true);
  SetSubItemText(m_nActiveRow, m_nActiveCol, m_pActiveCell->GetText());
}

// Needs an active cell; both callers see to that. The key may run code that moves the active cell
// or deletes it, so pointer and place are noted first, and after the key the pointer is just
// compared until GetCell confirms that the cell still stands there. A 0 from the cell counts as a
// press and, on page 5, also runs the host's click rules.
void CConfigListCtrl::KeyToActiveCell(unsigned key, unsigned flags) {
  CCellCtrl* cell = m_pActiveCell;
  const int row = m_nActiveRow;
  const int column = m_nActiveCol;
  const std::string before = cell->GetText();
  const bool pressed = cell->OnKeyDown(key, 1, flags) == 0;
  RefreshActiveCell();
  if (GetCell(row, column) != cell) return;
  if (cell->GetText() != before) NotifyCellChanged(row, column);
  if (pressed && CurrentPage() == 5 && m_host.clickRules) m_host.clickRules(row, column);
}

void CConfigListCtrl::SetKeyboardCues(bool shown) {
  if (m_bKeyboardCues == shown) return;
  m_bKeyboardCues = shown;
  if (m_pActiveCell) Invalidate(false);
}

void CConfigListCtrl::ClickActivation(const fw::Msg& msg) {
  // Set for the whole click, because SetFocus below comes back through OnInput, which treats a
  // clicked focus unlike one from the keyboard. The guard clears it on every way out.
  m_bClicking = true;
  struct Clicked {
    bool& clicking;
    ~Clicked() { clicking = false; }
  } clicked{m_bClicking};
  SetKeyboardCues(false);
  // Read before SetFocus changes it: m_bCaretCreated is true while the list has the focus.
  const bool hadFocus = m_bCaretCreated;
  const CCellCtrl* wasActive = m_pActiveCell;
  bool runDefault = true;
  fw::Window* focusAfter = nullptr;
  const fw::ListHit hit = SubItemHitTest(msg.point);
  CCellCtrl* cell = hit.item >= 0 ? GetCell(hit.item, hit.subItem) : nullptr;
  const std::string before = cell ? cell->GetText() : std::string();
  if (cell && !(cell->GetStyle() & CELL_STYLE_DISABLED)) {
    // The cell is made active before SetFocus, so the focus handler finds it and does not pick one
    // itself.
    m_nActiveRow = hit.item;
    m_nActiveCol = hit.subItem;
    if (m_pActiveCell && m_pActiveCell != cell) m_pActiveCell->Deactivate();
    m_pActiveCell = cell;
    const fw::Rect rect = GetSubItemRect(hit.item, hit.subItem, fw::LVIR_LABEL);
    cell->SetActiveRect(&rect);
    SetFocus();
    runDefault = cell->OnLButtonDown(msg.flags, msg.point.x, msg.point.y) != 0;
    // The press may have given the focus to a pop-up. It is noted here and restored below, in case
    // the list's default handling takes it away.
    focusAfter = fw::Window::GetFocus();
    SetSubItemText(hit.item, hit.subItem, cell->GetText());
    if (m_bCaretCreated) cell->OnActivateClick(msg.flags, msg.point.x, msg.point.y);
  } else {
    EndCellEdit();
  }
  if (runDefault) DefaultProcessing();
  if (hit.item >= 0 && !hadFocus) {
    if (CCellCtrl* now = GetCell(hit.item, hit.subItem)) now->OnActivateClick(msg.flags, msg.point.x, msg.point.y);
  }
  if (focusAfter && fw::Window::GetFocus() != focusAfter) focusAfter->TakeFocus();
  // The press or the default handling may have removed the cell, so it is looked up again before
  // its text is read.
  if (cell && GetCell(hit.item, hit.subItem) == cell) {
    if (m_pActiveCell == cell && wasActive != cell) NotifyCellFocus(hit.item, hit.subItem);
    if (cell->GetText() != before) NotifyCellChanged(hit.item, hit.subItem);
  }
  if (CurrentPage() == 5 && m_host.clickRules && hit.item >= 0) m_host.clickRules(hit.item, hit.subItem);
}

// Returns true when the message is finished. Key releases, button releases, mouse moves and right
// presses are finished just when an active cell answers 0; otherwise false tells the caller that
// they were not taken here.
bool CConfigListCtrl::OnInput(const fw::Msg& msg) {
  const unsigned flags = msg.flags;
  const int x = msg.point.x;
  const int y = msg.point.y;
  switch (msg.kind) {
    case fw::MsgKind::LButtonDown:
      ClickActivation(msg);
      return true;
    case fw::MsgKind::Char:
      // Characters belong to the active cell; without one they are dropped.
      if (m_pActiveCell) {
        // Through unsigned char, a byte such as 0xE9 arrives as 233; as a negative signed char it
        // would turn into a huge unsigned number.
        const unsigned ch = msg.text.empty() ? 0u : static_cast<unsigned char>(msg.text[0]);
        m_pActiveCell->OnChar(ch, 1, 0);
        RefreshActiveCell();
      }
      return true;
    case fw::MsgKind::KeyDown:
      // A Tab that the cells did not take moves the focus on, as the dialog's own keys do.
      if (!m_pActiveCell || msg.key == fw::VK_TAB) {
        DefaultProcessing();
        return true;
      }
      if (IsArrowKey(msg.key) && !(flags & (fw::MK_SHIFT | fw::MK_CONTROL))) {
        MoveByArrow(msg.key);
        return true;
      }
      KeyToActiveCell(msg.key, flags);
      return true;
    case fw::MsgKind::KeyUp:
      return m_pActiveCell && m_pActiveCell->OnKeyUp(msg.key, 1, flags) == 0;
    case fw::MsgKind::LButtonUp:
      return m_pActiveCell && m_pActiveCell->OnLButtonUp(flags, x, y) == 0;
    case fw::MsgKind::MouseMove:
      return m_pActiveCell && m_pActiveCell->OnMouseMove(flags, x, y) == 0;
    case fw::MsgKind::RButtonDown:
      return m_pActiveCell && m_pActiveCell->OnRButtonDown(flags, x, y) == 0;
    case fw::MsgKind::MouseWheel:
      if (!m_pActiveCell || m_pActiveCell->OnMouseWheel(flags, static_cast<short>(msg.wheelDelta), x, y) != 0) {
        DefaultProcessing();
      }
      Invalidate(true);
      return true;
    case fw::MsgKind::SetFocus:
      DefaultProcessing();
      m_bCaretCreated = true;
      // A keyboard user's focus, wherever it came from: its cell's mark shows at once.
      if (!m_bClicking && fw::Window::KeyboardCuesShown()) SetKeyboardCues(true);
      if (m_pActiveCell) {
        m_pActiveCell->OnSetFocus(msg.other);
        // Back from the cell's list or a dialog: the toolkit announces the list, then the cell
        // follows with its value.
        if (!m_bClicking) PostMessage(kAnnounceActiveCell);
      } else if (msg.tabStep != 0 || (!m_bClicking && fw::Window::KeyboardCuesShown())) {
        // So that the next Tab walks the cells, and a screen reader says the cell the user is on
        // (also where the window moved a keyboard user's focus: never the list alone). The
        // window's cues, not the list's own: those went with its last focus.
        if (msg.tabStep != 0 || !ReturnedToCell()) TabbedIn(msg.tabStep < 0);
      }
      m_pCellLeftFrom = nullptr;
      return true;
    case fw::MsgKind::KillFocus:
      DefaultProcessing();
      // When the cell's own pop-up takes the focus, the cell stays active to receive its notices.
      if (m_pActiveCell && !IsCellPopupWindow(msg.other)) {
        // Still there for the user: a dialog, the cell's own list or another program took the
        // focus, not a control of this window, nor a page change or a busy window that hid or
        // refused the list.
        const bool leftTheWindow =
            (!msg.other || msg.other->GetTopLevel() != GetTopLevel()) && IsShownInTree() && IsWindowEnabled();
        m_pCellLeftFrom = leftTheWindow ? m_pActiveCell : nullptr;
        CCellCtrl* cell = m_pActiveCell;
        cell->Deactivate();
        cell->OnKillFocus(msg.other);
        // Copies the final text, so it has to come before the active fields are cleared: without
        // an active cell it does nothing.
        RefreshActiveCell();
        m_nActiveRow = m_nActiveCol = -1;
        m_pActiveCell = nullptr;
      }
      if (!IsCellPopupWindow(msg.other)) SetKeyboardCues(false);
      m_bCaretCreated = false;
      return true;
    default:
      return false;
  }
}

intptr_t CConfigListCtrl::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case fw::WM_VSCROLL:
      // The list has scrolled itself; an open pop-up would now float beside its cell.
      if (m_pActiveCell) {
        m_pActiveCell->OnVScroll(fw::ScrollCode(wParam), static_cast<unsigned>(fw::ScrollPosition(wParam)),
                                 reinterpret_cast<fw::Window*>(lParam));
        Invalidate(true);
      }
      return 0;
    case fw::WM_HSCROLL:
      if (m_pActiveCell) {
        m_pActiveCell->OnHScroll(fw::ScrollCode(wParam), static_cast<unsigned>(fw::ScrollPosition(wParam)),
                                 reinterpret_cast<fw::Window*>(lParam));
      }
      return 0;
    case fw::WM_THEMECHANGED:
      for (auto& [key, cell] : m_mapCells) cell->OnThemeChanged();
      return 1;
    case WM_CELL_POPUP_NOTIFY:
      OnPopupNotify(static_cast<unsigned>(wParam), static_cast<int>(lParam));
      return 1;
    case kAnnounceActiveCell:
      // The posted message may arrive after the focus or the active cell has gone.
      if (m_pActiveCell && m_bCaretCreated) NotifyCellFocus(m_nActiveRow, m_nActiveCol);
      return 0;
    default:
      return ListView::OnMessage(msg, wParam, lParam);
  }
}

void CConfigListCtrl::OnPopupNotify(unsigned code, int value) {
  if (!m_pActiveCell) return;
  // Noted before the cell acts: closing the pop-up moves the focus, which can change the active
  // cell, and the change belongs to the cell that had the pop-up.
  const int row = m_nActiveRow;
  const int column = m_nActiveCol;
  m_pActiveCell->OnPopupNotify(code, value);
  if (m_pActiveCell) SetSubItemText(m_nActiveRow, m_nActiveCol, m_pActiveCell->GetText());
  // Tracking through the pop-up updates the text but is not announced as a change.
  if (code == CELL_POPUP_SELECT) NotifyCellChanged(row, column);
  if (column == 2 && m_host.popupRules) m_host.popupRules(row, column);
  if (m_host.refreshAfterPopup) m_host.refreshAfterPopup();
}

bool CConfigListCtrl::OnCommand(int id, int notifyCode) {
  if (m_pActiveCell) {
    // The cell answers false when it has handled the command, so the result is turned round; the
    // list is asked just when the cell declined.
    return !m_pActiveCell->OnCommand(fw::MakeCommand(id, notifyCode), 0) || ListView::OnCommand(id, notifyCode);
  }
  return ListView::OnCommand(id, notifyCode);
}

void CConfigListCtrl::OnTimer(unsigned id) {
  if (id == kArrowRecheckTimer) {
    // The arrow looks pressed only while the button is still held on it.
    KillTimer(kArrowRecheckTimer);
    const bool pressed = fw::IsKeyDown(fw::VK_LBUTTON) && m_rcRecheckArrow.PtInRect(m_ptRecheckClick);
    if (pressed != CCellDropDown::IsArrowPressed()) {
      CCellDropDown::SetArrowPressed(pressed);
      InvalidateRect(m_rcRecheckArrow, false);
    }
    return;
  }
  if (m_pActiveCell) m_pActiveCell->OnTimer(id);
  ListView::OnTimer(id);
}

// One recheck is kept for the whole grid: a new click replaces the point and arrow of the one
// before. OnTimer stops the timer on its first tick, so a call gives one check after 200 ms.
void CConfigListCtrl::StartArrowRecheck(fw::Point click, const fw::Rect& arrow) {
  m_ptRecheckClick = click;
  m_rcRecheckArrow = arrow;
  SetTimer(kArrowRecheckTimer, kArrowRecheckMs);
}

void CConfigListCtrl::OnEnable(bool enabled) {
  ListView::OnEnable(enabled);
  // Cells given this flag's address by AddCell see the change at their next paint.
  m_bListEnabled = IsWindowEnabled();
}

void CConfigListCtrl::OnHeaderLayout() {
  Invalidate(false);
  // The cells get their new places first; then an active drop-down hides its pop-up, which could
  // stand beside the moved cell.
  ForEachCellRect();
  if (m_pActiveCell) m_pActiveCell->OnOwnerLayout();
}

bool CConfigListCtrl::OnHeaderDividerDoubleClick(int column) {
  AutoSizeColumn(column);
  return true;
}

// --- Assistive technologies ----------------------------------------------------------------------

std::string CConfigListCtrl::RowName(int row) const {
  for (int column = 0; column < GetColumnCount(); ++column) {
    // Cells are passed over, so the name is the first plain text in the row: a label in column 0
    // names the value cell in column 1.
    if (GetCell(row, column)) continue;
    std::string text = GetItemText(row, column);
    if (!text.empty()) return text;
  }
  return {};
}

fw::CellDescription CConfigListCtrl::DescribeCell(int row, int column) const {
  const CCellCtrl* cell = GetCell(row, column);
  if (!cell) return ListView::DescribeCell(row, column);
  fw::CellDescription described = cell->Describe();
  described.active = cell == m_pActiveCell;
  const std::string rowName = RowName(row);
  if (described.role == fw::CellRole::PushButton && cell->GetText().empty()) {
    // A button with a picture and no caption is the row's help.
    const int language = m_reading.language ? m_reading.language() : 0;
    described.name = text::GetSettingHelpName(rowName, language);
  } else {
    described.name = rowName.empty() ? described.value : rowName;
  }
  return described;
}

std::string CConfigListCtrl::DescribeColumn(int column) const {
  std::string name = m_reading.columnName ? m_reading.columnName(column) : std::string();
  return name.empty() ? ListView::DescribeColumn(column) : name;
}

bool CConfigListCtrl::DoCellAction(int row, int column, fw::CellAction action) {
  const CCellCtrl* cell = GetCell(row, column);
  if (!cell || IsCellDisabled(MakeKey(row, column)) || !m_bListEnabled) return false;
  const fw::CellRole role = cell->Describe().role;
  const bool fits = (action == fw::CellAction::Toggle && role == fw::CellRole::CheckBox) ||
                    (action == fw::CellAction::Press && role == fw::CellRole::PushButton) ||
                    (action == fw::CellAction::Open && role == fw::CellRole::ComboBox);
  if (!fits) return false;
  if (cell != m_pActiveCell) ActivateCell(MakeKey(row, column));
  // The action is done as a space key, so text, notices and rules follow the keyboard's path.
  if (m_pActiveCell) KeyToActiveCell(fw::VK_SPACE, 0);
  return true;
}

// Return in a grid of settings is the cells' key (a button's press, a drop-down's open; nothing on
// a check cell), never the window's: its default button would save and end the program.
bool CConfigListCtrl::WantsKey(unsigned vk) const {
  return (vk == fw::VK_RETURN && !m_mapCells.empty()) || ListView::WantsKey(vk);
}

// --- Painting --------------------------------------------------------------------------------------

void CConfigListCtrl::DrawItem(const fw::DrawItemStruct& item) {
  if (!item.dc || item.itemId < 0) return;
  fw::DeviceContext& dc = *item.dc;
  const int saved = dc.SaveDC();
  if (!m_bFirstDrawDone) {
    // The rows were measured when the list was made; later measures keep the same height.
    m_bFirstDrawDone = true;
    if (GetRowHeight() != RowHeight()) SetRowHeight(RowHeight());
  }
  for (int column = 0; column < GetColumnCount(); ++column) {
    const fw::Rect rect = GetSubItemRect(item.itemId, column, fw::LVIR_LABEL);
    if (CCellCtrl* cell = GetCell(item.itemId, column)) {
      cell->Draw(dc, &rect, item.state);
    } else {
      DrawPlainSubItem(dc, item.itemId, column, rect);
    }
  }
  if (KeyboardCuesShown() && m_pActiveCell && item.itemId == m_nActiveRow) {
    // Inside the cell's sunken edge, where it shows on every kind of cell.
    dc.DrawFocusRect(GetSubItemRect(m_nActiveRow, m_nActiveCol, fw::LVIR_LABEL).Inflated(-2, -2));
  }
  dc.RestoreDC(saved);
}

void CConfigListCtrl::DrawPlainSubItem(fw::DeviceContext& dc, int row, int column, fw::Rect rect) {
  // Filled before the top is lowered, so the background covers the full height.
  dc.FillSolidRect(rect, m_bListEnabled ? fw::colours::kWindow : fw::colours::kButtonFace);
  dc.SetTextColor(fw::colours::kWindowText);
  dc.SetBkMode(fw::BkMode::Transparent);
  rect.top += GetSystemMetrics(fw::SM_CYDLGFRAME);
  unsigned format = fw::DT_END_ELLIPSIS | fw::DT_BOTTOM;
  if (column == 0 && CurrentPage() == 4) format |= fw::DT_RIGHT;
  dc.DrawText(GetItemText(row, column), rect, format);
}

}  // namespace controls
