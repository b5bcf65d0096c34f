#pragma once
// UIShop: the coin shop. Its free-coins entry plays a rewarded video that pays 5000 coins; the
// shop closes at each tap, whether or not a video is shown.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class GameObject;

class UIShop : public Component {
public:
    /// Coins a watched free-coins video pays.
    static constexpr int kFreeCoins = 5000;
    /// The entry's growth under the pointer, and the seconds it takes.
    static constexpr float kHoverGrowth = 0.15f;
    static constexpr float kHoverSeconds = 0.5f;

    Ref<GameObject> Content;         ///< the shop's list container
    Ref<GameObject> ItemTemplateAds; ///< the free-coins entry, "ItemTemplateAds" under Content

    /// Finds the entry and binds its click and hover.
    void Start() override;
    /// The free-coins entry's click.
    void FreeCoinsBtn();
    /// What a watched free-coins video pays.
    static void PayFreeCoins();
};

} // namespace td
