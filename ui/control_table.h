#pragma once
// Every control of the main window in one table: what it is, what it says, where it sits in
// twips, which frame holds it and its control id; the order of the rows is the Tab order. It
// is made from the options' rows (core/option_table.h) and the rows of the controls that hold
// no option. The window creates, lays out and orders its controls from this table alone; the
// end-to-end driver finds them by the same ids. Portable: no window system here.
#include <span>
#include <string_view>

#include "core/option_table.h"
#include "core/version.h"

namespace vesk::ui {

enum class ControlKind { Picture, Label, Button, Frame, Check, Combo, Text };

using vesk::Rect;

struct ControlRow {
  std::string_view name;  // as in core/option_table.h
  ControlKind kind;
  std::string_view initialText;  // what it is made with: a caption, or a field's default text
  Rect twips;                    // relative to the window's client area, whatever the parent
  std::string_view parent;       // the frame that holds it, or empty for the window itself
  int id;                        // controlId(name): never IDOK (1) or IDCANCEL (2)
};

inline constexpr std::string_view kWindowCaption = VESK_PROGRAM_TITLE;
inline constexpr int kClientWidthTwips = 8505;
inline constexpr int kClientHeightTwips = 5955;
inline constexpr int kTwipsPerInch = 1440;

// The rows in creation order, which is also the z-order within each parent and so, through
// the frames that hold controls, the Tab order.
std::span<const ControlRow> controlTable();
const ControlRow& control(std::string_view name);  // throws std::out_of_range when unknown
const ControlRow* controlById(int id);             // null when no control has this id

// twips * dpi / 1440, rounded to the nearest pixel with halves away from zero, as MulDiv does.
int scaleTwips(int twips, int dpi);
Rect scaleTwips(const Rect& twips, int dpi);

// Where the control goes inside its parent at this DPI: a frame's children are placed
// relative to the frame, so that they land on the same pixels as if the window held them.
Rect layoutRect(const ControlRow& row, int dpi);

}  // namespace vesk::ui
