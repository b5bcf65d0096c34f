#pragma once
// The physics world behind Physics, Rigidbody, Collider and Joint: owns the Bullet world and
// keeps the engine's components and Bullet's objects in step.
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace td {
class Collider;
class Rigidbody;
class Joint;
class WheelCollider;
}

namespace td::detail {

/// What a Bullet collision object stands for (its user index).
enum class ProxyKind : int { None = 0, Collider = 1, Body = 2 };

// Bullet filter groups. Which pairs touch is the world's own filter's call; the groups only
// steer Bullet's continuous-collision sweeps, and every query sees every group.
constexpr int kSolidGroup = 1;        // scenery, standalone colliders, kinematic bodies
constexpr int kMovingGroup = 1 << 6;  // dynamic bodies
constexpr int kAllGroups = -1;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    /// True once Get() has made the world (and until Reset).
    static bool Exists();
    /// Detaches every component and frees the Bullet world.
    static void Reset();

    PhysicsWorld();
    ~PhysicsWorld();

    btDiscreteDynamicsWorld& world() { return *world_; }

    // Colliders
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    /// Puts the collider on the nearest live body above it, or makes it standalone.
    void ResolveOwner(Collider* c);
    /// The shape, trigger flag or centre changed: rebuild what holds it.
    void RefreshCollider(Collider* c);

    // Bodies
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    /// Rebuilds the body's shape, frame and mass from its colliders.
    void RebuildBody(Rigidbody* rb);
    /// Takes the body out of the Bullet world and puts it back (flags changed).
    void ReAddBody(Rigidbody* rb);
    void MarkOrderDirty() { orderDirty_ = true; }

    // Joints
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void DropConstraint(Joint* j);

    // Wheels
    void AddWheel(WheelCollider* w);
    void RemoveWheel(WheelCollider* w);

    /// Ends every touching pair of `c`, with trigger exits to both sides.
    void EndPairs(const Collider* c) { PurgePairs(c, true); }

    void Step(float dt);
    /// Puts waiting objects into the Bullet world (before queries and steps).
    void Flush() { FlushPending(); }
    float lastStep() const { return lastDt_; }

    // Queries
    bool Raycast(const Vec3& from, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers,
                 RaycastHit* hit, std::vector<RaycastHit>* all);
    void OverlapSphere(const Vec3& center, float radius, uint32_t mask, bool triggers,
                       std::vector<Collider*>* out, bool* any);

    // Filtering
    void SetIgnore(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;
    void ForgetIgnores(const Collider* c);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (layerRows_[a] >> b) & 1u; }
    void SetGravity(const Vec3& g);
    Vec3 gravity() const { return gravity_; }

    /// The collider behind a Bullet object and a compound child index.
    static Collider* ColliderOf(const btCollisionObject* obj, int childIndex);
    /// Would these two Bullet objects ever touch?
    bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    struct PairRecord {
        uint64_t key;
        Collider* a;  // the lower id
        Collider* b;
        bool trigger;
    };
    struct PointRecord {
        uint64_t key;
        uint32_t order;
        Collider* a;
        Collider* b;
        ContactPoint onA;
    };
    enum class EventKind : uint8_t { CollisionEnter, TriggerEnter, TriggerStay, TriggerExit, JointBreak };
    struct Event {
        EventKind kind;
        Ref<Collider> self;
        Ref<Collider> other;
        Ref<Joint> joint;
        float value = 0;
        Vec3 relativeVelocity{0};
        uint32_t contactBegin = 0;
        uint32_t contactCount = 0;
    };
    static Event MakeEvent(EventKind kind, Collider* self, Collider* other);

    struct Pending {
        Rigidbody* body;
        Collider* collider;
    };
    // Additions wait for the next step (or query), so building a scene adds each object to
    // Bullet once, in creation order, however often its shape changed meanwhile.
    void QueueAdd(Rigidbody* rb);
    void QueueAdd(Collider* c);
    void FlushPending();
    void AddBodyNow(Rigidbody* rb);
    void TakeOut(Collider* c);
    void TakeOut(Rigidbody* rb);

    void AttachCollider(Collider* c, Rigidbody* owner);
    void DetachCollider(Collider* c);
    void BuildStandalone(Collider* c);
    void EnsureShape(Collider* c);
    void PurgePairs(const Collider* c, bool notifySelf, const Collider* onlyWith = nullptr);
    void BuildJoint(Joint* j);
    void SortBodies();
    void UpdateWheel(WheelCollider* w, float dt);
    void SyncIn(float dt);
    static void ClampSpin(Rigidbody* rb);
    void CheckJoints();
    void WriteBack();
    void UpdateSleep(float dt);
    void ScanContacts();
    void Dispatch();
    void RefreshAllPairs();
    /// Ends the pairs of `c` the layer matrix forbids and lets the broadphase judge it again.
    void Rejudge(Collider* c);
    void CheckLayerChanges();
    Vec3 BodyVelocity(const Collider* c) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;

    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;    // registered, in registration order
    std::vector<Collider*> standalone_;   // those with their own Bullet object
    std::vector<Joint*> joints_;
    std::vector<Pending> pending_;
    std::vector<WheelCollider*> wheels_;
    std::vector<PairRecord> pairs_;       // touching pairs after the last step, sorted by key
    std::vector<PairRecord> newPairs_;
    std::vector<PointRecord> points_;
    std::vector<float> islandRest_;       // scratch: the shortest rest time in each island
    std::vector<ContactPoint> contacts_;
    std::vector<Event> events_;
    std::unordered_set<uint64_t> ignored_;
    uint32_t layerRows_[32];
    Vec3 gravity_{0, -9.81f, 0};
    float lastDt_ = 0;
    bool orderDirty_ = true;
    bool dispatching_ = false;
    bool customMatrix_ = false;  // some layer pair is switched off
};

/// Key of an unordered collider pair.
uint64_t PairKey(const Collider* a, const Collider* b);

} // namespace td::detail
