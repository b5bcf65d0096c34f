#pragma once
// The course's tutorial layer: the pointing hand and the map 2 line over the gameplay screen,
// and the selection buttons' binding to the tutorial's next step.
namespace td {

class GameObject;

/// Builds the tutorial over the gameplay screen on `gamePlayCanvas` (which holds UIGamePlay).
void BuildTutorialHand(GameObject& gamePlayCanvas);

} // namespace td
