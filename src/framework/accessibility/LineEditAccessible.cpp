#include "framework/accessibility/LineEditAccessible.h"

#include <QAccessible>
#include <QLineEdit>

#include "framework/accessibility/OwnInterface.h"
#include "framework/accessibility/WindowAccessible.h"
#include "framework/accessibility/WindowSide.h"

namespace fw::detail {

namespace {

// The toolkit's line-edit interface is not public: this one asks the toolkit for it (the factory
// stepping aside meanwhile) and passes every question on to it.
class LineEditAccessible : public QAccessibleInterface {
 public:
  explicit LineEditAccessible(QAccessibleInterface* toolkit)
      : toolkit_(toolkit), toolkitId_(QAccessible::uniqueId(toolkit)) {}
  // The toolkit's interface stays in its cache, out of reach of the edit's end, which deletes only
  // the interface the cache now gives for the edit: this one.
  ~LineEditAccessible() override {
    if (QAccessible::accessibleInterface(toolkitId_) == toolkit_) QAccessible::deleteAccessibleInterface(toolkitId_);
  }
  LineEditAccessible(const LineEditAccessible&) = delete;
  LineEditAccessible& operator=(const LineEditAccessible&) = delete;

  QAccessible::State state() const override {
    QAccessible::State s = toolkit_->state();
    if (s.readOnly) s.editable = false;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The toolkit's editing through the interface ignores the edit's read-only state.
    if (type == QAccessible::EditableTextInterface && ReadOnly()) return nullptr;
    return toolkit_->interface_cast(type);
  }

  bool isValid() const override { return toolkit_->isValid(); }
  QObject* object() const override { return toolkit_->object(); }
  QWindow* window() const override { return toolkit_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return toolkit_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return toolkit_->focusChild(); }
  QAccessibleInterface* childAt(int x, int y) const override { return toolkit_->childAt(x, y); }
  QAccessibleInterface* parent() const override { return toolkit_->parent(); }
  QAccessibleInterface* child(int index) const override { return toolkit_->child(index); }
  int childCount() const override { return toolkit_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override { return toolkit_->indexOfChild(child); }
  QString text(QAccessible::Text t) const override { return toolkit_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override { toolkit_->setText(t, text); }
  QRect rect() const override { return toolkit_->rect(); }
  QAccessible::Role role() const override { return toolkit_->role(); }
  QColor foregroundColor() const override { return toolkit_->foregroundColor(); }
  QColor backgroundColor() const override { return toolkit_->backgroundColor(); }
  void virtual_hook(int id, void* data) override { toolkit_->virtual_hook(id, data); }

 private:
  bool ReadOnly() const {
    const auto* edit = qobject_cast<const QLineEdit*>(toolkit_->object());
    return edit && edit->isReadOnly();
  }

  QAccessibleInterface* toolkit_;
  QAccessible::Id toolkitId_;
};

bool g_askingToolkit = false;

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (g_askingToolkit || !qobject_cast<QLineEdit*>(object)) return nullptr;
  const Window* window = WindowBeingMade(object);
  if (!window || Windows().KindOf(*window) != WindowKind::Edit) return nullptr;
  g_askingToolkit = true;
  QAccessibleInterface* toolkit = QAccessible::queryAccessibleInterface(object);
  g_askingToolkit = false;
  return toolkit ? new LineEditAccessible(toolkit) : nullptr;
}

}  // namespace

// The toolkit keeps one copy of a factory installed again.
void InstallLineEditAccessible() { QAccessible::installFactory(Factory); }

void ClaimLineEditAccessible(Window& edit) { DropToolkitInterface<LineEditAccessible>(Windows().WidgetOf(&edit)); }

}  // namespace fw::detail
