#pragma once
// UISelectMap: the menu's horizontal list of the twenty built-in courses. Each row shows the
// course's picture, numbered name and price; an owned course starts at a tap, a locked one is
// bought with coins after a question, or played once after a rewarded video. The rows of the
// first seven courses carry a notice that opens the course's mission. Each showing lays the
// rows out again (they fly in one after another) and refreshes them from the player's data.
#include "engine/core/MathTypes.h"
#include "game/core/MonoSingleton.h"
#include "game/save/GameAsset.h"

#include <array>
#include <string>
#include <vector>

namespace td {

struct MapInfo;

class UISelectMap : public MonoSingleton<UISelectMap> {
public:
    /// Built-in courses, maps 0 to kMapCount - 1.
    static constexpr int kMapCount = 20;
    /// Maps 0 to kLastMissionMap carry a mission notice.
    static constexpr int kLastMissionMap = 6;
    /// Horizontal distance between the places of two rows (list units).
    static constexpr float kRowPitch = 470;
    /// Seconds each further row takes longer to arrive.
    static constexpr float kRowDelayStep = 0.25f;

    /// A course's display name (numbered, "1.Simple stair") and its price in coins.
    struct MapEntry {
        const char* name;
        int price;
    };
    /// The twenty courses in row order.
    static const std::array<MapEntry, kMapCount>& Maps();

    Ref<GameObject> Content;       ///< the list; its child "ItemTemplate" is the row template
    Ref<GameObject> ItemTemplate;  ///< found and hidden at creation
    Ref<GameObject> selectedOb;    ///< the selected marker shown, or none
    std::vector<Ref<GameObject>> ListItem;  ///< the rows; row i shows map i
    float timeDelayUX = 0;         ///< the growing motion time while rows are laid out (s)
    float xPos = 0;                ///< the growing horizontal offset while rows are laid out
    Vec3 startPos{475, -471, 0};   ///< the first row's place (anchored, list units)
    int mapAdsclick = -1;          ///< the map whose rewarded video was asked for last
    /// What a row shows while its course's picture slot is still empty, by map; filled by the
    /// content (an empty entry leaves the image plain).
    std::vector<Picture> ListPlaceholder;

    /// Builds the rows and fills the player's map list.
    void Awake() override;
    /// Lays the rows out (they fly in), then refreshes them.
    void OnEnable() override;

    /// Brings every row up to date with the player's data: owned or priced, mission notice,
    /// picture (re-read from the menu's picture slots).
    void ResetMapUI();
    /// Spends `price` coins if the player has them; otherwise opens the coin shop. True when
    /// paid.
    bool TryBuyItem(int price);
    /// "005", "042", "123": the number padded with zeros to three digits.
    static std::string MordifyNumber(int input);
    /// The analytics event of starting built-in map `map`: "Playing_Level_000" to "..._019".
    static std::string PlayingLevelEvent(int map);

    /// A tap on row `map`: an owned course starts, a locked one asks to be bought.
    void ClickMap(int map);
    /// The purchase question's yes: pays and unlocks map `map`, then closes the question.
    void BuyMap(int map);
    /// The row's video button: one play of map `mapNum` after a rewarded video.
    void AdsFuncBtn(int mapNum);
    /// The rewarded video was watched to its reward: the asked-for course starts once.
    void ShowReward();
    /// The row's mission notice: the map's mission in the shared popup.
    void MissionBtn(int map);

    /// The player's record of map `map`, or null.
    MapInfo* Record(int map);
    /// Whether the player owns map `map` (its record is unlocked, or it costs nothing).
    bool IsOwned(int map);

    void Init();
    void CreateItemButton(int map);
    /// Appends a record for every course the player's list lacks (map 0 unlocked).
    void AddMapToData();
    /// Unlocks map `map` in the player's data and on its row.
    void UnlockMapData(int map);
    /// Moves the selected marker to row `map`.
    void SelectSelected(int map);
    void SetAnimUX();
    /// The row grows a little under the pointer and shrinks back after.
    void SelectUIAnim(int map, bool isEnter);

private:
    /// The one place the analytics event of a course start is sent.
    static void LogPlayingLevel(int map);
    /// The one place a rewarded video is asked for.
    void ShowRewarded(int map);
    GameObject* Row(int map) const;
    void ShowOwned(int map, bool owned);
    void ShowPicture(int map);

    bool rewardPending_ = false;  // a video was asked for and has not yet answered
};

} // namespace td
