#pragma once
// The menu scene's screens: the main menu with its coin balance, gift countdown, slow-motion
// switch and editor lock, the map screen, the shared popup, and the menu camera.
namespace td {

class GameObject;

/// Builds the main menu canvas (UIMainMenu, UIController, CountCoin) and the popup canvas
/// (UIPopup), plus the menu camera. Returns the main menu's canvas.
GameObject* BuildMenuScreens();

} // namespace td
