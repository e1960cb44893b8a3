// Compares the PNG pictures of two folders by their pixels, not their bytes: both must hold the same
// names, and each picture the same size and colours. Prints each picture that differs with the
// number of its pixels that do; exits 1 when any does, 2 when a folder or picture cannot be read.
// Usage: same-pixels FOLDER FOLDER
#include <QDir>
#include <QImage>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: same-pixels FOLDER FOLDER\n");
    return 2;
  }
  const QDir one(QString::fromLocal8Bit(argv[1])), other(QString::fromLocal8Bit(argv[2]));
  const QStringList names = one.entryList({"*.png"}, QDir::Files, QDir::Name);
  if (names.isEmpty() || names != other.entryList({"*.png"}, QDir::Files, QDir::Name)) {
    std::fprintf(stderr, "the folders hold different pictures, or none\n");
    return 2;
  }
  int differing = 0;
  for (const QString& name : names) {
    const QImage a = QImage(one.filePath(name)).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(other.filePath(name)).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull()) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
      return 2;
    }
    long pixels = 0;
    if (a.size() == b.size()) {
      for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) pixels += lineA[x] != lineB[x];
      }
    } else {
      pixels = -1;
    }
    if (pixels == 0) continue;
    ++differing;
    if (pixels < 0) {
      std::printf("%s: sizes differ\n", qPrintable(name));
    } else {
      std::printf("%s: %ld pixels differ\n", qPrintable(name), pixels);
    }
  }
  std::printf("%d of %lld pictures differ\n", differing, static_cast<long long>(names.size()));
  return differing == 0 ? 0 : 1;
}
