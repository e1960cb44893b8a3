// Closes as the program does while a list fetch waits for a name look-up that hangs, or once the
// fetch has ended after a look-up that failed at once (a machine offline): the fetch's owner goes,
// stopping and joining its worker, then main ends as the program's does. It writes the steady
// clock's time, in nanoseconds, as the close begins ("closing N"), so that its test can time the
// close to the process's end. An exit handler registered first says when it runs ("an exit
// handler ran"): none may while a fetch left to a hanging look-up is still inside libcurl, and
// after a failed one main returns.
// Arguments: the libcurl to open, and how the look-up goes (hangs, fails).
#include <atomic>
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
  if (argc != 3) return 2;
  const std::string lookUp = argv[2];
  if (lookUp != "hangs" && lookUp != "fails") return 2;
  std::atexit(SayAnExitHandlerRan);
  platform::CurlHttpOptions options;
  options.library = argv[1];
  platform::CurlHttp http(options);
  const platform::Http::Scoped use(http);
  if (lookUp == "hangs") HangingResolver::Hold();
  {
    std::atomic<bool> fetched{false};
    io::NumberedWorker<int> fetches([&fetched](intptr_t) { fetched = true; });
    fetches.Start([](std::stop_token stop) {
      std::string list;
      const std::string url = std::string("https://update") + testing_platform::kHangingDomain + "/Software";
      return io::DownloadUrl(url, &list, nullptr, nullptr, stop);
    });
    const auto there = [&] { return lookUp == "hangs" ? HangingResolver::Hanging() == 1 : fetched.load(); };
    if (!testutil::Eventually(there, std::chrono::minutes(1)) || HangingResolver::Started() != 1) {
      std::printf("not there within a minute: %d look-ups began, the fetch %s\n", HangingResolver::Started(),
                  fetched ? "ended" : "runs");
      return 3;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("closing %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
  }
  std::puts("closed");
  return platform::LeaveMain(0);
}
