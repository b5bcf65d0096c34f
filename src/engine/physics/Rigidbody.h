#pragma once
// Rigidbody: makes its object (and the colliders below it) move under forces and contacts.
// [X] mass, drag and angular drag as per-step slow-downs: v *= max(0, 1 - drag * dt)
// [X] velocity (m/s) and angular velocity (rad/s), read and written
// [X] kinematic bodies, moved by MovePosition / MoveRotation so they push what they touch;
//     writing the object's transform teleports any body instead
// [X] gravity on/off, position and rotation freezes per world axis, continuous collision
// [X] forces, torques and explosion pushes with the four force modes
// [X] sleeping with wake-up on any force, velocity or teleport
// [ ] the centre of mass is the single collider's centre, or the object's origin for several
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace td {

class Collider;
class Joint;
namespace detail { class PhysicsWorld; struct Internal; }

enum class ForceMode {
    Force,           // N, spread over the step (mass matters)
    Acceleration,    // m/s², spread over the step (mass ignored)
    Impulse,         // N·s, at once (mass matters)
    VelocityChange,  // m/s, at once (mass ignored)
};

/// Freezes per world axis, combined as bits.
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public Component {
public:
    /// Kinetic energy per kilogram (J/kg) of the body's smoothed velocities below which it
    /// counts as resting. Touching or jointed bodies fall asleep together once all of them have
    /// rested for half a second; any force, velocity, teleport or moving neighbour wakes them.
    static constexpr float kDefaultSleepThreshold = 0.005f;

    Rigidbody() = default;
    ~Rigidbody() override;

    /// kg, above 0.
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// Linear drag per second: 0 none; at d the speed shrinks by d·dt each step.
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    /// m/s in world space.
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    /// rad/s in world space.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& w);
    /// Spin cap in rad/s (7 by default, as game content expects of a rigid body); a body
    /// never turns faster, however it is pushed. Wheels and spinners raise it.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radPerSecond) { maxAngularVelocity_ = radPerSecond > 0 ? radPerSecond : 0; }
    /// Velocity of the body at a world point (m/s).
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t freezes);
    /// Continuous collision: a fast body sweeps its path so it cannot skip through thin walls
    /// (scenery and kinematic bodies; moving bodies are not swept against each other).
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    /// J/kg, kDefaultSleepThreshold unless set; 0 keeps the body awake.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float joulesPerKg);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    /// The body's pose in the physics world (the object's pose after the last step).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A radial push from `explosionPosition`: full `explosionForce` at the centre fading to 0
    /// at `radius` (no fading when radius is 0), along the line from the (lowered by
    /// `upwardsModifier`) centre to the body's centre of mass.
    void AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies travel to `p` during the next step, pushing what is in the way; a
    /// dynamic body is teleported.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;

private:
    friend class detail::PhysicsWorld;
    friend struct detail::Internal;
    friend class Collider;
    friend class Joint;
    friend class WheelCollider;

    void ApplyMassProps();
    void ApplyFactors();
    void ApplyCcd();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool continuous_ = false;
    float sleepThreshold_ = kDefaultSleepThreshold;
    uint32_t constraints_ = kFreezeNone;

    // Runtime, owned by the physics world
    btRigidBody* body_ = nullptr;          // owned; alive from Awake to destruction
    btCompoundShape* compound_ = nullptr;  // owned; used with several colliders
    btCollisionShape* placeholder_ = nullptr;
    std::vector<Collider*> colliders_;     // solid colliders, in compound child order
    std::vector<Joint*> joints_;           // joints on this body or connected to it
    Vec3 offsetPosition_{0};               // body frame relative to the object's pose
    Quat offsetRotation_{1, 0, 0, 0};
    Vec3 preStepVelocity_{0};
    Vec3 movePosition_{0};
    Quat moveRotation_{1, 0, 0, 0};
    uint32_t version_ = 0;
    int depth_ = 0;
    float dampingDt_ = 0;                  // step length the Bullet damping was set for
    Vec3 restLinear_{0};                   // smoothed velocities, for sleeping
    Vec3 restAngular_{0};                  // (body axes)
    float restTime_ = 0;                   // seconds the smoothed energy stayed below the threshold
    bool asleep_ = false;                  // put to sleep by the world, as of the last step
    bool kinematicMoved_ = false;          // moved or teleported in this step
    bool inWorld_ = false;
    bool registered_ = false;
    bool pendingAdd_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
};

} // namespace td
