#include "platform/http/CurlHttp.h"

#include <gmock/gmock.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "Eventually.h"
#include "HangingResolver.h"
#include "OlderCurl.h"
#include "PlainServer.h"
#include "io/Download.h"
#include "io/NumberedWorker.h"
#include "io/Worker.h"
#include "platform/Process.h"

namespace {

using platform::HttpOutcome;
using testing_platform::HangingResolver;
using testing_platform::PlainServer;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Hanging(const std::string& name) { return name + testing_platform::kHangingDomain; }

// Takes any body; asks to stop once its token says so, or once a look-up of a hanging host has
// begun when told to.
struct Receiver : platform::HttpReceiver {
  bool Begin(int64_t) override { return true; }
  bool Receive(const char* data, size_t size) override {
    body.append(data, size);
    return true;
  }
  bool Cancelled() override {
    return stop.stop_requested() || (cancelDuringLookUp && HangingResolver::Started() > 0);
  }
  std::stop_token StopToken() const override { return stop; }
  std::chrono::milliseconds TimeLimit() const override { return limit; }
  bool cancelDuringLookUp = false;
  std::chrono::milliseconds limit{0};
  std::stop_token stop;
  std::string body;
};

std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/')); }

long long Milliseconds(Clock::duration duration) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// Each test runs with the system's libcurl and with 7.74, which has no quick exit: a transfer it
// ends during a name look-up waits there until the look-up ends. A look-up that hangs here hangs
// for a minute, far beyond every bound the tests set, so only the right mechanism ends a wait
// sooner.
class EveryLibraryTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam()) return;
    const testutil::OlderCurl& older = testutil::OlderCurl74();
    if (older.absent) GTEST_SKIP() << older.why;
    ASSERT_FALSE(older.library.empty()) << older.why;
    options_.library = older.library;
  }
  void TearDown() override { ReleaseLookUps(); }

  // Lets hanging look-ups end; a transfer a cancel or a limit left to one then ends on its own.
  static void ReleaseLookUps() {
    HangingResolver::Release();
    EXPECT_TRUE(testutil::Eventually([] { return platform::CurlHttp::TransfersRunning() == 0; }, 1min))
        << platform::CurlHttp::TransfersRunning() << " transfers still run";
  }

  platform::CurlHttpOptions options_;
};

INSTANTIATE_TEST_SUITE_P(Libraries, EveryLibraryTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Older" : "System"; });

TEST_P(EveryLibraryTest, ACancelOrALimitEndsATransferWhileItsLookUpStillHangs) {
  // A server that sends the transfer on to a host whose look-up hangs.
  const PlainServer redirect("HTTP/1.1 302 Found\r\nLocation: http://" + Hanging("moved") +
                             "/Software\r\nContent-Length: 0\r\n\r\n");
  ASSERT_NE(redirect.Port(), 0);
  const std::string direct = "http://" + Hanging("update") + "/Software";
  const struct {
    const char* what;
    std::string url;
    std::string proxy;  // the environment's, when not empty
    bool cancel;
    std::chrono::milliseconds limit;
    long connectSeconds;
    HttpOutcome outcome;
    std::string hangs;  // the host whose look-up hangs
  } cases[] = {
      {"cancelled", direct, "", true, 0ms, 120, HttpOutcome::kCancelled, Hanging("update")},
      {"cancelled after a redirect", redirect.Url("/Software"), "", true, 0ms, 120, HttpOutcome::kCancelled,
       Hanging("moved")},
      {"cancelled on the way to the proxy", direct, "http://" + Hanging("proxy") + ":3128", true, 0ms, 120,
       HttpOutcome::kCancelled, Hanging("proxy")},
      {"time limit", direct, "", false, 300ms, 120, HttpOutcome::kNotReached, Hanging("update")},
      {"connect limit", direct, "", false, 0ms, 1, HttpOutcome::kNotReached, Hanging("update")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.proxy.empty()) setenv("http_proxy", c.proxy.c_str(), 1);
    HangingResolver::Hold();
    platform::HttpResult result;
    Clock::duration took{};
    {
      platform::CurlHttpOptions options = options_;
      options.connectTimeoutSeconds = c.connectSeconds;
      platform::CurlHttp http(options);
      Receiver receiver;
      receiver.cancelDuringLookUp = c.cancel;
      receiver.limit = c.limit;
      const Clock::time_point start = Clock::now();
      result = http.Fetch(c.url, receiver);
      took = Clock::now() - start;
    }
    EXPECT_EQ(HangingResolver::Hanging(), 1) << "the transfer waited for the look-up";
    EXPECT_EQ(HangingResolver::LastHost(), c.hangs);
    // The transfer left behind ends now, touching nothing of its caller's, which is gone.
    ReleaseLookUps();
    unsetenv("http_proxy");
    std::printf("%s: ended after %lld ms\n", c.what, Milliseconds(took));
    EXPECT_EQ(result.outcome, c.outcome);
    // libcurl's own words, not the bare name of its error code.
    if (!c.cancel) {
      EXPECT_THAT(result.detail, testing::HasSubstr("Resolving timed out"));
    }
    const std::chrono::milliseconds limit = c.cancel ? 0ms : c.limit.count() > 0 ? c.limit : c.connectSeconds * 1000ms;
    // libcurl ends a transfer on its own limit once the time it counts in whole milliseconds has
    // come, which may be up to one short of ours.
    EXPECT_GE(took, limit - 1ms) << "ended before its limit";
    // Nor much after it: a library that waits for the look-up past its own connect limit is not
    // waited for.
    EXPECT_LT(took, limit + 8s) << "waited on past the limit";
  }
}

// A thread of this program sleeps in poll() for `ms`: a transfer's wait for the server once no
// timer of the library's is due sooner. (Where there is no poll system call, true at once.)
bool SomeThreadPollsFor(std::chrono::milliseconds ms) {
#ifdef SYS_poll
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream in(task.path() / "syscall");
    long number = -1;
    std::string fds, count, timeout;
    if (in >> number >> fds >> count >> timeout && number == SYS_poll &&
        std::strtoll(timeout.c_str(), nullptr, 16) == ms.count()) {
      return true;
    }
  }
  return false;
#else
  return ms.count() >= 0;
#endif
}

// The stop wakes the transfer's wait for a server that sends nothing: nothing else could end it
// for a minute, as no limit is set and the wait asks the receiver again only after that long. The
// stop comes once the wait has settled into that minute (the library's own timers of a new
// connection have passed).
TEST_P(EveryLibraryTest, AStopEndsAWaitForASilentServerAtOnce) {
  PlainServer silent("");
  ASSERT_NE(silent.Port(), 0);
  platform::CurlHttpOptions options = options_;
  options.connectTimeoutSeconds = 120;
  options.stallTimeoutSeconds = 0;
  options.pollBackstop = 1min;
  platform::CurlHttp http(options);
  std::stop_source stop;
  Receiver receiver;
  receiver.stop = stop.get_token();
  platform::HttpResult result;
  std::thread fetching([&] { result = http.Fetch(silent.Url("/Software"), receiver); });
  EXPECT_TRUE(silent.AwaitRequests(1));
  EXPECT_TRUE(testutil::Eventually([&] { return SomeThreadPollsFor(options.pollBackstop); }, 1min));
  const Clock::time_point start = Clock::now();
  stop.request_stop();
  fetching.join();
  const Clock::duration took = Clock::now() - start;
  std::printf("a stop ended the wait after %lld ms\n", Milliseconds(took));
  EXPECT_LT(took, 10s);
  EXPECT_EQ(result.outcome, HttpOutcome::kCancelled);
}

// A download's worker, as the window runs one, ends at once when asked to stop during a look-up
// that hangs.
TEST_P(EveryLibraryTest, ACancelEndsTheDownloadsWorkerDuringAHangingLookUp) {
  platform::CurlHttp http(options_);
  const platform::Http::Scoped use(http);
  HangingResolver::Hold();
  std::atomic<int> result{0};
  io::Worker worker;
  worker.Start([&result](std::stop_token stop) {
    std::string list;
    result = io::DownloadUrl("https://" + Hanging("update") + "/Software", &list, nullptr, nullptr, stop);
  });
  ASSERT_TRUE(testutil::Eventually([] { return HangingResolver::Hanging() == 1; }, 1min));
  const Clock::time_point start = Clock::now();
  worker.RequestStop();
  worker.Wait(0);
  const Clock::duration took = Clock::now() - start;
  std::printf("the worker ended %lld ms after its stop\n", Milliseconds(took));
  EXPECT_LT(took, 5s);
  EXPECT_EQ(HangingResolver::Hanging(), 1);
  EXPECT_EQ(result, io::kDownloadNotOpened);
}

// The window's close during a list fetch, in a program of its own: the fetch's owner goes and the
// program ends with status 0. A look-up that hangs is not waited for, and no exit handler runs
// under the fetch left to it (OpenSSL's clean-up would free what it still uses). One that failed
// at once, as on a machine offline, left nothing running: main returns, and the exit handlers run.
TEST_P(EveryLibraryTest, AClosedProgramSkipsTheExitHandlersOnlyAfterALookUpThatHangs) {
  const struct {
    const char* lookUp;
    const char* ends;
  } cases[] = {
      {"hangs", "closed\nstatus 0\n"},
      {"fails", "closed\nan exit handler ran\nstatus 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lookUp);
    std::vector<std::string> command = {"sh", "-c", "\"$0\" \"$@\"; echo \"status $?\"", CLOSE_DURING_LOOK_UP,
                                        options_.library, c.lookUp};
    // As a program started afresh finds the older library's companions: beside it.
    if (GetParam()) command.insert(command.begin(), {"env", "LD_LIBRARY_PATH=" + Folder(options_.library)});
    const platform::ProcessResult run = platform::ProcessRunner::Real().Run(command, 2min);
    const Clock::time_point ended = Clock::now();
    const size_t at = run.output.find("closing ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const Clock::time_point closing(std::chrono::nanoseconds(std::stoll(run.output.substr(at + 8))));
    const Clock::duration took = ended - closing;
    std::printf("%s: the program ended %lld ms after its close began\n", c.lookUp, Milliseconds(took));
    EXPECT_LT(took, 5s) << run.output;
    EXPECT_THAT(run.output, testing::EndsWith(c.ends));
  }
}

// What a stand-in library noted of its last transfer, read through the handle the loader keeps
// open.
struct Asked {
  int quickExit = -1, unknownOptions = -1, protocols = -1;
};
std::optional<Asked> AskedOf(const char* library) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return std::nullopt;
  const auto read = [handle](const char* name) {
    const auto call = reinterpret_cast<int (*)()>(dlsym(handle, name));
    return call ? call() : -1;
  };
  const Asked asked{read("fake_curl_quick_exit"), read("fake_curl_unknown_options"), read("fake_curl_protocols")};
  dlclose(handle);
  return asked;
}

TEST(CurlHttpTest, ALibraryIsUsedFrom7_68WithTheQuickExitFrom7_87) {
  const struct {
    const char* library;
    HttpOutcome outcome;
    const char* detail;
    int quickExit;
  } cases[] = {
      {CURL_LACKING_A_CALL, HttpOutcome::kNotReached, "could not be loaded: it has no curl_multi_wakeup", 0},
      {CURL_TOO_OLD, HttpOutcome::kNotReached, "could not be loaded: it is version 7.67.0, older than 7.68.0", 0},
      // Without the quick exit, which they would refuse.
      {CURL_OLDEST_USABLE, HttpOutcome::kComplete, "", 0},
      {CURL_7_81, HttpOutcome::kComplete, "", 0},
      {CURL_WITH_QUICK_EXIT, HttpOutcome::kComplete, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    platform::CurlHttpOptions options;
    options.library = c.library;
    platform::CurlHttp http(options);
    Receiver receiver;
    const platform::HttpResult result = http.Fetch("https://127.0.0.1:1/Software", receiver);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_THAT(result.detail, testing::HasSubstr(c.detail));
    if (c.outcome != HttpOutcome::kComplete) continue;
    EXPECT_EQ(receiver.body, "a small body");
    EXPECT_EQ(result.bytes, 12);
    const std::optional<Asked> asked = AskedOf(c.library);
    ASSERT_TRUE(asked.has_value()) << "the library was not kept";
    EXPECT_EQ(asked->quickExit, c.quickExit);
    EXPECT_EQ(asked->unknownOptions, 0) << "an option the library does not know was set";
    EXPECT_EQ(asked->protocols, 2) << "requests and redirects are not limited to HTTP and HTTPS";
  }
}

// A fetch left to a hanging look-up calls its receiver no more once it has returned, even with a
// library that, once the look-up ends, hands the body over before it looks at the stop (as the
// stand-in does). The receiver is gone by then.
TEST(CurlHttpTest, AFetchLeftToAHangingLookUpNeverCallsItsReceiverAgain) {
  const struct {
    const char* what;
    bool cancel;
    std::chrono::milliseconds limit;
    HttpOutcome outcome;
  } cases[] = {
      {"cancelled", true, 0ms, HttpOutcome::kCancelled},
      {"time limit", false, 100ms, HttpOutcome::kNotReached},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::CurlHttpOptions options;
    options.library = CURL_OLDEST_USABLE;
    options.pollBackstop = 10ms;
    platform::CurlHttp http(options);
    const int running = platform::CurlHttp::TransfersRunning();
    HangingResolver::Hold();
    auto receiver = std::make_unique<Receiver>();
    receiver->cancelDuringLookUp = c.cancel;
    receiver->limit = c.limit;
    const platform::HttpResult result = http.Fetch("http://" + Hanging("update") + "/Software", *receiver);
    receiver.reset();
    EXPECT_EQ(result.outcome, c.outcome);
    ASSERT_TRUE(testutil::Eventually([] { return HangingResolver::Hanging() == 1; }, 1min));
    // The look-up finds the host now, and the stand-in's body follows.
    HangingResolver::Release(true);
    EXPECT_TRUE(testutil::Eventually([running] { return platform::CurlHttp::TransfersRunning() == running; }, 1min))
        << "the transfer left behind never ended";
  }
}

// A stop that comes after the transfer has ended and before Fetch returns, here from the receiver
// as an empty body begins (known only once the library's handles are gone), wakes none of them.
TEST(CurlHttpTest, AStopAfterTheTransferEndedWakesNoHandle) {
  struct StopsAtBegin : Receiver {
    bool Begin(int64_t) override {
      source.request_stop();
      return true;
    }
    std::stop_source source;
  };
  platform::CurlHttpOptions options;
  options.library = CURL_OLDEST_USABLE;
  platform::CurlHttp http(options);
  StopsAtBegin receiver;
  receiver.stop = receiver.source.get_token();
  const platform::HttpResult result = http.Fetch("http://127.0.0.1:1/Empty", receiver);
  EXPECT_TRUE(receiver.source.stop_requested()) << "the empty body never began";
  EXPECT_EQ(result.outcome, HttpOutcome::kComplete);
  EXPECT_EQ(result.bytes, 0);
}

}  // namespace
