#include "game/core/GravityControll.h"

namespace td {

void GravityControll::Start() {}

} // namespace td
