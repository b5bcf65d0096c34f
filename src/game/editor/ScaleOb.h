#pragma once
// ScaleOb: the stretch handles of an editable object, on the object's root. While the object is
// the editor's selection (canEdit), a press on one of its arrows grabs it and moving the pointer
// stretches the object along that arrow's axis: one side only (the other stays put) or evenly,
// within scale limits. The handles keep one size on screen however the camera zooms or the
// object grows.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/editor/ScaleDirection.h"

namespace td {

class GameObject;
class MeshRenderer;

class ScaleOb : public Component {
public:
    /// Share of the pointer's distance from the handle added to the scale per physics step.
    static constexpr float kOneSideRate = 0.9f;
    /// Mouse-axis units one axis must lead the other by for a drag to count along it.
    static constexpr float kAxisDominance = 0.1f;
    /// The handles' base scale, and the camera size and divisor that keep them one size on screen.
    static constexpr float kHandleScale = 0.8f;
    static constexpr float kHandleSizeDivisor = 20.0f;

    Ref<GameObject> Obj;          ///< the visual body inside the root (content; optional)
    Ref<GameObject> colliderPos;  ///< its local position centres the root's box (content; optional)
    bool isScaleOneDirect = false;  ///< stretch one side (content); else grow evenly
    DirectionE direction = DirectionE::Up;  ///< the grabbed handle's side
    bool isDrag = false;
    float maxScaleValue = 0;  ///< content; 0: 5 x the initial scale x
    float minScaleValue = 0;  ///< content; with max 0: 0.5 x the initial scale x
    Ref<GameObject> ScaleDirection;  ///< the group holding the handles (content)
    Ref<MeshRenderer> Mask;         ///< the mask's sprite
    Ref<GameObject> currentDirectionScale;  ///< the grabbed handle
    Ref<GameObject> upDirection, downDirection, rightDirection, leftDirection;
    bool canEdit = false;  ///< the object is the editor's selection

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    /// Shows or hides the handles and the mask.
    void ShowEditor(bool isShow);

private:
    void Grab();
    void Stretch();
    void SetPivot();
    void ResetPivot();
    void SizeHandles();
    GameObject* Opposite(DirectionE side) const;

    GameObject* parentObj_ = nullptr;  // the object's root (this object)
    Vec3 mouseStartPos_{0}, mouseEndPos_{0};
    float scaleValue_ = 0;
    Vec3 defaultScale_{kHandleScale};
    // A press or release between two physics steps still reaches the next step.
    int stepFrame_ = -1;
    bool pendingDown_ = false, pendingUp_ = false;
};

} // namespace td
