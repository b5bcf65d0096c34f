/*
 * Lists the traps and puts the chosen one on the course through ClickSetTrap. Awake finds the
 * ready button and builds the rows once, each backed by a record in the player's trap list.
 * Tapping an owned row sets the trap, frees the camera, closes the list and moves the tutorial on
 * to the ready button; tapping a locked one leads through the popup to BuyItem.
 */
#include "game/items/UISelectTrap.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialController.h"
#include "game/traps/ClickSetTrap.h"
#include "game/ui/UIAnimTween.h"

namespace td {

using namespace item_rows;

std::vector<TrapData>& UISelectTrap::ListTrap() {
    PlayerData* data = Player();
    return data ? data->ListTrap : none_;
}

TrapData* UISelectTrap::Record(TrapType type) { return Find(ListTrap(), &TrapData::trapType, type); }

void UISelectTrap::Awake() {
    ReadyBtn.Reset(Child(gameObject(), "ReadyBtn"));
    Init();
}

void UISelectTrap::OnEnable() {
    for (const ItemRow<TrapType>& row : rows_)
        SetPicture(row.row.Get(), ItemPicture(TrapTypeName(row.type)), kPictureScale, row.avatarBox);
}

bool UISelectTrap::TryBuyItem(int price) { return item_rows::TryBuyItem(price); }

// The camera is released even when there is no ClickSetTrap instance to clear.
void UISelectTrap::ClearAllProps() {
    if (ClickSetTrap* traps = ClickSetTrap::Instance()) traps->ClearAllProps();
    ReleaseTrapCamera();
}

void UISelectTrap::Init() {
    if (built_) return;
    built_ = true;
    Show(ItemTemplate, true);
    for (const ItemDef<TrapType>& item : kTrapItems) CreateTrapItemButton(item);
    Show(ItemTemplate, false);
}

void UISelectTrap::CreateTrapItemButton(const ItemDef<TrapType>& item) {
    // Adds a missing record before anything reads it. Sell refuses a null record, so without this
    // the row could never be bought.
    AddData(item.type, item.name, false);
    ItemRow<TrapType> row{item.type, item.name, item.price};
    if (!CopyTemplate(ItemTemplate.Get(), Content.Get(), row)) return;
    GameObject* ob = row.row.Get();
    ob->SetName(std::string(TrapTypeName(item.type)));
    FillTexts(ob, row.name, row.price);
    // Repeated for each row because it can unlock only records already in the list. With an empty
    // list, TNT's record first exists at the fourth row and ArrowTuret's at the ninth.
    DailyGiftCheck();
    if (item.type == TrapType::TNT) SetTutorialTarget(ob);
    TrapData* record = Record(item.type);
    if ((record && record->IsUnlock) || item.price == 0) Show(row.selectBtn, true);
    // Taken before push_back, so it is this row's own place. A trap whose copy failed has returned
    // above and leaves no gap in the numbering.
    const size_t index = rows_.size();
    BindRow(ob, [self = Ref<UISelectTrap>(this), index] {
        if (self) self->ClickItem(index);
    });
    rows_.push_back(std::move(row));
}

void UISelectTrap::AddData(TrapType type, const std::string& name, bool isUnlock) {
    if (Record(type)) return;
    ListTrap().emplace_back(type, name, type == TrapType::None || isUnlock);
}

void UISelectTrap::UnlockData(TrapType type) {
    if (TrapData* record = Record(type)) record->IsUnlock = true;
}

void UISelectTrap::DailyGiftCheck() {
    if (PlayerData* data = Player()) UnlockLoginItems(ListTrap(), &TrapData::trapType, kTrapLoginUnlocks, *data);
}

void UISelectTrap::SelectSelected(const Ref<GameObject>& marker) { MoveMarker(selectedOb, marker); }

void UISelectTrap::ClickItem(size_t index) {
    if (index >= rows_.size()) return;
    const ItemRow<TrapType>& row = rows_[index];
    ButtonSound();
    TrapData* record = Record(row.type);
    if (record && record->IsUnlock) {
        SelectSelected(row.selectedBtn);
        // The None row comes this way too, as its record is always added unlocked, and passes
        // TrapType::None to SetTrap.
        if (ClickSetTrap* traps = ClickSetTrap::Instance()) traps->SetTrap(row.type);
        ReleaseTrapCamera();
        Close(animTween);
        // The hand points at the ready button next: the traps are set, the run can start. The
        // item's hint has done its work and leaves the list.
        if (TutorialController* tutorial = TutorialController::Instance()) {
            tutorial->ShowTarget(false);
            tutorial->SetPos(ReadyBtn.Get());
        }
        return;
    }
    AskToBuy(row.name, [self = Ref<UISelectTrap>(this), index] {
        if (self) self->BuyItem(index);
    });
}

void UISelectTrap::BuyItem(size_t index) {
    if (index < rows_.size()) {
        const ItemRow<TrapType>& row = rows_[index];
        // The price is read only if Sell reaches the payment: a BrickWall costs 5000 once, and a
        // second yes finds it unlocked and pays nothing.
        if (Sell(Record(row.type), [&] { return TryBuyItem(row.price); })) {
            Show(row.selectBtn, true);
            SaveGame();
        }
    }
    ClosePopup();
}

} // namespace td
