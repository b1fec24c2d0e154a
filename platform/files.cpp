#include "platform/files.h"

namespace vesk {

bool isPlainFileName(const std::string& path) {
  return !path.empty() && path.back() != '\\' && path.find_first_of("*?") == std::string::npos;
}

}  // namespace vesk
