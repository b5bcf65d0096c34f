#include "content/traps/CoursePieces.h"

#include "content/traps/TrapKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/traps/Chest.h"
#include "game/traps/ChestLid.h"
#include "game/traps/Glass.h"

#include <string>

namespace td {

namespace tk = trapkit;

namespace {

constexpr tk::Rgb kGlassTint{170, 220, 240}, kFrame{90, 96, 110}, kChestWood{150, 92, 44}, kGold{236, 190, 50};

// A pane across the lane, standing on its origin: 5 m wide, 3 m tall, in a grid of shards.
constexpr int kShardColumns = 5, kShardRows = 3;
constexpr float kPaneWidth = 5.0f, kPaneHeight = 3.0f, kPaneThickness = 0.08f;
// The zone reaches a metre either side of the pane, so a fast body is in it before it meets the
// glass; it keeps clear of the surface the pane stands on, which would break it at once.
constexpr float kShatterDepth = 2.0f;
constexpr float kZoneClearance = 0.1f;  // m above the origin

// A piece's zone is for what comes at it; its own shards, posts and boxes stay in it for good, and
// testing those pairs every step would cost more than the rest of the course together.
void IgnoreOwnParts(GameObject* root, GameObject* zone) {
    Collider* sensor = zone->GetComponent<Collider>();
    for (Collider* part : root->GetComponentsInChildren<Collider>(true))
        if (part != sensor) Physics::IgnoreCollision(sensor, part);
}

GameObject* GlassPane() {
    GameObject* root = tk::Root("Glass");
    const float w = kPaneWidth / kShardColumns, h = kPaneHeight / kShardRows;
    auto* pane = root->AddComponent<BoxCollider>();
    pane->SetSize({kPaneWidth, kPaneHeight, kPaneThickness});
    pane->SetCenter({0, kPaneHeight * 0.5f, 0});
    GameObject* zone = tk::TriggerBox(root, "ShatterZone", {kPaneWidth, kPaneHeight, kShatterDepth},
                                      {0, kPaneHeight * 0.5f + kZoneClearance, 0});
    auto* glass = zone->AddComponent<Glass>();
    glass->paneCollider = pane;
    for (int row = 0; row < kShardRows; ++row)
        for (int col = 0; col < kShardColumns; ++col) {
            Vec3 at(-kPaneWidth * 0.5f + w * (float(col) + 0.5f), h * (float(row) + 0.5f), 0);
            GameObject* shard = tk::SolidBox(root, "Shard" + std::to_string(row * kShardColumns + col),
                                             {w - 0.03f, h - 0.03f, kPaneThickness}, kGlassTint, at);
            Rigidbody* rb = tk::Kinematic(shard);
            rb->SetUseGravity(true);
            glass->pieces.emplace_back(rb);
        }
    for (float x : {-kPaneWidth * 0.5f - 0.1f, kPaneWidth * 0.5f + 0.1f})
        tk::SolidBox(root, "Post", {0.2f, kPaneHeight, 0.2f}, kFrame, {x, kPaneHeight * 0.5f, 0});
    IgnoreOwnParts(root, zone);
    return root;
}

GameObject* TreasureChest() {
    GameObject* root = tk::Root("Chest");
    constexpr float kW = 1.4f, kH = 0.8f, kD = 0.9f;
    tk::SolidBox(root, "Box", {kW, kH, kD}, kChestWood, {0, kH * 0.5f, 0});
    tk::Visual(root, "Band", Mesh::Box({kW + 0.02f, 0.12f, kD + 0.02f}), kGold, {0, kH * 0.75f, 0});
    // The lid hinges on the chest's back top edge.
    GameObject* hinge = tk::Node(root, "Hinge", {0, kH, -kD * 0.5f});
    tk::Visual(hinge, "Lid", Mesh::Box({kW, 0.25f, kD}), kChestWood, {0, 0.125f, kD * 0.5f});
    tk::Visual(hinge, "Lock", Mesh::Box({0.2f, 0.2f, 0.06f}), kGold, {0, 0.05f, kD + 0.03f});
    tk::Visual(root, "Gold", Mesh::Box({kW - 0.2f, 0.1f, kD - 0.2f}), kGold, {0, kH - 0.02f, 0});
    constexpr float kReach = 1.5f;  // m around the chest
    GameObject* zone = tk::TriggerBox(root, "OpenZone", {kW + kReach, kH + kReach, kD + kReach},
                                      {0, (kH + kReach) * 0.5f + kZoneClearance, 0});
    auto* chest = zone->AddComponent<Chest>();
    chest->animator = hinge->AddComponent<ChestLid>();
    IgnoreOwnParts(root, zone);
    return root;
}

} // namespace

void RegisterCoursePieces() {
    Resources::RegisterPrefab(kGlassPiece, GlassPane);
    Resources::RegisterPrefab(kChestPiece, TreasureChest);
}

} // namespace td
