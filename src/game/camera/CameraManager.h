#pragma once
// CameraManager: switches between the course's camera rigs, its children: 0 follow, 1 set
// trap, 2 dolly, 3 editor.
#include "game/core/MonoSingleton.h"
#include "game/traps/SetTrapCamera.h"

#include <vector>

namespace td {

class CameraManager : public MonoSingleton<CameraManager> {
public:
    std::vector<Ref<GameObject>> listCamera;  ///< child rigs in hierarchy order
    Ref<td::SetTrapCamera> SetTrapCamera;      ///< the set-trap camera on "SelectTrapCamera"

    void Awake() override;
    /// Deactivates every rig, then activates rig `cameraNum` (an index beyond the list only
    /// deactivates; the game uses 0, 1 and 3).
    void SelectCamera(int cameraNum);
    /// Camera 0 in the Menu state, 3 in the Editor state.
    void InitCamera();
    /// The rig that is active now (-1 if none).
    int currentCamera() const;
};

} // namespace td
