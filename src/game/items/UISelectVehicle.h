#pragma once
// UISelectVehicle: the vehicle screen of the course. One row per vehicle, no vehicle first;
// tapping an owned one puts it under the character and closes the screen, tapping a locked one
// asks whether to buy it. Its rows are built when it is first shown, on the player's own vehicle
// list; vehicles won on the login calendar are unlocked as it builds.
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"
#include "game/items/IShop.h"
#include "game/items/ItemRows.h"
#include "game/items/ItemTables.h"
#include "game/save/ItemData.h"

#include <vector>

namespace td {

class UIAnimTween;

class UISelectVehicle : public Component, public IShop {
public:
    /// Vehicle pictures show at this share of their own size.
    static constexpr float kPictureScale = 0.7f;

    Ref<GameObject> Content;       ///< the list; its child "ItemTemplate" is the row template
    Ref<GameObject> ItemTemplate;  ///< found under Content when first shown
    Ref<GameObject> selectedOb;
    Ref<UIAnimTween> animTween;

    /// The player's vehicle list itself (an empty one without a game manager).
    std::vector<VehicleData>& ListVehicles();

    /// Shows each row's picture as its slot holds it now.
    void OnEnable() override;
    /// Builds the rows, then lets the tutorial point at its next hint.
    void Start() override;

    bool TryBuyItem(int price) override;

    void Init();
    void CreateItemButton(const ItemDef<VehicleType>& item);
    void AddVehicleToData(VehicleType type, const std::string& name, bool isUnlock);
    void UnlockVehicleData(VehicleType type);
    void DailyGiftCheck();
    void SelectVehicle(const Ref<GameObject>& marker);
    void ClickItem(size_t index);
    void BuyItem(size_t index);

    const std::vector<ItemRow<VehicleType>>& rows() const { return rows_; }

private:
    VehicleData* Record(VehicleType type);
    void ShowPictures();
    std::vector<ItemRow<VehicleType>> rows_;
    std::vector<VehicleData> none_;
    bool built_ = false;
};

} // namespace td
