#pragma once
// The system's message texts hold inserts ("%1 is not a valid Win32 application.") that
// FormatMessage fills from arguments. The launcher asks for the text alone and fills it here,
// so that no placeholder ever reaches a player and no argument can be read that is not there.
#include <string>
#include <string_view>

namespace vesk {

// `text` with every insert (%1 ... %99, with or without a !format!) replaced by `insert`, and
// the other escapes of a message text read as the system reads them: %% a percent sign,
// %n a line break (here a space: the text is one sentence of a message), %t a tab (a space),
// %r nothing, %space, %. and %! the character itself, %0 the end of the text.
std::string fillInserts(std::string_view text, std::string_view insert);

}  // namespace vesk
