#pragma once
// Decodes a PNG straight into 32-bit RGB rows (QImage::Format_RGB32), the pixel format windows are
// drawn in, with libpng: a picture with a palette is read as its indexes and each row looked up in
// the palette at once, which costs a fraction of the toolkit's reader (that checks every index, then
// converts the whole picture once more). Other kinds of PNG go through libpng's own conversions.
// Transparency is dropped, as on any opaque surface.
#include <QImage>

class QByteArray;

namespace fw::detail {

// Null when `bytes` is not a whole PNG.
QImage DecodePng(const QByteArray& bytes);

}  // namespace fw::detail
