#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/processes.h"

namespace vesk {

unsigned long currentProcessId() { return static_cast<unsigned long>(::getpid()); }

bool processRunning(unsigned long id) {
  // Beyond a pid_t the id would turn into a process group, or every process, for kill().
  if (id == 0 || id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

}  // namespace vesk
