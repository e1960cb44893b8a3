#include "framework/painting/SharedRowPicture.h"

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstring>

namespace fw::detail {

SharedRowPicture SharedRowPicture::Over(const unsigned char* begin, const unsigned char* end) {
  uint32_t header[3] = {};  // width, height, how many rows are kept
  if (!begin || end < begin || static_cast<size_t>(end - begin) < sizeof header) return {};
  const size_t size = static_cast<size_t>(end - begin);
  std::memcpy(header, begin, sizeof header);
  const auto [width, height, kept] = header;
  // The toolkit's own bound on a side keeps every product below far inside size_t.
  constexpr uint32_t kLargestSide = 32767;
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return {};
  if (kept == 0 || kept > height) return {};
  const size_t rowsAt = sizeof header + 4 * size_t{height};
  // Rows of 32-bit pixels must start on a 4-byte boundary, as every number's offset does.
  if (size != rowsAt + kept * 4 * size_t{width} || reinterpret_cast<uintptr_t>(begin) % 4 != 0) return {};
  SharedRowPicture picture;
  picture.keptRowOf_.resize(height);
  std::memcpy(picture.keptRowOf_.data(), begin + sizeof header, 4 * size_t{height});
  if (std::any_of(picture.keptRowOf_.begin(), picture.keptRowOf_.end(), [&](uint32_t row) { return row >= kept; })) {
    return {};
  }
  picture.kept_ = QImage(begin + rowsAt, static_cast<int>(width), static_cast<int>(kept), 4 * qsizetype{width},
                         QImage::Format_RGB32);
  if (picture.kept_.isNull()) return {};
  return picture;
}

QImage SharedRowPicture::Whole() const {
  if (IsNull()) return {};
  QImage whole(Size(), QImage::Format_RGB32);
  if (whole.isNull()) return {};
  const size_t rowBytes = 4 * static_cast<size_t>(kept_.width());
  for (int y = 0; y < whole.height(); ++y) {
    std::memcpy(whole.scanLine(y), kept_.constScanLine(KeptRow(y)), rowBytes);
  }
  return whole;
}

void SharedRowPicture::CopyInto(QImage& target, QPoint at, const QRect& within) const {
  // What of the picture falls inside `within` and `target`, in the picture's own coordinates.
  const QRect shown = within.intersected(target.rect()).translated(-at).intersected(QRect(QPoint(0, 0), Size()));
  if (shown.isEmpty() || !TakenAsItIs(target.format())) return;
  const size_t bytes = 4 * static_cast<size_t>(shown.width());
  const qsizetype targetStride = target.bytesPerLine();
  const qsizetype keptStride = kept_.bytesPerLine();
  uchar* line = target.bits() + (at.y() + shown.top()) * targetStride + 4 * qsizetype{at.x() + shown.left()};
  const uchar* keptColumn = kept_.constBits() + 4 * qsizetype{shown.left()};
  for (int y = shown.top(); y <= shown.bottom(); ++y, line += targetStride) {
    std::memcpy(line, keptColumn + KeptRow(y) * keptStride, bytes);
  }
}

void SharedRowPicture::Draw(QPainter& painter, QPoint at, const QRect& within) const {
  const QRect shown = within.translated(-at).intersected(QRect(QPoint(0, 0), Size()));
  // One copy for each stretch of rows that shows kept rows one under the other.
  for (int y = shown.top(); y <= shown.bottom();) {
    const int first = KeptRow(y);
    int rows = 1;
    while (y + rows <= shown.bottom() && KeptRow(y + rows) == first + rows) ++rows;
    painter.drawImage(QRect(at.x() + shown.left(), at.y() + y, shown.width(), rows), kept_,
                      QRect(shown.left(), first, shown.width(), rows));
    y += rows;
  }
}

}  // namespace fw::detail
