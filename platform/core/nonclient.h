// The parts of a top-level window the layer draws itself: frame, caption, menu bar.
#pragma once

#include "core/window.h"

namespace kavro::platform::core {

void paintNonClient(Window& w, HDC hdc, const FrameLayout& layout, bool active);
const Surface* windowIconPicture(const Window& w);
const Surface* windowIconMask(const Window& w);
const Surface* captionIcon(const Window& w); // null when the caption shows none

// The system command of the caption button at `p` (picture coordinates): SC_CLOSE,
// SC_MINIMIZE or SC_MAXIMIZE; 0 over a greyed button, which does nothing; -1 off them.
int captionButtonCommand(const Window& w, const FrameLayout& layout, Point p);
// The small icon at the caption's left, empty when the caption shows none.
Rect captionIconRect(const Window& w, const FrameLayout& layout);

} // namespace kavro::platform::core
