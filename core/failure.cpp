#include "core/failure.h"

#include <cstdlib>

namespace vesk {

void reportAndExit(Platform& platform, const std::exception& error) {
  platform.dialogs.messageBox(error.what(), kProgramTitle, Buttons::Ok, Icon::Warning);
  platform.exit.exitNow(kExitFailed);
  std::abort();  // exitNow never returns; compilers do not trust that through a virtual call
}

}  // namespace vesk
