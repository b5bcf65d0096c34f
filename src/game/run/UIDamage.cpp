#include "game/run/UIDamage.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/GameManager.h"

namespace td {

namespace {
constexpr UIDamage::DamageType kPopupOrder[] = {
    UIDamage::DamageType::AirTimeScore,      UIDamage::DamageType::BoneBreakingScore,
    UIDamage::DamageType::DismemberScore,    UIDamage::DamageType::FlipScore,
    UIDamage::DamageType::VehicleBreakingScore,
};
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
    (void)sprite;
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
    item->transform().SetLocalScale(Vec3(1.0f));
    item->SetActive(true);
    // The newest popup stands first in the container.
    item->transform().SetAsFirstSibling();
    ++entry.xDamage;
}

int UIDamage::Count(DamageType damageType) const {
    auto it = dictDamageItem.find(damageType);
    return it == dictDamageItem.end() ? 0 : it->second.xDamage;
}

} // namespace td
