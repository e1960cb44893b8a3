// Build step: decodes pictures with the program's own PNG decoder and writes their pixels, in the
// format windows are drawn in, for the program to carry as they are (see
// src/framework/detail/BuiltInPictures.h):
//   picture-pixels OUT_DIR ID=PNG...
// writes OUT_DIR/<ID>.pixels (width and height as 32-bit numbers, then the rows of 32-bit pixels,
// all in the machine's byte order) and OUT_DIR/BuiltInPixels.cpp, which builds those files into
// the program and lists them. The source names a digest of each file's bytes, so that a changed
// picture changes the source too (a compiler cache sees only the source, not what it includes).
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/detail/PngDecoder.h"

namespace {

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The file's bytes for `image` (32-bit RGB): its size, then its rows.
std::string PixelFile(const QImage& image) {
  const uint32_t size[2] = {static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height())};
  std::string bytes(reinterpret_cast<const char*>(size), sizeof size);
  for (int y = 0; y < image.height(); ++y) {
    bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), 4 * static_cast<size_t>(image.width()));
  }
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture-pixels OUT_DIR ID=PNG...\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::ostringstream source;
  source << "// Made by tools/picture_pixels.cpp: do not edit.\n"
            "#include \"framework/detail/BuiltInPictures.h\"\n\n";
  std::vector<std::string> ids;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t equals = arg.find('=');
    const std::string id = arg.substr(0, equals);
    if (equals == std::string::npos || id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
      std::fprintf(stderr, "picture-pixels: %s is not ID=PNG\n", arg.c_str());
      return 2;
    }
    QFile png(QString::fromStdString(arg.substr(equals + 1)));
    const QImage image = png.open(QIODevice::ReadOnly) ? fw::detail::DecodePng(png.readAll()) : QImage();
    if (image.isNull() || image.format() != QImage::Format_RGB32) {
      std::fprintf(stderr, "picture-pixels: cannot decode %s\n", arg.c_str() + equals + 1);
      return 1;
    }
    const std::string pixels = PixelFile(image);
    const std::string path = folder + "/" + id + ".pixels";
    if (!WriteFile(path, pixels)) {
      std::fprintf(stderr, "picture-pixels: cannot write %s\n", path.c_str());
      return 1;
    }
    const std::string label = "corvale_pixels_" + id;
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Fnv1a(pixels)));
    // Read-only, in the program's file: its pages come from the file as they are touched.
    source << "asm(\".pushsection .rodata.corvale_pixels,\\\"a\\\",@progbits\\n\"\n"
           << "    \"# " << image.width() << " x " << image.height() << ", digest " << digest << "\\n\"\n"
           << "    \".balign 64\\n.globl " << label << "\\n.hidden " << label << "\\n" << label << ":\\n\"\n"
           << "    \".incbin \\\"" << path << "\\\"\\n\"\n"
           << "    \".globl " << label << "_end\\n.hidden " << label << "_end\\n" << label << "_end:\\n\"\n"
           << "    \".popsection\\n\");\n"
           << "extern \"C\" const unsigned char " << label << "[];\n"
           << "extern \"C\" const unsigned char " << label << "_end[];\n\n";
    ids.push_back(id);
  }
  source << "namespace fw::detail {\n\nconst BuiltInPixels kBuiltInPixels[] = {\n";
  for (const std::string& id : ids) {
    source << "    {" << id << ", corvale_pixels_" << id << ", corvale_pixels_" << id << "_end},\n";
  }
  source << "};\nconst size_t kBuiltInPixelsCount = " << ids.size() << ";\n\n}  // namespace fw::detail\n";
  const std::string path = folder + "/BuiltInPixels.cpp";
  if (!WriteFile(path, source.str())) {
    std::fprintf(stderr, "picture-pixels: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
