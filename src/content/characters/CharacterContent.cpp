/*
 * Assembles characters from the loaded tables and registers them as prefabs, together with the
 * character controller and the effect pool. Registration checks the tables first, then registers
 * the character and effect factories that the last two prefabs look up by name. A character
 * factory runs BuildCharacter, which puts the control components on the root, builds and dresses
 * the skeleton under it, and then connects joints, flight, push markers and kit mount by bone
 * name. A bone that is not found is skipped or left null instead of stopping the build.
 */
#include "content/characters/CharacterContent.h"

#include "content/kits/KitModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/AnimController.h"
#include "game/character/CharacterCollie.h"
#include "game/character/CharacterController.h"
#include "game/character/DollPart.h"
#include "game/character/ObjectPool.h"
#include "game/character/PlayerChangePose.h"
#include "game/character/PlayerController.h"
#include "game/character/PlayerSelectPosToPush.h"
#include "game/character/PlayerStart.h"
#include "game/character/PlayerUIBtn.h"
#include "game/character/PoseAnimator.h"
#include "engine/physics/CharacterJoint.h"

namespace td {

namespace {

// Null both when the bone is missing and when it has no joint, as with the root part, so the
// fields wired from this can be null.
CharacterJoint* JointOf(GameObject& hips, const char* name) {
    Transform* t = hips.transform().FindDeep(name);
    return t ? t->gameObject()->GetComponent<CharacterJoint>() : nullptr;
}

GameObject* PartOf(GameObject& hips, const char* name) {
    Transform* t = hips.transform().FindDeep(name);
    return t ? t->gameObject() : nullptr;
}

void WireAnimController(AnimController& a, GameObject& hips) {
    a.LeftUpLeg = JointOf(hips, "mixamorig:LeftUpLeg");
    a.LeftLeg = JointOf(hips, "mixamorig:LeftLeg");
    a.LeftFoot = JointOf(hips, "mixamorig:LeftFoot");
    a.RightUpLeg = JointOf(hips, "mixamorig:RightUpLeg");
    a.RightLeg = JointOf(hips, "mixamorig:RightLeg");
    a.RightFoot = JointOf(hips, "mixamorig:RightFoot");
    a.LeftArm = JointOf(hips, "mixamorig:LeftArm");
    a.LeftForeArm = JointOf(hips, "mixamorig:LeftForeArm");
    a.LeftHand = JointOf(hips, "mixamorig:LeftHand");
    a.RightArm = JointOf(hips, "mixamorig:RightArm");
    a.RightForeArm = JointOf(hips, "mixamorig:RightForeArm");
    a.RightHand = JointOf(hips, "mixamorig:RightHand");
    a.Chest = JointOf(hips, "mixamorig:Spine2");
    a.Head = JointOf(hips, "mixamorig:Head");
}

// Push markers: where the player may push the body (chest, belly, hips, both knees, head).
void AddPushMarkers(PlayerSelectPosToPush& select, GameObject& root, GameObject& hips) {
    // Offsets are local to the named part, so a marker moves with its bone. The negative z puts it
    // on the side where the arrow and the kit mount also sit.
    struct Marker {
        const char* part;
        Vec3 at;
    };
    const Marker markers[] = {
        {"mixamorig:Spine2", {0, 0.14f, -0.12f}}, {"mixamorig:Spine", {0, 0.08f, -0.12f}},
        {"mixamorig:Hips", {0, -0.02f, -0.12f}},  {"mixamorig:LeftLeg", {0, -0.02f, -0.08f}},
        {"mixamorig:RightLeg", {0, -0.02f, -0.08f}}, {"mixamorig:Head", {0, 0.1f, -0.14f}},
    };
    int i = 0;
    for (const Marker& m : markers) {
        GameObject* part = PartOf(hips, m.part);
        if (!part) continue;
        // The number advances for parts that were found, so names stay consecutive: without
        // "mixamorig:Spine" the hips marker becomes PushPos1, not PushPos2. The marker's place in
        // select.positions matches its number as long as the list started empty.
        GameObject* marker = GameObject::Create("PushPos" + std::to_string(i++), &part->transform());
        marker->transform().SetLocalPosition(m.at);
        select.positions.emplace_back(marker);
    }
    // The arrow stands behind the character and points at the chosen marker along +Z.
    GameObject* arrow = GameObject::Create("Arrow", &root.transform());
    arrow->transform().SetLocalPosition(Vec3(0, 1.3f, -0.55f));
    auto yellow = std::make_shared<Material>(Color::Bytes(255, 210, 40), ShaderKind::Unlit);
    GameObject* shaft = GameObject::Create("Shaft", &arrow->transform());
    shaft->transform().SetLocalPosition(Vec3(0, 0, -0.2f));
    // A quarter turn about X lays the mesh's local Y axis along the arrow's Z. The tip gets the
    // same turn, so both parts stay in line when the arrow is rotated.
    shaft->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    shaft->AddComponent<MeshRenderer>(Mesh::Cylinder(0.025f, 0.3f, 12), yellow);
    GameObject* tip = GameObject::Create("Tip", &arrow->transform());
    tip->transform().SetLocalEulerAngles(Vec3(90, 0, 0));
    tip->AddComponent<MeshRenderer>(Mesh::Cone(0.06f, 0.12f, 16), yellow);
    select.arrow = arrow;
}

// A layer name that is already assigned keeps its number; 14 and 15 are used when the lookup finds
// none.
void EnsureLayerNames() {
    if (LayerMask::NameToLayer("Ground") < 0) LayerMask::SetLayerName(14, "Ground");
    if (LayerMask::NameToLayer("Vehicle") < 0) LayerMask::SetLayerName(15, "Vehicle");
}

} // namespace

GameObject* BuildCharacter(CharacterType type, const RagdollDef& ragdoll, const CharacterDef& look) {
    GameObject* root = GameObject::Create(std::string(CharacterTypeName(type)));
    // PlayerStart first: it is the root's PlayerInit, the one the launch switches the animator with.
    root->AddComponent<PlayerStart>();
    auto* ui = root->AddComponent<PlayerUIBtn>();
    ui->maxPower = look.maxPower;
    root->AddComponent<PlayerChangePose>();
    auto* select = root->AddComponent<PlayerSelectPosToPush>();
    auto* controller = root->AddComponent<PlayerController>();
    controller->characterType = type;
    auto* animator = root->AddComponent<PoseAnimator>();
    // The pose set is shared, not copied per character. RegisterCharacterContent refuses to
    // register the prefabs when it is null.
    animator->poses = LoadedPoseSet();

    GameObject* hips = BuildSkeleton(*root, ragdoll, look.build);
    // Without a skeleton the caller still gets a root, but one that carries just the control
    // components added above. AnimController, flight, markers and kits need the hips and are left
    // out.
    if (!hips) return root;
    DressSkeleton(*hips, ragdoll, look);
    auto* anim = root->AddComponent<AnimController>();
    // Has to follow BuildSkeleton, because the joints are looked up by name among the parts it
    // made.
    WireAnimController(*anim, *hips);
    // Goes on the hips rather than on the root. The mask set below clears one bit: for ragdoll
    // layer 9 that is 1 << 9, or 512.
    auto* flight = hips->AddComponent<CharacterCollie>();
    flight->animController = anim;
    // The look-ahead ray must not see the ragdoll's own parts.
    flight->layerMask = LayerMask::kEverything & ~(1u << uint32_t(ragdoll.layer));
    AddPushMarkers(*select, *root, *hips);
    // Kits mount on the back of the chest.
    if (GameObject* chest = PartOf(*hips, "mixamorig:Spine2")) {
        GameObject* mount = GameObject::Create("KitMount", &chest->transform());
        mount->transform().SetLocalPosition(Vec3(0, 0.14f, -0.14f));
        // The head is optional here: when it is missing, or has no body, MountKits receives null
        // for it.
        GameObject* head = PartOf(*hips, "mixamorig:Head");
        MountKits(*mount, hips->GetComponent<Rigidbody>(), head ? head->GetComponent<Rigidbody>() : nullptr);
    }
    return root;
}

bool RegisterCharacterContent() {
    // The table lives until the program exits, so the factories below can capture this raw
    // pointer.
    const RagdollDef* ragdoll = LoadedRagdollDef();
    const std::vector<CharacterDef>* looks = LoadedCharacterDefs();
    // Tested before the first registration, so a bad table cannot leave half of the content
    // registered. The loaders remember a failure, so a second call in the same run fails too.
    if (!ragdoll || !looks || !LoadedPoseSet()) {
        Log::Error("characters", "character content not registered: a tuning table is bad");
        return false;
    }
    EnsureLayerNames();
    auto bone = std::make_shared<Material>(Color::Bytes(238, 232, 210));
    bone->name = "ChacracterColor";
    bone->emission = Color::Bytes(60, 60, 55);
    bone->smoothness = 0.6f;
    Resources::RegisterAsset<Material>("Materials/ChacracterColor", bone);
    RegisterCharacterEffects();

    for (const CharacterDef& look : *looks) {
        // The factory owns a copy of its look and so does not depend on the loop variable or the
        // list.
        CharacterDef copy = look;
        Resources::RegisterPrefab(std::string(CharacterTypeName(look.type)),
                                  [ragdoll, copy] { return BuildCharacter(copy.type, *ragdoll, copy); });
    }
    // The templates are instantiated by name, so the character prefabs above must be registered by
    // the time this factory runs. A template that cannot be made is skipped, and the controller is
    // added once the others are in place as children.
    Resources::RegisterPrefab("CharacterController", [] {
        GameObject* go = GameObject::Create("CharacterController");
        for (int t = 1; t <= 9; ++t) {
            // Templates stay asleep: only the copies made from them wake and simulate.
            GameObject* tmpl = Instantiate(std::string(CharacterTypeName(CharacterType(t))), &go->transform());
            if (tmpl) tmpl->SetActive(false);
        }
        go->AddComponent<CharacterController>();
        return go;
    });
    Resources::RegisterPrefab("ObjectPool", [] {
        GameObject* go = GameObject::Create("ObjectPool");
        auto* pool = go->AddComponent<ObjectPool>();
        // The effects are looked up by path when this factory runs, which is why
        // RegisterCharacterEffects is called earlier in the registration.
        pool->Pools = {
            {"BloodFx", Resources::LoadPrefab("Effects/BloodFx"), 12},
            {"BuiFx", Resources::LoadPrefab("Effects/BuiFx"), 10},
            {"OcFx", Resources::LoadPrefab("Effects/OcFx"), 6},
            {"BoomFx", Resources::LoadPrefab("Effects/BoomFx"), 4},
        };
        return go;
    });
    return true;
}

} // namespace td
