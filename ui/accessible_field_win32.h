#pragma once
// What a screen reader says for a field without a caption of its own (a text box, a
// drop-down). The system would name it by the nearest text placed before it (in this window
// the title label) or, for a drop-down, by its own value; here the field answers with the
// system's standard object for it, given the launcher's name and description. Everything
// else (value, role, state, focus, the drop-down's list) stays the system's.
#include <windows.h>

#include <string>

namespace vesk::win32 {

// From now until `field` is destroyed it answers the accessibility interface with this name
// and description; a drop-down's own edit box answers with the same. oleacc.dll is loaded at
// the first such request, so a start without assistive software pays nothing for it.
// Throws LauncherError when the field cannot be hooked.
void nameForScreenReaders(HWND field, const std::wstring& name, const std::wstring& description);

}  // namespace vesk::win32
