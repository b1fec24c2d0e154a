#pragma once
// The height of the window's one font. The layout's boxes were drawn for a narrower font than
// many systems have, so the system's message font is kept at its own size only where every
// caption fits; otherwise the same face is used at the largest smaller height where all fit,
// down to two thirds of its own (below that text stops being readable). Portable: the caller
// measures.
#include <functional>

namespace vesk::ui {

// Heights are whole pixels, as a font's character height (a LOGFONT's |lfHeight|).
// `allFit(height)` says whether every caption fits its control at that height.
int fittingFontHeight(int ownHeight, const std::function<bool(int height)>& allFit);

// Two thirds of the font's own height, rounded up: the least height fittingFontHeight gives.
int smallestFontHeight(int ownHeight);

}  // namespace vesk::ui
