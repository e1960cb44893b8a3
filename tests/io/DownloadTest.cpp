/*
 * Tests `io::DownloadUrl` and the `platform::Http` transport beneath it, mostly through `CurlHttp`
 * against a local HTTPS server, otherwise through small fakes. A `platform::Http::Scoped` object
 * chooses the transport that downloads use while it lives. The transport drives a receiver: Begin
 * with the announced length, Receive for the pieces, Cancelled and TimeLimit to know when to give
 * up. A download goes either into a string or into a file, and the tests hold that a failed one
 * leaves the caller's string or the old file as it was, with no temporary file behind.
 */
#include "io/Download.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "Eventually.h"
#include "FilesBeside.h"
#include "OlderCurl.h"
#include "TestCertificates.h"
#include "io/AtomicFile.h"
#include "platform/http/CurlHttp.h"

namespace {

// The `i / 7` term keeps the bytes from repeating every 256: byte 0 is 0, while byte 256 is 256 *
// 131 + 36, which masks to 36. A lost or moved 256-byte piece therefore shows. A shorter pattern
// is a prefix of a longer one.
std::string Pattern(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return body;
}

// An HTTPS server on 127.0.0.1 whose certificate a test-made authority signed.
class DownloadTest : public ::testing::Test {
 protected:
  // Runs once for the suite, so the tests share one server, one folder and one pair of
  // authorities. The routes are set and the port is bound before the thread starts, so the thread
  // finds a finished server and `port_` is already known to the tests.
  static void SetUpTestSuite() {
    // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/corvale-download-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    trusted_ = testing_io::MakeCertificates(folder_, "trusted", "Corvale Test Authority");
    // The server never uses these files. Their authority goes to clients that must then refuse the
    // server's certificate.
    stranger_ = testing_io::MakeCertificates(folder_, "stranger", "Some Other Authority");

    server_ = std::make_unique<httplib::SSLServer>(trusted_.serverCertificate.c_str(),
                                                   trusted_.serverKey.c_str());
    ASSERT_TRUE(server_->is_valid());
    server_->Get("/Software", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("Corvale:1.0:0:setup.run\n", "text/plain");
    });
    server_->Get("/empty", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("", "application/octet-stream");
    });
    server_->Get("/image", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Pattern(kImageSize), "application/octet-stream");
    });
    server_->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      // The error page has a body on purpose: a download that ignored the status would store it as
      // if it were the file.
      res.set_content("<html>no such file</html>", "text/html");
    });
    server_->Get("/short", [](const httplib::Request&, httplib::Response& res) {
      // Announces 5000 bytes, sends 2000, then hangs up.
      res.set_content_provider(5000, "application/octet-stream",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                 // `offset` counts the bytes already sent. The first call, at 0,
                                 // sends 2000; the second, at 2000, returns false, which makes
                                 // httplib break off the answer.
                                 if (offset >= 2000) return false;
                                 const std::string part = Pattern(2000);
                                 sink.write(part.data(), part.size());
                                 return true;
                               });
    });
    // One byte a second, of a body announced as 1000 bytes.
    server_->Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream",
                               [](size_t, size_t, httplib::DataSink& sink) {
                                 // The body would take 1000 seconds, yet the connection is never
                                 // idle for much longer than a second. Only an overall limit or a
                                 // cancel ends it in a test's time.
                                 std::this_thread::sleep_for(std::chrono::seconds(1));
                                 return sink.write("x", 1);
                               });
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // The lambda captures nothing because `server_` is static. The server must outlive this
    // thread, which TearDownTestSuite sees to.
    thread_ = std::thread([] { server_->listen_after_bind(); });
    // Until it runs, a stop would not reach it, and it would listen for ever.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!server_->is_running() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(server_->is_running());
  }

  // The order matters: stop makes the listening call return, join waits until the thread has left
  // the server, and only then may the server be destroyed. A thread still joinable at program exit
  // would end the process through std::terminate.
  static void TearDownTestSuite() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // Temporary files in the test's folder.
  static int Leftovers() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      // The comparison gives a bool, which adds 1 for a name that contains ".tmp" and 0 otherwise.
      // Tests compare the count with 0, so a test that left such a file would also upset later
      // ones.
      count += entry.path().filename().string().find(".tmp") != std::string::npos;
    }
    return count;
  }

  static std::string Url(const std::string& name) {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + name;
  }

  // 256017 bytes: 250 pieces of 1024 and a last one of 17, so the end of the body does not fall on
  // a 1024-byte boundary.
  static constexpr size_t kImageSize = 250 * 1024 + 17;
  static inline std::string folder_;
  static inline testing_io::CertificateFiles trusted_;
  static inline testing_io::CertificateFiles stranger_;
  static inline std::unique_ptr<httplib::SSLServer> server_;
  static inline std::thread thread_;
  static inline int port_ = 0;

  // Declared before `useHttp_`, which refers to it. Members are destroyed in reverse order, so the
  // scope ends before the transport goes.
  platform::CurlHttp http_{{trusted_.caCertificate, 5, 5}};
  platform::Http::Scoped useHttp_{http_};
};

// The string is replaced, not appended to: "old" is gone and the result is the body's 24 bytes. An
// empty body is a success of length 0 here, whereas the file mode treats it as a failure.
TEST_F(DownloadTest, ListIntoMemory) {
  std::string body = "old";
  EXPECT_EQ(io::DownloadUrl(Url("Software"), &body, nullptr, nullptr), 24);
  EXPECT_EQ(body, "Corvale:1.0:0:setup.run\n");
  EXPECT_EQ(io::DownloadUrl(Url("empty"), &body, nullptr, nullptr), 0);
  EXPECT_EQ(body, "");
}

// The return value is the real size, 256017, but the progress record counts towards a nominal
// total, so `received` ends at that total and not at the byte count.
TEST_F(DownloadTest, FileWithProgressReplacesTheTarget) {
  const std::string target = folder_ + "/image.bin";
  ASSERT_TRUE(io::WriteFileAtomically(target, "an older image"));
  io::DownloadProgress progress;
  EXPECT_EQ(io::DownloadUrl(Url("image"), nullptr, &target, &progress), int(kImageSize));
  EXPECT_EQ(io::ReadWholeFile(target).value_or(""), Pattern(kImageSize));
  EXPECT_EQ(progress.total, io::kNominalDownloadTotal);
  EXPECT_EQ(progress.received, io::kNominalDownloadTotal) << "the end reports the nominal total";
  EXPECT_EQ(Leftovers(), 0);

  // An empty body is no installer or image: a failure, and the old file stays.
  EXPECT_EQ(io::DownloadUrl(Url("empty"), nullptr, &target, &progress), io::kDownloadNotOpened);
  EXPECT_EQ(io::ReadWholeFile(target).value_or(""), Pattern(kImageSize));
  const std::string fresh = folder_ + "/fresh.bin";
  // Also shows that the progress record may be left out in file mode.
  EXPECT_EQ(io::DownloadUrl(Url("empty"), nullptr, &fresh, nullptr), io::kDownloadNotOpened);
  EXPECT_FALSE(io::ReadWholeFile(fresh).has_value());
  EXPECT_EQ(Leftovers(), 0);
}

// Notes when the transfer asks whether to stop, and says yes once `cancelAfter` has passed.
struct Timed : platform::HttpReceiver {
  // The time to cancel counts from construction, so the receiver is built right before the fetch
  // it measures.
  Timed(std::chrono::milliseconds limit, std::chrono::milliseconds cancelAfter)
      : limit(limit), cancelAt(std::chrono::steady_clock::now() + cancelAfter) {}
  bool Begin(int64_t) override { return true; }
  bool Receive(const char*, size_t) override { return true; }
  bool Cancelled() override { return std::chrono::steady_clock::now() >= cancelAt; }
  // Zero means no limit, as the "cancelled" case below relies on.
  std::chrono::milliseconds TimeLimit() const override { return limit; }
  std::chrono::milliseconds limit;
  std::chrono::steady_clock::time_point cancelAt;
};

TEST_F(DownloadTest, ATransferThatTricklesEndsAtItsTimeLimitOrWhenCancelled) {
  using namespace std::chrono_literals;
  // Each row leaves one way out: the first would be cancelled only after an hour, the second has
  // no time limit. The outcome tells which of them ended the transfer.
  const struct {
    const char* what;
    std::chrono::milliseconds limit, cancelAfter;
    platform::HttpOutcome outcome;
  } cases[] = {
      {"time limit", 1500ms, 1h, platform::HttpOutcome::kIncomplete},
      {"cancelled", 0ms, 500ms, platform::HttpOutcome::kCancelled},
  };
  for (const auto& c : cases) {
    Timed receiver(c.limit, c.cancelAfter);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(http_.Fetch(Url("trickle"), receiver).outcome, c.outcome) << c.what;
    // Both should end within about 1.5 seconds. The 3 seconds leave room for a slow machine and
    // are still far below the 1000 the whole body would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << c.what;
  }
}

// Answers nothing, and notes the limits a download asked for.
struct LimitsSeen : platform::Http {
  // The default result is not a completed answer, so `DownloadUrl` reports that nothing was
  // opened. The test needs only the two answers the receiver gave.
  platform::HttpResult Fetch(const std::string&, platform::HttpReceiver& receiver) override {
    limit = receiver.TimeLimit();
    cancelled = receiver.Cancelled();
    return {};
  }
  // Starts at -1 because 0 is a real answer, no limit; an unasked receiver can thus be told from
  // an unlimited one.
  std::chrono::milliseconds limit{-1};
  bool cancelled = false;
};

TEST_F(DownloadTest, ListsHaveATimeLimitAndEveryDownloadACancel) {
  LimitsSeen seen;
  // Takes the place of the fixture's transport for the rest of the test, so no request reaches the
  // server.
  platform::Http::Scoped use(seen);
  std::string body;
  std::stop_source stopped;
  // The stop is requested before the download starts, so the receiver must say it is cancelled the
  // first time it is asked.
  stopped.request_stop();
  EXPECT_EQ(io::DownloadUrl(Url("Software"), &body, nullptr, nullptr, stopped.get_token()), io::kDownloadNotOpened);
  EXPECT_EQ(seen.limit, io::kListTimeLimit);
  EXPECT_TRUE(seen.cancelled);
  const std::string target = folder_ + "/cancelled.bin";
  // This token's source was never asked to stop, so `cancelled` has to come back false and
  // overwrite the true of the first download.
  EXPECT_EQ(io::DownloadUrl(Url("image"), nullptr, &target, nullptr, std::stop_source().get_token()),
            io::kDownloadNotOpened);
  EXPECT_EQ(seen.limit.count(), 0) << "an installer or image may take as long as it moves";
  EXPECT_FALSE(seen.cancelled);
}

TEST_F(DownloadTest, ACancelledFileDownloadReturnsPromptlyAndLeavesTheOldFile) {
  const std::string target = folder_ + "/slow.bin";
  ASSERT_TRUE(io::WriteFileAtomically(target, "the file before"));
  // Declared, like `target`, before the worker that refers to them. If an assertion leaves the
  // test early, the jthread's destructor requests a stop and joins while both still exist.
  std::atomic<int> result{0};
  std::jthread worker(
      [&](std::stop_token stop) { result = io::DownloadUrl(Url("trickle"), nullptr, &target, nullptr, stop); });
  // Under way: the answer's head has come and the new file is begun.
  ASSERT_TRUE(testutil::Eventually([] { return Leftovers() > 0; }, std::chrono::seconds(10)));
  const auto start = std::chrono::steady_clock::now();
  worker.request_stop();
  // Joining first makes the result final and the folder quiet before they are checked.
  worker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(result, io::kDownloadNotOpened);
  EXPECT_EQ(io::ReadWholeFile(target).value_or(""), "the file before");
  EXPECT_EQ(Leftovers(), 0);
}

struct Discard : platform::HttpReceiver {
  // Assigns and returns in one step: the body is accepted, and `begun` records that the transport
  // got as far as offering one.
  bool Begin(int64_t) override { return begun = true; }
  bool Receive(const char*, size_t) override { return true; }
  bool begun = false;
};

// libcurl 7.74, as a long-term system ships it, downloads lists and files and checks the server's
// certificate and name as the system's does.
TEST_F(DownloadTest, AnOlderLibraryDownloadsAndChecksTheServer) {
  const testutil::OlderCurl& older = testutil::OlderCurl74();
  // Only an absent library skips the test. One that should be there but could not be made ready
  // fails at the next line, with the reason.
  if (older.absent) GTEST_SKIP() << older.why;
  ASSERT_FALSE(older.library.empty()) << older.why;
  platform::CurlHttp http({trusted_.caCertificate, 5, 5, older.library});
  platform::Http::Scoped use(http);
  std::string body;
  // By name: looked up, and the name checked against the certificate.
  const std::string byName = "https://localhost:" + std::to_string(port_) + "/Software";
  EXPECT_EQ(io::DownloadUrl(byName, &body, nullptr, nullptr), 24);
  EXPECT_EQ(body, "Corvale:1.0:0:setup.run\n");
  const std::string target = folder_ + "/older.bin";
  EXPECT_EQ(io::DownloadUrl(Url("image"), nullptr, &target, nullptr), int(kImageSize));
  EXPECT_EQ(io::ReadWholeFile(target).value_or(""), Pattern(kImageSize));
  platform::CurlHttp strangerHttp({stranger_.caCertificate, 5, 5, older.library});
  Discard discard;
  // Fetched directly, without a scope. The refusal has to come before Begin, so nothing from an
  // unverified server reaches a receiver.
  EXPECT_EQ(strangerHttp.Fetch(Url("Software"), discard).outcome, platform::HttpOutcome::kNotReached);
  EXPECT_FALSE(discard.begun);
}

// Each row is tried three times: as a bare fetch for its exact outcome, then into a string and
// into a file, where the different outcomes all become kDownloadNotOpened. A null `http` means the
// fixture's transport.
TEST_F(DownloadTest, FailuresAreFailuresAndLeaveTheCallersDataAlone) {
  platform::CurlHttp strangerHttp({stranger_.caCertificate, 5, 5});
  using platform::HttpOutcome;
  const struct {
    const char* what;
    std::string url;
    platform::Http* http;
    HttpOutcome outcome;
  } cases[] = {
      {"status 404 with an error page", Url("missing"), nullptr, HttpOutcome::kBadStatus},
      {"body shorter than announced", Url("short"), nullptr, HttpOutcome::kIncomplete},
      {"certificate from an authority we do not trust", Url("Software"), &strangerHttp,
       HttpOutcome::kNotReached},
      {"nobody listening", "https://127.0.0.1:1/Software", nullptr, HttpOutcome::kNotReached},
      {"not a web address", "ftp://127.0.0.1/Software", nullptr, HttpOutcome::kNotReached},
  };
  const std::string target = folder_ + "/kept.bin";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled only for a row with its own transport. It is destroyed at the end of the round, so
    // the next row starts from the fixture's again.
    std::optional<platform::Http::Scoped> other;
    if (c.http) other.emplace(*c.http);
    Discard discard;
    EXPECT_EQ(platform::Http::Get().Fetch(c.url, discard).outcome, c.outcome);
    // A short body may begin, since its fault shows only later. A bad status is known from the
    // head, so there Begin must not be called.
    EXPECT_FALSE(discard.begun && c.outcome == HttpOutcome::kBadStatus) << "error page delivered";

    std::string body = "untouched";
    EXPECT_EQ(io::DownloadUrl(c.url, &body, nullptr, nullptr), io::kDownloadNotOpened);
    EXPECT_EQ(body, "untouched");

    // Written afresh for each row, so that damage done by one row is not blamed on the next.
    ASSERT_TRUE(io::WriteFileAtomically(target, "the file before"));
    io::DownloadProgress progress;
    EXPECT_EQ(io::DownloadUrl(c.url, nullptr, &target, &progress), io::kDownloadNotOpened);
    EXPECT_EQ(io::ReadWholeFile(target).value_or(""), "the file before");
    EXPECT_EQ(Leftovers(), 0) << "no half file is left behind";
    // A caller that watches only the progress record must not take a failed download for a
    // finished one.
    EXPECT_NE(progress.received, io::kNominalDownloadTotal);
  }
}

// Two moments of failure with one result code: the new file cannot be created because its folder
// is missing, or it is complete but cannot be renamed over a directory.
TEST_F(DownloadTest, TargetThatCannotBeCreatedOrPutInPlaceIsAFailure) {
  const std::string target = folder_ + "/no-such-folder/image.bin";
  EXPECT_EQ(io::DownloadUrl(Url("image"), nullptr, &target, nullptr), io::kDownloadFileNotCreated);
  // A folder in the target's place: the whole body arrives, but the file never gets in place.
  const std::string taken = folder_ + "/taken";
  ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
  io::DownloadProgress progress;
  EXPECT_EQ(io::DownloadUrl(Url("image"), nullptr, &taken, &progress), io::kDownloadFileNotCreated);
  EXPECT_NE(progress.received, io::kNominalDownloadTotal) << "no completion is reported";
  EXPECT_TRUE(testing_io::FilesBeside(taken).empty());
  // The address is judged first: an unreachable server with a bad folder is still -1.
  EXPECT_EQ(io::DownloadUrl(Url("missing"), nullptr, &target, nullptr), io::kDownloadNotOpened);
}

// Delivers a body in chunks of a set size and notes the progress record after each chunk.
class ChunkedHttp : public platform::Http {
 public:
  // `announced` is independent of the body's real size, so the two can disagree; -1 stands for a
  // length that was not announced. `chunk` must not be 0, or Fetch would never advance.
  ChunkedHttp(std::string body, size_t chunk, int64_t announced)
      : body_(std::move(body)), chunk_(chunk), announced_(announced) {}
  platform::HttpResult Fetch(const std::string&, platform::HttpReceiver& receiver) override {
    platform::HttpResult result;
    result.status = 200;
    // Keeps to the transport's side of the contract: Begin comes once and before any data, and a
    // false from Begin or Receive ends the fetch as refused.
    if (!receiver.Begin(announced_)) {
      result.outcome = platform::HttpOutcome::kRefused;
      return result;
    }
    for (size_t at = 0; at < body_.size(); at += chunk_) {
      const size_t size = std::min(chunk_, body_.size() - at);
      if (!receiver.Receive(body_.data() + at, size)) {
        result.outcome = platform::HttpOutcome::kRefused;
        return result;
      }
      // Read after Receive has returned, so entry i shows the progress with chunk i already
      // counted.
      if (progress) seen.push_back(progress->received);
    }
    result.outcome = platform::HttpOutcome::kComplete;
    return result;
  }
  // Not owned. The test points it at the record it also passes to the download, which must outlive
  // the fetch.
  io::DownloadProgress* progress = nullptr;
  std::vector<int> seen;

 private:
  std::string body_;
  size_t chunk_;
  int64_t announced_;
};

TEST(DownloadProgressTest, ReceivedMovesOnEvery102ndReadOfOneBlock) {
  // 210 blocks, delivered one block at a time and then sixteen blocks at a time.
  const std::string body = Pattern(210 * io::kDownloadBlock);
  char folder[] = "/tmp/corvale-progress-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string target = std::string(folder) + "/image.bin";
  // The second size shows that progress counts blocks, not deliveries: a chunk of sixteen blocks
  // has to count as sixteen reads.
  for (size_t chunk : {io::kDownloadBlock, 16 * io::kDownloadBlock}) {
    ChunkedHttp http(body, chunk, int64_t(body.size()));
    platform::Http::Scoped use(http);
    io::DownloadProgress progress;
    http.progress = &progress;
    ASSERT_EQ(io::DownloadUrl("https://server/image", nullptr, &target, &progress),
              int(body.size()));
    const size_t blocksPerChunk = chunk / io::kDownloadBlock;
    for (size_t i = 0; i < http.seen.size(); ++i) {
      const size_t reads = (i + 1) * blocksPerChunk;
      // With sixteen blocks a chunk, six chunks make 96 reads and still show 0, the seventh makes
      // 112 and shows 102 * 1024 = 104448, and the thirteenth makes 208 and shows 208896. The
      // fourteenth holds only two blocks, so `reads` overstates it as 224, but the expected step
      // is the same.
      const int expected = reads >= 204 ? 204 * 1024 : reads >= 102 ? 102 * 1024 : 0;
      EXPECT_EQ(http.seen[i], expected) << "after " << reads << " reads of " << chunk;
    }
    EXPECT_EQ(progress.received, io::kNominalDownloadTotal);
  }
  std::system((std::string("rm -rf '") + folder + "'").c_str());
}

TEST(DownloadProgressTest, MemoryModeTakesABodyUpToItsBoundAndRefusesMore) {
  const std::string largest(io::kMaxMemoryDownload, 'x');
  // Exactly the bound must pass whether the length was announced or becomes known only as the
  // bytes arrive.
  for (int64_t announced : {int64_t(io::kMaxMemoryDownload), int64_t(-1)}) {
    ChunkedHttp exactlyTheBound(largest, 1 << 20, announced);
    platform::Http::Scoped use(exactlyTheBound);
    std::string body;
    EXPECT_EQ(io::DownloadUrl("https://server/Software", &body, nullptr, nullptr), int(largest.size()))
        << "announced " << announced;
    EXPECT_EQ(body.size(), largest.size());
  }
  std::string body = "untouched";
  // The body is a single byte, so a refusal can rest only on the announced length.
  ChunkedHttp announcedTooLarge("x", 1, int64_t(io::kMaxMemoryDownload) + 1);
  {
    platform::Http::Scoped use(announcedTooLarge);
    EXPECT_EQ(io::DownloadUrl("https://server/Software", &body, nullptr, nullptr),
              io::kDownloadNotOpened);
  }
  // Nothing is announced, so only counting the received bytes can catch the one byte too many.
  ChunkedHttp unannouncedTooLarge(std::string(io::kMaxMemoryDownload + 1, 'x'), 1 << 20, -1);
  {
    platform::Http::Scoped use(unannouncedTooLarge);
    EXPECT_EQ(io::DownloadUrl("https://server/Software", &body, nullptr, nullptr),
              io::kDownloadNotOpened);
  }
  // Checked after both refusals. In the second, data had already arrived before the bound was
  // passed, and still none of it may reach the caller's string.
  EXPECT_EQ(body, "untouched");
}

}  // namespace
