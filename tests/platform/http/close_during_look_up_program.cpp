// Closes as the program does while a list fetch waits for a name look-up that hangs: the fetch's
// owner goes, stopping and joining its worker, then main ends as the program's does. It writes the
// steady clock's time, in nanoseconds, as the close begins ("closing N"), so that its test can
// time the close to the process's end. The fetch left to the look-up is still inside libcurl then,
// so no exit handler may run: one registered first says so if it does ("an exit handler ran").
// Argument: the libcurl to open.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stop_token>
#include <string>

#include "Eventually.h"
#include "HangingResolver.h"
#include "io/Download.h"
#include "io/NumberedWorker.h"
#include "platform/ProgramEndCleanup.h"
#include "platform/http/CurlHttp.h"

namespace {

using testing_platform::HangingResolver;

void SayAnExitHandlerRan() {
  std::puts("an exit handler ran");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::atexit(SayAnExitHandlerRan);
  platform::CurlHttpOptions options;
  options.library = argv[1];
  platform::CurlHttp http(options);
  const platform::Http::Scoped use(http);
  HangingResolver::Hold();
  {
    io::NumberedWorker<int> fetches([](intptr_t) {});
    fetches.Start([](std::stop_token stop) {
      std::string list;
      const std::string url = std::string("https://update") + testing_platform::kHangingDomain + "/Software";
      return io::DownloadUrl(url, &list, nullptr, nullptr, stop);
    });
    if (!testutil::Eventually([] { return HangingResolver::Hanging() == 1; }, std::chrono::minutes(1))) {
      std::puts("the look-up never began");
      return 3;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("closing %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
  }
  std::puts("closed");
  return platform::LeaveMain(0);
}
