#pragma once
#include "platform/platform.h"

namespace vesk {

// Asks, then forgets the stored settings. Returns true when the user confirmed and nothing is
// stored any more: the caller then destroys the window and creates it anew (which runs the
// startup sequence again). A settings file that cannot be deleted is reported, and the window
// stays as it is (false).
bool resetOptions(Dialogs& dialogs);

}  // namespace vesk
