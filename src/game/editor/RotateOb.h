#pragma once
// RotateOb: the rotate handle of an editable object. A press on it grabs it; while the pointer
// moves, the object turns about its pivot at a steady rate, in the sense the pointer goes round.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace td {

class GameObject;

class RotateOb : public Component {
public:
    /// Degrees per second the object turns while the pointer moves round.
    static constexpr float kTurnRate = 140.0f;
    /// World units the pointer must move in a frame before the object turns.
    static constexpr float kMinPointerMove = 0.05f;

    Ref<GameObject> obj;    ///< the object to turn (content)
    Ref<GameObject> pivot;  ///< the point it turns about (content)
    bool isDrag = false;

    void Start() override;
    void Update() override;

    /// True when c lies left of the line from a to b in the y-z plane.
    static bool isLeft(const Vec3& a, const Vec3& b, const Vec3& c);

private:
    void Grab();
    void Turn();
    /// The handle's forward axis, turned away from the camera when the object faces round.
    Vec3 Axis() const;

    Vec3 posOld_{0}, posNew_{0};
};

} // namespace td
