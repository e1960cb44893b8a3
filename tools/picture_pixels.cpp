// Build step: decodes pictures with the program's own PNG decoder and writes their pixels, in the
// format windows are drawn in, each different row once, for the program to carry as they are (see
// src/framework/painting/BuiltInPictures.h):
//   picture-pixels OUT_DIR ID=PNG...
// writes OUT_DIR/<ID>.pixels (the layout src/framework/painting/SharedRowPicture.h reads) and
// OUT_DIR/BuiltInPixels.cpp, which builds those files into the program and lists them. The source
// names a digest of each file's bytes, so that a changed picture changes the source too (a compiler
// cache sees only the source, not what it includes).
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/painting/PngDecoder.h"
#include "framework/painting/SharedRowPicture.h"

using fw::detail::SharedRowPicture;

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

// The file's numbers for `image` (32-bit RGB): each different row is kept once, in the order they
// first come, so that rows one under the other in the picture mostly are in the file too.
std::vector<uint32_t> PixelFile(const QImage& image) {
  const auto width = static_cast<size_t>(image.width());
  const auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(image.constScanLine(y)); };
  std::vector<uint32_t> keptRowOf;
  std::vector<int> kept;  // the first row of each kind
  std::map<std::vector<uint32_t>, uint32_t> rowsSeen;
  for (int y = 0; y < image.height(); ++y) {
    const auto [seen, added] = rowsSeen.emplace(std::vector<uint32_t>(row(y), row(y) + width), kept.size());
    if (added) kept.push_back(y);
    keptRowOf.push_back(seen->second);
  }
  std::vector<uint32_t> numbers = {static_cast<uint32_t>(image.width()), static_cast<uint32_t>(image.height()),
                                   static_cast<uint32_t>(kept.size())};
  numbers.insert(numbers.end(), keptRowOf.begin(), keptRowOf.end());
  for (const int y : kept) numbers.insert(numbers.end(), row(y), row(y) + width);
  return numbers;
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
            "#include \"framework/painting/BuiltInPictures.h\"\n\n";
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
    const std::vector<uint32_t> numbers = PixelFile(image);
    const auto* first = reinterpret_cast<const unsigned char*>(numbers.data());
    // The program reads the file as it is: what it reads must be the picture.
    if (SharedRowPicture::Over(first, first + 4 * numbers.size()).Whole() != image) {
      std::fprintf(stderr, "picture-pixels: the rows kept of %s do not make the picture\n", arg.c_str() + equals + 1);
      return 1;
    }
    const std::string pixels(reinterpret_cast<const char*>(first), 4 * numbers.size());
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
