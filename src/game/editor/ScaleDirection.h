#pragma once
// ScaleDirection: on each handle of an editable object, the side it stands on (or that it
// turns the object).
#include "engine/core/Component.h"

namespace td {

enum class DirectionE : int { Up = 0, Down = 1, Right = 2, Left = 3, Rotate = 4 };

class ScaleDirection : public Component {
public:
    DirectionE direction = DirectionE::Up;
};

} // namespace td
