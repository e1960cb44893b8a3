/*
 * Runs the pop-up list of a drop-down cell: it paints the cell's options, moves a highlight with
 * mouse, keys and scrolling, and reports the outcome to the grid. Create binds the window to a
 * grid and a cell, and the options are read from that cell whenever they are needed. The highlight
 * is stored as a visible row, so the option it means is the top option plus that row. Closing
 * sends the grid a synchronous message first and hides the window afterwards, and a shared alive
 * flag tells whether the window outlived that message.
 */
#include "controls/grid/PopUpScrollList.h"

#include <algorithm>

#include "controls/grid/CellComboBox.h"
#include "controls/grid/ConfigListCtrl.h"
#include "framework/SystemMetrics.h"

namespace controls {

using fw::GetSystemMetrics;

namespace {

// Posted to itself: the highlighted option is announced once the toolkit has announced the list.
constexpr unsigned kAnnounceHighlight = WM_CELL_POPUP_NOTIFY + 2;

}  // namespace

// Climbs the parent chain, so a child of a pop-up, such as its scroll bar, counts as well. Null
// gives false.
bool IsCellPopupWindow(const fw::Window* window) {
  for (const fw::Window* w = window; w; w = w->GetParent()) {
    if (dynamic_cast<const CListCtrlCellWnd*>(w)) return true;
  }
  return false;
}

// --- CListCtrlCellWnd --------------------------------------------------------------------------------

CListCtrlCellWnd::CListCtrlCellWnd() = default;

// Methods still on the stack hold their own reference to the flag and learn from it that the
// object is gone.
CListCtrlCellWnd::~CListCtrlCellWnd() { *m_alive = false; }

// The grid handles the message before SendMessage returns and may destroy this window meanwhile.
// The flag is therefore copied to a local first, and after the send only that local is read. False
// means no member may be touched any more. Without an owner list nothing is sent.
bool CListCtrlCellWnd::NotifyOwner(unsigned code, int value) {
  const std::shared_ptr<bool> alive = m_alive;
  if (m_hOwnerList) m_hOwnerList->SendMessage(WM_CELL_POPUP_NOTIFY, code, value);
  return *alive;
}

void CListCtrlCellWnd::ClosePopup() {
  if (NotifyOwner(CELL_POPUP_CLOSED, 0)) ShowWindow(false);
}

// --- CPopUpScrollList --------------------------------------------------------------------------------

CPopUpScrollList::CPopUpScrollList() = default;

CPopUpScrollList::~CPopUpScrollList() = default;

// May be called again: the window and its scroll bar are made once, while owner, cell and scroll
// range are set each time. A cell that is no CCellComboBox leaves m_pCombo null, and the list then
// counts no options.
bool CPopUpScrollList::Create(CConfigListCtrl* ownerList, CCellCtrl* cell) {
  m_hOwnerList = ownerList;
  m_pCombo = dynamic_cast<CCellComboBox*>(cell);
  if (!IsCreated()) {
    fw::Window* owner = ownerList ? ownerList->GetParent() : nullptr;
    if (!CustomWindow::Create(owner, {}, fw::CS_POPUPWINDOW | fw::CS_HIDDEN)) return false;
    fw::ControlTemplate bar;
    bar.style = fw::CS_VERTICAL | fw::CS_HIDDEN;
    m_wndScrollBar.CreateControl(bar, this);
  }
  m_wndScrollBar.SetScrollInfo(0, OptionCount() - 1, MaxVisible(), 0);
  return true;
}

int CPopUpScrollList::OptionCount() const { return m_pCombo ? m_pCombo->GetOptionCount() : 0; }
int CPopUpScrollList::MaxVisible() const { return m_pCombo ? m_pCombo->GetMaxVisible() : 6; }
int CPopUpScrollList::GetVisibleRows() const { return std::min(OptionCount(), MaxVisible()); }

fw::Rect CPopUpScrollList::InnerRect() const {
  return GetClientRect().Inflated(-GetSystemMetrics(fw::SM_CXBORDER), -GetSystemMetrics(fw::SM_CYBORDER));
}

// Whole pixels only: 100 pixels for 6 rows give 16 each, and 4 stay over at the bottom. With no
// rows a height from the system metrics stands in, which also avoids dividing by zero.
int CPopUpScrollList::RowHeight(const fw::Rect& inner) const {
  const int rows = GetVisibleRows();
  return rows > 0 ? inner.Height() / rows : GetSystemMetrics(fw::SM_CYVTHUMB) - 2 * GetSystemMetrics(fw::SM_CYBORDER);
}

fw::Rect CPopUpScrollList::RowRect(int row) const {
  fw::Rect rect = InnerRect();
  const int height = RowHeight(rect);
  if (OptionCount() > MaxVisible()) rect.right -= GetSystemMetrics(fw::SM_CXVSCROLL);
  rect.top += row * height;
  rect.bottom = rect.top + height;
  return rect;
}

// An option scrolled out of view gets a rectangle outside the shown rows: option 2 with top option
// 5 is row -3, above the list.
fw::Rect CPopUpScrollList::OptionRect(int index) const { return RowRect(index - GetTopOption()); }

fw::ListView* CPopUpScrollList::PopupList() const { return m_hOwnerList; }

int CPopUpScrollList::PopupRow() const {
  const uint32_t key = m_hOwnerList ? m_hOwnerList->KeyOfCell(m_pCombo) : CConfigListCtrl::kNoKey;
  return key == CConfigListCtrl::kNoKey ? -1 : CConfigListCtrl::KeyRow(key);
}

int CPopUpScrollList::PopupColumn() const {
  const uint32_t key = m_hOwnerList ? m_hOwnerList->KeyOfCell(m_pCombo) : CConfigListCtrl::kNoKey;
  return key == CConfigListCtrl::kNoKey ? -1 : CConfigListCtrl::KeyColumn(key);
}

// With top option 3 and highlighted row 2 this is option 5; -1 when no row that holds an option is
// highlighted.
int CPopUpScrollList::HighlightedOption() const {
  const int index = GetTopOption() + m_nHotRow;
  return m_nHotRow >= 0 && m_nHotRow < GetVisibleRows() && index < OptionCount() ? index : -1;
}

// Sends the choice, or a plain close when nothing valid is highlighted. The index is worked out
// before the send, and the window is hidden only if it survived it.
void CPopUpScrollList::ClosePopup() {
  const int index = GetTopOption() + m_nHotRow;
  // Only a highlighted row of the options can be chosen.
  const bool chosen = m_nHotRow >= 0 && m_nHotRow < GetVisibleRows() && index >= 0 && index < OptionCount();
  const bool alive = chosen ? NotifyOwner(CELL_POPUP_SELECT, index) : NotifyOwner(CELL_POPUP_CLOSED, 0);
  if (alive) ShowWindow(false);
}

void CPopUpScrollList::OnPaint(fw::DeviceContext& dc) {
  const int saved = dc.SaveDC();
  const fw::Rect client = GetClientRect();
  DefaultPaint(dc);  // the window's background, button face
  dc.SelectPen(fw::Pen::Solid(1, fw::colours::kBlack));
  dc.SelectBrush(fw::Brush::Hollow());
  dc.Rectangle(client);

  const fw::Rect inner = InnerRect();
  const int scrollWidth = GetSystemMetrics(fw::SM_CXVSCROLL);
  const bool showBar = OptionCount() > MaxVisible();
  // The bar is placed and shown or hidden while painting, so a changed option count takes effect
  // with the next paint.
  if (showBar) {
    const fw::Rect place = fw::Rect::FromXYWH(inner.right - scrollWidth, inner.top, scrollWidth, inner.Height());
    if (m_wndScrollBar.GetWindowRect() != place) m_wndScrollBar.MoveWindow(place);
  }
  if (m_wndScrollBar.IsWindowVisible() != showBar) m_wndScrollBar.ShowWindow(showBar);

  dc.SelectFont(CellDefaultFont());
  dc.SetBkMode(fw::BkMode::Transparent);
  const int rows = GetVisibleRows();
  const int rowHeight = RowHeight(inner);
  fw::Rect row = RowRect(0);
  // An empty list still shows one blank row.
  if (rows == 0) dc.FillSolidRect(row, fw::colours::kWindow);
  const int top = GetTopOption();
  for (int i = 0; i < rows; ++i) {
    const bool hot = i == m_nHotRow;
    dc.FillSolidRect(row, hot ? fw::colours::kHighlight : fw::colours::kWindow);
    fw::Rect text = row.Inflated(-GetSystemMetrics(fw::SM_CXDLGFRAME), 0);
    text.top += GetSystemMetrics(fw::SM_CYBORDER);
    const int option = top + i;
    if (m_pCombo && option < OptionCount()) m_pCombo->DrawItemText(dc, text, m_pCombo->GetOption(option), hot, false);
    row.OffsetRect(0, rowHeight);
  }
  dc.RestoreDC(saved);
}

bool CPopUpScrollList::OnInput(const fw::Msg& msg) {
  switch (msg.kind) {
    case fw::MsgKind::MouseMove:
      OnMouseMove(msg);
      return false;
    case fw::MsgKind::LButtonDown: {
      // The click point does not matter: the highlighted row is the choice.
      const std::shared_ptr<bool> alive = m_alive;
      ClosePopup();
      // Reads the local copy, since the choice may have destroyed this object.
      return !*alive;
    }
    case fw::MsgKind::KeyDown:
      OnKeyDown(msg.key);
      return false;
    case fw::MsgKind::MouseWheel:
      OnWheel(msg.wheelDelta);
      return true;
    case fw::MsgKind::SetFocus:
      PostMessage(kAnnounceHighlight);
      return false;
    default:
      return false;
  }
}

intptr_t CPopUpScrollList::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == fw::WM_VSCROLL) {
    OnScroll(fw::ScrollCode(wParam), fw::ScrollPosition(wParam));
    return 0;
  }
  if (msg == kAnnounceHighlight) {
    // The message was posted, so by now the list may be hidden or have lost the focus; then
    // nothing is announced.
    if (IsWindowVisible() && HasFocus()) fw::ListView::NotifyPopupHighlight(*this);
    return 0;
  }
  return CListCtrlCellWnd::OnMessage(msg, wParam, lParam);
}

// Outside the rows the last highlight stays, and a repaint is asked for only when the row changes.
void CPopUpScrollList::OnMouseMove(const fw::Msg& msg) {
  if (m_pCombo) m_pCombo->OnMouseMove(msg.flags, msg.point.x, msg.point.y);
  fw::Rect inner = InnerRect();
  if (m_wndScrollBar.IsCreated()) inner.right -= GetSystemMetrics(fw::SM_CXVSCROLL);
  const int rowHeight = RowHeight(inner);
  for (int i = 0; i < GetVisibleRows(); ++i) {
    const fw::Rect row = fw::Rect::FromXYWH(inner.left, inner.top + i * rowHeight, inner.Width(), rowHeight);
    if (!row.PtInRect(msg.point)) continue;
    if (i != m_nHotRow) {
      m_nHotRow = i;
      Invalidate(false);
    }
    return;
  }
}

// The test for no rows is needed because std::clamp requires a lower bound no greater than the
// upper one.
void CPopUpScrollList::KeepHotRowShown() {
  const int rows = GetVisibleRows();
  m_nHotRow = rows > 0 ? std::clamp(m_nHotRow, 0, rows - 1) : -1;
}

// Call after the top option has changed, with the old one. Going from top 3 to 5 moves row 4 to
// row 2, still option 7; row 1 would become -1 and is held at row 0, now option 5.
void CPopUpScrollList::FollowScroll(int oldTop) {
  if (m_nHotRow < 0) return;
  m_nHotRow += oldTop - GetTopOption();
  KeepHotRowShown();
}

void CPopUpScrollList::OnKeyDown(unsigned key) {
  if (key == fw::VK_RETURN || key == fw::VK_SPACE) {
    ClosePopup();
    return;
  }
  if (key == fw::VK_ESCAPE) {
    // The qualified call bypasses this class's ClosePopup, so Escape never sends the highlighted
    // option as a choice.
    CListCtrlCellWnd::ClosePopup();
    return;
  }
  const int highlighted = HighlightedOption();
  int pos = GetTopOption();
  const int last = GetVisibleRows() - 1;
  // Up, Down and the page keys first move the highlight within the visible rows and scroll only
  // from the edge row. Home and End move the top option and leave the highlighted row: with 10
  // options and 6 visible, End asks for top option 4.
  switch (key) {
    case fw::VK_PRIOR:
      if (m_nHotRow != 0) {
        m_nHotRow = 0;
      } else {
        pos -= MaxVisible();
      }
      break;
    case fw::VK_NEXT:
      if (m_nHotRow < last) {
        m_nHotRow = last;
      } else {
        pos += MaxVisible();
      }
      break;
    case fw::VK_END:
      pos = OptionCount() - MaxVisible();
      break;
    case fw::VK_HOME:
      pos = 0;
      break;
    case fw::VK_UP:
      if (m_nHotRow != 0) {
        --m_nHotRow;
      } else {
        --pos;
      }
      break;
    case fw::VK_DOWN:
      if (m_nHotRow < last) {
        ++m_nHotRow;
      } else {
        ++pos;
      }
      break;
    default:
      break;
  }
  if (pos != GetTopOption()) SetTopOption(pos);
  // Without a highlight the row is -1, and Up makes it -2; this brings it back to row 0.
  if (key == fw::VK_PRIOR || key == fw::VK_NEXT || key == fw::VK_UP || key == fw::VK_DOWN) KeepHotRowShown();
  Invalidate(true);
  // Compares options, not rows, because scrolling under an unmoved highlight also changes the
  // option.
  if (HighlightedOption() != highlighted) fw::ListView::NotifyPopupHighlight(*this);
  // Comes last because closing may destroy the window. F4 closes without a choice.
  if (key == fw::VK_F4) CListCtrlCellWnd::ClosePopup();
}

// One option per wheel message, whatever the size of delta; the highlight stays with its option
// while that is in view.
void CPopUpScrollList::OnWheel(int delta) {
  const int oldTop = GetTopOption();
  if (delta > 0) SetTopOption(oldTop - 1);
  if (delta < 0) SetTopOption(oldTop + 1);
  FollowScroll(oldTop);
  Invalidate(false);
}

void CPopUpScrollList::OnScroll(unsigned code, int trackPos) {
  const int oldTop = GetTopOption();
  int pos = oldTop;
  switch (code) {
    case fw::SB_LINEUP: pos -= 1; break;
    case fw::SB_LINEDOWN: pos += 1; break;
    case fw::SB_PAGEUP: pos -= MaxVisible(); break;
    case fw::SB_PAGEDOWN: pos += MaxVisible(); break;
    case fw::SB_THUMBTRACK: pos = trackPos; break;
    default: break;
  }
  SetTopOption(pos);
  FollowScroll(oldTop);
  Invalidate(false);
}

}  // namespace controls
