#pragma once
// The menu's coin shop, settings panel and rating prompt, with the buttons that open them.
namespace td {

class GameObject;
class UIController;
class UIMainMenu;

/// Builds the three panels on the main menu's `canvas`, makes the coin balance open the shop,
/// adds the settings button among the menu's buttons, hands the shop to the game manager and
/// the rating prompt to `menu`, and gives the shop and settings to `controller` so they build
/// themselves at start.
void BuildShopScreens(GameObject* canvas, UIMainMenu& menu, UIController& controller);

} // namespace td
