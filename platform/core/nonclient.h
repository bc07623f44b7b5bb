// The parts of a top-level window the layer draws itself: frame, caption, menu bar.
#pragma once

#include "core/window.h"

namespace kavro::platform::core {

void paintNonClient(Window& w, HDC hdc, const FrameLayout& layout, bool active);
const Surface* windowIconPicture(const Window& w);
const Surface* windowIconMask(const Window& w);
const Surface* captionIcon(const Window& w); // null when the caption shows none

// Caption buttons, in picture coordinates; empty when the window has none.
Rect closeBoxRect(const Window& w, const FrameLayout& layout);
Rect minimizeBoxRect(const Window& w, const FrameLayout& layout);
// The small icon at the caption's left, empty when the caption shows none.
Rect captionIconRect(const Window& w, const FrameLayout& layout);

} // namespace kavro::platform::core
