#include "content/screens/GamePlayScreen.h"

#include "content/courses/CourseDef.h"
#include "engine/camrig/CameraBrain.h"
#include "engine/camrig/CameraOffset.h"
#include "engine/camrig/DollyCamera.h"
#include "engine/camrig/GroupCamera.h"
#include "engine/camrig/OrbitCamera.h"
#include "engine/camrig/SmoothPath.h"
#include "engine/camrig/TargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraZoom.h"
#include "game/camera/DollyTrackCamera.h"
#include "game/camera/Slowmotion.h"
#include "game/traps/SetTrapCamera.h"
#include "game/traps/TrapNumber.h"

namespace td {

namespace {

constexpr int kBuiltInMaps = 20;
// Trap spots sit on the default layer, which taps reach; as triggers they never stop a body.
constexpr int kTrapSpotLayer = 0;
constexpr float kSpotRadius = 1.3f;      // m, the marker's disc
constexpr float kSpotThickness = 0.08f;  // m
constexpr Vec3 kSpotTapBox{2.6f, 0.6f, 2.6f};
constexpr float kSetTrapFieldOfView = 50.0f;  // degrees
// The rig's follow offset is turned up by this, so the view looks down into the course
// (over its rails and the walls of a pit) rather than across it.
constexpr float kSetTrapPitch = 60.0f;  // degrees

GameObject* FollowRig(Transform* parent) {
    GameObject* rig = GameObject::Create("FollowCamera", parent);
    auto* orbit = rig->AddComponent<OrbitCamera>();
    // High up at the side of the course, looking down across the slope: from there the rails
    // stay below the line of sight and a body resting at the foot of a stair's riser is still
    // in view (seen from behind, the step above would hide it). The orbit sits
    // 6.5 m out, so the zoom offset puts the camera 11.5 m away normally and 2.5 m away when
    // pulled in all the way.
    orbit->heading = -70.0f;
    orbit->GetRig(0) = OrbitRig{6.2f, 1.8f, {}};
    orbit->GetRig(1) = OrbitRig{5.5f, 3.4f, {}};
    orbit->GetRig(2) = OrbitRig{4.2f, 4.9f, {}};
    orbit->yAxis = 0.5f;
    // Quick enough that a fast fall never drags the body off centre, slow enough to soak up
    // the jolts of impacts.
    orbit->damping = Vec3(0.2f, 0.15f, 0.2f);
    orbit->lens.fieldOfView = 45.0f;
    rig->AddComponent<CameraOffset>()->offset = Vec3(0, 0, CameraZoom::kZoomOut);
    rig->AddComponent<CameraZoom>()->followRig = orbit;
    return rig;
}

std::shared_ptr<Material> SpotMaterial() {
    static auto material = [] {
        auto m = std::make_shared<Material>(Color(1.0f, 0.78f, 0.1f), ShaderKind::Unlit);
        m->emission = Color(0.4f, 0.3f, 0.0f);
        return m;
    }();
    return material;
}

// One group of trap spots per built-in course, in map order; only courses with data have spots.
GameObject* TrapSpotHolder(Transform* parent, const CourseDef* defs, int count) {
    GameObject* holder = GameObject::Create("TargetSetTrapCamera", parent);
    for (int map = 0; map < kBuiltInMaps; ++map) {
        GameObject* group = GameObject::Create("Map" + std::to_string(map), &holder->transform());
        if (map < count)
            for (size_t i = 0; i < defs[map].trapSpots.size(); ++i) {
                GameObject* spot = GameObject::Create("Spot" + std::to_string(i), &group->transform());
                spot->SetTag("SetTrap");
                spot->SetLayer(kTrapSpotLayer);
                spot->transform().SetPosition(defs[map].trapSpots[i]);
                auto* tap = spot->AddComponent<BoxCollider>();
                tap->SetSize(kSpotTapBox);
                tap->SetTrigger(true);
                // Spots beyond the third share nothing: their number is refused when tapped.
                spot->AddComponent<TrapNumber>()->trapNum = int(i);
                auto* marker = spot->AddComponent<MeshRenderer>();
                marker->SetMesh(Mesh::Cylinder(kSpotRadius, kSpotThickness));
                marker->SetSharedMaterial(SpotMaterial());
            }
        group->SetActive(false);
    }
    return holder;
}

GameObject* DollyRig(Transform* parent, const CourseDef* defs, int count) {
    GameObject* rig = GameObject::Create("DollyCamera", parent);
    auto* dolly = rig->AddComponent<DollyCamera>();
    dolly->positionUnits = PathUnits::Normalized;
    auto* track = rig->AddComponent<DollyTrackCamera>();
    GameObject* targets = GameObject::Create("Targets", &rig->transform());
    GameObject* tracks = GameObject::Create("DollyTracks", &rig->transform());
    for (int map = 0; map < count; ++map) {
        GameObject* target = GameObject::Create("Target" + std::to_string(map), &targets->transform());
        target->transform().SetPosition(defs[map].dollyTarget);
        GameObject* pathOb = GameObject::Create("Track" + std::to_string(map), &tracks->transform());
        pathOb->AddComponent<SmoothPath>()->waypoints = defs[map].dollyTrack;
    }
    track->Targets = targets;
    track->DollyTracks = tracks;
    return rig;
}

} // namespace

GameObject* BuildCourseCameras() {
    CourseDef defs[kBuiltInMaps];
    int count = 0;
    // Only the courses that are built have camera data; asking for the next file would log
    // a missing course.
    while (count < kBuiltInMaps && Resources::HasPrefab("Maps/" + std::to_string(count)) &&
           LoadCourseDef(count, defs[count]))
        ++count;

    GameObject* root = GameObject::Create("CameraManager");
    FollowRig(&root->transform());
    GameObject* setTrap = GameObject::Create("SelectTrapCamera", &root->transform());
    auto* framing = setTrap->AddComponent<TargetGroup>();
    auto* group = setTrap->AddComponent<GroupCamera>();
    group->SetGroup(framing);
    // A fixed lens: the offset's z alone zooms, so its limits mean the same on every course.
    group->lens.fieldOfView = group->minFieldOfView = group->maxFieldOfView = kSetTrapFieldOfView;
    group->followFrame = AngleAxis(kSetTrapPitch, Vec3(0, 0, 1));
    setTrap->AddComponent<CameraOffset>();
    auto* setTrapCamera = setTrap->AddComponent<SetTrapCamera>();
    setTrapCamera->targetGroup = framing;
    setTrapCamera->TargetSetTrapCamera = TrapSpotHolder(&setTrap->transform(), defs, count);
    DollyRig(&root->transform(), defs, count);
    GameObject* editor = GameObject::Create("EditorCamera", &root->transform());
    editor->AddComponent<OrbitCamera>();
    root->AddComponent<CameraManager>();
    root->AddComponent<Slowmotion>();

    GameObject* view = GameObject::Create("Main Camera");
    view->AddComponent<Camera>();
    view->AddComponent<CameraBrain>()->defaultBlend = 0.6f;
    return root;
}

} // namespace td
