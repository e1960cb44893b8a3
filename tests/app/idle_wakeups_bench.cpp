// How often an idle window wakes the processor: the voluntary context switches of every thread of
// the process (/proc/PID/task/*/status) while the program's window sits idle on each of its seven
// pages, against a bare toolkit dialog of the same size. Each window runs in a process of its own
// (idle-probe PAGE, bare-dialog --idle), started here, which says when it has settled; the count
// runs over the span from then on, and the window is closed by ending its standard input. The
// platform is QT_QPA_PLATFORM's, off screen when it is unset.
//
// The span is CORVALE_IDLE_SPAN_S seconds: 0.25 by default, so that the CTest run stays within
// seconds; CORVALE_IDLE_SPAN_S=20 for the figures. Manual time: the span. Counters: wakeups (in
// the span), per_s, threads (of the process at the span's end), armed (timers of the program's
// windows still armed when it settled).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kReadyLimit = std::chrono::seconds(120);
constexpr auto kCloseLimit = std::chrono::seconds(60);

double SpanSeconds() {
  const char* text = std::getenv("CORVALE_IDLE_SPAN_S");
  const double span = text ? std::atof(text) : 0.0;
  return span > 0 ? span : 0.25;
}

// Voluntary context switches of each thread of `pid`, by thread id.
std::map<std::string, long long> WakeupsByThread(pid_t pid) {
  std::map<std::string, long long> counts;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream status(task.path() / "status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);) {
      if (line.compare(0, key.size(), key) != 0) continue;
      counts[task.path().filename().string()] = std::atoll(line.c_str() + key.size());
    }
  }
  return counts;
}

// A window in a process of its own, talking over its standard input and output.
class IdleWindow {
 public:
  explicit IdleWindow(const std::vector<std::string>& command) {
    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0) return;
    if (pipe2(output, O_CLOEXEC) != 0) {
      close(input[0]);
      close(input[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    input_ = input[1];
    output_ = output[0];
  }
  IdleWindow(const IdleWindow&) = delete;
  IdleWindow& operator=(const IdleWindow&) = delete;
  ~IdleWindow() { Close(); }

  pid_t Pid() const { return pid_; }

  // The line it says once it has settled, without its end; empty when none came in time.
  std::string ReadLine() {
    std::string line;
    const Clock::time_point until = Clock::now() + kReadyLimit;
    while (pid_ > 0 && Clock::now() < until) {
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char c = 0;
      if (read(output_, &c, 1) != 1 || c == '\n') break;
      line.push_back(c);
    }
    return line;
  }

  // Ends its input, so that it closes its window, and waits for it; true when it ended well.
  bool Close() {
    if (input_ >= 0) close(std::exchange(input_, -1));
    if (output_ >= 0) close(std::exchange(output_, -1));
    if (pid_ <= 0) return false;
    int status = 0;
    const Clock::time_point until = Clock::now() + kCloseLimit;
    pid_t ended = 0;
    while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

long long Total(const std::map<std::string, long long>& counts) {
  long long total = 0;
  for (const auto& [thread, count] : counts) total += count;
  return total;
}

// Waits until the tail of its start-up has passed: no thread woke over the last 50 ms, or 2 s
// passed (a window that keeps waking is counted as it is).
void AwaitQuiet(pid_t pid) {
  const Clock::time_point until = Clock::now() + std::chrono::seconds(2);
  long long last = -1;
  for (long long now = Total(WakeupsByThread(pid)); now != last && Clock::now() < until;) {
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    now = Total(WakeupsByThread(pid));
  }
}

struct Window {
  std::string name;
  std::vector<std::string> command;
};

const std::vector<Window>& Windows() {
  static const std::vector<Window> windows = [] {
    std::vector<Window> all{{"bare_dialog", {CORVALE_BARE_DIALOG, "--idle"}}};
    for (int page = 1; page <= 7; ++page) {
      all.push_back({"page_" + std::to_string(page), {CORVALE_IDLE_PROBE, std::to_string(page)}});
    }
    return all;
  }();
  return windows;
}

// The window `name`, started in a process of its own. Off screen every window is started at the
// first count, so that their start-ups overlap, and each is counted in turn (what a filter leaves
// uncounted is closed at the end). On a display the windows would wake each other as they show,
// take the focus and close over one another: there each starts only when it is counted.
std::unique_ptr<IdleWindow> StartWindow(const std::string& name) {
  static const bool offscreen = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return std::string(std::getenv("QT_QPA_PLATFORM")) == "offscreen";
  }();
  const auto start = [](const Window& w) { return std::make_unique<IdleWindow>(w.command); };
  if (!offscreen) {
    for (const Window& w : Windows()) {
      if (w.name == name) return start(w);
    }
    return nullptr;
  }
  static std::map<std::string, std::unique_ptr<IdleWindow>> started = [&start] {
    std::map<std::string, std::unique_ptr<IdleWindow>> all;
    for (const Window& w : Windows()) all[w.name] = start(w);
    return all;
  }();
  auto it = started.find(name);
  return it == started.end() ? nullptr : std::move(it->second);
}

void BM_IdleWakeups(benchmark::State& state, const std::string& name) {
  const double span = SpanSeconds();
  long long wakeups = 0;
  size_t threads = 0;
  int armed = 0;
  for (auto _ : state) {
    const std::unique_ptr<IdleWindow> window = StartWindow(name);
    if (!window) return state.SkipWithError("counted already");
    const std::string line = window->ReadLine();
    if (std::sscanf(line.c_str(), "ready %d", &armed) != 1) {
      return state.SkipWithError(("the window did not settle: " + line).c_str());
    }
    AwaitQuiet(window->Pid());
    const std::map<std::string, long long> before = WakeupsByThread(window->Pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(span));
    const std::map<std::string, long long> after = WakeupsByThread(window->Pid());
    wakeups = 0;
    for (const auto& [thread, count] : after) {
      const auto earlier = before.find(thread);
      wakeups += count - (earlier == before.end() ? 0 : earlier->second);
    }
    threads = after.size();
    state.SetIterationTime(span);
    if (!window->Close()) return state.SkipWithError("the window did not close well");
  }
  state.counters["wakeups"] = static_cast<double>(wakeups);
  state.counters["per_s"] = static_cast<double>(wakeups) / span;
  state.counters["threads"] = static_cast<double>(threads);
  state.counters["armed"] = armed;
}

const bool kRegistered = [] {
  for (const Window& w : Windows()) {
    benchmark::RegisterBenchmark(("BM_IdleWakeups/" + w.name).c_str(), BM_IdleWakeups, w.name)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  return true;
}();

}  // namespace
