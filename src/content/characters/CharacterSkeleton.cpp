#include "content/characters/CharacterContent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/DollPart.h"

#include <iterator>
#include <map>

namespace td {

namespace {

constexpr float kPartAngularDrag = 0.3f;    // per second
// A round part (the head) lying on the ground has nothing to stop it rolling, so a joint
// resting at its limit rocks it to and fro for ever; the extra drag stands in for the
// rolling resistance the colliders do not have.
constexpr float kRoundPartAngularDrag = 1.0f;  // per second

void AddCollider(GameObject& go, const PartShapeSize& p) {
    Collider* collider = nullptr;
    switch (p.shape) {
    case PartShape::Box: {
        auto* c = go.AddComponent<BoxCollider>();
        c->SetSize(p.size);
        collider = c;
        break;
    }
    case PartShape::Capsule: {
        auto* c = go.AddComponent<CapsuleCollider>();
        c->SetRadius(p.radius);
        c->SetHeight(p.height);
        c->SetDirection(CapsuleCollider::Direction::Y);
        collider = c;
        break;
    }
    case PartShape::Sphere: {
        auto* c = go.AddComponent<SphereCollider>();
        c->SetRadius(p.radius);
        collider = c;
        break;
    }
    }
    collider->SetCenter(p.center);
    // Parts slide and roll along slopes rather than sticking; a touch of bounce reads well.
    collider->SetMaterial(PhysicMaterial{0.1f, 0.5f});
}

// Parts two links apart (siblings, grandparent and grandchild) overlap at every bend of the
// joint between them, and their joint limits already keep them apart. Letting them touch only
// makes a folded ragdoll push against itself, so it jitters instead of coming to rest.
void IgnoreNearParts(const std::map<std::string, GameObject*>& byName, const RagdollDef& ragdoll) {
    std::map<std::string, std::string> parentOf;
    for (const PartDef& p : ragdoll.parts) parentOf[p.name] = p.parent;
    auto near = [&](const std::string& a, const std::string& b) {
        const std::string& pa = parentOf[a];
        const std::string& pb = parentOf[b];
        bool siblings = !pa.empty() && pa == pb;
        bool grand = (!pa.empty() && parentOf[pa] == b) || (!pb.empty() && parentOf[pb] == a);
        return siblings || grand;
    };
    for (auto a = byName.begin(); a != byName.end(); ++a)
        for (auto b = std::next(a); b != byName.end(); ++b)
            if (near(a->first, b->first))
                Physics::IgnoreCollision(a->second->GetComponent<Collider>(), b->second->GetComponent<Collider>());
}

} // namespace

GameObject* BuildSkeleton(GameObject& root, const RagdollDef& ragdoll, const CharacterBuild& build) {
    std::map<std::string, GameObject*> byName;
    GameObject* hips = nullptr;
    for (const PartDef& p : ragdoll.parts) {
        Transform* parent = p.parent.empty() ? &root.transform() : &byName.at(p.parent)->transform();
        GameObject* go = GameObject::Create(p.name, parent);
        go->SetLayer(ragdoll.layer);
        PartShapeSize shape = ResolvePartShape(ragdoll, p, build);
        go->transform().SetLocalPosition(shape.position);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(p.mass);
        body->SetAngularDrag(shape.shape == PartShape::Sphere ? kRoundPartAngularDrag : kPartAngularDrag);
        body->SetKinematic(true);
        AddCollider(*go, shape);
        if (p.joint) {
            const JointDef& j = *p.joint;
            auto* joint = go->AddComponent<CharacterJoint>();
            joint->SetConnectedBody(byName.at(p.parent)->GetComponent<Rigidbody>());
            joint->SetAnchor(Vec3(0));
            joint->SetAxis(glm::normalize(j.axis));
            joint->SetSwingAxis(glm::normalize(j.swingAxis));
            joint->SetTwistLimits(SoftJointLimit{j.twistLow}, SoftJointLimit{j.twistHigh});
            joint->SetSwing1Limit(SoftJointLimit{j.swing1});
            joint->SetSwing2Limit(SoftJointLimit{j.swing2});
            joint->SetBreakForce(j.breakForce);
            joint->SetBreakTorque(j.breakTorque);
            joint->SetEnableProjection(true);
        }
        auto* part = go->AddComponent<DollPart>();
        part->bodyType = p.type;
        byName[p.name] = go;
        if (p.parent.empty()) hips = go;
    }
    IgnoreNearParts(byName, ragdoll);
    return hips;
}

} // namespace td
