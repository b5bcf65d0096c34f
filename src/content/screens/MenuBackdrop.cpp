#include "content/screens/MenuBackdrop.h"

#include "content/characters/CharacterContent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sky.h"
#include "game/character/PoseAnimator.h"

#include <memory>

namespace td {

namespace {

void Block(Transform* parent, const char* name, Vec3 centre, Vec3 size, Color color) {
    GameObject* ob = GameObject::Create(name, parent);
    ob->transform().SetPosition(centre);
    ob->AddComponent<MeshRenderer>(Mesh::Box(size), std::make_shared<Material>(color));
}

// A start platform with its stairs going down and away, on grass: the first course in small.
void Stage(Transform* parent) {
    Block(parent, "Grass", {0, -3.1f, 8}, {40, 0.2f, 40}, Color::Bytes(96, 160, 88));
    Block(parent, "Platform", {0, -0.25f, 0}, {8, 0.5f, 3.2f}, Color::Bytes(200, 190, 176));
    Block(parent, "PlatformEdge", {0, -0.02f, -1.55f}, {8, 0.06f, 0.1f}, Color::Bytes(255, 200, 40));
    Block(parent, "Pillar", {0, -1.8f, 0}, {7.6f, 2.6f, 3.0f}, Color::Bytes(150, 140, 130));
    for (int i = 0; i < 6; ++i) {
        float z = 2.0f + 0.9f * float(i), top = -0.45f * float(i + 1);
        Color c = i % 2 ? Color::Bytes(120, 140, 190) : Color::Bytes(150, 170, 215);
        Block(parent, "Step", {0, (top - 3.0f) * 0.5f, z}, {5, top + 3.0f, 0.9f}, c);
    }
    Block(parent, "RailLeft", {-2.6f, -0.9f, 4.3f}, {0.2f, 0.4f, 5.6f}, Color::Bytes(110, 60, 50));
    Block(parent, "RailRight", {2.6f, -0.9f, 4.3f}, {0.2f, 0.4f, 5.6f}, Color::Bytes(110, 60, 50));
}

struct Figure {
    CharacterType type;
    const char* pose;
    Vec3 at;
    float yaw;  // degrees; 180 faces the camera
};

void Characters(Transform* parent) {
    const RagdollDef* ragdoll = LoadedRagdollDef();
    const std::vector<CharacterDef>* looks = LoadedCharacterDefs();
    if (!ragdoll || !looks) return;
    // Either side of the Play button, one a step behind, so none stands under it.
    const Figure figures[] = {
        {CharacterType::StickPolice, "normalPose1", {-2.3f, 0, -0.2f}, 155},
        {CharacterType::StickUgly, "fatPose4", {2.4f, 0, -0.1f}, 205},
        {CharacterType::StickPirate, "normalPose2", {-3.4f, 0, 0.9f}, 170},
        {CharacterType::StickBoxer, "standing1", {3.5f, 0, 1.0f}, 195},
    };
    for (const Figure& f : figures)
        for (const CharacterDef& look : *looks) {
            if (look.type != f.type) continue;
            GameObject* root = GameObject::Create(std::string(CharacterTypeName(f.type)), parent);
            root->transform().SetPosition(f.at);
            root->transform().SetEulerAngles(Vec3(0, f.yaw, 0));
            // The skeleton's bodies start kinematic: the figures hold their poses and never fall.
            GameObject* hips = BuildSkeleton(*root, *ragdoll, look.build);
            if (!hips) break;
            DressSkeleton(*hips, *ragdoll, look);
            auto* animator = root->AddComponent<PoseAnimator>();
            animator->poses = LoadedPoseSet();
            animator->Play(f.pose);
            animator->Step(1.0f);
            break;
        }
}

} // namespace

void MenuBackdrop::OnEnable() { RenderSettings::SetSkybox(Sky::Get(sky)); }

GameObject* BuildMenuBackdrop(GameObject& menuCamera) {
    // Slightly above the platform, looking a little down on the figures and along the stairs.
    menuCamera.transform().SetPosition(Vec3(0, 1.5f, -7.2f));
    menuCamera.transform().SetEulerAngles(Vec3(5, 0, 0));
    GameObject* backdrop = GameObject::Create("MenuBackdrop", &menuCamera.transform());
    // Children are placed in world terms: undo the camera's own pose.
    backdrop->transform().SetPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
    backdrop->AddComponent<MenuBackdrop>();
    Stage(&backdrop->transform());
    Characters(&backdrop->transform());
    GameObject* sun = GameObject::Create("Sun", &backdrop->transform());
    sun->transform().SetEulerAngles(Vec3(45, -35, 0));
    sun->AddComponent<Light>()->intensity = 1.2f;
    return backdrop;
}

} // namespace td
