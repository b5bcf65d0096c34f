#pragma once
// RectMask2D: clips the drawing and the pointer hits of its children to its rectangle (a scroll
// view's viewport). The clip is the screen-aligned box around the rectangle.
#include "engine/core/Component.h"

namespace td {

class RectMask2D : public Component {};

} // namespace td
