#pragma once
// A picture whose equal rows share one copy: it keeps each different row once and a table of
// which of them each of its rows shows. The window's background has 486 rows of which 62 differ,
// page 1's picture 273 of which 138 do. Drawing copies each kept row to every place it shows, as
// drawing a whole picture copies its rows, with nothing converted.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <vector>

class QPainter;
class QPoint;
class QRect;

namespace fw::detail {

class SharedRowPicture {
 public:
  SharedRowPicture() = default;  // null
  // The picture these bytes hold, over them (its kept rows are not copied); null when they are not
  // a whole one. The bytes, as 32-bit numbers in the machine's byte order: width, height, how many
  // rows are kept; for each row from the top, which kept row it shows; then the kept rows, each
  // `width` 32-bit pixels (QImage::Format_RGB32).
  static SharedRowPicture Over(const unsigned char* begin, const unsigned char* end);

  // Whether a picture of `format` takes the kept rows' pixels as they are: 32-bit RGB, with or
  // without alpha, for these pictures are opaque.
  static bool TakenAsItIs(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
  }

  bool IsNull() const { return keptRowOf_.empty(); }
  QSize Size() const { return kept_.isNull() ? QSize() : QSize(kept_.width(), static_cast<int>(keptRowOf_.size())); }
  // Every row of it in one picture, made anew.
  QImage Whole() const;
  // Copies what of it falls inside `within` into `target`, a picture that takes its pixels as they
  // are, with its top-left corner at `at`; both in `target`'s pixels.
  void CopyInto(QImage& target, QPoint at, const QRect& within) const;
  // Draws what of it falls inside `within` with its top-left corner at `at`, both in the painter's
  // coordinates, which its transform must map to the device's by a translation alone.
  void Draw(QPainter& painter, QPoint at, const QRect& within) const;

 private:
  int KeptRow(int y) const { return static_cast<int>(keptRowOf_[static_cast<size_t>(y)]); }

  QImage kept_;                      // the kept rows, one under the other
  std::vector<uint32_t> keptRowOf_;  // for each row, the kept row it shows
};

}  // namespace fw::detail
