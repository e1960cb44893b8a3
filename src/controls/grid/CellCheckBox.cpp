/*
 * Keeps the value in the first character of the cell's text and draws it as one captioned circle
 * or as two labelled ones, depending on whether there is a left label. Drawing also sets the hot
 * rectangle that the base class tests presses against, so what can be clicked follows from the
 * last Draw. A click then comes back as OnClick, which flips that character.
 */
#include "controls/grid/CellCheckBox.h"

#include "framework/Colour.h"

namespace controls {

namespace {
constexpr int kImageWidth = 20;
constexpr int kRadioBitmapId = 303;
constexpr unsigned kLabelFormat = fw::DT_END_ELLIPSIS | fw::DT_BOTTOM;
}  // namespace

CCellCheckBox::CCellCheckBox() { m_dwStyle = CELL_STYLE_CENTER; }

// Loaded once, on the first call; Init calls it so that the loading does not wait for the first
// paint.
const fw::ImageList& CCellCheckBox::Images() {
  static const fw::ImageList images = fw::ImageList::Load(kRadioBitmapId, kImageWidth, fw::RGB(255, 0, 255));
  return images;
}

void CCellCheckBox::Init(CConfigListCtrl* ownerList, const bool* listEnabled, const std::string& text) {
  CCellCtrl::Init(ownerList, listEnabled, text);
  // "Yes" becomes "0Yes", while "1Yes" stays as it is.
  if (m_strText.empty() || (m_strText[0] != '0' && m_strText[0] != '1')) m_strText = "0" + text;
  m_strLeftLabel.clear();
  m_strRightLabel.clear();
  Images();
}

void CCellCheckBox::SetCheck(bool check) {
  if (m_strText.empty()) {
    m_strText = check ? "1" : "0";
  } else {
    // Only the first character is replaced, so the caption behind it survives.
    m_strText[0] = check ? '1' : '0';
  }
}

int CCellCheckBox::OnClick(unsigned, int, int) {
  SetCheck(!GetCheck());
  return 1;
}

// Flips the value rather than storing an edit, so two calls on a cell that stays active cancel
// out.
void CCellCheckBox::Commit() {
  if (!m_bActive) return;
  SetCheck(!GetCheck());
  InvalidateOwner(m_rcHot);
}

fw::CellDescription CCellCheckBox::Describe() const {
  fw::CellDescription cell = CCellButton::Describe();
  cell.role = fw::CellRole::CheckBox;
  if (m_strLeftLabel.empty()) {
    cell.checked = GetCheck();
    cell.value = m_strText.empty() ? std::string() : m_strText.substr(1);
  } else {
    // The left circle stands for "0", so the sense is reversed: with "0" the cell is reported as
    // checked, with the left label as its value.
    cell.checked = !GetCheck();
    cell.value = GetCheck() ? m_strRightLabel : m_strLeftLabel;
  }
  return cell;
}

void CCellCheckBox::Draw(fw::DeviceContext& dc, const fw::Rect* subItemRect, unsigned) {
  const int saved = dc.SaveDC();
  const fw::Rect rect = *subItemRect;
  // Emptied first, because DrawOneCircle can return without setting it and an old rectangle would
  // stay clickable.
  m_rcHot = {};
  m_rcCell = rect;
  const bool disabled = IsDrawnDisabled();
  dc.SetTextColor(disabled ? fw::colours::kGrayText : fw::colours::kWindowText);
  dc.SetBkMode(fw::BkMode::Transparent);
  dc.FillSolidRect(rect, fw::colours::kWindow);
  SelectCellFont(dc);
  if (!m_strLeftLabel.empty()) {
    DrawTwoCircles(dc, rect, disabled);
  } else {
    DrawOneCircle(dc, rect, disabled);
  }
  dc.RestoreDC(saved);
}

void CCellCheckBox::DrawTwoCircles(fw::DeviceContext& dc, const fw::Rect& rect, bool disabled) {
  const bool set = GetCheck();
  const int half = rect.Width() / 2;
  // The half that is not selected is the one a click switches to.
  fw::Rect left = rect;
  left.right = rect.left + half;
  // Taken before `left` is moved past the image, so the circle and its label are both clickable.
  if (set) m_rcHot = left;
  dc.DrawImage(Images(), ImageIndex(!set, disabled), {left.left, rect.top + 1});
  left.left += kImageWidth;
  left.top += 3;
  dc.DrawText(m_strLeftLabel, left, kLabelFormat);

  fw::Rect right = rect;
  right.left = rect.left + half;
  if (!set) m_rcHot = right;
  dc.DrawImage(Images(), ImageIndex(set, disabled), {right.left, rect.top + 1});
  right.left += kImageWidth;
  right.top += 3;
  dc.DrawText(m_strRightLabel, right, kLabelFormat);
}

void CCellCheckBox::DrawOneCircle(fw::DeviceContext& dc, const fw::Rect& rect, bool disabled) {
  const std::string caption = m_strText.empty() ? std::string() : m_strText.substr(1);
  const fw::Size extent = dc.GetTextExtent(caption);
  const int needed = extent.cx + kImageWidth;
  fw::Rect r = rect;
  int imageLeft = rect.left;
  if (rect.Width() < needed) {
    r.left += kImageWidth;
  } else if (m_dwStyle & CELL_STYLE_CENTER) {
    // In a cell 100 wide with a caption of 39, `needed` is 59: the circle starts 20 from the left
    // and the caption gets 40 to 80, one pixel more than it measures.
    imageLeft = rect.left + (rect.Width() - needed) / 2;
    r.left = imageLeft + kImageWidth;
    r.right = imageLeft + needed + 1;
  } else if (!(m_dwStyle & CELL_STYLE_RIGHT)) {
    r.left = imageLeft + kImageWidth;
    r.right = imageLeft + needed + 1;
  } else if (extent.cy != 0) {
    r.right = rect.right;
    r.left = rect.right - needed - 1;
    imageLeft = rect.right - needed - 21;
  } else {
    r.left = r.right = 0;
    imageLeft = rect.right - kImageWidth;
  }
  const unsigned format = kLabelFormat | fw::DT_CENTER;
  // A cell under 20 wide is also narrower than `needed`, so the first branch has run and the
  // subtraction takes r.left back to the cell's edge.
  if (rect.Width() < kImageWidth) {
    // No room for the circle: the caption alone, and nothing to click.
    r.left -= kImageWidth;
    dc.DrawText(caption, r, format);
    return;
  }
  dc.DrawImage(Images(), ImageIndex(GetCheck(), disabled), {imageLeft, rect.top});
  dc.DrawText(caption, r, format);
  // Here only the circle is clickable, not the caption.
  m_rcHot = fw::Rect::FromXYWH(imageLeft, rect.top, kImageWidth, kImageWidth);
}

int CCellCheckBox::GetPreferredWidth() {
  if (m_strText.empty()) return kImageWidth;
  // The extra "i" leaves a little room beside the caption.
  return fw::MeasureText(CellFont(), m_strText.substr(1) + "i").cx + kImageWidth;
}

}  // namespace controls
