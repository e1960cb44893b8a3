/*
 * Puts one edit-control interface over two Qt widgets: QPlainTextEdit when the template has
 * CS_MULTILINE, QLineEdit otherwise. CreateNative chooses the widget from the style bits; the
 * later calls find out which one it is by casting, and take the branch for that kind. Text, points
 * and rectangles are converted between the framework's types and Qt's on the way through. In the
 * other direction, widget signals and focus events become EN_ notifications to the parent. Before
 * a widget exists, the queries fall back to a neutral value or to the base class.
 */
#include "framework/Edit.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "framework/accessibility/LineEditAccessible.h"
#include "framework/toolkit/Convert.h"
#include "framework/toolkit/Host.h"

namespace fw {

namespace {
// Null when there is no widget or it is the other kind, so callers use the result as the test for
// their branch.
QLineEdit* Line(const Window* w) { return qobject_cast<QLineEdit*>(detail::WidgetOf(w)); }
QPlainTextEdit* Multi(const Window* w) { return qobject_cast<QPlainTextEdit*>(detail::WidgetOf(w)); }

// A single-line edit that tells its dialog when it gets and loses the focus. A pop-up menu taking
// the keyboard for a moment is no loss of focus.
class LineEdit : public detail::Host<QLineEdit> {
 public:
  using detail::Host<QLineEdit>::Host;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    // The widget handles the event first, so the parent is told only after Qt has done its own
    // focus work.
    detail::Host<QLineEdit>::focusInEvent(e);
    if (e->reason() != Qt::PopupFocusReason) FwWindow()->NotifyParent(EN_SETFOCUS);
  }
  void focusOutEvent(QFocusEvent* e) override {
    detail::Host<QLineEdit>::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason) FwWindow()->NotifyParent(EN_KILLFOCUS);
  }
};
}  // namespace

Edit::Edit() = default;
Edit::~Edit() = default;

detail::Native* Edit::CreateNative(detail::Native* parentNative, const ControlTemplate& t) {
  QWidget* parent = detail::AsWidget(parentNative);
  if (t.style & CS_MULTILINE) {
    auto* edit = new detail::Host<QPlainTextEdit>(this, parent);
    edit->setPlainText(detail::ToQt(t.text));
    edit->setReadOnly(t.style & CS_READONLY);
    edit->setVerticalScrollBarPolicy((t.style & CS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((t.style & CS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // CS_HSCROLL decides both the bar and the wrapping: text wrapped to the widget's width has
    // nothing to scroll sideways.
    edit->setLineWrapMode((t.style & CS_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setFrameShape((t.style & CS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    // One notification per change of the text: the editor reports a new line twice.
    auto last = std::make_shared<QString>(edit->toPlainText());
    // Connected after setPlainText, so the initial text sends no EN_CHANGE. The lambda shares
    // ownership of the last reported text, which therefore lives as long as the connection.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit, last] {
      QString now = edit->toPlainText();
      if (now == *last) return;
      *last = std::move(now);
      NotifyParent(EN_CHANGE);
    });
    return detail::AsNative(edit);
  }
  detail::InstallLineEditAccessible();
  auto* edit = new LineEdit(this, parent);
  edit->setText(detail::ToQt(t.text));
  edit->setReadOnly(t.style & CS_READONLY);
  edit->setFrame(t.style & CS_BORDER);
  if (t.style & CS_PASSWORD) edit->setEchoMode(QLineEdit::Password);
  if (t.style & CS_RIGHT) edit->setAlignment(Qt::AlignRight);
  // With both CS_RIGHT and CS_CENTER set, centring wins because it is applied last.
  if (t.style & CS_CENTER) edit->setAlignment(Qt::AlignHCenter);
  // textChanged also fires for setText, unlike textEdited, which is how changes made by the
  // program reach the parent.
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { NotifyParent(EN_CHANGE); });
  return detail::AsNative(edit);
}

void Edit::OnCreated() {
  if (Line(this)) detail::ClaimLineEditAccessible(*this);
}

void Edit::SetWindowText(const std::string& text) {
  Window::SetWindowText(text);
  if (QLineEdit* line = Line(this)) {
    // The same text again is no change: the toolkit would tell a screen reader of its deletion and
    // insertion all the same (a page that fills its twenty edits would flood the reader's queue).
    // Where the user is typing, the caret is still put at the end as before.
    const QString now = detail::ToQt(text);
    if (now == line->text() && !line->hasFocus()) return;
    line->setText(now);
  } else if (QPlainTextEdit* multi = Multi(this)) {
    // This resets the undo history even for equal text, but the comparison in CreateNative then
    // holds back EN_CHANGE.
    multi->setPlainText(detail::ToQt(text));
  }
}

std::string Edit::GetWindowText() const {
  if (QLineEdit* line = Line(this)) return detail::FromQt(line->text());
  if (QPlainTextEdit* multi = Multi(this)) return detail::FromQt(multi->toPlainText());
  return Window::GetWindowText();
}

void Edit::SetReadOnly(bool readOnly) {
  if (QLineEdit* line = Line(this)) line->setReadOnly(readOnly);
  if (QPlainTextEdit* multi = Multi(this)) multi->setReadOnly(readOnly);
}

bool Edit::IsReadOnly() const {
  if (QLineEdit* line = Line(this)) return line->isReadOnly();
  if (QPlainTextEdit* multi = Multi(this)) return multi->isReadOnly();
  return false;
}

void Edit::LimitText(int maxChars) {
  // Zero or less restores 32767, Qt's default limit. Text already longer than the new limit is
  // cut.
  if (QLineEdit* line = Line(this)) line->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

void Edit::SetSel(int start, int end) {
  if (QLineEdit* line = Line(this)) {
    const int length = static_cast<int>(line->text().size());
    if (start < 0) {
      line->deselect();
      return;
    }
    if (end < 0 || end > length) end = length;
    // Qt takes a start and a length, not an end: SetSel(2, -1) on five characters sets end to 5
    // and selects 3 from position 2.
    line->setSelection(std::min(start, length), end - std::min(start, length));
  } else if (QPlainTextEdit* multi = Multi(this)) {
    QTextCursor cursor = multi->textCursor();
    // characterCount includes the final paragraph separator, so an empty document counts 1 and its
    // last valid position is 0.
    const int length = multi->document()->characterCount() - 1;
    if (start < 0) {
      cursor.clearSelection();
    } else {
      if (end < 0 || end > length) end = length;
      cursor.setPosition(std::min(start, length));
      // The first setPosition moves anchor and caret together; KeepAnchor then moves the caret
      // alone, which spans the selection.
      cursor.setPosition(end, QTextCursor::KeepAnchor);
    }
    // textCursor() returned a copy, so nothing shows until it is set back.
    multi->setTextCursor(cursor);
  }
}

void Edit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (QLineEdit* line = Line(this)) {
    if (line->hasSelectedText()) {
      start = line->selectionStart();
      end = line->selectionEnd();
    } else {
      // Qt reports -1 as the selection start when nothing is selected, so the caret position
      // stands for an empty range.
      start = end = line->cursorPosition();
    }
  } else if (QPlainTextEdit* multi = Multi(this)) {
    const QTextCursor cursor = multi->textCursor();
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
  }
}

void Edit::ReplaceSel(const std::string& text) {
  // Replaces the selected text, or inserts at the caret when nothing is selected.
  if (QLineEdit* line = Line(this)) line->insert(detail::ToQt(text));
  if (QPlainTextEdit* multi = Multi(this)) multi->insertPlainText(detail::ToQt(text));
}

int Edit::GetLineCount() const {
  // Counts blocks, which line breaks separate: a long line wrapped on screen counts once, and
  // empty text counts 1.
  if (QPlainTextEdit* multi = Multi(this)) return multi->document()->blockCount();
  return IsCreated() ? 1 : 0;
}

int Edit::CharFromPos(Point point) const {
  if (QLineEdit* line = Line(this)) return line->text().isEmpty() ? -1 : line->cursorPositionAt(detail::ToQt(point));
  if (QPlainTextEdit* multi = Multi(this)) {
    if (multi->document()->isEmpty()) return -1;
    // cursorForPosition expects viewport coordinates, while the point is relative to the whole
    // widget, frame included. PosFromChar maps the opposite way.
    const QPoint inViewport = multi->viewport()->mapFrom(multi, detail::ToQt(point));
    return multi->cursorForPosition(inViewport).position();
  }
  return -1;
}

Point Edit::PosFromChar(int index) const {
  if (QLineEdit* line = Line(this)) {
    // An index equal to the length is valid and gives the place just after the last character.
    if (index < 0 || index > line->text().size()) return {-1, -1};
    const QRect contents = line->contentsRect();
    const int x = contents.left() + line->textMargins().left() + 2 +
                  line->fontMetrics().horizontalAdvance(line->text().left(index));
    // Centres the line vertically: contents 20 pixels high and a font height of 14 put the top 3
    // pixels down.
    return {x, contents.top() + (contents.height() - line->fontMetrics().height()) / 2};
  }
  if (QPlainTextEdit* multi = Multi(this)) {
    const int length = multi->document()->characterCount() - 1;
    if (index < 0 || index > length) return {-1, -1};
    // A separate cursor on the document leaves the user's caret and selection where they are.
    QTextCursor cursor(multi->document());
    cursor.setPosition(index);
    const QRect r = multi->cursorRect(cursor);
    return detail::FromQt(multi->viewport()->mapTo(multi, r.topLeft()));
  }
  return {-1, -1};
}

Rect Edit::GetRect() const {
  // The viewport leaves out the frame and any visible scroll bars.
  if (QPlainTextEdit* multi = Multi(this)) return detail::FromQt(multi->viewport()->geometry());
  if (QLineEdit* line = Line(this)) return detail::FromQt(line->contentsRect());
  return {};
}

int Edit::GetLineHeight() const {
  QWidget* w = detail::WidgetOf(this);
  return w ? w->fontMetrics().height() : 0;
}

bool Edit::WantsKey(unsigned vk) const {
  // A single-line edit never claims Enter, even with CS_WANTRETURN set.
  return vk == VK_RETURN && IsMultiLine() && (GetStyle() & CS_WANTRETURN);
}

}  // namespace fw
