#pragma once
// UISelectCharacter: the character screen of the course. One row per character (picture, name,
// price, coin-bonus badge); tapping an owned one equips it and closes the screen, tapping a
// locked one asks whether to buy it. Rows are built once per load of the course, on the
// player's own character list; characters won on the login calendar are unlocked as it builds.
#include "engine/core/Component.h"
#include "game/core/GameTypes.h"
#include "game/items/ItemRows.h"
#include "game/items/ItemTables.h"
#include "game/save/ItemData.h"

#include <vector>

namespace td {

class UIAnimTween;

class UISelectCharacter : public Component {
public:
    Ref<GameObject> Content;       ///< the list the rows go under
    Ref<GameObject> ItemTemplate;  ///< the hidden row every row is copied from
    Ref<GameObject> selectedOb;    ///< the selected marker shown, or none
    Ref<UIAnimTween> animTween;    ///< the panel's motion; closing is its ScaleOut

    /// The player's character list itself (an empty one without a game manager).
    std::vector<CharacterData>& ListCharacter();

    /// Builds the rows.
    void Awake() override;
    /// Shows each row's picture as its slot holds it now.
    void OnEnable() override;

    /// Spends `price` coins if the player has them; else opens the coin shop.
    bool TryBuyItem(int price);

    void Init();
    void CreateTrapItemButton(const ItemDef<CharacterType>& item);
    /// Appends a record of `type` unless the list holds one (None is always unlocked).
    void AddData(CharacterType type, const std::string& name, bool isUnlock);
    void UnlockData(CharacterType type);
    void DailyGiftCheck();
    /// Moves the selected marker to `marker`.
    void SelectSelected(const Ref<GameObject>& marker);
    /// Row `index` was tapped: equip an owned character, else ask to buy it.
    void ClickItem(size_t index);
    /// The purchase question's yes for row `index`.
    void BuyItem(size_t index);

    const std::vector<ItemRow<CharacterType>>& rows() const { return rows_; }

private:
    CharacterData* Record(CharacterType type);
    std::vector<ItemRow<CharacterType>> rows_;
    std::vector<CharacterData> none_;
    bool built_ = false;
};

} // namespace td
