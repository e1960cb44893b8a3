#pragma once
// A drop-down list as assistive technologies read it: named by its label, its current choice its
// value and its text. The toolkit's own interface names it by its choice on Linux and offers no
// text, and its bridge no selection, so Orca 43 said "Region combo box" without the region. A choice
// made by keys while the list is closed is announced, as no event of the bridge has Orca say it.
#include <string>

namespace fw {
class Window;
}

namespace fw::detail {

// Installs the factory for the framework's drop-down lists (once; later calls do nothing).
void InstallComboBoxAccessible();
// Once `combo` owns its widget: drops what the toolkit made for the widget while it was being
// built, before the factory could know it, so that the next query gets this file's object.
void ClaimComboBoxAccessible(Window& combo);
// The user changed the closed list's choice (now `choice`) by a key: a screen reader that listens
// hears it, through the status bar that speaks for the window (or for the window that owns it).
void AnnounceComboBoxChoice(Window& combo, const std::string& choice);

}  // namespace fw::detail
