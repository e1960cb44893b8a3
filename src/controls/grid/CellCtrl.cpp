/*
 * Supplies the default behaviour of a grid cell, which derived cells override where they need
 * more. Its message operations do nothing and let the list go on, except that a left press makes
 * the cell active. At paint time the active state, the style bits and the list's enabled flag
 * choose the font, the frame and the greyed look. Init must run before the cell can repaint its
 * owner.
 */
#include "controls/grid/CellCtrl.h"

#include "controls/grid/ConfigListCtrl.h"

namespace controls {

fw::Font CellDefaultFont() { return fw::Font("", -12, fw::FW_BOLD); }

CCellCtrl::~CCellCtrl() = default;

void CCellCtrl::Init(CConfigListCtrl* ownerList, const bool* listEnabled, const std::string& text) {
  m_hOwnerList = ownerList;
  // The address is kept, not the value: the grid changes its flag and the next paint sees it. The
  // flag must outlive the cell.
  m_pbListEnabled = listEnabled;
  m_strText = text;
  // Both fonts are bold and of one size: the active look comes from the frame, not the font.
  m_fontNormal = CellDefaultFont();
  m_fontActive = CellDefaultFont();
}

void CCellCtrl::ResetHover() { m_bHover = false; }
const fw::Rect* CCellCtrl::GetCellRect() { return GetHotRect(); }
void CCellCtrl::Deactivate() { m_bActive = false; }
void CCellCtrl::Activate() { m_bActive = true; }
void CCellCtrl::OnOwnerLayout() {}
void CCellCtrl::SetCellRect(const fw::Rect*) {}
void CCellCtrl::SetActiveRect(const fw::Rect*) {}
int CCellCtrl::OnChar(unsigned, unsigned, unsigned) { return 1; }
int CCellCtrl::OnKeyDown(unsigned, unsigned, unsigned) { return 1; }
int CCellCtrl::OnKeyUp(unsigned, unsigned, unsigned) { return 1; }

int CCellCtrl::OnLButtonDown(unsigned, int, int) {
  Activate();
  return 1;
}

int CCellCtrl::OnLButtonUp(unsigned, int, int) { return 1; }
int CCellCtrl::OnTimer(uintptr_t) { return 1; }
int CCellCtrl::OnVScroll(unsigned, unsigned, fw::Window*) { return 1; }
int CCellCtrl::OnHScroll(unsigned, unsigned, fw::Window*) { return 1; }
int CCellCtrl::OnMouseWheel(unsigned, short, int, int) { return 1; }
int CCellCtrl::OnMouseMove(unsigned, int, int) { return 1; }
int CCellCtrl::OnRButtonDown(unsigned, int, int) { return 1; }
bool CCellCtrl::OnCommand(uintptr_t, intptr_t) { return true; }
void CCellCtrl::OnKillFocus(fw::Window*) {}
void CCellCtrl::OnSetFocus(fw::Window*) {}
void CCellCtrl::RepositionPopup() {}
void CCellCtrl::TrackHover(unsigned, int, int) {}
void CCellCtrl::OnActivateClick(unsigned, int, int) {}
void CCellCtrl::OnPopupNotify(unsigned, int) {}
void CCellCtrl::OnThemeChanged() {}

fw::CellDescription CCellCtrl::Describe() const {
  fw::CellDescription cell;
  cell.value = m_strText;
  cell.disabled = IsDrawnDisabled();
  return cell;
}

const fw::Font& CCellCtrl::CellFont() const {
  return m_bActive && (GetStyle() & CELL_STYLE_FONT_WHEN_ACTIVE) ? m_fontActive : m_fontNormal;
}

void CCellCtrl::SelectCellFont(fw::DeviceContext& dc) const { dc.SelectFont(CellFont()); }

void CCellCtrl::DrawFrame(fw::DeviceContext& dc, const fw::Rect& rect) const {
  const uint32_t style = GetStyle();
  // The active state picks which pair of bits counts, and a sunken edge wins over a frame. With
  // style 0x06 an active cell gets the sunken edge, while an inactive one gets neither, as it
  // needs 0x40 or 0x80.
  const uint32_t sunken = m_bActive ? CELL_STYLE_SUNKEN_WHEN_ACTIVE : CELL_STYLE_SUNKEN_WHEN_INACTIVE;
  const uint32_t framed = m_bActive ? CELL_STYLE_FRAME_WHEN_ACTIVE : CELL_STYLE_FRAME_WHEN_INACTIVE;
  if (style & sunken) {
    dc.DrawEdge(rect, fw::Edge::Sunken, fw::BF_RECT);
  } else if (style & framed) {
    const int saved = dc.SaveDC();
    // A hollow brush leaves the inside of the rectangle unpainted.
    dc.SelectBrush(fw::Brush::Hollow());
    dc.Rectangle(rect);
    dc.RestoreDC(saved);
  }
}

unsigned CCellCtrl::GetAlignment() const {
  if (m_dwStyle & CELL_STYLE_CENTER) return fw::DT_CENTER;
  if (m_dwStyle & CELL_STYLE_RIGHT) return fw::DT_RIGHT;
  return fw::DT_LEFT;
}

bool CCellCtrl::IsDrawnDisabled() const {
  // Without a flag the list counts as enabled.
  return (m_pbListEnabled && !*m_pbListEnabled) || (m_dwStyle & CELL_STYLE_DISABLED) != 0;
}

void CCellCtrl::InvalidateOwner(const fw::Rect& rect) const {
  if (m_hOwnerList) m_hOwnerList->InvalidateRect(rect, false);
}

}  // namespace controls
