/*
 * Creates one hidden popup per category in kPopupOrder at Start and replays it on each scoring
 * event. ShowItem raises the category's count, restores the popup to full size and opacity, then
 * starts new shrink and fade tweens. dictDamageItem ties a category to its popup and count, so a
 * category without an entry is neither shown nor counted.
 */
#include "game/run/UIDamage.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/GameManager.h"

namespace td {

namespace {
// Also the order of creation. DamageScore is left out, so ShowItem(DamageScore) finds no entry and
// returns.
constexpr UIDamage::DamageType kPopupOrder[] = {
    UIDamage::DamageType::AirTimeScore,      UIDamage::DamageType::BoneBreakingScore,
    UIDamage::DamageType::DismemberScore,    UIDamage::DamageType::FlipScore,
    UIDamage::DamageType::VehicleBreakingScore,
};
// Null when the child or its component is missing; callers then skip that part.
template <class T>
T* ChildComponent(GameObject* item, const char* child) {
    Transform* t = item->transform().Find(child);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

} // namespace

const char* UIDamage::Name(DamageType damageType) {
    switch (damageType) {
        case DamageType::DamageScore: return "DamageScore";
        case DamageType::AirTimeScore: return "AirTimeScore";
        case DamageType::FlipScore: return "FlipScore";
        case DamageType::BoneBreakingScore: return "BoneBreakingScore";
        case DamageType::VehicleBreakingScore: return "VehicleBreakingScore";
        case DamageType::DismemberScore: return "DismemberScore";
    }
    return "";
}

void UIDamage::Start() {
    GameAsset* assets = GameAsset::Instance();
    for (DamageType type : kPopupOrder) {
        Picture* slot = assets ? assets->Slot(Name(type)) : nullptr;
        // Without a picture slot the popup is still made, with an empty picture, so its events are
        // counted.
        CreateItem(type, slot ? *slot : Picture());
    }
}

void UIDamage::CreateItem(DamageType damageType, const Picture& sprite) {
    GameObject* tmpl = ItemTemplate.Get();
    GameObject* parent = Content.Get();
    if (!tmpl || !parent) {
        Log::Error("run", "UIDamage has no popup template or container");
        return;
    }
    GameObject* item = Instantiate(tmpl->prefabPath(), &parent->transform());
    tmpl->SetActive(false);
    if (!item) return;
    if (Image* icon = ChildComponent<Image>(item, "icon")) icon->SetSprite(sprite);
    // try_emplace leaves an existing entry and its count alone if the category is created twice.
    dictDamageItem.try_emplace(damageType, 0, item);
    item->SetActive(false);
}

void UIDamage::ShowItem(DamageType damageType) {
    if (GameManager::gameState != GameState::Playing) return;
    auto it = dictDamageItem.find(damageType);
    if (it == dictDamageItem.end()) return;
    DamageItem& entry = it->second;
    GameObject* item = entry.ItemTransform.Get();
    if (!item) return;
    Image* icon = ChildComponent<Image>(item, "icon");
    Text* label = ChildComponent<Text>(item, "xdamage");
    // A fade still running from the last event ends at once; this event starts a fresh one.
    Tweens::Kill(item, true);
    if (icon) Tweens::Kill(icon, true);
    if (label) Tweens::Kill(label, true);
    // Ending the old tweens early leaves the popup at their end values, half size and fully
    // transparent, so scale and alpha are reset before the new ones start.
    item->transform().SetLocalScale(Vec3(1.0f));
    item->SetActive(true);
    // The newest popup stands first in the container.
    item->transform().SetAsFirstSibling();
    // Raised before the text is made, so the first event reads "x1".
    ++entry.xDamage;
    if (label) label->SetText(LabelFor(entry.xDamage));
    if (icon) icon->SetAlpha(1.0f);
    if (label) label->SetAlpha(1.0f);
    Tweens::Scale(item->transform(), 0.5f, kFadeSeconds);
    if (icon) UITweens::Fade(*icon, 0.0f, kFadeSeconds);
    if (label) UITweens::Fade(*label, 0.0f, kFadeSeconds);
}

int UIDamage::Count(DamageType damageType) const {
    auto it = dictDamageItem.find(damageType);
    return it == dictDamageItem.end() ? 0 : it->second.xDamage;
}

} // namespace td
