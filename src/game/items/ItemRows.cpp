/*
 * Shared steps for the screens that list items for sale. CopyTemplate comes first for a row: it
 * creates the object and records the handles and picture box that the other helpers work on. Text,
 * picture, click and hover are then filled in by child path or component, and a part that is
 * absent is skipped. A purchase goes through AskToBuy, whose yes button runs the caller's code,
 * and TryBuyItem, which takes the coins. Managers are looked up on each call, so none is held
 * between calls.
 */
#include "game/items/ItemRows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/tutorial/TutorialController.h"
#include "game/traps/SetTrapCamera.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"


namespace td::item_rows {

namespace {
constexpr float kHoverSeconds = 0.5f;
constexpr float kHoverGrowth = 0.15f;  // the row's extra scale under the pointer

void SetText(GameObject* parent, const char* path, const std::string& text) {
    if (GameObject* ob = Child(parent, path))
        if (Text* t = ob->GetComponent<Text>()) t->SetText(text);
}
} // namespace

// Points into the GameManager, which keeps ownership; null when there is no manager, so callers
// test it first.
PlayerData* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->playerData : nullptr;
}


void Show(const Ref<GameObject>& ob, bool show) {
    if (GameObject* o = ob.Get()) o->SetActive(show);
}

// The copy is made from the template's prefab, not from the live object, so a template without a
// prefab path is refused. Set row.name beforehand, since the error message uses it. On false the
// handles in row are unchanged.
template <class Type>
bool CopyTemplate(GameObject* tmpl, GameObject* content, ItemRow<Type>& row) {
    if (!tmpl || !content || tmpl->prefabPath().empty()) {
        Log::Error("items", "item screen has no row template to copy; row '" + row.name + "' is left out");
        return false;
    }
    GameObject* copy = Instantiate(tmpl->prefabPath(), &content->transform());
    if (!copy) return false;
    copy->SetActive(true);
    row.row.Reset(copy);
    row.selectBtn.Reset(Child(copy, "Lock/SelectBtn"));
    row.selectedBtn.Reset(Child(copy, "Lock/SelectedBtn"));
    row.priceBtn.Reset(Child(copy, "Lock/priceBtn"));
    // Remembers the avatar's box before SetPicture resizes it. Fitting a later picture to the
    // current size instead would let one narrow picture shrink the next.
    if (GameObject* avatar = Child(copy, "Item/avatarImg"))
        if (RectTransform* rt = avatar->GetComponent<RectTransform>()) row.avatarBox = rt->sizeDelta();
    // No row carries the marker until a tap in this load of the course.
    Show(row.selectedBtn, false);
    Show(row.selectBtn, false);
    return true;
}

// The template's body is in this source file, so each row type used elsewhere needs an
// instantiation here; a new item type without one fails to link.
template bool CopyTemplate(GameObject*, GameObject*, ItemRow<CharacterType>&);
template bool CopyTemplate(GameObject*, GameObject*, ItemRow<VehicleType>&);
template bool CopyTemplate(GameObject*, GameObject*, ItemRow<TrapType>&);
template bool CopyTemplate(GameObject*, GameObject*, ItemRow<KitType>&);

void FillTexts(GameObject* row, const std::string& name, int price) {
    SetText(row, "Item/nameTxt", name);
    SetText(row, "Lock/priceBtn/priceTxt", std::to_string(price));
}

// Returns an empty picture when the assets or the slot are missing, which SetPicture turns into
// the row's placeholder.
Picture ItemPicture(std::string_view slot) {
    GameAsset* assets = GameAsset::Instance();
    Picture* p = assets ? assets->Slot(slot) : nullptr;
    return p ? *p : Picture();
}

// Shows either the avatar or the placeholder, depending on whether there is a picture. Pass the
// box saved by CopyTemplate, because the avatar's own size is overwritten here.
void SetPicture(GameObject* row, const Picture& picture, float scale, Vec2 box) {
    GameObject* avatar = Child(row, "Item/avatarImg");
    GameObject* placeholder = Child(row, "Item/placeholder");
    if (placeholder) placeholder->SetActive(!picture);
    if (!picture) {
        if (avatar) avatar->SetActive(false);
        return;
    }
    if (!avatar) return;
    avatar->SetActive(true);
    Image* image = avatar->GetComponent<Image>();
    RectTransform* rt = avatar->GetComponent<RectTransform>();
    if (!image || !rt) return;
    image->SetSprite(picture);
    // A large picture keeps its shape but not its size: the row's layout stays whole.
    rt->SetSizeDelta(row_parts::FitInside(picture->size() * scale, box));
}

// Replaces any earlier handlers, so binding a row again does not stack clicks. A row without a
// Button is left alone.
void BindRow(GameObject* row, std::function<void()> onClick) {
    Button* button = row ? row->GetComponent<Button>() : nullptr;
    if (!button) return;
    button->onClick = std::move(onClick);
    // The handlers outlive this call, so they hold a Ref and test it before use; a row without the
    // tween still gets its click.
    Ref<UIAnimTween> motion(row->GetComponent<UIAnimTween>());
    button->onPointerEnter = [motion] {
        if (motion) motion->ScaleCustom(kHoverSeconds, kHoverGrowth);
    };
    button->onPointerExit = [motion] {
        if (motion) motion->ScaleCustom(kHoverSeconds, 0);
    };
}

// Hiding comes before showing so that choosing the already selected row leaves its marker visible;
// the other order would switch it off. The caller keeps selectedOb between calls.
void MoveMarker(Ref<GameObject>& selectedOb, const Ref<GameObject>& marker) {
    Show(selectedOb, false);
    Show(marker, true);
    selectedOb = marker;
}

// Only the no button is given a closing action here. The yes button runs just the purchase, so
// that code calls ClosePopup itself when the question should go away.
void AskToBuy(const std::string& name, std::function<void()> purchase) {
    UIPopup* popup = UIPopup::Instance();
    if (!popup) return;
    popup->Popup(name);
    // Assigned, not added: the row that opened the question last owns the buttons.
    if (Button* yes = popup->yesBtn.Get()) yes->onClick = std::move(purchase);
    if (Button* no = popup->noBtn.Get()) no->onClick = [] { ClosePopup(); };
}

void ClosePopup() {
    if (UIPopup* popup = UIPopup::Instance()) popup->TurnOffQuestionOb();
}

// Holding exactly the price is enough: 100 coins buy an item for 100, while 99 open the coin shop
// and return false.
bool TryBuyItem(int price) {
    GameManager* gm = GameManager::Instance();
    UIMainMenu* menu = UIMainMenu::Instance();
    if (!gm) return false;
    if (gm->playerData.coin < price) {
        gm->OpenUIShop();
        return false;
    }
    // Coins only ever change through the menu's gateway; without it nothing is sold.
    if (!menu) return false;
    // SetCoin is passed the change, not the new total: a price of 100 is sent as -100.
    menu->SetCoin(-price);
    return true;
}

void SaveGame() {
    if (GameManager* gm = GameManager::Instance()) gm->SaveGame();
}

void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
}

void ReleaseTrapCamera() {
    if (SetTrapCamera* camera = SetTrapCamera::Current()) camera->isLockMouse = false;
}

void Close(const Ref<UIAnimTween>& animTween) {
    if (UIAnimTween* motion = animTween.Get()) motion->ScaleOut();
}

// A row without a "tutorial" child leaves the tutorial's present target as it is.
void SetTutorialTarget(GameObject* row) {
    GameObject* hint = Child(row, "tutorial");
    TutorialController* tutorial = TutorialController::Instance();
    if (hint && tutorial) tutorial->SetTarget(hint);
}

} // namespace td::item_rows
