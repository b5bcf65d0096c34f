#pragma once
// UIGift: the timed gift of the main menu. Once the menu's countdown has run out the panel offers
// a random amount of coins, paid as it is or doubled after a rewarded video; each claim restarts
// the countdown and draws the next amount. Neither the amount nor the countdown is saved.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace td {

class Text;

class UIGift : public Component {
public:
    /// The amounts on offer: whole coins from kMinCoin to kMaxCoin − 1.
    static constexpr int kMinCoin = 3000, kMaxCoin = 6000;

    Ref<Text> rewardTxt;  ///< shows the amount on offer
    int coin = 0;         ///< the amount on offer

    /// Draws the first amount.
    void Start() override;

    /// Pays the amount on offer.
    void ClaimBtn();
    /// Pays twice the amount on offer once a rewarded video has been watched to its end.
    void Claimx2Btn();

    /// The gift can be claimed: the menu's countdown has run out.
    static bool Ready();

private:
    void DrawCoin();
    /// Pays `amount`, restarts the countdown, draws the next amount, clears the badge and
    /// closes the panel.
    void Pay(int amount);
};

} // namespace td
