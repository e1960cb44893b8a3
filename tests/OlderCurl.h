#pragma once
// libcurl 7.74 as a long-term system ships it, for tests of how downloads behave with a library
// older than 7.87. Its packages lie in `shared/libcurl-7.74` beside the checkout; they are unpacked
// once per test program into a scratch folder, and the libraries it needs that this system no
// longer has are loaded first, so that opening it by its path finds them.
#include <string>

namespace testutil {

struct OlderCurl {
  std::string library;  // the path to open; empty when there is none
  bool absent = false;  // the packages are not there (a checkout without its shared folder)
  std::string why;      // why there is no library
};

const OlderCurl& OlderCurl74();

}  // namespace testutil
