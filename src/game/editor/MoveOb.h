#pragma once
// MoveOb: marks an object the map editor's pointer may pick and drag.
#include "engine/core/Component.h"

namespace td {

class MoveOb : public Component {};

} // namespace td
