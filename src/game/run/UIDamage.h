#pragma once
// UIDamage: the run's score popups, one per category except plain damage: the category's icon
// and "x<count>" of its events this run, shown on each event and fading out over 3 s.
#include "game/core/MonoSingleton.h"
#include "game/save/GameAsset.h"

#include <map>
#include <string>

namespace td {

class UIDamage : public MonoSingleton<UIDamage> {
public:
    enum class DamageType : int {
        DamageScore = 0, AirTimeScore = 1, FlipScore = 2, BoneBreakingScore = 3,
        VehicleBreakingScore = 4, DismemberScore = 5,
    };

    struct DamageItem {
        int xDamage = 0;                 ///< events of the category so far this run
        Ref<GameObject> ItemTransform;   ///< the popup

        DamageItem() = default;
        DamageItem(int count, GameObject* item) : xDamage(count), ItemTransform(item) {}
    };

    Ref<GameObject> Content;       ///< the container of the popups
    Ref<GameObject> ItemTemplate;  ///< popup template with children "icon" and "xdamage"
    std::map<DamageType, DamageItem> dictDamageItem;

    /// Seconds a popup takes to shrink and fade.
    static constexpr float kFadeSeconds = 3.0f;

    /// Creates the five popups.
    void Start() override;
    /// Copies the template into Content with `sprite` as its icon, hidden.
    void CreateItem(DamageType damageType, const Picture& sprite);
    /// Counts one event of the category and shows its popup afresh (only while playing).
    void ShowItem(DamageType damageType);

    /// The category's count this run (0 without a popup).
    int Count(DamageType damageType) const;
    /// The text a popup shows after `count` events ("x3").
    static std::string LabelFor(int count) {
        std::string label = "x";
        return label += std::to_string(count);
    }

    /// The category's name ("FlipScore"), which is also its picture slot.
    static const char* Name(DamageType damageType);
};

} // namespace td
