#include "content/pictures/ItemPictures.h"

#include "content/characters/CharacterContent.h"
#include "content/courses/CourseDef.h"
#include "content/kits/KitModels.h"
#include "content/pictures/PictureStudio.h"
#include "content/traps/TrapTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/character/PoseAnimator.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace td {

namespace {

// Editor overlap masks are no part of how a trap looks.
constexpr int kEditorMaskLayer = 20;
// A course's picture: degrees of view and the band of heights it is seen from.
constexpr float kCourseFieldOfView = 40.0f;
constexpr float kCoursePitchLow = 22.0f, kCoursePitchHigh = 45.0f;
// How much of the view the course fills.
constexpr float kCourseFill = 0.96f;
// Pieces wider than this (m) are the ground around a course, not the course.
constexpr float kGroundPlate = 120.0f;

struct Pose {
    CharacterType type;
    const char* pose;
};
// Each character in a stance that suits it.
constexpr Pose kPoses[] = {
    {CharacterType::Stickman, "normalPose1"},   {CharacterType::StickUgly, "fatPose4"},
    {CharacterType::StickBoxer, "standing1"},   {CharacterType::StickPolice, "standing"},
    {CharacterType::StickFBI, "normalPose3"},   {CharacterType::StickPirate, "standing1"},
    {CharacterType::StickSanta, "standing"},    {CharacterType::StickAthlete, "normalPose1"},
    {CharacterType::Ironman, "standing1"},
};

// A posed, dressed character under `parent` (no bodies wake: the parent is inactive).
GameObject* PosedCharacter(CharacterType type, Transform& parent, Vec3 at, float yaw) {
    const RagdollDef* ragdoll = LoadedRagdollDef();
    const std::vector<CharacterDef>* looks = LoadedCharacterDefs();
    if (!ragdoll || !looks) return nullptr;
    auto look = std::find_if(looks->begin(), looks->end(), [type](const CharacterDef& d) { return d.type == type; });
    if (look == looks->end()) return nullptr;
    GameObject* root = GameObject::Create(std::string(CharacterTypeName(type)), &parent);
    root->transform().SetLocalPosition(at);
    root->transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    GameObject* hips = BuildSkeleton(*root, *ragdoll, look->build);
    if (!hips) return nullptr;
    DressSkeleton(*hips, *ragdoll, *look);
    const char* pose = "standing";
    for (const Pose& p : kPoses)
        if (p.type == type) pose = p.pose;
    auto* animator = root->AddComponent<PoseAnimator>();
    animator->poses = LoadedPoseSet();
    animator->Play(pose);
    return root;
}

PixelImage Item(PictureStudio& studio, int width, int height, float yaw, float pitch, float fill = 0.84f) {
    studio.Mirror(kEditorMaskLayer);
    if (studio.SubjectBounds().size() == Vec3(0)) return {};
    return studio.ShootItem(width, height, yaw, pitch, fill);
}

} // namespace

PixelImage CharacterPicture(CharacterType type, int width, int height) {
    PictureStudio studio;
    // Turned a little towards the viewer's left, so the figure reads as a body and not a sign.
    if (!PosedCharacter(type, studio.holder(), Vec3(0), -20.0f)) return {};
    return Item(studio, width, height, 15.0f, 8.0f, 0.86f);
}

PixelImage VehiclePicture(VehicleType type, int width, int height) {
    PictureStudio studio;
    if (!Instantiate(std::string(VehicleTypeName(type)), &studio.holder())) return {};
    return Item(studio, width, height, 55.0f, 16.0f);
}

PixelImage TrapPicture(TrapType type, int width, int height) {
    PictureStudio studio;
    if (!Instantiate(kTrapFolder + std::string(TrapTypeName(type)), &studio.holder())) return {};
    return Item(studio, width, height, 35.0f, 20.0f);
}

PixelImage KitPicture(KitType type, int width, int height) {
    PictureStudio studio;
    GameObject* mount = GameObject::Create("KitMount", &studio.holder());
    MountKits(*mount, nullptr, nullptr);
    const std::string wanted(KitTypeName(type));
    bool found = false;
    for (Transform* kit : mount->transform().children()) {
        const bool show = kit->gameObject()->name() == wanted;
        kit->gameObject()->SetActive(show);
        found = found || show;
        // Stood up and turned so its face shows: on the back it hangs facing away.
        if (show) kit->SetLocalEulerAngles(Vec3(0, 180, 0));
    }
    if (!found) return {};
    return Item(studio, width, height, 35.0f, 18.0f, 0.8f);
}

PixelImage CoursePicture(int map, int width, int height) {
    CourseDef def;
    if (!LoadCourseDef(map, def)) return {};
    PictureStudio studio;
    if (!Instantiate("Maps/" + std::to_string(map), &studio.holder())) return {};
    // The character waiting at the top gives the course its scale.
    PosedCharacter(CharacterType::Stickman, studio.holder(), def.characterStart, 0.0f);
    studio.Mirror();
    // The ground plates reach far beyond the course: the view is framed to the rest.
    const Bounds b = studio.SubjectBounds(kGroundPlate);
    if (b.size() == Vec3(0)) return {};
    // From where the course's own opening flight starts (the side its author shows it from),
    // high enough to see down into it, framed to the whole course.
    float yaw = -122.0f, pitch = 28.0f;
    if (!def.dollyTrack.empty()) {
        const Vec3 back = def.dollyTrack.front() - def.dollyTarget;
        if (glm::length(back) > 1e-3f) {
            yaw = glm::degrees(std::atan2(back.x, back.z));
            pitch = std::clamp(glm::degrees(std::asin(back.y / glm::length(back))), kCoursePitchLow, kCoursePitchHigh);
        }
    }
    StudioView view = FramePoints(studio.SubjectCorners(kGroundPlate), yaw, pitch, float(width) / float(height),
                                  kCourseFieldOfView, kCourseFill);
    view.farClip = 2500.0f;
    const int sky = GameManager::SkyIndexForMap(map).value_or(0);
    return studio.ShootView(width, height, view, sky, def.sunEuler);
}

PixelImage CustomMapPicture(const MapEditor& map, int width, int height) {
    PictureStudio studio;
    for (const MapEditor::ObjectPos& ob : map.listObject) {
        if (ob.trapName != TrapType::None) {
            GameObject* trap = Instantiate(kTrapFolder + std::string(TrapTypeName(ob.trapName)), &studio.holder());
            if (!trap) continue;
            trap->transform().SetLocalPosition(ob.pos);
            trap->transform().SetLocalEulerAngles(ob.rot);
            trap->transform().SetLocalScale(ob.scale);
        } else if (ob.CharacterName != CharacterType::None) {
            PosedCharacter(ob.CharacterName, studio.holder(), ob.pos, 90.0f);
        }
    }
    studio.Mirror(kEditorMaskLayer);
    Bounds b = studio.SubjectBounds();
    if (b.size() == Vec3(0)) return {};
    // As the editor frames a map: its extent along z and y with a margin of 10 all round.
    constexpr float kMargin = 10.0f;
    const float w = b.size().z + 2 * kMargin, h = b.size().y + 2 * kMargin;
    StudioView view;
    view.orthographic = true;
    view.orthographicSize = 0.5f * (w / h <= float(width) / float(height) ? h : w * float(height) / float(width));
    view.target = b.center;
    view.eye = b.center - Vec3(200, 0, 0);
    view.farClip = 600.0f;
    // The clear day: the built-in maps' pictures read at a glance.
    return studio.ShootView(width, height, view, 0, Vec3(40, 60, 0));
}

} // namespace td
