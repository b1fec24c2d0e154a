#pragma once
#include "platform/platform.h"

namespace vesk {

// Asks, then forgets the stored settings. Returns true when the user confirmed: the caller
// then destroys the window and creates it anew (which runs the startup sequence again).
bool resetOptions(Dialogs& dialogs);

}  // namespace vesk
