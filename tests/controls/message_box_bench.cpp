// Opening a message box as the firmware flow's hold prompts do, a new modeless box with the warning
// sign each time: made, shown, painted and closed on the window's thread. Once a first box has
// decoded the sign, every later one should take at most 5 ms. The same box with the kept pictures
// forgotten first costs what every box did when each decoded its picture again.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "controls/DialogMessageBox.h"
#include "framework/Application.h"
#include "framework/TestSeams.h"

namespace {

constexpr fw::Size kPromptSize = {400, 165};

// The toolkit on the offscreen platform for one benchmark, gone with it (unless an earlier
// benchmark's is still there).
class Toolkit {
 public:
  Toolkit() : offscreen_(setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0), application_(argc_, argv_) {}

 private:
  bool offscreen_;
  int argc_ = 1;
  char name_[19] = "corvale_benchmarks";
  char* argv_[2] = {name_, nullptr};
  fw::Application application_;
};

void OpenPrompt() {
  controls::CDialogMessageBox box(nullptr);
  box.Setup("Press and hold the headset's call button while it restarts.", true, std::nullopt, std::nullopt,
            kPromptSize);
  if (!box.Create()) return;
  box.ShowWindow(true);
  fw::Application::ProcessPendingMessages();
}

void BM_LaterMessageBox(benchmark::State& state) {
  const Toolkit toolkit;
  OpenPrompt();
  for (auto _ : state) OpenPrompt();
  fw::Application::ProcessPendingMessages();
}
BENCHMARK(BM_LaterMessageBox)->Unit(benchmark::kMillisecond);

void BM_MessageBoxDecodingItsPicture(benchmark::State& state) {
  const Toolkit toolkit;
  OpenPrompt();
  for (auto _ : state) {
    fw::ForgetDecodedPictures();
    OpenPrompt();
  }
  fw::Application::ProcessPendingMessages();
}
BENCHMARK(BM_MessageBoxDecodingItsPicture)->Unit(benchmark::kMillisecond);

}  // namespace
