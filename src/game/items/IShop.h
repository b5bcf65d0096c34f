#pragma once
// IShop: a screen that sells with coins.
namespace td {

class IShop {
public:
    virtual ~IShop() = default;
    /// Spends `price` coins when the player holds that many (true); else opens the coin shop
    /// and changes nothing (false).
    virtual bool TryBuyItem(int price) = 0;
};

} // namespace td
