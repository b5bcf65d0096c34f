#pragma once
// The course scene's screens and cameras: the gameplay screen with its summary panel, the launch
// link, the camera rigs with slow motion, and the camera that draws them.
namespace td {

class GameObject;

/// Resource path of a summary row (an "icon", a "nameScoreTxt" and a "ScoreTxt").
inline constexpr const char* kSummaryRowPrefab = "UI/SummaryRow";

/// One summary row (the prefab at kSummaryRowPrefab).
GameObject* BuildSummaryRow();
/// The gameplay screen's canvas: UIGamePlay with every button, the meter, the labels and the
/// summary panel (UISumary), plus the GamePlayController.
GameObject* BuildGamePlayScreen();
/// The course's camera rigs under a CameraManager (follow, set trap, dolly, editor), slow
/// motion, and the rendering camera with its brain. Returns the CameraManager's object.
GameObject* BuildCourseCameras();

} // namespace td
