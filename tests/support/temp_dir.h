#pragma once
// A fresh, empty folder made the working directory for one test, removed afterwards. Real
// files, because the faults worth testing (attributes, sharing, replacement) live there.
#include <string>

namespace vesk::testing {

class TempGameDir {
 public:
  TempGameDir();
  ~TempGameDir();
  TempGameDir(const TempGameDir&) = delete;
  TempGameDir& operator=(const TempGameDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Helpers on paths relative to the working directory, in the game's backslash form.
void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);  // throws when missing
bool exists(const std::string& path);             // anything of that name, hidden or not
void makeDir(const std::string& path);
void setReadOnly(const std::string& path, bool readOnly);
#ifdef _WIN32
// Hidden and system attributes exist only on Windows.
void setHidden(const std::string& path);
void setSystem(const std::string& path);
#endif

}  // namespace vesk::testing
