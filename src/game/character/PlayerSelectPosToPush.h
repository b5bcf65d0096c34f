#pragma once
// PlayerSelectPosToPush: where on the body the launch push lands. The player cycles through
// marker objects on the body; an arrow shows the chosen one.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <vector>

namespace td {

class PlayerSelectPosToPush : public Component {
public:
    std::vector<Ref<GameObject>> positions;
    Ref<GameObject> arrow;
    /// Index of the marker the next selection takes.
    int posNum = 0;
    /// The chosen push point (world); the world origin until the player has chosen.
    Vec3 newPos{0};

    void OnEnable() override;

    void SelectPosToPush();
    /// Hides the arrow and gives the chosen point.
    Vec3 getPos();
    void UpdateArrowState(bool isActive);
};

} // namespace td
