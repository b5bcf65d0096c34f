#pragma once
// The menu's missions and achievements: their managers, the daily-missions screen, the
// achievements screen, and the menu buttons that open them with their badges.
namespace td {

class GameObject;
class UIController;
class UIMainMenu;

/// Builds the managers and the two screens on the main menu's `canvas`, the two buttons among
/// the menu's buttons, and hands the screens to `controller` so they build themselves at start.
void BuildProgressScreens(GameObject* canvas, UIMainMenu& menu, UIController& controller);

} // namespace td
