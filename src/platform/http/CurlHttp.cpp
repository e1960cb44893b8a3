#include "platform/http/CurlHttp.h"

// The library is called through the table below, so its type-checking macros must not rename the
// calls.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// libcurl, and the TLS, Kerberos, LDAP and SSH libraries it pulls in, cost several megabytes and
// their start-up work in every run; most runs of the window fetch late or never. The library is
// therefore opened at the first transfer, and only the calls used here are looked up.
struct CurlLibrary {
  curl_version_info_data* (*version_info)(CURLversion) = nullptr;
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
  void (*slist_free_all)(curl_slist*) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned, int, int*) = nullptr;
  CURLMcode (*multi_wakeup)(CURLM*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
  const char* (*multi_strerror)(CURLMcode) = nullptr;
};

// The oldest libcurl whose calls the transfer needs: curl_multi_wakeup came with 7.68.0.
constexpr unsigned kOldestCurl = 0x074400;
// The first that takes the protocols as text; the bit masks before are deprecated since.
constexpr unsigned kProtocolTextCurl = 0x075500;
// The first with CURLOPT_QUICK_EXIT: an older one ends a transfer during a name look-up only once
// the look-up ends.
constexpr unsigned kQuickExitCurl = 0x075700;

std::string VersionText(unsigned number) {
  return std::to_string(number >> 16) + "." + std::to_string((number >> 8) & 0xFF) + "." +
         std::to_string(number & 0xFF);
}

struct LoadedCurl {
  CurlLibrary calls;
  unsigned version = 0;
  bool usable = false;
  std::string problem;  // why it is not usable
};

template <typename Function>
void LookUp(void* library, const char* name, Function& function, std::string& missing) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function && missing.empty()) missing = name;
}

LoadedCurl Load(const std::string& name) {
  LoadedCurl loaded;
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    loaded.problem = why ? why : "it could not be opened";
    return loaded;
  }
  CurlLibrary& calls = loaded.calls;
  std::string missing;
  LookUp(handle, "curl_version_info", calls.version_info, missing);
  LookUp(handle, "curl_global_init", calls.global_init, missing);
  LookUp(handle, "curl_easy_init", calls.easy_init, missing);
  LookUp(handle, "curl_easy_setopt", calls.easy_setopt, missing);
  LookUp(handle, "curl_easy_getinfo", calls.easy_getinfo, missing);
  LookUp(handle, "curl_easy_cleanup", calls.easy_cleanup, missing);
  LookUp(handle, "curl_easy_strerror", calls.easy_strerror, missing);
  LookUp(handle, "curl_slist_append", calls.slist_append, missing);
  LookUp(handle, "curl_slist_free_all", calls.slist_free_all, missing);
  LookUp(handle, "curl_multi_init", calls.multi_init, missing);
  LookUp(handle, "curl_multi_add_handle", calls.multi_add_handle, missing);
  LookUp(handle, "curl_multi_remove_handle", calls.multi_remove_handle, missing);
  LookUp(handle, "curl_multi_perform", calls.multi_perform, missing);
  LookUp(handle, "curl_multi_poll", calls.multi_poll, missing);
  LookUp(handle, "curl_multi_wakeup", calls.multi_wakeup, missing);
  LookUp(handle, "curl_multi_info_read", calls.multi_info_read, missing);
  LookUp(handle, "curl_multi_cleanup", calls.multi_cleanup, missing);
  LookUp(handle, "curl_multi_strerror", calls.multi_strerror, missing);
  if (!missing.empty()) {
    loaded.problem = "it has no " + missing;
  } else if (const curl_version_info_data* info = calls.version_info(CURLVERSION_NOW);
             !info || info->version_num < kOldestCurl) {
    const std::string version = info ? VersionText(info->version_num) : "unknown";
    loaded.problem = "it is version " + version + ", older than " + VersionText(kOldestCurl);
  } else if (calls.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.problem = "its set-up failed";
  } else {
    loaded.version = info->version_num;
  }
  loaded.usable = loaded.problem.empty();
  if (!loaded.usable) dlclose(handle);
  return loaded;
}

// Each library is opened and set up once, before its first transfer (curl's global set-up is not
// thread-safe), and kept for the rest of the run: never destroyed, as a transfer left to a hanging
// name look-up may still call it while the program ends.
const LoadedCurl& Curl(const std::string& name) {
  static std::mutex mutex;
  static auto& libraries = *new std::map<std::string, LoadedCurl>;
  std::lock_guard lock(mutex);
  auto found = libraries.find(name);
  if (found == libraries.end()) found = libraries.emplace(name, Load(name)).first;
  return found->second;
}

struct CurlDeleter {
  const CurlLibrary* api;
  void operator()(CURL* curl) const { api->easy_cleanup(curl); }
};
struct SlistDeleter {
  const CurlLibrary* api;
  void operator()(curl_slist* list) const { api->slist_free_all(list); }
};
struct MultiDeleter {
  const CurlLibrary* api;
  void operator()(CURLM* multi) const { api->multi_cleanup(multi); }
};

using Clock = std::chrono::steady_clock;

std::atomic<int> transfersRunning{0};
std::atomic<bool> transferLeftBehind{false};

// One transfer, run on a thread of its own while the caller of Fetch waits for it. A library
// older than 7.87 ends a transfer during a name look-up only once the look-up ends, however long
// it hangs; a cancel or a limit that comes then does not wait: the caller leaves with its result
// at once and the transfer runs out on its own, touching nothing but this object and the library.
// Everything else (redirects, a proxy from the environment, the addresses tried, TLS checks of
// the host's name) stays the library's, as it does it.
class Transfer {
 public:
  Transfer(const CurlLibrary& api, HttpReceiver& receiver, std::chrono::milliseconds pollBackstop)
      : api_(api), pollBackstop_(pollBackstop), receiver_(&receiver) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // False when the library could not make the handle.
  bool Prepare(const std::string& url, const CurlHttpOptions& options, unsigned version,
               std::chrono::milliseconds limit);
  // The transfer's thread.
  void Run();
  // The caller's thread: waits for the transfer's end, or for a cancel or a limit that would
  // otherwise wait for a hanging look-up, and says which.
  HttpResult Await(std::chrono::milliseconds limit, std::chrono::seconds connectLimit, std::thread& runner);
  // Asks the transfer to stop and wakes its wait for the server; from any thread.
  void End();

 private:
  CURLcode Perform(std::string& failure);
  HttpResult Outcome(CURLcode code, const std::string& failure);
  bool BeginOnce();
  bool AskCancelled();
  void Changed();
  void LookedUp();

  static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  static size_t OnHeader(char*, size_t size, size_t count, void* user);
  static int OnLookUp(void*, void*, void* user);
  static int OnSocket(void* user, curl_socket_t, curlsocktype);

  const CurlLibrary& api_;
  std::unique_ptr<CURL, CurlDeleter> curl_{nullptr, CurlDeleter{&api_}};
  std::unique_ptr<curl_slist, SlistDeleter> headers_{nullptr, SlistDeleter{&api_}};
  char error_[CURL_ERROR_SIZE] = {};
  const std::chrono::milliseconds pollBackstop_;

  // Every call of the receiver, from either thread, holds this; null once the caller has left.
  std::mutex receiverMutex_;
  HttpReceiver* receiver_;

  // The transfer's thread only (read by the caller once it has joined it).
  bool begun_ = false;
  bool refused_ = false;
  bool badStatus_ = false;
  bool cancelled_ = false;
  int64_t bytes_ = 0;

  std::atomic<bool> ending_{false};
  // Guards what follows; held by neither thread while it calls the library (bar the wake-up) or
  // the receiver.
  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned changes_ = 0;
  CURLM* multi_ = nullptr;  // while its wait may be woken
  // A name look-up was begun and no connection made since: with an older library, an end now
  // would wait for the look-up.
  bool lookingUp_ = false;
  Clock::time_point lookUpBegun_;
  bool finished_ = false;
  HttpResult result_;
};

bool Transfer::Prepare(const std::string& url, const CurlHttpOptions& options, unsigned version,
                       std::chrono::milliseconds limit) {
  curl_.reset(api_.easy_init());
  if (!curl_) return false;
  // Always the server's own copy, never a cache's.
  headers_.reset(api_.slist_append(api_.slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache"));

  CURL* c = curl_.get();
  api_.easy_setopt(c, CURLOPT_URL, url.c_str());
  if (version >= kProtocolTextCurl) {
    api_.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api_.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    api_.easy_setopt(c, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    api_.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#pragma GCC diagnostic pop
  }
  api_.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  api_.easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  api_.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  api_.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) api_.easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
  api_.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  if (options.stallTimeoutSeconds > 0) {
    api_.easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api_.easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.stallTimeoutSeconds);
  }
  if (limit.count() > 0) api_.easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limit.count()));
  api_.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  api_.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  api_.easy_setopt(c, CURLOPT_XFERINFODATA, this);
  api_.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
  // Where a look-up begins and where it has ended: a connection is being made, or an answer
  // comes.
  api_.easy_setopt(c, CURLOPT_RESOLVER_START_FUNCTION, &OnLookUp);
  api_.easy_setopt(c, CURLOPT_RESOLVER_START_DATA, this);
  api_.easy_setopt(c, CURLOPT_SOCKOPTFUNCTION, &OnSocket);
  api_.easy_setopt(c, CURLOPT_SOCKOPTDATA, this);
  api_.easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
  api_.easy_setopt(c, CURLOPT_HEADERDATA, this);
  // A transfer ended during a look-up leaves the look-up's thread to end on its own, so that even
  // a transfer left behind ends soon. An older library does not know the option and waits.
  if (version >= kQuickExitCurl) api_.easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
  api_.easy_setopt(c, CURLOPT_HTTPHEADER, headers_.get());
  api_.easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
  api_.easy_setopt(c, CURLOPT_WRITEDATA, this);
  api_.easy_setopt(c, CURLOPT_ERRORBUFFER, error_);
  return true;
}

void Transfer::Changed() {
  ++changes_;
  changed_.notify_all();
}

void Transfer::End() {
  ending_ = true;
  std::lock_guard lock(mutex_);
  if (multi_) api_.multi_wakeup(multi_);
  Changed();
}

bool Transfer::AskCancelled() {
  std::lock_guard lock(receiverMutex_);
  return receiver_ && receiver_->Cancelled();
}

// Hands the body over only once the final response is known to be a 200.
bool Transfer::BeginOnce() {
  if (begun_) return true;
  long status = 0;
  api_.easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    badStatus_ = true;
    return false;
  }
  curl_off_t length = -1;
  api_.easy_getinfo(curl_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  std::lock_guard lock(receiverMutex_);
  if (!receiver_ || !receiver_->Begin(length)) {
    refused_ = true;
    return false;
  }
  begun_ = true;
  return true;
}

int Transfer::OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  if (!transfer->ending_) return 0;
  transfer->cancelled_ = true;
  return 1;
}

size_t Transfer::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t total = size * count;
  if (!transfer->BeginOnce()) return 0;
  if (total == 0) return 0;
  std::lock_guard lock(transfer->receiverMutex_);
  if (!transfer->receiver_ || !transfer->receiver_->Receive(data, total)) {
    transfer->refused_ = true;
    return 0;
  }
  transfer->bytes_ += static_cast<int64_t>(total);
  return total;
}

int Transfer::OnLookUp(void*, void*, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::lock_guard lock(transfer->mutex_);
  transfer->lookingUp_ = true;
  transfer->lookUpBegun_ = Clock::now();
  transfer->Changed();
  return 0;
}

void Transfer::LookedUp() {
  std::lock_guard lock(mutex_);
  lookingUp_ = false;
}

int Transfer::OnSocket(void* user, curl_socket_t, curlsocktype) {
  static_cast<Transfer*>(user)->LookedUp();
  return CURL_SOCKOPT_OK;
}

size_t Transfer::OnHeader(char*, size_t size, size_t count, void* user) {
  // A SOCKS proxy that leaves the server's name to us is reached before that look-up: only the
  // answer shows that it has ended.
  static_cast<Transfer*>(user)->LookedUp();
  return size * count;
}

void Transfer::Run() {
  std::string failure;
  const CURLcode code = Perform(failure);
  HttpResult result = Outcome(code, failure);
  std::lock_guard lock(mutex_);
  // Ended during its look-up: a library that no longer waits for the look-up's thread
  // (CURLOPT_QUICK_EXIT) has left it running, unless the look-up's own failure (a name nobody
  // knows, a machine offline) ended the transfer. (An older library waits for it, and a transfer
  // that waits for one is left behind by Await.)
  const bool lookUpFailed = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY;
  if (lookingUp_ && !lookUpFailed) transferLeftBehind = true;
  result_ = std::move(result);
  finished_ = true;
  Changed();
}

// Runs the transfer on a multi handle, whose wait for the server End() wakes at once; returns the
// easy handle's result. `failure` gets the multi handle's own failure, if one ended the transfer.
CURLcode Transfer::Perform(std::string& failure) {
  const std::unique_ptr<CURLM, MultiDeleter> owned(api_.multi_init(), MultiDeleter{&api_});
  CURLM* multi = owned.get();
  if (!multi) {
    failure = "libcurl could not start a transfer";
    return CURLE_FAILED_INIT;
  }
  CURL* easy = curl_.get();
  CURLMcode status = api_.multi_add_handle(multi, easy);
  if (status != CURLM_OK) {
    failure = api_.multi_strerror(status);
    return CURLE_FAILED_INIT;
  }
  {
    std::lock_guard lock(mutex_);
    multi_ = multi;
  }
  const int backstopMs = static_cast<int>(std::min<int64_t>(pollBackstop_.count(), INT_MAX));
  int running = 1;
  while (status == CURLM_OK) {
    status = api_.multi_perform(multi, &running);
    if (status != CURLM_OK || running == 0) break;
    if (ending_) {
      cancelled_ = true;
      break;
    }
    status = api_.multi_poll(multi, nullptr, 0, backstopMs, nullptr);
  }
  {
    // Nothing wakes it any more, and a wake-up under way has ended before the handle goes.
    std::lock_guard lock(mutex_);
    multi_ = nullptr;
  }
  bool finished = false;
  CURLcode result = CURLE_OK;
  int left = 0;
  while (const CURLMsg* message = api_.multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != easy) continue;
    finished = true;
    result = message->data.result;
  }
  // Removing a transfer that is still under way ends it; before 7.87 that waits for a name
  // look-up under way, however long it hangs.
  api_.multi_remove_handle(multi, easy);
  if (finished) return result;
  if (cancelled_) return CURLE_ABORTED_BY_CALLBACK;
  failure = status != CURLM_OK ? api_.multi_strerror(status) : "libcurl ended the transfer without a result";
  return CURLE_FAILED_INIT;
}

HttpResult Transfer::Outcome(CURLcode code, const std::string& failure) {
  HttpResult result;
  CURL* c = curl_.get();
  api_.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  result.detail = !failure.empty() ? failure : error_[0] ? error_ : (code == CURLE_OK ? "" : api_.easy_strerror(code));

  if (cancelled_) {
    result.outcome = HttpOutcome::kCancelled;
  } else if (badStatus_ || (result.status != 0 && result.status != 200)) {
    result.outcome = HttpOutcome::kBadStatus;
  } else if (refused_) {
    result.outcome = HttpOutcome::kRefused;
  } else if (code != CURLE_OK) {
    result.outcome = result.status == 200 ? HttpOutcome::kIncomplete : HttpOutcome::kNotReached;
  } else if (!BeginOnce()) {  // an empty 200 body still begins, so the receiver knows
    result.outcome = badStatus_ ? HttpOutcome::kBadStatus : HttpOutcome::kRefused;
  } else {
    curl_off_t announced = -1;
    api_.easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const bool whole = announced < 0 || announced == bytes_;
    result.outcome = whole ? HttpOutcome::kComplete : HttpOutcome::kIncomplete;
    if (!whole) result.detail = "the body is shorter or longer than its announced length";
  }
  result.bytes = bytes_;
  return result;
}

HttpResult Transfer::Await(std::chrono::milliseconds limit, std::chrono::seconds connectLimit, std::thread& runner) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point limitEnd = limit.count() > 0 ? start + limit : Clock::time_point::max();
  std::unique_lock lock(mutex_);
  for (;;) {
    if (finished_) {
      lock.unlock();
      runner.join();  // it has nothing left to do
      return std::move(result_);
    }
    const Clock::time_point now = Clock::now();
    const Clock::time_point lookUpEnd = lookingUp_ ? lookUpBegun_ + connectLimit : Clock::time_point::max();
    if (lookingUp_ && (ending_ || now >= limitEnd || now >= lookUpEnd)) break;
    const unsigned seen = changes_;
    lock.unlock();
    const bool cancelled = !ending_ && AskCancelled();
    if (cancelled) End();
    lock.lock();
    if (cancelled) continue;
    Clock::time_point wake = std::min(now + pollBackstop_, lookUpEnd);
    if (limitEnd > now) wake = std::min(wake, limitEnd);  // past it, the library ends the transfer
    changed_.wait_until(lock, wake, [&] { return changes_ != seen; });
  }
  // Left to the look-up: from now on the transfer ends as soon as it can and takes nothing more
  // of the receiver.
  const bool cancelled = ending_;
  lock.unlock();
  End();
  {
    std::lock_guard receiving(receiverMutex_);
    receiver_ = nullptr;
  }
  transferLeftBehind = true;
  runner.detach();
  HttpResult result;
  if (cancelled) {
    result.outcome = HttpOutcome::kCancelled;
    result.detail = api_.easy_strerror(CURLE_ABORTED_BY_CALLBACK);
  } else {
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    result.detail = "Resolving timed out after " + std::to_string(waited.count()) + " milliseconds";
  }
  return result;
}

}  // namespace

CurlHttp::CurlHttp(CurlHttpOptions options) : options_(std::move(options)) {}

int CurlHttp::TransfersRunning() { return transfersRunning; }

bool CurlHttp::LeftATransferBehind() { return transferLeftBehind; }

HttpResult CurlHttp::Fetch(const std::string& url, HttpReceiver& receiver) {
  HttpResult result;
  const LoadedCurl& library = Curl(options_.library);
  if (!library.usable) {
    result.detail = "libcurl (" + options_.library + ") could not be loaded: " + library.problem;
    return result;
  }
  const std::chrono::milliseconds limit = receiver.TimeLimit();
  const auto transfer = std::make_shared<Transfer>(library.calls, receiver, options_.pollBackstop);
  if (!transfer->Prepare(url, options_, library.version, limit)) {
    result.detail = "libcurl could not start a transfer";
    return result;
  }
  std::thread runner;
  try {
    ++transfersRunning;
    runner = std::thread([running = transfer]() mutable {
      running->Run();
      running.reset();
      --transfersRunning;
    });
  } catch (const std::system_error& error) {
    --transfersRunning;
    result.detail = std::string("no thread for the transfer: ") + error.what();
    return result;
  }
  const std::stop_callback wake(receiver.StopToken(), [&transfer] { transfer->End(); });
  // libcurl's own connect limit when none is set.
  const std::chrono::seconds connectLimit(options_.connectTimeoutSeconds > 0 ? options_.connectTimeoutSeconds : 300);
  return transfer->Await(limit, connectLimit, runner);
}

Http& Http::Real() {
  static CurlHttp http;
  return http;
}

}  // namespace platform
