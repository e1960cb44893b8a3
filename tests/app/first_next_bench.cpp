// The first NEXT from page 1 until page 2 is painted, against a later NEXT after BACK in the same
// window once every page is made. The toolkit keeps fonts and styles across windows, so every
// iteration starts the window in a process of its own (first-next-probe). Manual time: the first
// NEXT; counters, medians over the iterations: later_ms (the later NEXT), ratio (first / later),
// cpu_ratio (the same in the window thread's CPU time), idle_turn_ms (the longest idle turn, in the
// thread's CPU time), turnN_ms (the idle turn that made page N) and other_ms (the longest turn that
// made no page: page 2 drawn off screen, its preparation list made).
//   user:  NEXT as soon as page 1 takes commands, as a user's first click comes at the earliest
//   early: NEXT right after page 1's first paint (page 1's update check, which keeps the window
//          busy for longer, is dropped)
// each also in Japanese.
// A process per iteration: the minimum time is set low so that a run stays within seconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 6;  // pages 2 to 7

struct ProbeRun {
  double first = -1, later = -1, firstCpu = -1, laterCpu = -1;
  std::array<double, kPages + 1> turns{};  // by page, then the longest turn that made no page
};

bool RunProbe(const char* mode, ProbeRun& run) {
  const std::string command = std::string("'") + CORVALE_FIRST_NEXT_PROBE + "' " + mode;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return false;
  int fields = std::fscanf(out, "%lf %lf %lf %lf", &run.first, &run.later, &run.firstCpu, &run.laterCpu);
  for (double& turn : run.turns) fields += std::fscanf(out, "%lf", &turn);
  return pclose(out) == 0 && fields == 5 + kPages && run.first > 0 && run.later > 0 && run.laterCpu > 0;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_FirstNextAgainstLaterNext(benchmark::State& state, const char* mode) {
  std::vector<double> later, ratio, cpuRatio, longestTurn;
  std::array<std::vector<double>, kPages + 1> turns;
  for (auto _ : state) {
    ProbeRun run;
    if (!RunProbe(mode, run)) {
      state.SkipWithError("first-next-probe failed");
      return;
    }
    state.SetIterationTime(run.first / 1000.0);
    later.push_back(run.later);
    ratio.push_back(run.first / run.later);
    cpuRatio.push_back(run.firstCpu / run.laterCpu);
    longestTurn.push_back(*std::max_element(run.turns.begin(), run.turns.end()));
    for (size_t turn = 0; turn < turns.size(); ++turn) turns[turn].push_back(run.turns[turn]);
  }
  state.counters["later_ms"] = Median(later);
  state.counters["ratio"] = Median(ratio);
  state.counters["cpu_ratio"] = Median(cpuRatio);
  state.counters["idle_turn_ms"] = Median(longestTurn);
  for (int page = 0; page < kPages; ++page) {
    state.counters["turn" + std::to_string(page + 2) + "_ms"] = Median(turns[page]);
  }
  state.counters["other_ms"] = Median(turns[kPages]);
}

BENCHMARK_CAPTURE(BM_FirstNextAgainstLaterNext, user, "user")->UseManualTime()->MinTime(0.03)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstNextAgainstLaterNext, early, "early")->UseManualTime()->MinTime(0.03)->Unit(benchmark::kMillisecond);
// Japanese: its texts are drawn in a fallback font for the CJK scripts, the costliest to load.
BENCHMARK_CAPTURE(BM_FirstNextAgainstLaterNext, user_japanese, "user 4")
    ->UseManualTime()->MinTime(0.03)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstNextAgainstLaterNext, early_japanese, "early 4")
    ->UseManualTime()->MinTime(0.03)->Unit(benchmark::kMillisecond);

}  // namespace
