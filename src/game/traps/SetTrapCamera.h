#pragma once
// SetTrapCamera: the camera that frames the course's trap spots while traps are set, and pans
// and zooms under the pointer within the course's limits. It sits on the set-trap rig, next to
// the group camera it drives.
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <optional>
#include <vector>

namespace td {

class CameraOffset;
class GameObject;
class GroupCamera;
class TargetGroup;

/// How far the set-trap camera's offset may go on one course (view-frame metres; z zooms).
struct SetTrapClamp {
    int xMin, xMax, yMin, yMax, zMin, zMax;
};

class SetTrapCamera : public Component {
public:
    /// Pinch zoom per pixel of change in the two touches' distance.
    static constexpr float kPinchZoom = 0.015f;
    /// Offset metres the camera pans per unit of pointer axis.
    static constexpr float kPanPerAxis = 3.0f;
    /// Seconds the pan takes to catch up with the pointer.
    static constexpr float kPanSmoothTime = 0.1f;
    /// Game seconds after a zoom in which the pointer does not pan.
    static constexpr float kZoomNoPan = 0.5f;
    /// Where the rig sits from the spots' centre while the view is open (world metres).
    static constexpr Vec3 kFollowOffset{10.0f, 0.0f, 0.0f};

    Ref<TargetGroup> targetGroup;          ///< the group the camera frames (content)
    Ref<GameObject> TargetSetTrapCamera;   ///< holder of the spot groups, child k for map k (content)
    std::vector<Ref<GameObject>> listTarget;  ///< the holder's children, gathered at creation
    Ref<CameraOffset> cameraOffset;        ///< the rig's offset, found at creation
    Ref<GroupCamera> virtualCamera;        ///< the rig, found at creation
    bool firstSet = true;                  ///< the first clamp starts the view fully zoomed out
    Vec3 vector3{0};                       ///< the last pointer movement (z from content)
    int speed = 2;                         ///< offset metres per unit of zoom
    Vec3 velocity{0};                      ///< smoothing state of the pan
    /// While true the camera ignores the pointer (a panel is being used).
    bool isLockMouse = false;
    /// Set for half a second after any zoom; no panning meanwhile.
    bool isZoom = false;

    /// The set-trap camera of the live camera manager, or null.
    static SetTrapCamera* Current();
    /// The offset limits of a built-in course; none for other map numbers.
    static std::optional<SetTrapClamp> ClampFor(int mapNumber);

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// The props button: opens the set-trap view on the current course.
    void ObstacleBtn();
    /// Hides every spot group and goes back to the gameplay camera.
    void TurnOffTargetSetTrap();
    /// Shows or hides the spot holder.
    void UpdateTargetGroupObject(bool isActive);

    /// Moves the offset's z by speed × v (positive v is farther away) and, for v ≠ 0, blocks
    /// panning for half a second.
    void Zoom(float v);
    /// Keeps the offset within the current course's limits.
    void Clamp();

private:
    void Pan(float dt);
    Routine ZoomWindow();
    RoutineId zoomRoutine_ = 0;
};

} // namespace td
