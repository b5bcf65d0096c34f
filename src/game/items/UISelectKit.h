#pragma once
// UISelectKit: the kit screen of the course. One row per kit, no kit first; tapping an owned one
// hangs it on the character and closes the screen, tapping a locked one asks whether to buy it.
// Rows are built once per load of the course, on the player's own kit list.
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"
#include "game/items/ItemRows.h"
#include "game/items/ItemTables.h"
#include "game/save/ItemData.h"

#include <vector>

namespace td {

class UIAnimTween;

class UISelectKit : public Component {
public:
    static constexpr float kPictureScale = 0.7f;

    Ref<GameObject> Content;
    Ref<GameObject> ItemTemplate;
    Ref<GameObject> selectedOb;
    Ref<UIAnimTween> animTween;

    /// The player's kit list itself (an empty one without a game manager).
    std::vector<KitData>& ListKit();

    void Awake() override;
    void OnEnable() override;

    bool TryBuyItem(int price);

    void Init();
    void CreateTrapItemButton(const ItemDef<KitType>& item);
    void AddData(KitType type, const std::string& name, bool isUnlock);
    void UnlockData(KitType type);
    void SelectSelected(const Ref<GameObject>& marker);
    void ClickItem(size_t index);
    void BuyItem(size_t index);

    const std::vector<ItemRow<KitType>>& rows() const { return rows_; }

private:
    KitData* Record(KitType type);
    std::vector<ItemRow<KitType>> rows_;
    std::vector<KitData> none_;
    bool built_ = false;
};

} // namespace td
