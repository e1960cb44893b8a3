// Preloaded into the program by the display tests: an exit handler, as any library may register,
// that makes the file named by EXIT_MARK. The file is there after the program's end when the
// program ended through exit() and so ran every library's exit handlers, whatever its threads were
// doing; an end with _exit leaves none.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string* g_mark = nullptr;

void Mark() {
  const int fd = open(g_mark->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

__attribute__((constructor)) void RegisterMark() {
  const char* file = std::getenv("EXIT_MARK");
  if (!file || !*file) return;
  g_mark = new std::string(file);
  // The programs it starts leave no mark of their own.
  unsetenv("EXIT_MARK");
  unsetenv("LD_PRELOAD");
  std::atexit(Mark);
}

}  // namespace
