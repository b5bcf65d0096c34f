/*
 * Builds one row per entry of kCharacterItems and turns a tap on a row into equipping or buying.
 * Awake runs Init once, which gives every listed character a record in the player's list, then
 * copies its row and binds the tap by index. ClickItem equips an owned character or opens the
 * purchase question, whose yes runs BuyItem. Ownership lives in the records' IsUnlock flags; rows_
 * holds the look and the price.
 */
#include "game/items/UISelectCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterController.h"
#include "game/ui/UIAnimTween.h"

namespace td {

using namespace item_rows;

namespace {
// "+10%". Built by appending: GCC 12 warns falsely on "+" + std::string.
std::string BonusText(int percent) {
    std::string text = std::to_string(percent);
    text.insert(text.begin(), '+');
    text.push_back('%');
    return text;
}
} // namespace

// Without a game manager the records go into none_, so building and lookups run the same way.
std::vector<CharacterData>& UISelectCharacter::ListCharacter() {
    PlayerData* data = Player();
    return data ? data->ListCharacter : none_;
}

// The pointer goes into the list's vector, so don't keep it across AddData, whose emplace_back may
// move the records.
CharacterData* UISelectCharacter::Record(CharacterType type) {
    return Find(ListCharacter(), &CharacterData::characterType, type);
}

void UISelectCharacter::Awake() { Init(); }

void UISelectCharacter::OnEnable() {
    for (const ItemRow<CharacterType>& row : rows_)
        SetPicture(row.row.Get(), ItemPicture(CharacterTypeName(row.type)), 1.0f, row.avatarBox);
}

bool UISelectCharacter::TryBuyItem(int price) { return item_rows::TryBuyItem(price); }

void UISelectCharacter::Init() {
    if (built_) return;
    built_ = true;
    Show(ItemTemplate, true);
    for (const ItemDef<CharacterType>& item : kCharacterItems) CreateTrapItemButton(item);
    Show(ItemTemplate, false);
}

void UISelectCharacter::CreateTrapItemButton(const ItemDef<CharacterType>& item) {
    AddData(item.type, item.name, false);
    ItemRow<CharacterType> row{item.type, item.name, item.price};
    if (!CopyTemplate(ItemTemplate.Get(), Content.Get(), row)) return;
    GameObject* ob = row.row.Get();
    ob->SetName(std::string(CharacterTypeName(item.type)));
    FillTexts(ob, row.name, row.price);
    // Runs before the record is read; otherwise a character won on the calendar, such as StickFBI,
    // would get a row that still shows its price.
    DailyGiftCheck();
    if (item.type == CharacterType::StickBoxer) SetTutorialTarget(ob);
    CharacterData* record = Record(item.type);
    if (record && record->IsUnlock) {
        Show(row.priceBtn, false);
        Show(row.selectBtn, true);
    }
    // AddData adds StickUgly locked, as its type is not None. Its price of 0 unlocks it here, or a
    // tap would ask to buy it.
    if (item.price == 0) {
        Show(row.selectBtn, true);
        Show(row.priceBtn, false);
        UnlockData(item.type);
    }
    // The place push_back gives the row below. The handler keeps the number, not a reference,
    // because rows_ may move its elements as it grows.
    const size_t index = rows_.size();
    BindRow(ob, [self = Ref<UISelectCharacter>(this), index] {
        if (self) self->ClickItem(index);
    });
    if (GameObject* badge = Child(ob, "Item/Bonus")) {
        badge->SetActive(item.bonus != 0);
        if (GameObject* label = Child(badge, "Text"))
            if (Text* t = label->GetComponent<Text>()) t->SetText(BonusText(item.bonus));
    }
    rows_.push_back(std::move(row));
}

void UISelectCharacter::AddData(CharacterType type, const std::string& name, bool isUnlock) {
    if (Record(type)) return;
    ListCharacter().emplace_back(type, name, type == CharacterType::None || isUnlock);
}

void UISelectCharacter::UnlockData(CharacterType type) {
    if (CharacterData* record = Record(type)) record->IsUnlock = true;
}

void UISelectCharacter::DailyGiftCheck() {
    if (PlayerData* data = Player())
        UnlockLoginItems(ListCharacter(), &CharacterData::characterType, kCharacterLoginUnlocks, *data);
}

void UISelectCharacter::SelectSelected(const Ref<GameObject>& marker) { MoveMarker(selectedOb, marker); }

void UISelectCharacter::ClickItem(size_t index) {
    if (index >= rows_.size()) return;
    const ItemRow<CharacterType>& row = rows_[index];
    ButtonSound();
    // The record decides, not the row's look: an item unlocked elsewhere meanwhile equips.
    CharacterData* record = Record(row.type);
    if (record && record->IsUnlock) {
        SelectSelected(row.selectedBtn);
        CharacterController::CharacterType = row.type;
        if (CharacterController* characters = CharacterController::Instance()) characters->SetUpCurrentCharacter(row.type);
        Close(animTween);
        return;
    }
    AskToBuy(row.name, [self = Ref<UISelectCharacter>(this), index] {
        if (self) self->BuyItem(index);
    });
}

// Buying does not equip; that takes another tap on the row. The popup closes on every path, also
// when the coins fall short.
void UISelectCharacter::BuyItem(size_t index) {
    if (index < rows_.size()) {
        const ItemRow<CharacterType>& row = rows_[index];
        if (Sell(Record(row.type), [&] { return TryBuyItem(row.price); })) {
            Show(row.selectBtn, true);
            Show(row.priceBtn, false);
            SaveGame();
        }
    }
    ClosePopup();
}

} // namespace td
