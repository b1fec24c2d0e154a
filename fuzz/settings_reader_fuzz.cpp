// Feeds arbitrary bytes to the settings reader as "VeskLauncher.cfg" and checks what must
// hold for any file a player or a crash could leave behind.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "core/launch_options.h"
#include "core/settings_file.h"
#include "tests/support/fakes.h"
#include "tests/support/temp_dir.h"
#include "ui/interlock.h"

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "settings reader invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  static testing::TempGameDir dir;  // one private working directory for the whole run
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  testing::writeBytes("VeskLauncher.cfg", bytes);

  LaunchOptions options;
  testing::RecordingDialogs dialogs;
  installInterlocks(options, dialogs);
  bool unchecked = false;
  options.setChangeObserver([&](std::string_view name, LaunchOptions::Property p) {
    if (p == LaunchOptions::Property::Checked && !options.checked(name)) unchecked = true;
  });
  readSettings(options);

  if (unchecked) broken("a box was unchecked while reading");
  if (options.checked("Check3") && options.checked("Check4")) broken("Check3 and Check4 both checked");

  // The same bytes applied in memory must agree: a complete read keeps the file untouched,
  // a failed one deletes it.
  LaunchOptions again;
  testing::RecordingDialogs dialogs2;
  installInterlocks(again, dialogs2);
  const bool complete = applySettings(bytes, again);
  const bool kept = testing::exists("VeskLauncher.cfg");
  if (kept != complete) broken(complete ? "complete read deleted the file" : "failed read kept the file");
  if (kept && testing::readBytes("VeskLauncher.cfg") != bytes) broken("the file was changed");
  for (const EntryInfo& e : allEntries()) {
    if (e.kind == EntryKind::Check ? options.checked(e.name) != again.checked(e.name)
                                   : options.text(e.name) != again.text(e.name))
      broken("file read and in-memory read differ");
    if (options.enabled(e.name) != again.enabled(e.name)) broken("enabled states differ");
  }
  // 25 lines need at least 24 line ends, each of which holds a CR.
  std::size_t crs = 0;
  for (char c : bytes) crs += c == '\r';
  if (complete && crs < 24) broken("a file of fewer than 25 lines was read as complete");
  return 0;
}
