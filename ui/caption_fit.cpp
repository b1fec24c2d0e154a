#include "ui/caption_fit.h"

namespace vesk::ui {

CaptionNeed captionNeed(ControlKind kind, const CaptionMeasures& m) {
  switch (kind) {
    case ControlKind::Check:
      // The text starts half a digit after the box, and the control cuts its text at its last
      // column: the ink must stop short of it.
      return {m.checkBox + m.digitWidth / 2 + m.ink + 1, 0};
    case ControlKind::Button:
      // Inside its edges on both sides, and inside the margins it keeps around its text.
      return {4 * m.edge + m.marginLeft + m.marginRight + m.ink, 0};
    case ControlKind::Label:
      // One line, wholly visible: a label wraps what is wider than itself.
      return {m.advance, m.lineHeight};
    case ControlKind::Frame:
      // The caption sits about a character in from the frame's left end.
      return {2 * m.averageWidth + m.ink, 0};
    case ControlKind::Picture:
    case ControlKind::Combo:
    case ControlKind::Text:
      break;  // a field's text scrolls
  }
  return {};
}

bool captionFits(ControlKind kind, const CaptionMeasures& m, int roomWidth, int roomHeight) {
  const CaptionNeed need = captionNeed(kind, m);
  return need.width <= roomWidth && need.height <= roomHeight;
}

}  // namespace vesk::ui
