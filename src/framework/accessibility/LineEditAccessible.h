#pragma once
// A single-line edit as assistive technologies read it: the toolkit's own interface in all but its
// state and, while the edit is read-only, its editing. The toolkit (6.4) calls every line edit
// editable, read-only or not, and its bridge passes that on as EDITABLE beside READ_ONLY, so a
// reader took page 3's read-only path of the image for a text to type into.
namespace fw {
class Window;
}

namespace fw::detail {

// Installs the factory for the framework's single-line edits (once; later calls do nothing).
void InstallLineEditAccessible();
// Once `edit` owns its widget: drops what the toolkit made for the widget while it was being built,
// before the factory could know it, so that the next query gets this file's object.
void ClaimLineEditAccessible(Window& edit);

}  // namespace fw::detail
