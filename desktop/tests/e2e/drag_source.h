#pragma once

namespace qv::e2e {

// The side of the drag source's square window (qv_e2e_drag_source), in pixels: a test places it
// on the display, and presses the pointer on its middle, by this size.
inline constexpr int kDragSourceSize = 120;

}  // namespace qv::e2e
