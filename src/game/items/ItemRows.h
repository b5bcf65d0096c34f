#pragma once
// ItemRows: what the four item screens share. A row is a copy of the screen's hidden template
// (its picture "Item"/"avatarImg", name "Item"/"nameTxt", price group "Lock"/"priceBtn" with
// "priceTxt", owned button "Lock"/"SelectBtn", selected marker "Lock"/"SelectedBtn" and hint
// object "tutorial"); the helpers here fill it, bind its tap and hover, move the selected marker,
// ask the purchase question and spend coins.
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/save/GameAsset.h"
#include "game/save/PlayerData.h"
#include "game/ui/RowParts.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

class GameObject;
class UIAnimTween;

/// One row of an item screen: what its handlers need.
template <class Type>
struct ItemRow {
    Type type;
    std::string name;  ///< display name
    int price = 0;     ///< coins
    Ref<GameObject> row;
    Ref<GameObject> selectBtn;    ///< "Lock"/"SelectBtn"
    Ref<GameObject> selectedBtn;  ///< "Lock"/"SelectedBtn"
    Ref<GameObject> priceBtn;     ///< "Lock"/"priceBtn"
    Vec2 avatarBox{0};            ///< the picture's room in the row (canvas units)

    ItemRow(Type t, std::string displayName, int coins) : type(t), name(std::move(displayName)), price(coins) {}
};

namespace item_rows {

/// The player's data, or null without a game manager.
PlayerData* Player();

/// The first record of `type` in `list`, or null.
template <class Record, class Type>
Record* Find(std::vector<Record>& list, Type Record::*field, Type type) {
    for (Record& r : list)
        if (r.*field == type) return &r;
    return nullptr;
}
using row_parts::Child;
void Show(const Ref<GameObject>& ob, bool show);

/// A shown copy of `tmpl` under `content` named `name`, with its parts looked up into `row`;
/// false (logged) when there is no template to copy.
template <class Type>
bool CopyTemplate(GameObject* tmpl, GameObject* content, ItemRow<Type>& row);
/// Fills the copy's name and price texts ("30000").
void FillTexts(GameObject* row, const std::string& name, int price);
/// The item picture of slot `slot`, or null while the slot is empty.
Picture ItemPicture(std::string_view slot);
/// The row's picture: `picture` at its own size times `scale`, shrunk to fit `box`. While the
/// picture is null the row's neutral stand-in ("Item"/"placeholder") shows instead.
void SetPicture(GameObject* row, const Picture& picture, float scale, Vec2 box);
/// The row's tap calls `onClick`; the pointer over it grows it to 1.15 and back over 0.5 s.
void BindRow(GameObject* row, std::function<void()> onClick);
/// Hides the marker `selectedOb` shows, shows `marker` and remembers it there.
void MoveMarker(Ref<GameObject>& selectedOb, const Ref<GameObject>& marker);

/// Asks "Do you want buy <name> ?" in the shared popup; its yes button runs `purchase`, its no
/// button closes it.
void AskToBuy(const std::string& name, std::function<void()> purchase);
void ClosePopup();
/// Spends `price` coins through the coin gateway if the player holds that many; else opens
/// the coin shop. Nothing changes on false.
bool TryBuyItem(int price);
void SaveGame();

/// The purchase of the item whose record is `record`: unlocks it and has `pay` spend the
/// price (true), or leaves the record as it was when `pay` fails (false). An item already
/// owned is not sold again, so a second press of yes while the popup closes costs nothing.
template <class Record, class Pay>
bool Sell(Record* record, Pay&& pay) {
    if (!record || record->IsUnlock) return false;
    // Unlocked before the coins go: the coin gateway saves, and that save must hold the item.
    record->IsUnlock = true;
    if (pay()) return true;
    record->IsUnlock = false;
    return false;
}

/// Unlocks the record of each item whose login-calendar flag is set, if the list holds one.
template <class Record, class Type, class Unlocks>
void UnlockLoginItems(std::vector<Record>& list, Type Record::*field, const Unlocks& unlocks, const PlayerData& data) {
    for (const auto& unlock : unlocks)
        if (data.DailyLoginData.*unlock.flag)
            if (Record* record = Find(list, field, unlock.type)) record->IsUnlock = true;
}

void ButtonSound();
/// Lets the set-trap camera follow the pointer again.
void ReleaseTrapCamera();
/// Closes the screen through its panel's motion.
void Close(const Ref<UIAnimTween>& animTween);
/// The row's "tutorial" hint object becomes the tutorial's target.
void SetTutorialTarget(GameObject* row);

} // namespace item_rows
} // namespace td
