#pragma once
// Trap: the base of trap behaviours, naming the kind of trap it sits on (content).
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"

namespace td {

class Trap : public Component {
public:
    TrapType trapType = TrapType::None;
};

} // namespace td
