#pragma once
// A fresh, empty folder made the working directory for one test, removed afterwards. Real
// files, because the faults worth testing (attributes, sharing, replacement) live there.
#include <map>
#include <string>
#include <string_view>

namespace vesk::testing {

class TempGameDir {
 public:
  // `nameSuffix` (UTF-8) is added to the folder's name, for paths with unusual characters.
  explicit TempGameDir(std::string_view nameSuffix = {});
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
bool exists(const std::string& path);
// Removes a folder with everything in it, read-only files included; absent is fine.
void removeTree(const std::string& dir);  // anything of that name, hidden or not
void makeDir(const std::string& path);
void setReadOnly(const std::string& path, bool readOnly);
// Everything under the working directory by relative path in the game's form ("base\\x.cfg"):
// a file's bytes, or kFolder for a folder. Compared before and after, it shows that nothing
// else was touched, lost or left behind.
inline constexpr std::string_view kFolder = "<folder>";
std::map<std::string, std::string> folderContents();
// The names whose contents differ between two folderContents() ("" when none), with sizes
// rather than bytes, so that a megabyte file does not flood the failure message.
std::string differences(const std::map<std::string, std::string>& expected,
                        const std::map<std::string, std::string>& actual);
#ifdef _WIN32
// Hidden and system attributes exist only on Windows.
void setHidden(const std::string& path);
void setSystem(const std::string& path);
#endif

}  // namespace vesk::testing
