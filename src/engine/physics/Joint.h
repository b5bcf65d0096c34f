#pragma once
// Joint: ties the rigid body of its object to a connected body (or to the world when none).
// [X] anchor and axis in the object's local space; the pose at creation is the rest pose
// [X] break force and break torque, compared every step with what the joint applied in that
//     step; a joint that exceeds either is removed and OnJointBreak reaches its object, once
// [X] removed cleanly when its connected body goes away
// [ ] preprocessing is a stored flag only
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <limits>

class btRigidBody;
class btTransform;
class btTypedConstraint;
struct btJointFeedback;

namespace td {

class Rigidbody;
namespace detail { class PhysicsWorld; }

class Joint : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Joint();
    ~Joint() override;

    Rigidbody* connectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Anchor point in the object's local space.
    const Vec3& anchor() const { return anchor_; }
    void SetAnchor(const Vec3& a);
    /// Main axis in the object's local space.
    const Vec3& axis() const { return axis_; }
    void SetAxis(const Vec3& a);

    /// N; infinite by default.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f);
    /// N·m; infinite by default.
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float t);
    bool enablePreprocessing() const { return preprocessing_; }
    void SetEnablePreprocessing(bool on) { preprocessing_ = on; }

    /// Force (N) and torque (N·m) the joint applied on its own body in the last step.
    Vec3 currentForce() const { return currentForce_; }
    Vec3 currentTorque() const { return currentTorque_; }
    bool isBroken() const { return broken_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Builds the Bullet constraint between `connected` (A) and `own` (B) with the joint frame
    /// expressed in each body's frame.
    virtual btTypedConstraint* BuildConstraint(btRigidBody& connected, btRigidBody& own,
                                               const btTransform& inConnected,
                                               const btTransform& inOwn) = 0;
    /// Rotation of the joint frame in the object's local space.
    virtual Quat FrameRotation() const;
    /// Called before every step with the step length (limits, motors).
    virtual void BeforeStep(float dt) {}
    /// Called after every step the joint took part in.
    virtual void AfterStep() {}
    /// Asks for the constraint to be rebuilt before the next step.
    void Invalidate();
    /// Starts measuring the applied force and torque once a threshold is finite.
    void EnsureFeedback();
    btTypedConstraint* constraint() const { return constraint_; }
    /// The bodies of the constraint (own is null while the joint is not built).
    btRigidBody* ownBody() const;
    btRigidBody* connectedBtBody() const;

private:
    friend class detail::PhysicsWorld;
    friend class Rigidbody;

    Ref<Rigidbody> connected_;
    Vec3 anchor_{0};
    Vec3 axis_{1, 0, 0};
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool preprocessing_ = true;

    // Runtime, owned by the physics world
    btTypedConstraint* constraint_ = nullptr;
    btJointFeedback* feedback_ = nullptr;
    Rigidbody* own_ = nullptr;             // bodies the constraint was built on
    Rigidbody* builtConnected_ = nullptr;
    Vec3 ownAnchor_{0};                    // anchor in the own Bullet body's frame
    Vec3 currentForce_{0};
    Vec3 currentTorque_{0};
    bool registered_ = false;
    bool dirty_ = true;
    bool broken_ = false;
    bool hadConnected_ = false;            // a connected body was given (its loss removes the joint)
};

} // namespace td
