/*
 * Turns what happens to one body part of the ragdoll into score, sound and visuals. Collisions
 * arrive with their relative speed, bounce the part, detach it if its joint is gone, and pass the
 * speed on to TakeDamage as the damage. A broken joint enters the same method with a fixed damage
 * of 100. TakeDamage picks one bracket and books the points on screen, in the run's tally and in
 * the replay. The feet also test for ground and set the static falling flag that CharacterCollie
 * reads.
 */
#include "game/character/DollPart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/traps/Boom.h"
#include "game/character/ObjectPool.h"
#include "game/character/PartVisual.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerInit.h"
#include "game/core/GameManager.h"
#include "game/core/Saturating.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/SummaryScore.h"
#include "game/run/UIDamage.h"
#include "game/run/UIGamePlay.h"

namespace td {

namespace {

using Category = UIDamage::DamageType;

bool Playing() { return GameManager::gameState == GameState::Playing; }

void ShowLabel(Category c) {
    if (UIDamage* ui = UIDamage::Instance()) ui->ShowItem(c);
}

void AddScreenScore(int value) {
    if (UIGamePlay* ui = UIGamePlay::Instance()) ui->UpdateScore(value);
}

AchievementInfo* Achievements() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->playerData.AchievementInfo : nullptr;
}

void Grunt() {
    if (AudioManager* a = AudioManager::Instance()) a->PlayCharacterSound(true);
}

bool IsExplosive(const GameObject& go) { return go.GetComponent<Boom>() != nullptr; }

} // namespace

float DollPart::TakeDamageCoefficient(BodyType type) {
    switch (type) {
    case BodyType::Pelvis:
    case BodyType::Chest: return 1.5f;
    case BodyType::Head: return 2.0f;
    case BodyType::LeftHips:
    case BodyType::RightHips:
    case BodyType::LeftArm:
    case BodyType::RightArm: return 1.2f;
    default: return 1.0f;
    }
}

// False both for a part that never had a joint and for one whose joint has broken.
bool DollPart::HasJoint() const {
    CharacterJoint* j = join.Get();
    return j && !j->isBroken();
}


void DollPart::Awake() {
    rb.Reset(GetComponent<Rigidbody>());
    join.Reset(GetComponent<CharacterJoint>());
    // Comes before the early return so that a part without a BodyPart gets projection too. Such a
    // part skips the rest, which is why later code checks its materials and collider before use.
    EnableProjection(true);
    if (!BodyPart) return;
    materialFade = Resources::Load<Material>("Materials/ChacracterColor");
    // The renderer's own copy, so that a flash stays on this part.
    defaultMaterial = PartVisual::OwnMaterial(BodyPart.Get());
    if (defaultMaterial) colorDefault = defaultMaterial->color;
    layerMask = LayerMask::GetMask("Ground");
    nameOb = name();
    colliderBox.Reset(GetComponent<Collider>());
    if (CharacterJoint* j = join.Get()) {
        // Scales whatever strength the joint already has, so running this twice on one joint would
        // apply the factor twice.
        j->SetBreakForce(j->breakForce() * kBreakFactor);
        j->SetBreakTorque(j->breakTorque() * kBreakFactor);
        EnableProjection(true);
    }
}

void DollPart::EnableProjection(bool isActive) {
    // Awake calls this once before nameOb is filled, so the live name is compared as well.
    if (nameOb == kRootName || name() == kRootName) return;
    CharacterJoint* j = HasJoint() ? join.Get() : nullptr;
    if (!j) return;
    j->SetEnableProjection(isActive);
    j->SetEnablePreprocessing(isActive);
}

void DollPart::LateUpdate() {
    if (!Playing()) return;
    if (delayTime > 0) delayTime -= Time::deltaTime();
    if (bodyType == BodyType::LeftFoot || bodyType == BodyType::RightFoot) GroundTest();
}

void DollPart::GroundTest() {
    Vec3 p = transform().position();
    // On a vehicle the feet rest on it, not on ground: the flag keeps what it was.
    if (Physics::CheckSphere(p, 0.5f, LayerMask::GetMask("Vehicle"))) return;
    // A zero mask means that Awake returned before setting it.
    uint32_t ground = layerMask ? layerMask : LayerMask::GetMask("Ground");
    PlayerController::IsFalling = !Physics::CheckSphere(p, 0.5f, ground);
}

void DollPart::OnCollisionEnter(const Collision& collision) {
    if (!Playing()) return;
    int otherLayer = collision.layer;
    float v = glm::length(collision.relativeVelocity);

    if (!HasJoint() && bodyType == BodyType::Head) {
        Log::Info("character", "break");
        AudioManager::canVoice = false;
    }
    // Placed before the root check: the root still bounces, but takes no collision damage. Layer 9
    // gives no bounce, yet can still hurt the other parts.
    if (otherLayer != 9) UpdateBounce(collision, v);
    if (name() == kRootName) return;

    if (!HasJoint() && colliderBox) {
        // A torn limb falls freely and leaves the skeleton on its first contact.
        if (Rigidbody* body = rb.Get()) body->SetDrag(0);
        // The drag has to be cleared before this. Once detached, the limb is no longer among the
        // children that CharacterCollie::SetDragAll visits, so a timed drag still running would
        // never be taken off it.
        transform().SetParent(nullptr, true);
        colliderBox->RemoveMaterial();
    }

    // Speeds above 30 add the label, the bone and its sound. TakeDamage sorts the same speed again
    // by its own limits, where bone breaking starts above 26 and ends below 100.
    if (v > 30.0f) {
        ShowLabel(Category::BoneBreakingScore);
        TakeDamage(v, false);
        StartRoutine(ShowBone());
        if (AudioManager* a = AudioManager::Instance()) a->SoundBreakBone();
    } else if (v > 5.0f) {
        if (otherLayer == 14) {
            if (ObjectPool* pool = ObjectPool::Instance())
                pool->SpawnFxFromPool(transform().position(), Quat(1, 0, 0, 0), "BuiFx");
            // The ground sound is kept to the trunk, head, hips and upper arms; the dust effect
            // above plays for any part.
            switch (bodyType) {
            case BodyType::Pelvis:
            case BodyType::Chest:
            case BodyType::Head:
            case BodyType::LeftHips:
            case BodyType::RightHips:
            case BodyType::LeftArm:
            case BodyType::RightArm:
                if (AudioManager* a = AudioManager::Instance()) a->SoundColliderGround();
                break;
            default: break;
            }
        }
        TakeDamage(v, false);
    }
}

void DollPart::UpdateBounce(const Collision& collision, float v) {
    int layer = collision.layer;
    // Together with the caller's test, layers 0, 9, 11 and 12 give no bounce, and neither does an
    // object carrying a Boom.
    if (layer == 11 || layer == 12 || layer == 0) return;
    if (collision.gameObject && IsExplosive(*collision.gameObject)) return;
    if (Rigidbody* body = rb.Get()) body->AddForce(Vec3(0, BounceImpulse(v), 0), ForceMode::Impulse);
}

void DollPart::TakeDamage(float damage, bool blooding) {
    // LateUpdate runs this delay down only while playing. Until it is used up, hits and joint
    // breaks alike score nothing and show no blood.
    if (delayTime > 0) return;
    // A chest hit at speed 40 gives 40 * 6 * 1.5 = 360 points, booked below as a bone break.
    int value = SaturatingInt(damage * 6.0f * TakeDamageCoefficient());
    SummaryScore* tally = SummaryScore::Instance();
    AchievementInfo* achievements = Achievements();
    // The exact comparison works because OnJointBreak passes the literal 100, which marks a torn
    // joint rather than a speed. A head torn off gives 100 * 6 * 2 = 1200 points. Changing that
    // literal would move joint breaks into another bracket.
    if (damage == 100.0f) {
        Grunt();
        if (tally) tally->DismemberScore = SaturatingAdd(tally->DismemberScore, value);
        AddScreenScore(value);
        ReplayRecorder::NoteScore(ScoreKind::Dismember, value, int(bodyType));
        if (achievements) achievements->NumberOfDismember = SaturatingAdd(achievements->NumberOfDismember, 1);
        RedFlash();
        ShowLabel(Category::DismemberScore);
    } else if (damage > 100.0f) {
        Grunt();
        AddScreenScore(value);
        if (tally) tally->DamageScore = SaturatingAdd(tally->DamageScore, value);
        ReplayRecorder::NoteScore(ScoreKind::HeavyHit, value, int(bodyType));
        RedFlash();
    } else if (damage > 26.0f) {
        // No grunt or flash in this bracket; above 30 the collision code shows the bone and plays
        // its sound instead.
        AddScreenScore(value);
        if (tally) tally->BoneBreakingScore = SaturatingAdd(tally->BoneBreakingScore, value);
        ReplayRecorder::NoteScore(ScoreKind::BoneBreak, value, int(bodyType));
        if (achievements) achievements->NumberOfBreakBone = SaturatingAdd(achievements->NumberOfBreakBone, 1);
        if (GameManager* gm = GameManager::Instance())
            gm->playerData.dailyMission.BreakBoneTime = SaturatingAdd(gm->playerData.dailyMission.BreakBoneTime, 1);
    } else if (damage > 5.0f) {
        Grunt();
        AddScreenScore(value);
        if (tally) tally->DamageScore = SaturatingAdd(tally->DamageScore, value);
        ReplayRecorder::NoteScore(ScoreKind::Hit, value, int(bodyType));
        RedFlash();
    }
    if (blooding) {
        PlayFx();
        RedFlash();
    }
}

void DollPart::PlayFx() {
    if (ObjectPool* pool = ObjectPool::Instance())
        pool->SpawnFxFromPool(transform().position(), Quat(1, 0, 0, 0), "BloodFx");
}

void DollPart::RedFlash() {
    // Without its own material there is nothing to colour, and the routine below uses
    // defaultMaterial unchecked.
    if (!PartVisual::HasRenderer(BodyPart.Get()) || !defaultMaterial) return;
    StartRoutine(GetDamageChangeColor());
}

Routine DollPart::GetDamageChangeColor() {
    // Only the part's own material turns red: the bone material is shared by every part.
    std::shared_ptr<Material> own = defaultMaterial;
    own->color = Color(1, 0, 0, 1);
    co_await WaitRealtime(0.1f);
    // The tween holds the material only weakly, so a part destroyed during the fade does not keep
    // it alive; the setter then does nothing. It fades to the colour recorded in Awake, not the
    // one found at the start, so overlapping flashes still end at the normal colour.
    std::weak_ptr<Material> weak = own;
    Tweens::To<Vec4>(
        [weak] {
            auto m = weak.lock();
            return m ? m->color.ToVec4() : Vec4(0);
        },
        [weak](const Vec4& c) {
            if (auto m = weak.lock()) m->color = Color(c.r, c.g, c.b, c.a);
        },
        colorDefault.ToVec4(), 0.2f)
        ->SetTarget(this);
}

Routine DollPart::ShowBone() {
    if (!PartVisual::HasRenderer(BodyPart.Get()) || !materialFade) co_return;
    // Swaps the material on the renderer instead of recolouring it, since the bone material is
    // shared. A flash meanwhile changes only defaultMaterial, which is not on show until the swap
    // back.
    PartVisual::Show(BodyPart.Get(), materialFade);
    co_await Wait(2.0f);
    PartVisual::Show(BodyPart.Get(), defaultMaterial);
}

void DollPart::OnJointBreak(float breakForce) {
    // Any part scores its loss and bleeds; the steps after this are for the pelvis alone, whose
    // break also takes away the eject button and moves the part to layer 0.
    TakeDamage(100.0f, true);
    if (bodyType != BodyType::Pelvis) return;
    if (UIGamePlay* ui = UIGamePlay::Instance())
        if (GameObject* eject = ui->ejectBtn.Get()) eject->SetActive(false);
    gameObject()->SetLayer(0);
}

// Handed to the current character's PlayerInit rather than handled by this part; without a
// character nothing happens. NoVelocity takes the same route.
void DollPart::Ingnorecollider(Collider* c) {
    if (PlayerController* pc = PlayerController::Instance())
        if (PlayerInit* init = pc->playerInit.Get()) init->IngnoreCollider(c);
}

void DollPart::NoVelocity() {
    if (PlayerController* pc = PlayerController::Instance())
        if (PlayerInit* init = pc->playerInit.Get()) init->NoVelocity();
}

} // namespace td
