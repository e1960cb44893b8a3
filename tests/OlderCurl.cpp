/*
 * Unpacks the packages of an older libcurl into a scratch folder, opens the libraries it depends
 * on, and gives its path or the reason there is none; the result is worked out once and shared by
 * later callers.
 */
#include "OlderCurl.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "ScratchFolder.h"

namespace testutil {

namespace {

namespace fs = std::filesystem;

OlderCurl Unpack() {
  OlderCurl older;
  const fs::path packages = fs::path(CORVALE_SOURCE_DIR).parent_path() / "shared" / "libcurl-7.74";
  std::error_code error;
  if (!fs::is_directory(packages, error)) {
    older.absent = true;
    older.why = "no " + packages.string() + " beside the checkout";
    return older;
  }
  // Kept for the rest of the run, as the libraries in it stay open.
  static const ScratchFolder folder("corvale-curl74");
  if (folder.Path().empty()) {
    older.why = "no scratch folder";
    return older;
  }
  for (const auto& entry : fs::directory_iterator(packages, error)) {
    if (entry.path().extension() != ".deb") continue;
    const std::string command = "dpkg -x '" + entry.path().string() + "' '" + folder.Path() + "'";
    if (std::system(command.c_str()) != 0) {
      older.why = "could not unpack " + entry.path().string();
      return older;
    }
  }
  const fs::path lib = fs::path(folder.Path()) / "usr/lib/x86_64-linux-gnu";
  // Each library comes after the ones it needs: libssl uses libcrypto, and libldap_r uses liblber.
  // The handles are never closed, so the loader can match these by name when libcurl is opened
  // later.
  for (const char* needed : {"libcrypto.so.1.1", "libssl.so.1.1", "liblber-2.4.so.2", "libldap_r-2.4.so.2"}) {
    if (!dlopen((lib / needed).c_str(), RTLD_NOW | RTLD_LOCAL)) {
      const char* why = dlerror();
      older.why = std::string("could not load ") + needed + ": " + (why ? why : "?");
      return older;
    }
  }
  older.library = (lib / "libcurl.so.4").string();
  return older;
}

}  // namespace

const OlderCurl& OlderCurl74() {
  static const OlderCurl older = Unpack();
  return older;
}

}  // namespace testutil
