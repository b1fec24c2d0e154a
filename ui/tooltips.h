#pragma once
// What each control does, for its tooltip. The commands come from the same step table that
// builds the game's command line, so a tooltip can never disagree with what Launch sends.
#include <string>
#include <string_view>

#include "core/launch_options.h"

namespace vesk {

// The console commands a check box adds, one per line ("+seta g_fov <field of view>").
std::string boxTooltip(std::string_view box);
// A choice or text field: what it means, which box sends it, and how.
std::string fieldTooltip(std::string_view field);
// "Launch": the command line it would start now. Other buttons: what they do to which file.
std::string buttonTooltip(std::string_view button, const LaunchOptions& options);

// Within a command of Launch's tip, its spaces are no-break spaces (U+00A0): the tip wraps its
// lines only between commands, at whatever width the DPI gives it.
inline constexpr std::string_view kKeepTogether = "\xC2\xA0";

// A tooltip holds a limited number of characters; a longer text is cut and ends with this.
inline constexpr std::string_view kTooltipCut =
    "\n... (cut short: \"Copy command line\" in the window menu gives all of it)";

}  // namespace vesk
