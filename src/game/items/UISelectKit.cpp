/*
 * Runs the kit list: Init seeds a record and a row for each entry of kKitItems, and ClickItem and
 * BuyItem work on those rows by index. Whether a tap equips or asks for coins depends on the
 * record in the player's list, looked up again at each tap. A purchase sets the flag through Sell,
 * and the next tap then equips the kit.
 */
#include "game/items/UISelectKit.h"

#include "engine/core/GameObject.h"
#include "game/kits/KitController.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/UIAnimTween.h"

namespace td {

using namespace item_rows;

std::vector<KitData>& UISelectKit::ListKit() {
    PlayerData* data = Player();
    return data ? data->ListKit : none_;
}

KitData* UISelectKit::Record(KitType type) { return Find(ListKit(), &KitData::kitType, type); }

void UISelectKit::Awake() { Init(); }

// Relies on Init having filled rows_; with no rows it does nothing. The type's name, not the
// display name, picks the picture slot.
void UISelectKit::OnEnable() {
    for (const ItemRow<KitType>& row : rows_)
        SetPicture(row.row.Get(), ItemPicture(KitTypeName(row.type)), kPictureScale, row.avatarBox);
}

bool UISelectKit::TryBuyItem(int price) { return item_rows::TryBuyItem(price); }

void UISelectKit::Init() {
    if (built_) return;
    built_ = true;
    Show(ItemTemplate, true);
    for (const ItemDef<KitType>& item : kKitItems) CreateTrapItemButton(item);
    Show(ItemTemplate, false);
}

void UISelectKit::CreateTrapItemButton(const ItemDef<KitType>& item) {
    AddData(item.type, item.name, false);
    ItemRow<KitType> row{item.type, item.name, item.price};
    if (!CopyTemplate(ItemTemplate.Get(), Content.Get(), row)) return;
    GameObject* ob = row.row.Get();
    ob->SetName(std::string(KitTypeName(item.type)));
    FillTexts(ob, row.name, row.price);
    if (item.type == KitType::C4) SetTutorialTarget(ob);
    KitData* record = Record(item.type);
    // The owned button is all that changes here; the price group is left alone. None passes on
    // both counts, since AddData unlocks it and its price is 0.
    if ((record && record->IsUnlock) || item.price == 0) Show(row.selectBtn, true);
    const size_t index = rows_.size();
    BindRow(ob, [self = Ref<UISelectKit>(this), index] {
        if (self) self->ClickItem(index);
    });
    rows_.push_back(std::move(row));
}

void UISelectKit::AddData(KitType type, const std::string& name, bool isUnlock) {
    // An existing record wins and isUnlock is then ignored, so rebuilding the rows after a load
    // never locks a kit the player owns.
    if (Record(type)) return;
    ListKit().emplace_back(type, name, type == KitType::None || isUnlock);
}

void UISelectKit::UnlockData(KitType type) {
    if (KitData* record = Record(type)) record->IsUnlock = true;
}

void UISelectKit::SelectSelected(const Ref<GameObject>& marker) { MoveMarker(selectedOb, marker); }

void UISelectKit::ClickItem(size_t index) {
    if (index >= rows_.size()) return;
    const ItemRow<KitType>& row = rows_[index];
    ButtonSound();
    KitData* record = Record(row.type);
    if (record && record->IsUnlock) {
        SelectSelected(row.selectedBtn);
        // Set before the controller is asked for, so the choice is kept even when there is no
        // KitController instance.
        KitController::currentKit = row.type;
        if (KitController* kits = KitController::Instance()) kits->GetKit(row.type);
        ReleaseTrapCamera();
        Close(animTween);
        if (TutorialController* tutorial = TutorialController::Instance()) tutorial->HideHand();
        return;
    }
    AskToBuy(row.name, [self = Ref<UISelectKit>(this), index] {
        if (self) self->BuyItem(index);
    });
}

void UISelectKit::BuyItem(size_t index) {
    if (index < rows_.size()) {
        const ItemRow<KitType>& row = rows_[index];
        // For C4, 5000 coins are asked for. On false, whether the record is missing, already
        // unlocked or not paid for, the row keeps its look and nothing is saved here.
        if (Sell(Record(row.type), [&] { return TryBuyItem(row.price); })) {
            Show(row.selectBtn, true);
            SaveGame();
        }
    }
    ClosePopup();
}

} // namespace td
