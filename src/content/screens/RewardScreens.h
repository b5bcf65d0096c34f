#pragma once
// The main menu's reward panels: the seven-day login calendar, which the daily-login check
// opens on the first start of each new day, and the timed gift, which the gift button opens
// once its countdown has run out.
namespace td {

class GameObject;
class UIController;
class UIMainMenu;

/// Builds both panels on the main menu's `canvas`, gives them to `menu` and hands the gift to
/// `controller` so it draws its first amount at start.
void BuildRewardScreens(GameObject* canvas, UIMainMenu& menu, UIController& controller);

} // namespace td
