#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace td::detail {

// The few private fields the helpers below read.
struct Internal {
    static const std::vector<Collider*>& Colliders(const Rigidbody* rb) { return rb->colliders_; }
    static btTransform Offset(const Rigidbody* rb) { return MakeBt(rb->offsetPosition_, rb->offsetRotation_); }
    static bool Registered(const Collider* c) { return c->registered_; }
    static uint32_t Serial(const Collider* c) { return c->serial_; }
};

namespace {

// Pooled contact manifolds and collision algorithms: a course's touching pairs fit, and more
// come from the heap.
constexpr int kManifoldPoolSize = 1024;
constexpr int kAlgorithmPoolSize = 1024;

// A plain pointer, never freed at exit: components destroyed during static destruction can
// still ask whether the world exists.
PhysicsWorld*& Instance() {
    static PhysicsWorld* world = nullptr;
    return world;
}

Rigidbody* BodyOf(const btCollisionObject* obj) {
    return obj->getUserIndex() == int(ProxyKind::Body) ? static_cast<Rigidbody*>(obj->getUserPointer()) : nullptr;
}

// Two touching surfaces use the average of their materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    Collider* a = PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
    Collider* b = PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1);
    PhysicMaterial ma = a ? a->material() : PhysicMaterial{};
    PhysicMaterial mb = b ? b->material() : PhysicMaterial{};
    cp.m_combinedFriction = 0.5f * (ma.friction + mb.friction);
    cp.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
    return true;
}

// Broadphase filter: the layer matrix, ignored pairs, and no work for pairs that can never
// produce a contact or a trigger event.
struct Filter : btOverlapFilterCallback {
    const PhysicsWorld* world;
    explicit Filter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->ObjectsMayTouch(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                      static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// Colliders a Bullet object stands for (one for a standalone collider, all of a body's).
struct Side {
    Rigidbody* owner = nullptr;
    Collider* const* colliders = nullptr;
    size_t count = 0;
    Collider* single = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

Side SideOf(const btCollisionObject* obj) {
    Side s;
    if (obj->getUserIndex() == int(ProxyKind::Collider)) {
        s.single = static_cast<Collider*>(obj->getUserPointer());
        s.colliders = &s.single;
        s.count = 1;
        s.owner = s.single->attachedRigidbody();
        s.trigger = s.single->isTrigger();
    } else if (Rigidbody* rb = BodyOf(obj)) {
        s.owner = rb;
        s.colliders = Internal::Colliders(rb).data();
        s.count = Internal::Colliders(rb).size();
    }
    s.dynamic = s.owner && !s.owner->isKinematic();
    return s;
}

btTransform ObjectPose(const Transform& t) { return MakeBt(t.position(), t.rotation()); }

btTransform BodyOffset(const Rigidbody* rb) { return Internal::Offset(rb); }

void Deliver(GameObject* go, const auto& fn) {
    // Index loop: a callback may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (c->isActiveAndEnabled()) fn(c);
    }
}

// Sends `fn` to the collider's object and, when different, to its body's object.
void DeliverToSide(Collider* self, const auto& fn) {
    GameObject* go = self->gameObject();
    if (go->IsDestroyed()) return;
    Deliver(go, fn);
    Rigidbody* rb = self->attachedRigidbody();
    if (rb && rb->gameObject() != go && !rb->gameObject()->IsDestroyed()) Deliver(rb->gameObject(), fn);
}

bool Usable(const Collider* c) { return c && Internal::Registered(c) && !c->gameObject()->IsDestroyed(); }

} // namespace

uint64_t PairKey(const Collider* a, const Collider* b) {
    uint64_t x = Internal::Serial(a), y = Internal::Serial(b);
    return x < y ? (x << 32) | y : (y << 32) | x;
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(EventKind kind, Collider* self, Collider* other) {
    Event e;
    e.kind = kind;
    e.self.Reset(self);
    e.other.Reset(other);
    return e;
}

PhysicsWorld& PhysicsWorld::Get() {
    PhysicsWorld*& w = Instance();
    if (!w) w = new PhysicsWorld();
    return *w;
}

bool PhysicsWorld::Exists() { return Instance() != nullptr; }

void PhysicsWorld::Reset() {
    PhysicsWorld*& w = Instance();
    if (!w) return;
    // Detach whatever is still registered, so later destructors find nothing to undo.
    for (Joint* j : std::vector<Joint*>(w->joints_)) w->RemoveJoint(j);
    for (WheelCollider* wheel : std::vector<WheelCollider*>(w->wheels_)) w->RemoveWheel(wheel);
    for (Collider* c : std::vector<Collider*>(w->colliders_)) w->RemoveCollider(c);
    for (Rigidbody* rb : std::vector<Rigidbody*>(w->bodies_)) w->RemoveBody(rb);
    delete w;
    w = nullptr;
}

PhysicsWorld::PhysicsWorld() {
    // Bullet's pools are sized for worlds of thousands of touching pairs and are written through
    // when made; ours have hundreds at most. Past its pool Bullet allocates from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kManifoldPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kAlgorithmPoolSize;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<Filter>(this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(gravity_));
    world_->getSolverInfo().m_restitutionVelocityThreshold = Physics::kBounceThreshold;
    gContactAddedCallback = CombineMaterials;
    for (uint32_t& row : layerRows_) row = 0xffffffffu;
    querySphere_ = std::make_unique<btSphereShape>(1.0f);
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
}

PhysicsWorld::~PhysicsWorld() {
    gContactAddedCallback = nullptr;
    // Anything left belongs to components that Reset detached already.
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
    auto& objs = world_->getCollisionObjectArray();
    for (int i = objs.size() - 1; i >= 0; --i) world_->removeCollisionObject(objs[i]);
}

// ---- Colliders -----------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == int(ProxyKind::Collider)) return static_cast<Collider*>(obj->getUserPointer());
    Rigidbody* rb = BodyOf(obj);
    if (!rb) return nullptr;
    const auto& cs = rb->colliders_;
    if (cs.size() == 1) return cs[0];
    if (childIndex >= 0 && size_t(childIndex) < cs.size()) return cs[size_t(childIndex)];
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->layerCached_ = c->gameObject()->layer();
    colliders_.push_back(c);
    ResolveOwner(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->registered_) return;
    PurgePairs(c, false);
    DetachCollider(c);
    c->registered_ = false;
    colliders_.erase(std::find(colliders_.begin(), colliders_.end(), c));
}

void PhysicsWorld::ResolveOwner(Collider* c) {
    if (!c->registered_) return;
    Rigidbody* owner = nullptr;
    for (Transform* t = &c->transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject()->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->registered_) {
                owner = rb;
                break;
            }
        }
        if (owner) break;
    }
    // A collider whose object is going away only needs to leave its old body.
    if (c->gameObject()->IsDestroyed()) owner = nullptr;
    // Same holder and no offset inside it that could have changed: nothing to rebuild.
    bool standalone = c->isTrigger_ || !owner;
    if (owner == c->owner_ && c->shape_ && (standalone ? c->object_ != nullptr : c->gameObject() == owner->gameObject()) &&
        (standalone || std::find(owner->colliders_.begin(), owner->colliders_.end(), c) != owner->colliders_.end()))
        return;
    DetachCollider(c);
    if (!c->gameObject()->IsDestroyed()) AttachCollider(c, owner);
}

void PhysicsWorld::RefreshCollider(Collider* c) {
    if (!c->registered_) return;
    delete c->shape_;
    c->shape_ = nullptr;
    ResolveOwner(c);
}

void PhysicsWorld::EnsureShape(Collider* c) {
    Vec3 scale = glm::abs(c->transform().lossyScale());
    if (c->shape_ && scale == c->builtScale_) return;
    delete c->shape_;
    c->shape_ = c->BuildShape(scale);
    c->builtScale_ = scale;
}

void PhysicsWorld::AttachCollider(Collider* c, Rigidbody* owner) {
    c->owner_ = owner;
    EnsureShape(c);
    if (owner && !c->isTrigger_) {
        owner->colliders_.push_back(c);
        RebuildBody(owner);
        return;
    }
    BuildStandalone(c);
}

void PhysicsWorld::BuildStandalone(Collider* c) {
    auto* obj = new btCollisionObject();
    obj->setCollisionShape(c->shape_);
    obj->setUserPointer(c);
    obj->setUserIndex(int(ProxyKind::Collider));
    Vec3 p;
    Quat q;
    c->ShapePose(p, q);
    obj->setWorldTransform(MakeBt(p, q));
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Static scenery sleeps so resting bodies cost nothing; triggers stay awake to see bodies
    // that fall asleep inside them.
    obj->forceActivationState(c->isTrigger_ || c->owner_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->object_ = obj;
    c->version_ = c->transform().version();
    standalone_.push_back(c);
    QueueAdd(c);
}

void PhysicsWorld::QueueAdd(Rigidbody* rb) {
    if (rb->pendingAdd_) return;
    rb->pendingAdd_ = true;
    pending_.push_back({rb, nullptr});
}

void PhysicsWorld::QueueAdd(Collider* c) {
    if (c->pendingAdd_) return;
    c->pendingAdd_ = true;
    pending_.push_back({nullptr, c});
}

void PhysicsWorld::TakeOut(Collider* c) {
    if (c->pendingAdd_) {
        for (Pending& p : pending_)
            if (p.collider == c) p.collider = nullptr;
        c->pendingAdd_ = false;
    } else if (c->object_ && c->object_->getBroadphaseHandle()) {
        world_->removeCollisionObject(c->object_);
    }
}

void PhysicsWorld::TakeOut(Rigidbody* rb) {
    if (rb->pendingAdd_) {
        for (Pending& p : pending_)
            if (p.body == rb) p.body = nullptr;
        rb->pendingAdd_ = false;
    }
    if (rb->inWorld_) world_->removeRigidBody(rb->body_);
    rb->inWorld_ = false;
}

void PhysicsWorld::FlushPending() {
    if (pending_.empty()) return;
    // Bullet's broadphase keeps its tree, proxy ids and counters after its objects leave, and
    // they decide the order in which pairs and contacts are solved. An empty world starts them
    // over, so a scene built into it steps the same whatever the world held before.
    if (world_->getNumCollisionObjects() == 0) {
        broadphase_->resetPool(dispatcher_.get());
        solver_->reset();
    }
    // Adding never queues more, so a plain loop over the list is enough.
    for (const Pending& p : pending_) {
        if (p.body) {
            p.body->pendingAdd_ = false;
            if (p.body->registered_) AddBodyNow(p.body);
        } else if (p.collider) {
            p.collider->pendingAdd_ = false;
            if (p.collider->object_) world_->addCollisionObject(p.collider->object_, kSolidGroup, kAllGroups);
        }
    }
    pending_.clear();
}

void PhysicsWorld::DetachCollider(Collider* c) {
    if (c->object_) {
        TakeOut(c);
        delete c->object_;
        c->object_ = nullptr;
        standalone_.erase(std::find(standalone_.begin(), standalone_.end(), c));
    }
    Rigidbody* owner = c->owner_;
    c->owner_ = nullptr;
    if (owner) {
        auto it = std::find(owner->colliders_.begin(), owner->colliders_.end(), c);
        if (it != owner->colliders_.end()) {
            owner->colliders_.erase(it);
            RebuildBody(owner);
        }
    }
}

// Sends exits for the trigger pairs of `c` (to the other side, and to c's side when asked) and
// forgets its pairs. With `onlyWith`, only the pair with that collider.
void PhysicsWorld::PurgePairs(const Collider* c, bool notifySelf, const Collider* onlyWith) {
    std::vector<PairRecord> gone;
    auto keep = [&](const PairRecord& p) {
        bool hit = (p.a == c || p.b == c) && (!onlyWith || p.a == onlyWith || p.b == onlyWith);
        if (hit) gone.push_back(p);
        return hit;
    };
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), keep), pairs_.end());
    for (const PairRecord& p : gone) {
        if (!p.trigger) continue;
        Collider* self = p.a == c ? p.a : p.b;
        Collider* other = p.a == c ? p.b : p.a;
        Ref<Collider> selfRef(self), otherRef(other);
        if (Usable(other)) DeliverToSide(other, [&](Component* comp) { comp->OnTriggerExit(*self); });
        if (notifySelf && selfRef && otherRef && Usable(self))
            DeliverToSide(self, [&](Component* comp) { comp->OnTriggerExit(*other); });
    }
}

// ---- Bodies --------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->registered_) return;
    rb->registered_ = true;
    bodies_.push_back(rb);
    orderDirty_ = true;
    RebuildBody(rb);
    // Colliders below this body (down to the next body) join it.
    std::vector<Collider*> below;
    rb->gameObject()->GetComponentsInChildren(below, true);
    for (Collider* c : below)
        if (c->registered_ && c->owner_ != rb) ResolveOwner(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (!rb->registered_) return;
    rb->registered_ = false;
    TakeOut(rb);
    for (Joint* j : std::vector<Joint*>(rb->joints_)) DropConstraint(j);
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), rb));
    for (WheelCollider* w : wheels_)
        if (w->body_ == rb) w->body_ = nullptr;
    // Colliders fall back to the nearest body above, or become scenery.
    for (Collider* c : std::vector<Collider*>(rb->colliders_)) ResolveOwner(c);
    for (Collider* c : std::vector<Collider*>(standalone_))
        if (c->owner_ == rb) ResolveOwner(c);
    rb->colliders_.clear();
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    btRigidBody* body = rb->body_;
    if (!body) return;
    if (rb->inWorld_) world_->removeRigidBody(body);
    rb->inWorld_ = false;

    Vec3 oldOffsetP = rb->offsetPosition_;
    Quat oldOffsetQ = rb->offsetRotation_;
    delete rb->compound_;
    rb->compound_ = nullptr;
    const Transform& t = rb->transform();
    btTransform objectPose = ObjectPose(t);
    btTransform toObject = objectPose.inverse();
    btCollisionShape* shape = rb->placeholder_;
    rb->offsetPosition_ = Vec3(0);
    rb->offsetRotation_ = Quat(1, 0, 0, 0);
    if (rb->colliders_.size() == 1) {
        // One shape: the body's frame sits on the shape, so no compound is needed.
        Collider* c = rb->colliders_[0];
        EnsureShape(c);
        Vec3 p;
        Quat q;
        c->ShapePose(p, q);
        btTransform local = toObject * MakeBt(p, q);
        rb->offsetPosition_ = FromBt(local.getOrigin());
        rb->offsetRotation_ = FromBt(local.getRotation());
        shape = c->shape_;
    } else if (rb->colliders_.size() > 1) {
        rb->compound_ = new btCompoundShape(false, int(rb->colliders_.size()));
        for (Collider* c : rb->colliders_) {
            EnsureShape(c);
            Vec3 p;
            Quat q;
            c->ShapePose(p, q);
            rb->compound_->addChildShape(toObject * MakeBt(p, q), c->shape_);
        }
        shape = rb->compound_;
    }
    body->setCollisionShape(shape);
    btTransform pose = objectPose * BodyOffset(rb);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    rb->version_ = t.version();
    rb->ApplyMassProps();
    rb->ApplyFactors();
    rb->ApplyCcd();

    // Joint frames hang on the body frame; a moved frame needs new constraints.
    if (rb->offsetPosition_ != oldOffsetP || rb->offsetRotation_ != oldOffsetQ)
        for (Joint* j : std::vector<Joint*>(rb->joints_)) DropConstraint(j);
    if (rb->registered_) ReAddBody(rb);
}

void PhysicsWorld::ReAddBody(Rigidbody* rb) {
    if (rb->inWorld_) world_->removeRigidBody(rb->body_);
    rb->inWorld_ = false;
    if (rb->registered_) QueueAdd(rb);
}

void PhysicsWorld::AddBodyNow(Rigidbody* rb) {
    btRigidBody* body = rb->body_;
    if (rb->inWorld_) world_->removeRigidBody(body);
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb->kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb->colliders_.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    rb->ApplyMassProps();
    // Moving bodies sit in a group of their own that their own sweeps skip: continuous
    // collision keeps a fast body from passing through scenery and kinematic movers, while
    // a ragdoll's parts, always close together, need not sweep against each other.
    if (rb->kinematic_) world_->addRigidBody(body, kSolidGroup, kAllGroups);
    else world_->addRigidBody(body, kMovingGroup, kAllGroups & ~kMovingGroup);
    rb->asleep_ = false;
    rb->restTime_ = 0;
    body->setGravity(rb->useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
    rb->inWorld_ = true;
}

void PhysicsWorld::SortBodies() {
    if (!orderDirty_) return;
    orderDirty_ = false;
    for (Rigidbody* rb : bodies_) {
        int d = 0;
        for (Transform* t = rb->transform().parent(); t; t = t->parent()) ++d;
        rb->depth_ = d;
    }
    // Parents before children: writing a parent's pose moves its children's transforms.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
}

// ---- Joints --------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint* j) {
    if (j->registered_) return;
    j->registered_ = true;
    j->dirty_ = true;
    joints_.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    if (!j->registered_) return;
    DropConstraint(j);
    j->registered_ = false;
    joints_.erase(std::find(joints_.begin(), joints_.end(), j));
}

void PhysicsWorld::DropConstraint(Joint* j) {
    j->dirty_ = true;
    if (!j->constraint_) return;
    world_->removeConstraint(j->constraint_);
    delete j->constraint_;
    j->constraint_ = nullptr;
    delete j->feedback_;
    j->feedback_ = nullptr;
    for (Rigidbody* rb : {j->own_, j->builtConnected_}) {
        if (!rb) continue;
        auto it = std::find(rb->joints_.begin(), rb->joints_.end(), j);
        if (it != rb->joints_.end()) rb->joints_.erase(it);
    }
    j->own_ = nullptr;
    j->builtConnected_ = nullptr;
}

void PhysicsWorld::BuildJoint(Joint* j) {
    if (j->broken_) return;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    if (!own || !own->registered_ || !own->inWorld_) return;
    Rigidbody* con = j->connected_.Get();
    if (j->hadConnected_ && !con) {
        // The connected body is gone: the joint goes with it, without a break.
        j->broken_ = true;
        td::Destroy(j);
        return;
    }
    if (con && (!con->registered_ || !con->inWorld_ || con == own)) return;

    const Transform& t = j->transform();
    btTransform anchor = MakeBt(t.TransformPoint(j->anchor_), t.rotation() * j->FrameRotation());
    btTransform inOwn = own->body_->getWorldTransform().inverse() * anchor;
    btRigidBody& a = con ? *con->body_ : btTypedConstraint::getFixedBody();
    btTransform inCon = con ? con->body_->getWorldTransform().inverse() * anchor : anchor;
    btTypedConstraint* c = j->BuildConstraint(a, *own->body_, inCon, inOwn);
    if (!c) return;
    j->constraint_ = c;
    j->EnsureFeedback();
    j->own_ = own;
    j->builtConnected_ = con;
    j->ownAnchor_ = FromBt(inOwn.getOrigin());
    j->dirty_ = false;
    own->joints_.push_back(j);
    if (con) con->joints_.push_back(j);
    world_->addConstraint(c, true);
}

// ---- Wheels --------------------------------------------------------------------------------

void PhysicsWorld::AddWheel(WheelCollider* w) {
    if (w->registered_) return;
    w->registered_ = true;
    wheels_.push_back(w);
}

void PhysicsWorld::RemoveWheel(WheelCollider* w) {
    if (!w->registered_) return;
    w->registered_ = false;
    w->grounded_ = false;
    w->body_ = nullptr;
    wheels_.erase(std::find(wheels_.begin(), wheels_.end(), w));
}

namespace {
// The nearest hit that is not part of the wheel's own body and not a trigger.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
    const Rigidbody* own;
    Collider* collider = nullptr;
    WheelRay(const btVector3& from, const btVector3& to, const Rigidbody* body)
        : ClosestRayResultCallback(from, to), own(body) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        if (!c || c->isTrigger() || c->attachedRigidbody() == own) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};
} // namespace

void PhysicsWorld::UpdateWheel(WheelCollider* w, float dt) {
    Rigidbody* rb = w->body_;
    if (!rb || !rb->inWorld_) {
        // Looked up again only when the body changed (RemoveBody and reparenting clear it).
        rb = nullptr;
        for (Transform* t = &w->transform(); t && !rb; t = t->parent())
            for (const auto& comp : t->gameObject()->components())
                if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->inWorld_) {
                    rb = b;
                    break;
                }
        w->body_ = rb;
    }
    w->grounded_ = false;
    if (!rb || rb->kinematic_) {
        w->compression_ = 0;
        return;
    }
    const Transform& t = w->transform();
    Vec3 origin = t.position();
    Vec3 down = -t.up();
    float reach = w->suspensionDistance_ + w->radius_;
    WheelRay ray(ToBt(origin), ToBt(origin + down * reach), rb);
    world_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    btRigidBody* body = rb->body_;
    Vec3 forward = t.forward();
    if (!ray.hasHit() || !ray.collider) {
        w->compression_ = 0;
        // A wheel in the air spins down slowly, or up under its motor.
        w->spin_ = w->spin_ * 0.99f + w->motorTorque_ / (w->radius_ * w->radius_ * 20.0f) * dt;
        w->angle_ += w->spin_ * dt;
        return;
    }
    Vec3 point = FromBt(ray.m_hitPointWorld);
    Vec3 normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    float compression = std::min(reach - ray.m_closestHitFraction * reach, w->suspensionDistance_);
    w->compression_ = compression;
    btVector3 rel = ToBt(point) - body->getCenterOfMassPosition();
    Vec3 v = FromBt(body->getVelocityInLocalPoint(rel));
    // Grip, brakes and the damper stop at most the motion at the contact within one step,
    // shared among the wheels of the body (each works on the mass felt at its contact point):
    // a stiffer explicit force would overshoot and shake the body.
    int sharing = 0;
    for (const WheelCollider* other : wheels_) sharing += other->body_ == rb;
    float share = 1.0f / float(std::max(sharing, 1));
    auto massAt = [&](const Vec3& dir) { return share / body->computeImpulseDenominator(ToBt(point), ToBt(dir)); };
    // The damper works on the body's speed along the suspension, not on the change of
    // compression, which jumps when a wheel lands.
    float compressionSpeed = glm::dot(v, down);
    float damper = std::min(w->spring_.damper, massAt(normal) / dt);
    float load = std::max(0.0f, w->spring_.spring * compression + damper * compressionSpeed);
    Vec3 along = forward - normal * glm::dot(forward, normal);
    along = glm::length(along) > 1e-5f ? glm::normalize(along) : forward;
    Vec3 side = glm::cross(normal, along);
    float vAlong = glm::dot(v, along);
    float vSide = glm::dot(v, side);
    float massAlong = massAt(along);
    float massSide = massAt(side);
    float drive = w->motorTorque_ / w->radius_;
    float brake = std::min(w->brakeTorque_ / w->radius_, std::abs(vAlong) * massAlong / dt);
    float longitudinal = drive - (vAlong > 0 ? brake : -brake);
    float grip = load * w->forwardFriction_;
    longitudinal = std::clamp(longitudinal, -grip, grip);
    float sideGrip = load * w->sidewaysFriction_;
    float lateral = std::clamp(-vSide * massSide / dt, -sideGrip, sideGrip);

    Vec3 force = normal * load + along * longitudinal + side * lateral;
    body->applyForce(ToBt(force), rel);
    body->activate(true);
    w->grounded_ = true;
    w->hit_.point = point;
    w->hit_.normal = normal;
    w->hit_.force = load;
    w->hit_.collider = ray.collider;
    w->spin_ = vAlong / w->radius_;
    w->angle_ += w->spin_ * dt;
}

// ---- The step ------------------------------------------------------------------------------

void PhysicsWorld::ClampSpin(Rigidbody* rb) {
    btRigidBody* body = rb->body_;
    btVector3 w = body->getAngularVelocity();
    btScalar max = rb->maxAngularVelocity_;
    btScalar len2 = w.length2();
    if (len2 > max * max) body->setAngularVelocity(w * (max / std::sqrt(len2)));
}

void PhysicsWorld::SyncIn(float dt) {
    SortBodies();
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        btRigidBody* body = rb->body_;
        const Transform& t = rb->transform();
        bool moved = false;
        if (t.version() != rb->version_) {
            // The game moved the object: the body jumps there, keeping its velocity.
            btTransform pose = ObjectPose(t) * BodyOffset(rb);
            body->setWorldTransform(pose);
            body->setInterpolationWorldTransform(pose);
            rb->version_ = t.version();
            body->activate(true);
            moved = true;
        }
        if (rb->kinematic_) {
            if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
                // Bullet derives the kinematic velocity from the old and new pose, so the move
                // pushes what it meets.
                btTransform now = body->getWorldTransform() * BodyOffset(rb).inverse();
                Vec3 p = rb->hasMovePosition_ ? rb->movePosition_ : FromBt(now.getOrigin());
                Quat q = rb->hasMoveRotation_ ? rb->moveRotation_ : FromBt(now.getRotation());
                body->setWorldTransform(MakeBt(p, q) * BodyOffset(rb));
                body->activate(true);
                moved = true;
            }
            if (moved) {
                rb->kinematicMoved_ = true;
                // Bullet wakes what touches a moving kinematic body, not what hangs on it.
                for (Joint* j : rb->joints_)
                    for (Rigidbody* other : {j->own_, j->builtConnected_})
                        if (other && other != rb && other->body_) other->body_->activate(true);
            }
            continue;
        }
        if (rb->dampingDt_ != dt) {
            // Bullet damps by (1 - c)^dt; pick c so that a step slows by exactly 1 - d·dt.
            auto convert = [dt](float d) {
                float keep = 1.0f - d * dt;
                return keep <= 0 ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
            };
            body->setDamping(convert(rb->drag_), convert(rb->angularDrag_));
            rb->dampingDt_ = dt;
        }
        rb->preStepVelocity_ = FromBt(body->getLinearVelocity());
        ClampSpin(rb);
    }
    for (Collider* c : standalone_) {
        const Transform& t = c->transform();
        if (t.version() == c->version_) continue;
        c->version_ = t.version();
        if (glm::abs(t.lossyScale()) != c->builtScale_) {
            // A rescaled collider gets a new shape and object (which changes standalone_).
            RefreshCollider(c);
            FlushPending();
            SyncIn(dt);
            return;
        }
        Vec3 p;
        Quat q;
        c->ShapePose(p, q);
        c->object_->setWorldTransform(MakeBt(p, q));
        world_->updateSingleAabb(c->object_);
    }
}

void PhysicsWorld::CheckJoints() {
    for (Joint* j : joints_) {
        if (!j->constraint_ || !j->constraint_->isEnabled()) continue;
        j->AfterStep();
        if (!j->feedback_) continue;
        const btRigidBody* own = j->own_->body_;
        Vec3 force = FromBt(j->feedback_->m_appliedForceBodyB);
        // Bullet reports torque about the body's centre; move it to the anchor.
        Vec3 lever = FromBt(own->getWorldTransform() * ToBt(j->ownAnchor_)) - FromBt(own->getCenterOfMassPosition());
        Vec3 torque = FromBt(j->feedback_->m_appliedTorqueBodyB) - glm::cross(lever, force);
        j->currentForce_ = force;
        j->currentTorque_ = torque;
        float limit = 0;
        if (glm::length(force) > j->breakForce_) limit = j->breakForce_;
        else if (glm::length(torque) > j->breakTorque_) limit = j->breakTorque_;
        else continue;
        Event e = MakeEvent(EventKind::JointBreak, nullptr, nullptr);
        e.joint.Reset(j);
        e.value = limit;
        events_.push_back(e);
    }
    // Broken joints leave the world now, so no later step feels them.
    for (const Event& e : events_) {
        Joint* j = e.joint.Get();
        if (!j) continue;
        DropConstraint(j);
        j->broken_ = true;
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        btRigidBody* body = rb->body_;
        Transform& t = rb->transform();
        if (rb->kinematic_) {
            if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        } else if (!body->isActive() && t.version() == rb->version_) {
            continue;  // asleep and not moved by a parent body
        }
        btTransform pose = body->getWorldTransform() * BodyOffset(rb).inverse();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        rb->version_ = t.version();
    }
}

// Sleep is judged here rather than by Bullet, which compares each step's speeds: one
// trembling hand would keep a resting ragdoll awake for ever. Each body's velocities are
// smoothed over about a fifth of a second, so trembling cancels out while a slow creep does
// not; a Bullet island (bodies that touch or share joints) falls asleep once the kinetic
// energy per kilogram of those smoothed velocities has stayed below the threshold for
// kTimeToSleep in every body of it.
void PhysicsWorld::UpdateSleep(float dt) {
    constexpr float kSmoothing = 0.2f;  // s
    // Half a second: the smoothing has settled by then, and a ragdoll lying still stops
    // costing its joints' solver work sooner.
    constexpr float kTimeToSleep = 0.5f;  // s
    const float keep = std::exp(-dt / kSmoothing);
    islandRest_.assign(size_t(world_->getNumCollisionObjects()), kTimeToSleep);
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_) continue;
        btRigidBody* body = rb->body_;
        if (rb->kinematic_) {
            // A kinematic body that was not moved this step sleeps at once, so that it stops
            // waking what lies against it; a move wakes it again.
            if (!rb->kinematicMoved_ && body->isActive()) {
                body->setLinearVelocity(btVector3(0, 0, 0));
                body->setAngularVelocity(btVector3(0, 0, 0));
                body->setActivationState(ISLAND_SLEEPING);
            }
            rb->kinematicMoved_ = false;
            continue;
        }
        if (!body->isActive()) continue;
        const Vec3 v = FromBt(body->getLinearVelocity());
        const Vec3 w = FromBt(body->getAngularVelocity() * body->getWorldTransform().getBasis());  // body axes
        if (rb->asleep_) {
            // Woken since the last step: it rests again only after a fresh quiet spell.
            rb->asleep_ = false;
            rb->restTime_ = 0;
            rb->restLinear_ = v;
            rb->restAngular_ = w;
        }
        rb->restLinear_ = v + (rb->restLinear_ - v) * keep;
        rb->restAngular_ = w + (rb->restAngular_ - w) * keep;
        const Vec3 inertia = FromBt(body->getLocalInertia());
        const float spin = glm::dot(inertia, rb->restAngular_ * rb->restAngular_) / rb->mass_;
        const float energy = 0.5f * (glm::dot(rb->restLinear_, rb->restLinear_) + spin);
        rb->restTime_ = energy < rb->sleepThreshold_ ? rb->restTime_ + dt : 0;
        const int island = body->getIslandTag();
        if (island >= 0 && size_t(island) < islandRest_.size())
            islandRest_[size_t(island)] = std::min(islandRest_[size_t(island)], rb->restTime_);
    }
    for (Rigidbody* rb : bodies_) {
        if (!rb->inWorld_ || rb->kinematic_ || !rb->body_->isActive()) continue;
        const int island = rb->body_->getIslandTag();
        const float rest = island >= 0 && size_t(island) < islandRest_.size() ? islandRest_[size_t(island)]
                                                                               : rb->restTime_;
        if (rest >= kTimeToSleep) rb->Sleep();
    }
}

Vec3 PhysicsWorld::BodyVelocity(const Collider* c) const {
    Rigidbody* rb = c->owner_;
    if (!rb || !rb->inWorld_) return Vec3(0);
    return rb->kinematic_ ? FromBt(rb->body_->getLinearVelocity()) : rb->preStepVelocity_;
}

void PhysicsWorld::ScanContacts() {
    points_.clear();
    const bool checkIgnores = !ignored_.empty();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            Collider* a = ColliderOf(o0, pt.m_index0);
            Collider* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            Vec3 normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
            if (a->serial_ > b->serial_) {
                std::swap(a, b);
                normal = -normal;
            }
            uint64_t key = PairKey(a, b);
            if (checkIgnores && ignored_.count(key)) continue;
            ContactPoint cp;
            cp.point = 0.5f * (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB()));
            cp.normal = normal;
            cp.separation = pt.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            points_.push_back({key, uint32_t(points_.size()), a, b, cp});
        }
    }
    std::sort(points_.begin(), points_.end(), [](const PointRecord& x, const PointRecord& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });

    contacts_.clear();
    newPairs_.clear();
    size_t old = 0;
    auto exitOld = [&](const PairRecord& p) {
        if (!p.trigger) return;
        events_.push_back(MakeEvent(EventKind::TriggerExit, p.a, p.b));
        events_.push_back(MakeEvent(EventKind::TriggerExit, p.b, p.a));
    };
    for (size_t i = 0; i < points_.size();) {
        size_t end = i;
        while (end < points_.size() && points_[end].key == points_[i].key) ++end;
        const PointRecord& first = points_[i];
        Collider* a = first.a;
        Collider* b = first.b;
        bool trigger = a->isTrigger_ || b->isTrigger_;
        newPairs_.push_back({first.key, a, b, trigger});
        while (old < pairs_.size() && pairs_[old].key < first.key) exitOld(pairs_[old++]);
        bool existed = old < pairs_.size() && pairs_[old].key == first.key;
        if (existed) ++old;
        if (trigger) {
            EventKind kind = existed ? EventKind::TriggerStay : EventKind::TriggerEnter;
            events_.push_back(MakeEvent(kind, a, b));
            events_.push_back(MakeEvent(kind, b, a));
        } else if (!existed) {
            Vec3 va = BodyVelocity(a), vb = BodyVelocity(b);
            uint32_t count = uint32_t(end - i);
            uint32_t beginA = uint32_t(contacts_.size());
            for (size_t k = i; k < end; ++k) contacts_.push_back(points_[k].onA);
            uint32_t beginB = uint32_t(contacts_.size());
            for (size_t k = i; k < end; ++k) {
                ContactPoint cp = points_[k].onA;
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
                contacts_.push_back(cp);
            }
            Event ea = MakeEvent(EventKind::CollisionEnter, a, b);
            ea.relativeVelocity = vb - va;
            ea.contactBegin = beginA;
            ea.contactCount = count;
            Event eb = MakeEvent(EventKind::CollisionEnter, b, a);
            eb.relativeVelocity = va - vb;
            eb.contactBegin = beginB;
            eb.contactCount = count;
            events_.push_back(ea);
            events_.push_back(eb);
        }
        i = end;
    }
    while (old < pairs_.size()) exitOld(pairs_[old++]);
    pairs_.swap(newPairs_);
}

void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        if (e.kind == EventKind::JointBreak) {
            Joint* j = e.joint.Get();
            if (!j || j->gameObject()->IsDestroyed()) continue;
            float value = e.value;
            Deliver(j->gameObject(), [&](Component* c) { c->OnJointBreak(value); });
            td::Destroy(j);
            continue;
        }
        Collider* self = e.self.Get();
        Collider* other = e.other.Get();
        // A side switched off, ignored or destroyed by an earlier callback hears nothing more.
        if (!Usable(self) || !other || !other->registered_) continue;
        switch (e.kind) {
        case EventKind::CollisionEnter: {
            Collision col;
            col.collider = other;
            col.gameObject = other->gameObject();
            col.rigidbody = other->owner_;
            col.layer = other->gameObject()->layer();
            col.relativeVelocity = e.relativeVelocity;
            col.contacts = std::span<const ContactPoint>(contacts_.data() + e.contactBegin, e.contactCount);
            DeliverToSide(self, [&](Component* c) { c->OnCollisionEnter(col); });
            break;
        }
        case EventKind::TriggerEnter:
            DeliverToSide(self, [&](Component* c) { c->OnTriggerEnter(*other); });
            break;
        case EventKind::TriggerStay:
            DeliverToSide(self, [&](Component* c) { c->OnTriggerStay(*other); });
            break;
        case EventKind::TriggerExit:
            DeliverToSide(self, [&](Component* c) { c->OnTriggerExit(*other); });
            break;
        case EventKind::JointBreak:
            break;
        }
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    CheckLayerChanges();
    FlushPending();
    SyncIn(dt);
    for (Joint* j : joints_)
        if (j->dirty_ && !j->constraint_) BuildJoint(j);
    // Building may have destroyed joints whose body is gone; their OnDisable comes later.
    for (Joint* j : joints_) {
        if (!j->constraint_) continue;
        // Between bodies that nothing moves (a posed character before launch) a joint has no
        // work to do and nothing to break.
        bool inert = j->own_->kinematic_ && (!j->builtConnected_ || j->builtConnected_->kinematic_);
        j->constraint_->setEnabled(!inert);
        if (!inert) j->BeforeStep(dt);
    }
    for (WheelCollider* w : wheels_) UpdateWheel(w, dt);
    lastDt_ = dt;
    // One Bullet step of exactly dt (variable-step mode): no substeps, no interpolation.
    world_->stepSimulation(dt, 0, dt);
    events_.clear();
    CheckJoints();
    WriteBack();
    UpdateSleep(dt);
    ScanContacts();
    Dispatch();
}

// ---- Queries -------------------------------------------------------------------------------

namespace {

bool Accepts(const Collider* c, uint32_t mask, bool triggers) {
    if (!c || !Internal::Registered(c)) return false;
    if (!triggers && c->isTrigger()) return false;
    return (mask >> c->gameObject()->layer()) & 1u;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    uint32_t mask;
    bool triggers;
    float length;
    RaycastHit best;
    std::vector<RaycastHit>* all = nullptr;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        RaycastHit h;
        h.point = FromBt(from.lerp(to, r.m_hitFraction));
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        h.normal = FromBt(n.safeNormalize());
        h.distance = r.m_hitFraction * length;
        h.collider = c;
        h.gameObject = c->gameObject();
        h.rigidbody = c->attachedRigidbody();
        m_collisionObject = r.m_collisionObject;
        if (all) {
            all->push_back(h);
            return m_closestHitFraction;  // keep looking
        }
        m_closestHitFraction = r.m_hitFraction;
        best = h;
        return r.m_hitFraction;
    }
};

// Could any collider behind this Bullet object pass the query's filter?
bool MayAccept(const btCollisionObject* obj, uint32_t mask, bool triggers) {
    if (obj->getUserIndex() == int(ProxyKind::Collider))
        return Accepts(static_cast<const Collider*>(obj->getUserPointer()), mask, triggers);
    if (Rigidbody* rb = BodyOf(obj))
        for (const Collider* c : Internal::Colliders(rb))
            if (Accepts(c, mask, triggers)) return true;
    return false;
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    uint32_t mask;
    bool triggers;
    std::vector<Collider*>* out;
    bool* any;

    // Filters before the narrow phase, which costs far more than the test: a foot's ground
    // check would otherwise meet every part of its own ragdoll. A yes-or-no query stops at
    // its first hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (any && *any && !out) return false;
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        return MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObject* obj = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(obj, queryFirst ? index1 : index0);
        if (!Accepts(c, mask, triggers)) return 0;
        if (any) *any = true;
        if (out && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
        return 0;
    }
};

} // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers,
                           RaycastHit* hit, std::vector<RaycastHit>* all) {
    float len = glm::length(dir);
    if (len < 1e-9f || !(maxDistance > 0)) return false;
    // Bullet needs an end point; "infinite" rays stop at a distance no course reaches.
    float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
    Vec3 d = dir / len;
    FlushPending();
    RayCallback cb;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + d * reach);
    cb.mask = mask;
    cb.triggers = triggers;
    cb.length = reach;
    cb.all = all;
    world_->rayTest(cb.from, cb.to, cb);
    if (all) {
        std::sort(all->begin(), all->end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        return !all->empty();
    }
    if (!cb.hasHit()) return false;
    if (hit) *hit = cb.best;
    return true;
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask, bool triggers,
                                 std::vector<Collider*>* out, bool* any) {
    if (!(radius > 0)) return;
    FlushPending();
    querySphere_->setUnscaledRadius(radius);
    queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb;
    cb.query = queryObject_.get();
    cb.mask = mask;
    cb.triggers = triggers;
    cb.out = out;
    cb.any = any;
    world_->contactTest(queryObject_.get(), cb);
}

// ---- Filtering -----------------------------------------------------------------------------

bool PhysicsWorld::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    Side sa = SideOf(a), sb = SideOf(b);
    if (sa.count == 0 || sb.count == 0) return false;
    if (sa.owner && sa.owner == sb.owner) return false;  // parts of one body
    // Solid pairs need something that moves by itself; a trigger reports whatever it touches,
    // scenery included (the editor moves triggers around among static objects).
    if (!sa.dynamic && !sb.dynamic && !sa.trigger && !sb.trigger) return false;
    for (size_t i = 0; i < sa.count; ++i)
        for (size_t k = 0; k < sb.count; ++k) {
            const Collider* ca = sa.colliders[i];
            const Collider* cb = sb.colliders[k];
            if (!LayersCollide(ca->gameObject()->layer(), cb->gameObject()->layer())) continue;
            if (!ignored_.empty() && ignored_.count(PairKey(ca, cb))) continue;
            return true;
        }
    return false;
}

void PhysicsWorld::SetIgnore(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    uint64_t key = PairKey(a, b);
    if (ignore) {
        if (!ignored_.insert(key).second) return;
        PurgePairs(a, true, b);
    } else if (ignored_.erase(key) == 0) {
        return;
    }
    // Let the broadphase judge the pair again.
    for (Collider* c : {a, b}) {
        if (!c->registered_) continue;
        if (c->object_) {
            TakeOut(c);
            QueueAdd(c);
        } else if (c->owner_) {
            ReAddBody(c->owner_);
        }
    }
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    return a && b && ignored_.count(PairKey(a, b));
}

void PhysicsWorld::ForgetIgnores(const Collider* c) {
    if (ignored_.empty()) return;
    for (auto it = ignored_.begin(); it != ignored_.end();) {
        uint64_t k = *it;
        if (uint32_t(k >> 32) == c->serial_ || uint32_t(k) == c->serial_) it = ignored_.erase(it);
        else ++it;
    }
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    uint32_t before = layerRows_[a];
    if (collide) {
        layerRows_[a] |= 1u << b;
        layerRows_[b] |= 1u << a;
    } else {
        layerRows_[a] &= ~(1u << b);
        layerRows_[b] &= ~(1u << a);
    }
    if (before != layerRows_[a]) RefreshAllPairs();
}

void PhysicsWorld::RefreshAllPairs() {
    customMatrix_ = false;
    for (uint32_t row : layerRows_) customMatrix_ = customMatrix_ || row != 0xffffffffu;
    for (Collider* c : std::vector<Collider*>(colliders_)) Rejudge(c);
}

void PhysicsWorld::Rejudge(Collider* c) {
    std::vector<PairRecord> forbidden;
    for (const PairRecord& p : pairs_)
        if ((p.a == c || p.b == c) && !LayersCollide(p.a->gameObject()->layer(), p.b->gameObject()->layer()))
            forbidden.push_back(p);
    for (const PairRecord& p : forbidden) PurgePairs(p.a, true, p.b);
    if (c->object_) {
        TakeOut(c);
        QueueAdd(c);
    } else if (c->owner_) {
        ReAddBody(c->owner_);
    }
}

// Objects moved to another layer are judged again while the matrix switches some pairs off.
void PhysicsWorld::CheckLayerChanges() {
    if (!customMatrix_) return;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        int layer = c->gameObject()->layer();
        if (layer == c->layerCached_) continue;
        c->layerCached_ = layer;
        Rejudge(c);
    }
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    // The game sets gravity every step; the same value again must not wake resting bodies.
    if (g == gravity_) return;
    gravity_ = g;
    world_->setGravity(ToBt(g));
    // Bullet skips sleeping bodies here; give every body its gravity and wake it.
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_) continue;
        rb->body_->setGravity(rb->useGravity_ ? ToBt(g) : btVector3(0, 0, 0));
        rb->body_->activate();
    }
}

} // namespace td::detail
