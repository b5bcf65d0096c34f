#pragma once
// UISelectTrap: the trap list of the set-trap view. One row per trap, no trap first; tapping an
// owned one puts it on the trap spot the player tapped and closes the list, tapping a locked one
// asks whether to buy it. It also clears every placed trap. Rows are built once per load of the
// course, on the player's own trap list; traps won on the login calendar are unlocked as it
// builds.
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"
#include "game/items/ItemRows.h"
#include "game/items/ItemTables.h"
#include "game/save/ItemData.h"

#include <vector>

namespace td {

class UIAnimTween;

class UISelectTrap : public Component {
public:
    static constexpr float kPictureScale = 0.7f;

    Ref<GameObject> Content;
    Ref<GameObject> ItemTemplate;
    Ref<GameObject> selectedOb;
    Ref<UIAnimTween> animTween;  ///< the list's motion; closing it leaves the ready button up
    Ref<GameObject> ReadyBtn;    ///< the child "ReadyBtn", found at creation

    /// The player's trap list itself (an empty one without a game manager).
    std::vector<TrapData>& ListTrap();

    void Awake() override;
    void OnEnable() override;

    bool TryBuyItem(int price);
    /// Removes every trap placed on the course and lets the camera follow the pointer again.
    void ClearAllProps();

    void Init();
    void CreateTrapItemButton(const ItemDef<TrapType>& item);
    /// Appends a record of `type` unless the list holds one. The catalogue seeds every trap,
    /// but a save may lack some; the row must still be able to sell its trap.
    void AddData(TrapType type, const std::string& name, bool isUnlock);
    void UnlockData(TrapType type);
    void DailyGiftCheck();
    void SelectSelected(const Ref<GameObject>& marker);
    void ClickItem(size_t index);
    void BuyItem(size_t index);

    const std::vector<ItemRow<TrapType>>& rows() const { return rows_; }

private:
    TrapData* Record(TrapType type);
    std::vector<ItemRow<TrapType>> rows_;
    std::vector<TrapData> none_;
    bool built_ = false;
};

} // namespace td
