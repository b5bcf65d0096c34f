#pragma once
// Bounds: the engine's axis-aligned box, shared with the renderer.
#include "engine/core/Bounds.h"
