// A bare toolkit dialog of the program window's size showing one line of text (so that the
// toolkit's fonts are loaded, as in any dialog that shows something), closed a moment after its
// first paint: what start-up costs on the same platform plugin without the program, for
// scripts/startup_bench.sh to compare the program's start-up to page 1 with.
//
// With --idle it stays instead: it prints "ready 0" after its first paint (0 timers of the
// program's own: it has none) and closes when its standard input ends, the idle window that
// tests/app/idle_wakeups_bench.cpp counts the program's wake-ups against.
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// As long as the program's window stays after page 1 shows (the demo's --first-page).
constexpr int kShownMs = 250;

class BareDialog : public QDialog {
 public:
  explicit BareDialog(bool idle) : idle_(idle) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QDialog::paintEvent(event);
    if (!painted_ && idle_) {
      std::printf("ready 0\n");
      std::fflush(stdout);
    } else if (!painted_) {
      QTimer::singleShot(kShownMs, this, &QDialog::accept);
    }
    painted_ = true;
  }

 private:
  const bool idle_;
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool idle = argc >= 2 && std::strcmp(argv[1], "--idle") == 0;
  BareDialog dialog(idle);
  dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  dialog.resize(728, 484);
  QLabel label(QStringLiteral("A bare dialog"), &dialog);
  label.move(20, 20);
  std::optional<QSocketNotifier> input;
  if (idle) {
    input.emplace(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&*input, &QSocketNotifier::activated, &dialog, [&dialog, &input] {
      char buffer[64];
      if (read(STDIN_FILENO, buffer, sizeof buffer) > 0) return;
      input->setEnabled(false);
      dialog.accept();
    });
  }
  return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
