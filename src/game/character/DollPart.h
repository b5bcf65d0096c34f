#pragma once
// DollPart: one body part of the ragdoll. It turns the part's own collisions into damage,
// score, sounds and effects, decides when a bone counts as broken and a limb as torn off,
// keeps torn limbs loose, bounces the part, and the feet report whether the character
// stands on ground.
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/GameTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace td {

class CharacterJoint;
class Collider;
class Material;
class Rigidbody;

class DollPart : public Component {
public:
    BodyType bodyType = BodyType::Pelvis;
    /// The object whose mesh shows this part (flashes red, shows the bone); may be empty.
    Ref<GameObject> BodyPart;
    Ref<Collider> colliderBox;
    Ref<Rigidbody> rb;
    /// The joint to the parent part; empty on the root and once it has broken.
    Ref<CharacterJoint> join;
    std::string nameOb;
    /// The bone material ("Materials/ChacracterColor").
    std::shared_ptr<Material> materialFade;
    /// The visual object's own material at creation.
    std::shared_ptr<Material> defaultMaterial;
    Color colorDefault;
    /// Mask of the layer named "Ground".
    uint32_t layerMask = 0;
    /// Damage grace time (s of game time); no damage while above 0.
    float delayTime = 1;

    /// Name of the ragdoll's root part, which has no joint and takes no contact damage.
    static constexpr const char* kRootName = "mixamorig:Hips";
    /// Factor on the content's joint break force and torque.
    static constexpr float kBreakFactor = 1.7f;

    void Awake() override;
    void LateUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnJointBreak(float breakForce) override;

    /// Scores one hit on this part (no effect during the grace time).
    void TakeDamage(float damage, bool blooding);
    float TakeDamageCoefficient() const { return TakeDamageCoefficient(bodyType); }
    /// 1.5 pelvis and chest, 2 head, 1.2 hips and upper arms, 1 for every other value.
    static float TakeDamageCoefficient(BodyType type);
    /// Blood from the effect pool at this part.
    void PlayFx();
    /// Every collider of the current character ignores `c` from now on.
    void Ingnorecollider(Collider* c);
    /// Stops every body of the current character.
    void NoVelocity();
    /// Switches the joint's projection and preprocessing (not on the root or without joint).
    void EnableProjection(bool isActive);
    /// The upward push a contact of relative speed v gives (0 on layers 11, 12 and 0).
    static float BounceImpulse(float v) { return v < 10.0f ? v : 10.0f; }

private:
    /// Still held by its character joint (a broken joint reads as gone at once).
    bool HasJoint() const;
    void UpdateBounce(const Collision& collision, float v);
    void GroundTest();
    void RedFlash();
    Routine GetDamageChangeColor();
    Routine ShowBone();
};

} // namespace td
