#pragma once
// The owners of the Win32 handles the program holds (Win32 builds only).
#include <windows.h>

#include "platform/unique_resource.h"

namespace vesk::win32 {

// CreateFileW answers INVALID_HANDLE_VALUE; most other kernel calls answer null.
using UniqueFile = UniqueResource<HANDLE, &CloseHandle, -1>;
using UniqueHandle = UniqueResource<HANDLE, &CloseHandle>;
using UniqueFind = UniqueResource<HANDLE, &FindClose, -1>;
using UniqueWindow = UniqueResource<HWND, &DestroyWindow>;
using UniqueFont = UniqueResource<HFONT, &DeleteObject>;
using UniqueIcon = UniqueResource<HICON, &DestroyIcon>;
using UniqueGlobal = UniqueResource<HGLOBAL, &GlobalFree>;
using UniqueLocal = UniqueResource<HLOCAL, &LocalFree>;

}  // namespace vesk::win32
