#pragma once
// The Win32 implementations of the platform services (Win32 builds only).
#include <windows.h>

#include "platform/platform.h"

namespace vesk::win32 {

// A message box's type: its buttons and icon, and for a box that stands alone (shown before the
// window is on screen) what brings it before the player. Wine brings every new box to the front
// anyway; Windows does so only for a box that asks.
UINT messageBoxType(Buttons buttons, Icon icon, bool standsAlone);

class MessageBoxDialogs : public Dialogs {
 public:
  // Boxes are modal to this window once it is on screen; null before (a hidden window would
  // hide the box's taskbar entry and leave it inactive).
  void setOwner(HWND owner) { owner_ = owner; }
  Answer messageBox(const std::string& text, const std::string& title, Buttons buttons,
                    Icon icon) override;

 private:
  HWND owner_ = nullptr;
};

class CreateProcessStarter : public ProcessStarter {
 public:
  void start(const std::string& program, const std::string& commandLine) override;
};

class ExitProcessExit : public ProgramExit {
 public:
  [[noreturn]] void exitNow(int code) override;
};

}  // namespace vesk::win32
