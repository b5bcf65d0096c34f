/*
 * Lists the vehicles and equips or sells the one tapped. Unlike a screen built in Awake, this one
 * builds its rows in Start, after its first OnEnable, so Start also fills the pictures; later
 * showings refresh them through OnEnable. Each row stands for a record in the player's vehicle
 * list, and its tap handler finds both by the row's index.
 */
#include "game/items/UISelectVehicle.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/UIAnimTween.h"
#include "game/vehicles/VehicleController.h"

namespace td {

using namespace item_rows;

std::vector<VehicleData>& UISelectVehicle::ListVehicles() {
    PlayerData* data = Player();
    return data ? data->listVehicle : none_;
}

VehicleData* UISelectVehicle::Record(VehicleType type) {
    return Find(ListVehicles(), &VehicleData::vehicleType, type);
}

void UISelectVehicle::OnEnable() { ShowPictures(); }

void UISelectVehicle::ShowPictures() {
    for (const ItemRow<VehicleType>& row : rows_)
        SetPicture(row.row.Get(), ItemPicture(VehicleTypeName(row.type)), kPictureScale, row.avatarBox);
}

void UISelectVehicle::Start() {
    Init();
    // The first showing's pictures: the rows did not exist yet when it was enabled.
    ShowPictures();
    // Comes after Init, which makes the Scoocter row's hint the tutorial's target.
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->TutorialSelect();
}

bool UISelectVehicle::TryBuyItem(int price) { return item_rows::TryBuyItem(price); }

void UISelectVehicle::Init() {
    if (built_) return;
    built_ = true;
    // A template set beforehand is kept; only an empty reference is looked up by name under
    // Content. If that finds nothing, the records are still added but no rows appear.
    if (!ItemTemplate) ItemTemplate.Reset(Child(Content.Get(), "ItemTemplate"));
    Show(ItemTemplate, false);
    for (const ItemDef<VehicleType>& item : kVehicleItems) CreateItemButton(item);
}

void UISelectVehicle::CreateItemButton(const ItemDef<VehicleType>& item) {
    AddVehicleToData(item.type, item.name, false);
    ItemRow<VehicleType> row{item.type, item.name, item.price};
    if (!CopyTemplate(ItemTemplate.Get(), Content.Get(), row)) return;
    GameObject* ob = row.row.Get();
    // The object is named after the type while the label shows the table's name, so BikeOld reads
    // "Bike" to the player.
    ob->SetName(std::string(VehicleTypeName(item.type)));
    FillTexts(ob, row.name, row.price);
    // Has to follow AddVehicleToData and precede the lookup below, so that a BikeOld or JeepCar
    // won on the calendar shows as owned at once.
    DailyGiftCheck();
    if (item.type == VehicleType::Scoocter) SetTutorialTarget(ob);
    VehicleData* record = Record(item.type);
    // The owned button sits over the price group, which is left as it is.
    if ((record && record->IsUnlock) || item.price == 0) Show(row.selectBtn, true);
    const size_t index = rows_.size();
    BindRow(ob, [self = Ref<UISelectVehicle>(this), index] {
        if (self) self->ClickItem(index);
    });
    rows_.push_back(std::move(row));
}

void UISelectVehicle::AddVehicleToData(VehicleType type, const std::string& name, bool isUnlock) {
    if (Record(type)) return;
    // This constructor takes the name before the type. None starts unlocked whatever isUnlock
    // says, so the player can always go without a vehicle.
    ListVehicles().emplace_back(name, type, type == VehicleType::None || isUnlock, false);
}

void UISelectVehicle::UnlockVehicleData(VehicleType type) {
    if (VehicleData* record = Record(type)) record->IsUnlock = true;
}

void UISelectVehicle::DailyGiftCheck() {
    if (PlayerData* data = Player())
        UnlockLoginItems(ListVehicles(), &VehicleData::vehicleType, kVehicleLoginUnlocks, *data);
}

void UISelectVehicle::SelectVehicle(const Ref<GameObject>& marker) { MoveMarker(selectedOb, marker); }

void UISelectVehicle::ClickItem(size_t index) {
    if (index >= rows_.size()) return;
    const ItemRow<VehicleType>& row = rows_[index];
    ButtonSound();
    VehicleData* record = Record(row.type);
    if (record && record->IsUnlock) {
        SelectVehicle(row.selectedBtn);
        // The static choice is written first and stands even if no VehicleController exists to set
        // the vehicle up now.
        VehicleController::VehicleType = row.type;
        if (VehicleController* vehicles = VehicleController::Instance()) vehicles->SetUpCurrentVehicle(row.type);
        ReleaseTrapCamera();
        Close(animTween);
        return;
    }
    // The question may be answered much later, so it carries only the index, and BuyItem checks
    // the range and looks the record up again.
    AskToBuy(row.name, [self = Ref<UISelectVehicle>(this), index] {
        if (self) self->BuyItem(index);
    });
}

void UISelectVehicle::BuyItem(size_t index) {
    if (index < rows_.size()) {
        const ItemRow<VehicleType>& row = rows_[index];
        // Sell unlocks the record before paying and locks it again if TryBuyItem fails. With 4000
        // coins, a Scoocter at 5000 stays locked and the coin shop opens instead.
        if (Sell(Record(row.type), [&] { return TryBuyItem(row.price); })) {
            Show(row.selectBtn, true);
            SaveGame();
        }
    }
    ClosePopup();
}

} // namespace td
