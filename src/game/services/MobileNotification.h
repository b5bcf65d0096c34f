#pragma once
// MobileNotification: the place for local notifications. The game schedules none.
#include "engine/core/Component.h"

namespace td {

class MobileNotification : public Component {};

} // namespace td
