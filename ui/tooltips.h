#pragma once
// What each control does, for its tooltip. The commands come from the same step table that
// builds the game's command line, so a tooltip can never disagree with what Launch sends.
#include <functional>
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

// Within a command of Launch's tip, its spaces are no-break spaces (U+00A0): its lines break
// only between commands (see tipLines).
inline constexpr std::string_view kKeepTogether = "\xC2\xA0";

// A tip broken into lines by the launcher, so that the tooltip control, given a width that
// holds the widest, breaks none itself (Wine's breaks after a "/" inside a command, no-break
// spaces or not).
struct TipLines {
  std::string text;  // its lines, "\n" after each but the last; no-break spaces as plain ones
  int widest = 0;    // as `measure` gave it
};
// Each "\n" of `text` ends a line; within one, a line ends at a plain space, as late as
// `measure` lets it stay within `width`. A word wider than that alone (a long command) breaks
// at its no-break spaces, and a part of it still wider between two characters.
TipLines tipLines(std::string_view text, int width,
                  const std::function<int(std::string_view line)>& measure);

// A tooltip holds a limited number of characters; a longer text is cut and ends with this.
inline constexpr std::string_view kTooltipCut =
    "\n... (cut short: \"Copy command line\" in the window menu gives all of it)";

}  // namespace vesk
