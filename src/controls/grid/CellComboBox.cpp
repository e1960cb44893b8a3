/*
 * Holds the options, the index of the chosen one and the cell's text, which is kept equal to that
 * option or empty when none is chosen. Init splits the text and creates the pop-up; SyncPopup and
 * GetPopupRect then tell the pop-up what to show and where, and SetSelection or SetCurSel stores a
 * choice.
 */
#include "controls/grid/CellComboBox.h"

#include <algorithm>

#include "controls/grid/ConfigListCtrl.h"
#include "controls/grid/PopUpScrollList.h"
#include "framework/SystemMetrics.h"
#include "framework/TextCompare.h"

namespace controls {

using fw::GetSystemMetrics;

CCellComboBox::CCellComboBox() {
  m_pPopupWnd = std::make_unique<CPopUpScrollList>();
  m_bClickAnywhere = true;
}

CCellComboBox::~CCellComboBox() {
  // The pop-up goes first: it points at this cell.
  m_pPopupWnd.reset();
}

// The cast holds because the constructor puts a CPopUpScrollList there; a different pop-up class
// would break it.
CPopUpScrollList* CCellComboBox::GetScrollList() const { return static_cast<CPopUpScrollList*>(m_pPopupWnd.get()); }

void CCellComboBox::Init(CConfigListCtrl* ownerList, const bool* listEnabled, const std::string& text) {
  CCellCtrl::Init(ownerList, listEnabled, text);
  m_astrOptions.clear();
  size_t start = 0;
  for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
    m_astrOptions.push_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  // The rest after the last line feed is an option too, even when empty, so Init leaves at least
  // one option.
  m_astrOptions.push_back(text.substr(start));
  m_nCurSel = -1;
  if (m_astrOptions.size() >= 2) {
    const std::string& first = m_astrOptions.front();
    for (size_t i = 1; i < m_astrOptions.size(); ++i) {
      if (fw::EqualsIgnoringCase(m_astrOptions[i], first)) {
        // The index is one less because the first line is about to go: "B\nA\nB\nC" leaves A, B, C
        // with 1 chosen. Of several equal lines the earliest wins.
        m_nCurSel = static_cast<int>(i) - 1;
        m_astrOptions.erase(m_astrOptions.begin());
        // `first` refers to the erased element, so the loop must not go on.
        break;
      }
    }
  }
  m_strText = m_nCurSel >= 0 ? m_astrOptions[static_cast<size_t>(m_nCurSel)] : std::string();
  GetScrollList()->Create(ownerList, this);
}

// Also repaints the owner list and passes it the new text, whereas SetSelection changes only the
// index and text of the cell.
bool CCellComboBox::SetCurSel(int index) {
  if (index < 0 || index >= GetOptionCount()) return false;
  m_nCurSel = index;
  m_strText = m_astrOptions[static_cast<size_t>(index)];
  RecalcTextRect();
  if (m_hOwnerList) {
    m_hOwnerList->Invalidate(true);
    m_hOwnerList->SetCellText(this, m_strText);
  }
  return true;
}

void CCellComboBox::SetSelection(int index) {
  if (index < 0 || index >= GetOptionCount()) return;
  m_nCurSel = index;
  m_strText = m_astrOptions[static_cast<size_t>(index)];
}

int CCellComboBox::GetVisibleRows() const { return std::min(GetOptionCount(), m_nMaxVisible); }

void CCellComboBox::SyncPopup() {
  CPopUpScrollList* list = GetScrollList();
  if (!list) return;
  if (m_nCurSel >= m_nMaxVisible) {
    // Scrolls just far enough to put the choice in the last row: with option 8 and six rows the
    // top is 3 and the hot row 5. Smaller indexes need no scrolling, and -1 passes through as the
    // hot row when nothing is chosen.
    list->SetTopOption(m_nCurSel - m_nMaxVisible + 1);
    list->SetHotRow(m_nMaxVisible - 1);
  } else {
    list->SetTopOption(0);
    list->SetHotRow(m_nCurSel);
  }
}

fw::Rect CCellComboBox::GetPopupRect(bool below) {
  fw::Rect out = m_rcCell;
  // The height is whole text lines plus a border above and below; the fixed height serves a cell
  // without options, as before Init.
  const int height = m_astrOptions.empty()
                         ? GetSystemMetrics(fw::SM_CYVTHUMB)
                         : GetVisibleRows() * fw::kSystemFontLineHeight + 2 * GetSystemMetrics(fw::SM_CYBORDER);
  if (below) {
    out.top = m_rcCell.bottom;
    out.bottom = out.top + height;
  } else {
    out.bottom = m_rcCell.top;
    out.top = out.bottom - height;
  }
  return out;
}

int CCellComboBox::OnMouseMove(unsigned, int x, int y) {
  const bool old = IsArrowPressed();
  // The button's state is read anew on each move, so dragging off the arrow releases it and
  // dragging back presses it again.
  const bool pressed = fw::IsKeyDown(fw::VK_LBUTTON) && m_rcArrow.PtInRect({x, y});
  SetArrowPressed(pressed);
  if (pressed != old) InvalidateOwner(m_rcArrow);
  return 1;
}

void CCellComboBox::DrawItemText(fw::DeviceContext& dc, const fw::Rect& rect, const std::string& text, bool,
                                 bool disabled) const {
  dc.SetTextColor(disabled ? fw::colours::kGrayText : fw::colours::kWindowText);
  dc.DrawText(text, rect, GetAlignment() | fw::DT_BOTTOM | fw::DT_END_ELLIPSIS);
}

void CCellComboBox::Draw(fw::DeviceContext& dc, const fw::Rect* subItemRect, unsigned itemState) {
  const int saved = dc.SaveDC();
  const bool disabled = IsDrawnDisabled();
  dc.FillSolidRect(*subItemRect, disabled ? fw::colours::kButtonFace : fw::colours::kWindow);
  fw::Rect text = subItemRect->Inflated(-GetSystemMetrics(fw::SM_CXDLGFRAME), -GetSystemMetrics(fw::SM_CYDLGFRAME));
  // Keeps the text clear of a strip as wide as a scroll bar at the right. The base class draws
  // after the text, so its parts come out on top.
  text.right -= GetSystemMetrics(fw::SM_CXVSCROLL);
  SelectCellFont(dc);
  dc.SetBkMode(fw::BkMode::Transparent);
  DrawItemText(dc, text, m_strText, (itemState & fw::ODS_SELECTED) != 0, disabled);
  CCellDropDown::Draw(dc, subItemRect, itemState);
  m_bTrackPressed = true;
  dc.RestoreDC(saved);
}

fw::CellDescription CCellComboBox::Describe() const {
  fw::CellDescription cell = CCellDropDown::Describe();
  cell.role = fw::CellRole::ComboBox;
  cell.options = m_astrOptions;
  cell.current = m_nCurSel;
  cell.expanded = m_bOpen;
  return cell;
}

int CCellComboBox::GetPreferredWidth() {
  // Measures the chosen text only, not the longest option.
  return fw::MeasureText(CellFont(), m_strText + "i").cx + m_nArrowWidth;
}

}  // namespace controls
