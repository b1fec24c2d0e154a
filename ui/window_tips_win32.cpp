/*
 * Registers tooltips by control kind, and separately builds a control's text from its table row
 * when asked. The two switches must agree on which kinds have a tip: one registered in the first
 * but left out of the second would get empty text.
 */
#include "ui/window_tips_win32.h"

#include "platform/wide_text_win32.h"
#include "ui/tooltips.h"

namespace vesk::win32 {

using ui::ControlKind;

void addControlTips(ToolTips& tips, const ControlBinding& controls) {
  const auto table = ui::controlTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Handle i is taken to belong to table row i, so the binding must keep the table's order and
    // length.
    HWND h = controls.controls()[i];
    switch (table[i].kind) {
      case ControlKind::Check:
      case ControlKind::Button:
        tips.add(h);
        break;
      case ControlKind::Combo:
      case ControlKind::Text:
        tips.add(h);
        // Fields start disabled, which is when saying what they are for helps most.
        tips.addArea(h, static_cast<UINT_PTR>(table[i].id));
        break;
      case ControlKind::Picture:
      case ControlKind::Label:
      case ControlKind::Frame:
        break;
    }
  }
}

std::wstring controlTipText(const ControlBinding& controls, const LaunchOptions& options,
                            HWND control) {
  const ui::ControlRow* row = controls.rowOf(control);
  if (!row) return {};
  switch (row->kind) {
    case ControlKind::Check:
      return wide(boxTooltip(row->name));
    case ControlKind::Button:
      // Button text alone depends on the options, so it has to be built from their current values.
      return wide(buttonTooltip(row->name, options));
    case ControlKind::Combo:
    case ControlKind::Text:
      return wide(fieldTooltip(row->name));
    case ControlKind::Picture:
    case ControlKind::Label:
    case ControlKind::Frame:
      break;
  }
  return {};
}

}  // namespace vesk::win32
