#pragma once
// Win32 under Wine only: a read-only file system, as a Linux player may run the game from one.
// A tmpfs is mounted on a folder of the game folder, filled, and remounted read-only, by the
// system's own mount (root only; where it cannot be made, mounted() says so).
#ifdef _WIN32
#include <windows.h>

#include <functional>
#include <string>

#include "platform/wide_text_win32.h"
#include "tests/support/links.h"
#include "tests/support/temp_dir.h"

namespace vesk::testing {

class ReadOnlyMount {
 public:
  // `folder` (in the working directory) is made, mounted, given its files by `fill` (paths
  // from the working directory) and made read-only.
  ReadOnlyMount(const std::string& folder, const std::function<void()>& fill)
      : folder_(folder), marker_(folder + "\\not-mounted") {
    if (!underWine()) return;
    makeDir(folder_);
    writeBytes(marker_, "");  // hidden by the mount while it stands
    linux_ = linuxPath(folder_);
    runOnLinux(L"Z:\\bin\\mount -t tmpfs -o size=4m tmpfs \"" + win32::wide(linux_) + L"\"",
               marker_, false);
    if (exists(marker_)) return;
    mounted_ = true;
    fill();
    runOnLinux(L"Z:\\bin\\mount -o remount,ro \"" + win32::wide(linux_) + L"\"", folder_, true);
    for (int waited = 0; waited < 2000 && writable(); waited += 10) Sleep(10);
    readOnly_ = !writable();
  }
  ~ReadOnlyMount() {
    if (mounted_) runOnLinux(L"Z:\\bin\\umount -l \"" + win32::wide(linux_) + L"\"", marker_, true);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool mounted() const { return mounted_ && readOnly_; }

 private:
  bool writable() const {
    const std::wstring probe = win32::wide(folder_ + "\\probe");
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    DeleteFileW(probe.c_str());
    return true;
  }

  std::string folder_, marker_, linux_;
  bool mounted_ = false, readOnly_ = false;
};

}  // namespace vesk::testing
#endif
