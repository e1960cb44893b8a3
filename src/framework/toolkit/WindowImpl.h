#pragma once
// The state of a Window that lives on the toolkit side. Qt-free: it holds pointers only.
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Font.h"
#include "framework/Geometry.h"
#include "framework/accessibility/AccessibleMemory.h"

class QEvent;
class QObject;
class QTimer;
class QWidget;

namespace fw {
class DeviceContext;
class Window;
}

namespace fw::detail {

// The target of posted messages; outlives the window so that late messages find it empty.
struct Mailbox {
  std::atomic<Window*> window{nullptr};
};

// The mailbox's window while it lives; nullptr for none or one gone.
inline Window* Alive(const std::shared_ptr<Mailbox>& mailbox) { return mailbox ? mailbox->window.load() : nullptr; }

// Queues `msg` for the mailbox's window on the UI thread; safe from any thread.
void PostToUiThread(std::shared_ptr<Mailbox> mailbox, unsigned msg, uintptr_t wParam, intptr_t lParam);

struct WindowImpl {
  explicit WindowImpl(Window* owner);
  ~WindowImpl();

  // Drops the widget (destroying it when `destroy`) and everything tied to it.
  void ReleaseWidget(bool destroy);
  QObject* Context();  // owner of timers and connections; created on first use

  Window* owner;
  QWidget* widget = nullptr;
  QWidget* client = nullptr;  // where children go; the widget itself unless bordered
  Point clientOffset;         // of the client area within the widget
  QObject* context = nullptr;
  std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
  std::map<unsigned, std::pair<unsigned, QTimer*>> timers;  // id -> (period, timer)
  std::map<unsigned, unsigned> timerArmings;                // id -> SetTimer calls
  std::string text;
  std::optional<Font> font;
  bool suppressPaint = false;  // while its background is being captured
  DeviceContext* painting = nullptr;  // the device context of a paint event under way
  int destroyDepth = 0;
  // What the accessibility bus reads: see Window::SetAccessibleName and its neighbours.
  std::string accessibleName;
  int accessibleRole = 0;  // an AccessibleRole
  std::shared_ptr<Mailbox> accessibleLabel;  // the label's mailbox: empty once it is gone
  std::vector<std::shared_ptr<Mailbox>> accessibleLabelled;  // the controls this label names
  bool accessibleAnnounced = false;
  bool accessibleOpensList = false;
  bool accessibleListOpen = false;
  // What the screen-reader layer keeps of it (the name a reader knows, its announcements).
  AccessibleMemory accessibleMemory;
  // A top-level window's keyboard cues: shown once a key that moves the focus was pressed in it.
  bool keyboardCues = false;
  bool keysLast = false;  // a top-level window's last input was a key, not a mouse button
  // The control a top-level window's focus was put on by the framework, not by the user.
  std::shared_ptr<Mailbox> placedFocus;
  // The control a top-level window's focus left because it was disabled (a busy window refusing
  // its buttons): the focus goes back to it when it takes input again.
  std::shared_ptr<Mailbox> displacedFocus;
  // A page that came while it refused every control (a busy window): its first control takes a
  // keyboard user's focus once it takes input.
  std::shared_ptr<Mailbox> owedPage;
  // A top-level window busy with a duty (Window::SetBusy), with the page on show when it started and
  // the last page that came meanwhile.
  bool busy = false;
  std::shared_ptr<Mailbox> busyFromPage;
  std::shared_ptr<Mailbox> busyPageCame;
  // A control the framework puts the focus on only when no other one can take it.
  bool focusLastChoice = false;
  // A page shown again in place (ShowAgain), while its show event is under way.
  bool showingAgain = false;
};

}  // namespace fw::detail
