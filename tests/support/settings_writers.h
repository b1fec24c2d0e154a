#pragma once
// The two launchers of the test of writers at once: what each one stores.
#include "core/launch_options.h"

namespace vesk::testing {

// The options of writer 1 or 2, on fresh options.
inline void setWriterOptions(LaunchOptions& options, long variant) {
  options.setChecked(variant == 1 ? "Check2" : "Check10", true);
  options.setText("Text1", variant == 1 ? "first launcher's mod" : "second");
}

}  // namespace vesk::testing
