/*
 * Turns a press inside the hot rectangle, and Space or a wanted Return, into the OnClick of the
 * concrete class.
 */
#include "controls/grid/CellButton.h"

namespace controls {

void CCellButton::ResetHover() {
  CCellCtrl::ResetHover();
  m_bHot = false;
}

int CCellButton::OnLButtonDown(unsigned flags, int x, int y) {
  Activate();
  // Without an owner list a press only activates the cell.
  if (m_rcHot.PtInRect({x, y}) && m_hOwnerList) OnClick(flags, x, y);
  return 1;
}

int CCellButton::OnKeyDown(unsigned key, unsigned, unsigned flags) {
  if (IsDrawnDisabled() || (key != fw::VK_SPACE && !(key == fw::VK_RETURN && WantsReturn()))) return 1;
  const fw::Point centre = m_rcHot.CenterPoint();
  OnClick(flags, centre.x, centre.y);
  InvalidateOwner(m_rcHot);
  return 0;
}

void CCellButton::TrackHover(unsigned, int x, int y) {
  const bool hot = m_rcHot.PtInRect({x, y});
  // Repaints only when the pointer crosses the rectangle's edge.
  if (hot == m_bHot) return;
  m_bHot = hot;
  InvalidateOwner(m_rcHot);
}

void CCellButton::Commit() {}
void CCellButton::Cancel() {}

}  // namespace controls
