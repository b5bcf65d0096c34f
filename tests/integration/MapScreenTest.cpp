// The map screen of the booted game, worked by clicks: what its rows show for a save, buying a
// course, the one play after a video, the mission notices, and that nothing behind it reacts.
#include "BootedGame.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/maps/UISelectMap.h"
#include "game/run/RunSeams.h"
#include "game/save/MainMenuAsset.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UIPopup.h"

#include <algorithm>
#include <map>
#include <vector>

namespace td::test {
namespace {

class MapScreenTest : public BootedGameTest {
protected:
    void TearDown() override {
        RunSeams::Services_ShowRewarded = {};
        BootedGameTest::TearDown();
    }

    static PlayerData& Data() { return GameManager::Instance()->playerData; }
    static GameObject* Screen() { return UIMainMenu::Instance()->UISelectMap.Get(); }
    static GameObject* Row(int map) {
        return Find(Screen(), ("ScrollView/Viewport/Content/Map" + std::to_string(map)).c_str());
    }
    static bool Shown(int map, const char* part) {
        GameObject* ob = Find(Row(map), part);
        return ob && ob->activeSelf();
    }
    static std::string Label(int map, const char* part) {
        GameObject* ob = Find(Row(map), part);
        Text* text = ob ? ob->GetComponent<Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static const MapInfo* Record(const PlayerData& d, int map) {
        auto it = std::find_if(d.ListMap.begin(), d.ListMap.end(), [map](const MapInfo& m) { return m.mapNum == map; });
        return it == d.ListMap.end() ? nullptr : &*it;
    }
    static bool Unlocked(const PlayerData& d, int map) {
        const MapInfo* record = Record(d, map);
        return record && record->IsUnlock;
    }
    /// Opens the map screen and waits until the first four rows have flown in.
    void Open() {
        UIMainMenu::Instance()->ShowSelectMap(true);
        Frames(90);
    }
    void Close() {
        UIMainMenu::Instance()->ShowSelectMap(false);
        Frames(1);
    }
    /// The row as a player reads it.
    void ExpectRow(int map, bool owned, bool notice) {
        SCOPED_TRACE("map " + std::to_string(map));
        EXPECT_EQ(Label(map, "Content/nameTxt"), UISelectMap::Maps()[size_t(map)].name);
        EXPECT_EQ(Label(map, "Content/Price/priceTxt"), std::to_string(UISelectMap::Maps()[size_t(map)].price));
        EXPECT_EQ(Shown(map, "Content/SelectBtn"), owned);
        EXPECT_EQ(Shown(map, "Content/Price"), !owned);
        EXPECT_EQ(Shown(map, "AdsBtn"), !owned);
        EXPECT_EQ(Shown(map, "Mission"), notice);
    }
};

// A new player owns the first course only; a save's bought courses show as owned at the next
// start. Only the first seven courses carry a mission notice.
TEST_F(MapScreenTest, RowsShowTheMapsOfTheSave) {
    struct Case {
        const char* name;
        std::vector<int> bought;
    };
    const Case cases[] = {{"new player", {}}, {"courses 3, 7 and 19 bought", {3, 7, 19}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bought.empty()) {
            for (int map : c.bought) Data().UnlockMapData(map);
            GameManager::Instance()->SaveGame();
            Reboot();
        }
        const PlayerData& d = Data();
        ASSERT_EQ(d.ListMap.size(), size_t(UISelectMap::kMapCount)) << "one record per course, none twice";
        for (int map = 0; map < UISelectMap::kMapCount; ++map) {
            bool owned = map == 0 || std::count(c.bought.begin(), c.bought.end(), map) > 0;
            EXPECT_EQ(Unlocked(d, map), owned) << "map " << map;
        }
        for (MissionMap& mission : Data().ListMissionMap) mission.IsComplete = false;
        Open();
        for (int map = 0; map < UISelectMap::kMapCount; ++map) {
            bool owned = map == 0 || std::count(c.bought.begin(), c.bought.end(), map) > 0;
            ExpectRow(map, owned, map <= UISelectMap::kLastMissionMap);
        }
        // The last row arrives last, at the far end of the list.
        Frames(240);
        Vec2 last = Row(19)->GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(last.x, 475.0f + 470.0f * 19.0f, 0.5f);
        EXPECT_NEAR(last.y, -471.0f, 0.5f);
        Close();
    }
}

// A row shows its course's picture from the menu's slot, re-read at every showing; while the
// slot is still empty it shows the course's stand-in, never a blank.
TEST_F(MapScreenTest, RowsShowTheCoursePictureOnceItsSlotHoldsOne) {
    MainMenuAsset* assets = MainMenuAsset::Instance();
    auto picture = [](int map) { return Find(Row(map), "Content/avatarImg")->GetComponent<Image>()->sprite; };
    *assets->MapPreview(3) = nullptr;
    Open();
    Picture standIn = picture(3);
    ASSERT_NE(standIn, nullptr);
    EXPECT_NE(standIn, picture(4)) << "each course has a stand-in of its own";
    Close();

    // The picture arrives while the menu stays loaded (its pixels may come later still).
    auto rendered = std::make_shared<Sprite>();
    rendered->texture = UITexture::Deferred(64, 48, [](UITexture& t) { t.SetPixels(64, 48, std::vector<uint8_t>(64 * 48 * 4, 200)); });
    *assets->MapPreview(3) = rendered;
    Open();
    EXPECT_EQ(picture(3), rendered);
    Close();
    *assets->MapPreview(3) = nullptr;
    Open();
    EXPECT_EQ(picture(3), standIn) << "an emptied slot shows the stand-in again";
}

// The question names the course without its number; yes pays and unlocks at once and saves
// both together; short of coins the coin shop opens and nothing else changes.
TEST_F(MapScreenTest, BuyingACourseWithAndWithoutEnoughCoins) {
    GameObject* shop = GameObject::Create("UIShop");
    shop->SetActive(false);
    GameManager::Instance()->UIShop = shop;
    struct Case {
        const char* name;
        int map, coins, yesTaps;
        bool bought;
        int coinsAfter;
    };
    const Case cases[] = {
        {"coins short", 1, 499, 1, false, 499},
        {"just enough", 1, 500, 1, true, 0},
        {"two taps on yes while it closes pay once", 2, 1500, 2, true, 500},
    };
    UIPopup* popup = UIPopup::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().coin = c.coins;
        shop->SetActive(false);
        Open();
        Click(Find(Row(c.map), "Content"));
        ASSERT_TRUE(popup->questionOb->activeSelf());
        const std::string item = c.map == 1 ? "Slide down" : "Saw Hole";
        EXPECT_EQ(popup->contentTxt->text(), "Do you want buy " + item + " ?");
        Frames(30);  // the question scales in
        for (int tap = 0; tap < c.yesTaps; ++tap) Click(popup->yesBtn->gameObject());
        Frames(30);
        EXPECT_FALSE(popup->questionOb->activeSelf()) << "the question closes in every case";
        EXPECT_EQ(Data().coin, c.coinsAfter);
        EXPECT_EQ(Unlocked(Data(), c.map), c.bought);
        EXPECT_EQ(shop->activeSelf(), !c.bought);
        // The row changes at once, without reopening the screen.
        EXPECT_EQ(Shown(c.map, "Content/SelectBtn"), c.bought);
        EXPECT_EQ(Shown(c.map, "Content/Price"), !c.bought);
        EXPECT_EQ(Shown(c.map, "AdsBtn"), !c.bought);
        if (c.bought) {
            PlayerData saved = SaveSystem::LoadPlayer();
            EXPECT_EQ(saved.coin, c.coinsAfter);
            EXPECT_TRUE(Unlocked(saved, c.map)) << "the coins and the unlock are saved together";
        }
        Close();
    }

    // What was bought is still owned after the game is closed and opened again.
    Reboot();
    EXPECT_EQ(Data().coin, 500);
    Open();
    ExpectRow(1, true, true);
    ExpectRow(2, true, true);
    ExpectRow(3, false, true);
}

// A tap on an owned course starts it as a built-in map, counts it as played, marks its row and
// sends the course's analytics event once.
TEST_F(MapScreenTest, TappingAnOwnedCourseStartsAndCountsIt) {
    GameManager::Instance()->isPlayEditor = true;  // a custom map was played last
    Data().ListMapPlayed.clear();
    Open();
    LogCapture log;
    Click(Find(Row(0), "Content"));
    EXPECT_EQ(GameManager::MapNumber, 0);
    EXPECT_FALSE(GameManager::Instance()->isPlayEditor);
    EXPECT_EQ(Data().ListMapPlayed, std::vector<int>{0});
    EXPECT_TRUE(Shown(0, "Content/SelectedBtn"));
    EXPECT_FALSE(Screen()->activeSelf());
    EXPECT_EQ(log.Count(UISelectMap::PlayingLevelEvent(0)), 1);
    EXPECT_EQ(UISelectMap::PlayingLevelEvent(0), "Playing_Level_000");
    EXPECT_EQ(UISelectMap::PlayingLevelEvent(19), "Playing_Level_019");
    for (int i = 0; i < 600 && !UIGamePlay::Instance(); ++i) Frame();
    EXPECT_NE(UIGamePlay::Instance(), nullptr);
}

// The video button buys one play: a watched video starts the locked course once (however often
// the answer comes), leaves it locked and uncounted; a failed video or none does nothing.
TEST_F(MapScreenTest, OnePlayAfterARewardedVideo) {
    enum class Answer { NoService, Failed, Watched };
    struct Case {
        const char* name;
        Answer answer;
    };
    const Case cases[] = {{"no video service", Answer::NoService}, {"video failed", Answer::Failed},
                          {"video watched", Answer::Watched}};
    constexpr int kMap = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::function<void()> done, failed;
        int asked = 0;
        RunSeams::Services_ShowRewarded = {};
        if (c.answer != Answer::NoService)
            RunSeams::Services_ShowRewarded = [&](std::function<void()> d, std::function<void()> f) {
                ++asked;
                done = std::move(d);
                failed = std::move(f);
            };
        const int videos = Data().AchievementInfo.NumberOfWatchVideo;
        GameManager::Instance()->isPlayEditor = true;  // a custom map was played last
        GameManager::MapNumber = 0;
        Data().ListMapPlayed.clear();
        Open();
        LogCapture log;
        Click(Find(Row(kMap), "AdsBtn"));
        EXPECT_EQ(asked, c.answer == Answer::NoService ? 0 : 1);
        if (c.answer == Answer::Failed) failed();
        if (c.answer == Answer::Watched) {
            done();
            done();
        }
        Frames(2);
        const bool played = c.answer == Answer::Watched;
        EXPECT_EQ(Screen()->activeSelf(), !played);
        EXPECT_EQ(GameManager::MapNumber, played ? kMap : 0);
        EXPECT_EQ(Data().AchievementInfo.NumberOfWatchVideo, videos + (played ? 1 : 0));
        EXPECT_EQ(log.Count(UISelectMap::PlayingLevelEvent(kMap)), played ? 1 : 0);
        EXPECT_FALSE(Unlocked(Data(), kMap)) << "the video buys a play, not the course";
        EXPECT_TRUE(Data().ListMapPlayed.empty()) << "a play for a video is not counted as played";
        EXPECT_EQ(GameManager::Instance()->isPlayEditor, !played) << "the run is a built-in course's";
        if (!played) {
            Close();
            continue;
        }
        for (int i = 0; i < 600 && (Loading() || !UIGamePlay::Instance()); ++i) Frame();
        Ref<UIGamePlay> run(UIGamePlay::Instance());
        ASSERT_TRUE(run);
        done();  // a late third answer
        Frames(30);
        EXPECT_EQ(UIGamePlay::Instance(), run.Get()) << "the course is not loaded again";
        EXPECT_EQ(log.Count(UISelectMap::PlayingLevelEvent(kMap)), 1);
    }
}

// The notice of an early course opens that course's mission in the popup, locked while the
// course is; a mission completed while the menu stays loaded shows its reward on the rows.
TEST_F(MapScreenTest, MissionNoticesAndTheCoursesAMissionUnlocks) {
    for (MissionMap& mission : Data().ListMissionMap) mission.IsComplete = false;
    UIPopup* popup = UIPopup::Instance();
    Open();
    Click(Find(Row(2), "Mission/NoticeImg/Btn"));
    GameObject* panel = popup->MissionContent.Get();
    ASSERT_TRUE(panel->activeSelf());
    GameObject* line = Find(panel, "Content/missionTxt");
    EXPECT_EQ(line->GetComponent<Text>()->text(), "Set props and Complete dismount 1 time (0/1)");
    EXPECT_TRUE(Find(panel, "Content/BlockBtn")->activeSelf()) << "course 3 is locked";
    popup->ShowMissionContent(false);
    Close();

    // An owned course's mission panel plays it, as a built-in course.
    GameManager::Instance()->isPlayEditor = true;
    Open();
    Click(Find(Row(0), "Mission/NoticeImg/Btn"));
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_FALSE(Find(panel, "Content/BlockBtn")->activeSelf());
    Frames(30);
    Click(Find(panel, "Content/PlayBtn"));
    EXPECT_EQ(GameManager::MapNumber, 0);
    EXPECT_FALSE(GameManager::Instance()->isPlayEditor);
    EXPECT_FALSE(Screen()->activeSelf());
    for (int i = 0; i < 600 && (Loading() || !UIGamePlay::Instance()); ++i) Frame();
    UIMainMenu::Instance()->MenuBtn();
    Frames(5);

    // The first course's mission completes: course 2 opens.
    GameManager::MapNumber = 0;
    MissionMapController::Instance()->GetMission(0)->dismountTime = 1;
    MissionMapController::Instance()->CheckMission(0);
    popup->ShowMissionContent(false);
    ASSERT_TRUE(Unlocked(Data(), 1));
    Open();
    ExpectRow(0, true, false);
    ExpectRow(1, true, true);
    ExpectRow(2, false, true);
    Click(Find(Row(1), "Content"));
    EXPECT_EQ(GameManager::MapNumber, 1) << "a course a mission opened starts at a tap";
}

// A row grows under the pointer, also while the pointer is on its own buttons, and shrinks
// back once it leaves the row.
TEST_F(MapScreenTest, ARowStaysGrownWhileThePointerIsAnywhereOnIt) {
    Open();
    GameObject* row = Row(1);
    auto scale = [row] { return row->transform().localScale().x; };
    const struct {
        const char* over;
        GameObject* at;  // null: away from every row
        float scale;
    } steps[] = {{"the card", Find(row, "Content"), 1.15f},
                 {"its video button", Find(row, "AdsBtn"), 1.15f},
                 {"its mission notice", Find(row, "Mission/NoticeImg/Btn"), 1.15f},
                 {"nothing", nullptr, 1.0f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.over);
        Vec2 p = s.at ? Centre(s.at) : Vec2(2, 2);
        Frame([p] { Input::FeedMouseMove(p); });
        Frames(39);
        EXPECT_NEAR(scale(), s.scale, 1e-3f);
    }
}

// A drag that starts on a course's card scrolls the list and neither starts nor offers the
// course.
TEST_F(MapScreenTest, DraggingTheListScrollsItWithoutChoosingACourse) {
    Open();
    GameObject* content = Find(Screen(), "ScrollView/Viewport/Content");
    auto offset = [content] { return content->GetComponent<RectTransform>()->anchoredPosition().x; };
    const float before = offset();
    UIPopup* popup = UIPopup::Instance();
    for (int map : {0, 1}) {  // owned, then locked
        SCOPED_TRACE("map " + std::to_string(map));
        Vec2 from = Centre(Find(Row(map), "Content"));
        Frame([from] {
            Input::FeedMouseMove(from);
            Input::FeedMouseButton(0, true);
        });
        for (int step = 1; step <= 10; ++step) {
            Vec2 p = from - Vec2(30.0f * float(step), 0);
            Frame([p] { Input::FeedMouseMove(p); });
        }
        Frame([from] {
            Input::FeedMouseMove(from - Vec2(300, 0));
            Input::FeedMouseButton(0, false);
        });
        Frames(60);
        EXPECT_TRUE(Screen()->activeSelf()) << "no course started";
        EXPECT_FALSE(popup->questionOb->activeSelf()) << "no course offered";
    }
    EXPECT_LT(offset(), before - 300) << "the list moved along";
}

// With the purchase question over the map screen, no row, arrow or button behind it reacts.
TEST_F(MapScreenTest, NothingBehindTheQuestionReacts) {
    Open();
    Click(Find(Row(1), "Content"));
    UIPopup* popup = UIPopup::Instance();
    ASSERT_TRUE(popup->questionOb->activeSelf());
    Frames(30);
    std::map<std::string, int> clicked;
    std::vector<Ref<Button>> behind;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (b->transform().IsChildOf(&popup->questionOb->transform())) continue;
        std::string name = b->gameObject()->name() + " of " + b->transform().parent()->gameObject()->name();
        b->onClick = [&clicked, name] { ++clicked[name]; };
        behind.emplace_back(b);
    }
    ASSERT_GE(behind.size(), 10u);
    for (const Ref<Button>& r : behind)
        if (Button* b = r.Get(); b && b->gameObject()->activeInHierarchy()) Click(Centre(b->gameObject()));
    EXPECT_TRUE(clicked.empty()) << clicked.begin()->first << " reacted through the question";
    EXPECT_TRUE(popup->questionOb->activeSelf());
}

} // namespace
} // namespace td::test
