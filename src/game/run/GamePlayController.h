#pragma once
// GamePlayController: the course scene's link from the launch button to the character and the
// vehicle. A custom map is built when the controller first becomes active.
#include "game/core/MonoSingleton.h"

namespace td {

class GamePlayController : public MonoSingleton<GamePlayController> {
public:
    void Start() override;
    /// Releases the character (it takes its own meter reading on foot), then pushes the
    /// selected vehicle with `dismountValue`.
    void DismountBtn(float dismountValue);
};

} // namespace td
