// Daily missions, the achievement ladder and the early maps' missions, on the menu's managers
// with the real player data, coin gateway and save.
#include "core/GameFixture.h"
#include "services/ScriptedServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/AchievementManager.h"
#include "game/progress/MissionManager.h"
#include "game/progress/MissionMapController.h"
#include "game/progress/UIAchievement.h"
#include "game/progress/UIMission.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UIPopup.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

namespace td::test {
namespace {

// Puts the progress managers into a menu scene and offers builders for the two screens. The tests
// follow one path: raise a counter in the player data, run Check so that the managers mark what is
// complete, then claim and look at coins, rows and badges. A counter changed without a following
// Check leaves the completion flags as they were.
class ProgressTest : public GameTest {
protected:
    /// The menu scene's managers, menu with its two badges, popup; Start has run.
    GameManager* StartMenu() {
        GameManager* gm = StartGame([] {
            UIMainMenu* menu = AddMenu();
            // The loop goes over pointers to members, so one body fills both badge fields. Both
            // badges start hidden, which makes a visible one the result of a progress check.
            for (auto field : {&UIMainMenu::NoticeMission, &UIMainMenu::NoticeAchievement}) {
                GameObject* badge = GameObject::Create("Badge");
                badge->SetActive(false);
                menu->*field = badge;
            }
            GameObject* managers = GameObject::Create("ProgressManagers");
            managers->AddComponent<MissionManager>();
            managers->AddComponent<AchievementManager>();
            managers->AddComponent<MissionMapController>();
        });
        Frames(1);
        return gm;
    }
    // Goes through the singleton on each call, so it follows the current game after a Restart.
    // Tests that compare data across a Restart keep a copy of the list, not a reference to it.
    static PlayerData& data() { return GameManager::Instance()->playerData; }
    static bool MissionBadge() { return UIMainMenu::Instance()->NoticeMission->activeSelf(); }
    static bool AchievementBadge() { return UIMainMenu::Instance()->NoticeAchievement->activeSelf(); }
    /// Runs the delayed progress check to its end.
    void Check() {
        // The call only starts the check, which finishes some frames later. Without the 70 frames,
        // an assertion after Check() would still see the old flags.
        GameManager::Instance()->CheckMissionAndAchievement();
        Frames(70);
    }
    /// A missions screen with rows, bonus row, video offer and bonus popup.
    static UIMission* MissionScreen() {
        GameObject* panel = GameObject::Create("UIMission");
        // The panel stays inactive while its pieces are attached, so the screen is not shown half
        // built. Callers activate it when they want the rows.
        panel->SetActive(false);
        auto* screen = panel->AddComponent<UIMission>();
        GameObject* list = GameObject::Create("Content", &panel->transform());
        Resources::RegisterPrefab("Test/MissionRow", [] {
            GameObject* row = GameObject::Create("Row");
            for (const char* path : {"Icon", "titleTxt", "targetImg", "Reward"})
                GameObject::Create(path, &row->transform());
            // The objects are nested to match the paths that rows are read by, such as
            // "targetImg/targetTxt" and "Reward/LockImg/Text". Renaming or moving one breaks the
            // lookups.
            GameObject::Create("targetTxt", &row->transform().Find("targetImg")->gameObject()->transform())->AddComponent<Text>();
            GameObject* reward = row->transform().Find("Reward")->gameObject();
            reward->AddComponent<Button>();
            GameObject::Create("coinTxt", &reward->transform())->AddComponent<Text>();
            GameObject* lock = GameObject::Create("LockImg", &reward->transform());
            GameObject::Create("Text", &lock->transform())->AddComponent<Text>();
            row->transform().Find("titleTxt")->gameObject()->AddComponent<Text>();
            row->transform().Find("targetImg")->gameObject()->AddComponent<Image>();
            return row;
        });
        // The row that serves as the pattern sits inside the list itself under the name
        // ItemTemplate.
        Instantiate("Test/MissionRow", &list->transform())->SetName("ItemTemplate");
        screen->Content = list;
        GameObject* sum = GameObject::Create("RewardSum", &panel->transform());
        for (const char* name : {"LockBtn", "ClaimBtn", "targetImg"}) GameObject::Create(name, &sum->transform());
        sum->transform().Find("ClaimBtn")->gameObject()->AddComponent<Button>();
        // This name has a capital T, unlike the rows' "targetTxt"; the bonus row is read through
        // "targetImg/TargetTxt".
        GameObject::Create("TargetTxt", &sum->transform().Find("targetImg")->gameObject()->transform())->AddComponent<Text>();
        screen->RewardSum = sum;
        GameObject* ads = GameObject::Create("AdsBtn", &panel->transform());
        GameObject::Create("Button", &ads->transform())->AddComponent<Button>();
        screen->AdsBtn = ads;
        GameObject* popup = GameObject::Create("popupReward", &panel->transform());
        GameObject* table = GameObject::Create("Table", &popup->transform());
        GameObject::Create("contentTxt", &table->transform())->AddComponent<Text>();
        // Starts closed, so a test that finds it open knows ClaimBonusBtn opened it.
        popup->SetActive(false);
        screen->popupReward = popup;
        // Called by hand while the panel is still inactive, and last, so that the fields assigned
        // above are already set when it runs.
        screen->Awake();
        return screen;
    }
    /// An achievements screen with its row template, hidden.
    static UIAchievement* AchievementScreen() {
        // Returned inactive: a test sets the panel active to fill the rows, and by doing so also
        // starts a progress check.
        GameObject* panel = GameObject::Create("UIAchievement");
        panel->SetActive(false);
        auto* screen = panel->AddComponent<UIAchievement>();
        GameObject* list = GameObject::Create("Content", &panel->transform());
        Resources::RegisterPrefab("Test/AchievementRow", [] {
            GameObject* row = GameObject::Create("Row");
            for (const char* n : {"Icon", "titleTxt", "coinTxt", "Lock", "Reward", "targetImg"}) GameObject::Create(n, &row->transform());
            for (const char* n : {"titleTxt", "coinTxt"}) row->transform().Find(n)->gameObject()->AddComponent<Text>();
            GameObject::Create("targetTxt", &row->transform().Find("targetImg")->gameObject()->transform())->AddComponent<Text>();
            GameObject::Create("Text", &row->transform().Find("Lock")->gameObject()->transform())->AddComponent<Text>();
            return row;
        });
        Instantiate("Test/AchievementRow", &list->transform())->SetName("ItemTemplate");
        screen->Content = list;
        return screen;
    }
    static std::string Label(GameObject* row, const char* path) {
        Transform* t = row->transform().Find(path);
        return t ? t->gameObject()->GetComponent<Text>()->text() : "<none>";
    }
    // Reads the object's own flag, so a hidden parent does not make it false. The path must exist,
    // because the result of Find is used without a test.
    static bool Shown(GameObject* row, const char* path) { return row->transform().Find(path)->gameObject()->activeSelf(); }
    // Returns a reference into today's list, so changes through it reach the real mission. The
    // kind must be present, and the reference is good only until the list is filled again.
    static MissionInfo& Mission(missionName kind) {
        auto& list = data().ListMission;
        auto it = std::find_if(list.begin(), list.end(), [&](const MissionInfo& m) { return m.missionName == kind; });
        EXPECT_NE(it, list.end());
        return *it;
    }
};

// ---- Daily missions ------------------------------------------------------------------------

TEST_F(ProgressTest, ADayHoldsFiveMissionsOfTheFirstFiveKindsAtEveryLevel) {
    // Collects the pairs of kind and level that were drawn. The catalogue has 18 entries, three
    // levels for each of six kinds; five kinds are drawn, so 5 x 3 = 15 pairs can appear.
    std::set<std::pair<missionName, int>> seen;
    const std::vector<MissionInfo> catalogue = MissionManager::Catalogue();
    ASSERT_EQ(catalogue.size(), 18u);
    // Fixed seeds make the draws repeatable, and sixty of them are enough for each level of the
    // five kinds to turn up.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        std::vector<MissionInfo> day;
        MissionManager::PickMissions(catalogue, day);
        ASSERT_EQ(day.size(), 5u) << seed;
        for (size_t i = 0; i < day.size(); ++i) {
            EXPECT_EQ(day[i].missionName, missionName(i)) << "one per kind, BreakBoneTime never";
            seen.insert({day[i].missionName, day[i].level});
        }
        // Passing a list that already holds five missions must change nothing. The manager can
        // therefore be run again on the same day without replacing progress.
        std::vector<MissionInfo> again = day;
        MissionManager::PickMissions(catalogue, again);
        EXPECT_EQ(again, day) << "a full day is left as it is";
    }
    EXPECT_EQ(seen.size(), 15u) << "every level of every kind is drawn";
}

// Each kind counts on its own daily counter, fed from where the game counts it.
TEST_F(ProgressTest, EachKindCompletesFromItsCounterAtTheNextCheck) {
    struct Case {
        missionName kind;
        std::function<void(PlayerData&, int)> earn;  // adds `n` of the kind as the game does
    };
    // Coins and flips take the longer route. SetCoin raises today's earnings as a side effect, and
    // UpdateNumberOfFlip adds one daily flip for each 300 passed in. The other kinds raise their
    // daily counter directly.
    const Case cases[] = {
        {missionName::CoinEarn, [](PlayerData&, int n) { UIMainMenu::Instance()->SetCoin(n); }},
        {missionName::OnlineTime, [](PlayerData& d, int n) { d.dailyMission.OnlineTime += n; }},
        {missionName::DismoutingTime, [](PlayerData& d, int n) { d.dailyMission.DismoutingTime += n; }},
        {missionName::UseKitTime, [](PlayerData& d, int n) { d.dailyMission.UseKitTime += n; }},
        {missionName::FlipTime, [](PlayerData& d, int n) { d.AchievementInfo.UpdateNumberOfFlip(300 * n); }},
        {missionName::BreakBoneTime, [](PlayerData& d, int n) { d.dailyMission.BreakBoneTime += n; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        Reset();
        std::filesystem::remove_all(dataDir_);  // each kind starts from a new player
        StartMenu();
        // Bone breaks are never drawn, but a day carrying one still counts it.
        if (c.kind == missionName::BreakBoneTime) data().ListMission.back() = MissionManager::Catalogue()[16];
        // Looked up after the swap above, since the bone mission is not in the list before it.
        MissionInfo& m = Mission(c.kind);
        const int target = m.target;
        // With a target of 3, this earns 2 and the check leaves the mission open. Earning 2 more
        // makes 4, which is past the target, but the flag changes only at the next Check, when
        // current reads 4, or target + 1.
        c.earn(data(), target - 1);
        Check();
        EXPECT_FALSE(m.IsCompleted) << "one short";
        EXPECT_FALSE(MissionBadge());
        c.earn(data(), 2);
        EXPECT_FALSE(m.IsCompleted) << "only the progress check completes";
        Check();
        EXPECT_TRUE(m.IsCompleted);
        EXPECT_EQ(m.current, target + 1);
        EXPECT_TRUE(MissionBadge());
    }
}

TEST_F(ProgressTest, ClaimingPaysOnceAndTheFifthClaimOffersNewMissions) {
    ScriptedServices services = InstallScriptedServices();
    StartMenu();
    AddBridge();
    Frames(2);
    UIMission* screen = MissionScreen();
    screen->gameObject()->SetActive(true);
    data().dailyMission.DismoutingTime = 4;
    MissionInfo& dismount = Mission(missionName::DismoutingTime);
    // The drawn level is random, so a known mission is written over it. The expected "4/3" and the
    // reward of 1000 depend on this entry.
    dismount = MissionManager::Catalogue()[6];  // "Dismount 3 times"
    Check();
    // The rows were first filled when the panel was activated, before the mission was replaced.
    // Init fills them again from the current list.
    screen->Init();
    GameObject* row = screen->dictMission[missionName::DismoutingTime].Get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Label(row, "targetImg/targetTxt"), "4/3");
    EXPECT_FALSE(Shown(row, "Reward/LockImg")) << "claimable";

    const int before = data().coin;
    screen->ClaimBtn(missionName::DismoutingTime);
    // The second call must find the mission already claimed. The balance and the total of 1 below
    // show that neither this call nor the claim on an uncompleted mission counted.
    screen->ClaimBtn(missionName::DismoutingTime);
    EXPECT_EQ(data().coin, before + 1000) << "paid once";
    EXPECT_EQ(Label(row, "Reward/LockImg/Text"), "Completed");
    EXPECT_FALSE(Shown(row, "Reward/coinTxt"));
    EXPECT_EQ(SaveSystem::LoadPlayer().coin, data().coin) << "the claim is saved";
    screen->ClaimBtn(missionName::CoinEarn);  // not completed: nothing
    EXPECT_EQ(data().TotalMissionComplete, 1);

    screen->NewMissionsBtn();
    EXPECT_TRUE(services.ads->shown.empty()) << "new missions only once all five are claimed";

    // These amounts lie above the targets at each level, so the remaining four missions complete
    // whichever levels were drawn.
    data().dailyMission.CoinEarn = 1000000;
    data().dailyMission.OnlineTime = data().dailyMission.UseKitTime = data().dailyMission.FlipTime = 100;
    Check();
    std::vector<missionName> rest = {missionName::CoinEarn, missionName::OnlineTime, missionName::UseKitTime,
                                     missionName::FlipTime};
    for (size_t i = 0; i < rest.size(); ++i) {
        screen->ClaimBtn(rest[i]);
        // The dismount mission was claimed first, so these are claims two to five and the offer
        // may appear only at i == 3.
        EXPECT_EQ(screen->AdsBtn->activeSelf(), i == rest.size() - 1) << "the offer follows the fifth claim";
    }
    screen->NewMissionsBtn();
    // Read after the button has asked for the video but before it closes. The count may rise only
    // once the video has been watched to its end.
    const int videos = data().AchievementInfo.NumberOfWatchVideo;
    services.ads->CloseLast(true);
    Frames(1);
    EXPECT_EQ(data().AchievementInfo.NumberOfWatchVideo, videos + 1);
    // The daily counters go back to zero together with the list. Otherwise the old 100s would
    // complete the new missions at the next check.
    EXPECT_EQ(data().dailyMission.DismoutingTime, 0);
    EXPECT_EQ(data().dailyMission.missionComplete, 0);
    ASSERT_EQ(data().ListMission.size(), 5u);
    for (const MissionInfo& m : data().ListMission) EXPECT_FALSE(m.IsCompleted || m.IsEarned) << m.title;
    EXPECT_FALSE(screen->AdsBtn->activeSelf());
    screen->NewMissionsBtn();  // the fresh day is not claimed: no second video
    EXPECT_TRUE(services.ads->shown.empty());
    EXPECT_EQ(data().AchievementInfo.NumberOfWatchVideo, videos + 1);

    // A restart on the same day keeps the new missions.
    const std::vector<MissionInfo> fresh = data().ListMission;
    // The copy above is compared with what a new start loads. It shows that the replaced list was
    // saved and that the same date does not cause another draw.
    Restart();
    StartMenu();
    EXPECT_EQ(data().ListMission, fresh);
}

TEST_F(ProgressTest, TheTenthClaimOpensTheBonusWhichPaysOnce) {
    StartMenu();
    UIMission* screen = MissionScreen();
    screen->gameObject()->SetActive(true);
    // Starting at nine makes the next claim the tenth. The 100 dismounts exceed the target at
    // whatever level was drawn.
    data().TotalMissionComplete = 9;
    data().dailyMission.DismoutingTime = 100;
    Check();
    screen->ClaimBonusBtn();
    EXPECT_FALSE(screen->popupReward->activeSelf()) << "nine claims open nothing";
    EXPECT_TRUE(Shown(screen->RewardSum.Get(), "LockBtn"));
    screen->ClaimBtn(missionName::DismoutingTime);
    EXPECT_EQ(data().TotalMissionComplete, 10);
    EXPECT_FALSE(Shown(screen->RewardSum.Get(), "LockBtn"));
    EXPECT_EQ(Label(screen->RewardSum.Get(), "targetImg/TargetTxt"), "10/10");

    std::set<int> drawn;
    // Each call draws an amount again without paying it, so repeated calls collect the possible
    // bonuses. Forty draws make it very unlikely that one of the three is missed.
    for (int i = 0; i < 40; ++i) {
        screen->ClaimBonusBtn();
        drawn.insert(screen->coinReward);
        EXPECT_EQ(screen->contentTxt->text(), UIMission::BonusText(screen->coinReward));
    }
    EXPECT_EQ(drawn, (std::set<int>{20000, 30000, 50000}));
    EXPECT_EQ(UIMission::BonusText(30000), "You got 30000 coin!");
    // Taken after the loop, because the amount paid is that of the last draw. The first claim also
    // sets the total back to 0 and closes the popup, and the second one pays nothing.
    const int before = data().coin, bonus = screen->coinReward;
    screen->ClaimRewardBtn();
    screen->ClaimRewardBtn();
    EXPECT_EQ(data().coin, before + bonus) << "paid once";
    EXPECT_EQ(data().TotalMissionComplete, 0);
    EXPECT_FALSE(screen->popupReward->activeSelf());
}

TEST_F(ProgressTest, ProgressSurvivesASaveAndANewDayStartsAfresh) {
    StartMenu();
    data().dailyMission.DismoutingTime = 100;
    Check();
    const std::vector<MissionInfo> today = data().ListMission;
    // Guards the comparisons below: with no completed mission in the list, they would not show
    // that progress survives.
    ASSERT_TRUE(std::any_of(today.begin(), today.end(), [](const MissionInfo& m) { return m.IsCompleted; }));
    GameManager::Instance()->SaveGame();

    Restart();
    StartMenu();
    EXPECT_EQ(data().ListMission, today) << "the same day keeps its missions and progress";

    for (int date : {20000105, 20000110}) {  // the clock set back, then back to today
        SCOPED_TRACE(date);
        Restart();
        // The date has to be set before StartMenu, because the start decides whether a new day has
        // begun. Dates are numbers in year, month, day order, so a later day is a larger number.
        LocalDate::SetDateForTest(date);
        StartMenu();
        EXPECT_EQ(data().ListMission, today) << "a clock set back never rolls the day again";
        EXPECT_EQ(data().dailyMission.DismoutingTime, 100);
    }

    Restart();
    // Both 20000110 and 20000210 fall on day 10. Comparing only the day of the month would miss
    // the change and keep the old missions.
    LocalDate::SetDateForTest(20000210);  // the same day of the next month
    StartMenu();
    EXPECT_EQ(data().dailyMission.DismoutingTime, 0);
    ASSERT_EQ(data().ListMission.size(), 5u);
    for (const MissionInfo& m : data().ListMission) EXPECT_FALSE(m.IsCompleted) << m.title;
}

// ---- Achievements ----------------------------------------------------------------------------

TEST_F(ProgressTest, EveryChainAdvancesStepByStepToCompleted) {
    StartMenu();
    // Nine chains of five steps make 45. The chains begin at 1, 6, 11 and so on up to 41, and a
    // chain's steps are numbered in a row.
    ASSERT_EQ(data().ListAchievement.size(), 45u);
    AchievementManager* manager = AchievementManager::Instance();
    // Lifetime coins first: every other chain's rewards raise them.
    for (int first : {41, 1, 6, 11, 16, 21, 26, 31, 36}) {
        SCOPED_TRACE(AchievementManager::StepOf(first).title);
        // Completion is kept once reached, which is why chain 41 has to come first. Coins paid by
        // the other chains could otherwise complete its steps before the test sets the counter to
        // one short of the target.
        EXPECT_TRUE(manager->Find(first)->IsActive);
        for (int stt = first; stt < first + 5; ++stt) {
            Achievement& a = *manager->Find(stt);
            EXPECT_TRUE(a.IsActive) << stt;
            // The table holds a pointer to the counter's member, and .* applies it to the player's
            // AchievementInfo. The counter is assigned rather than raised, so earlier steps and
            // rewards do not shift the value being tested.
            data().AchievementInfo.*AchievementManager::StepOf(stt).counter = a.target - 1;
            Check();
            EXPECT_FALSE(manager->ClaimAchievement(stt)) << "short of the target";
            data().AchievementInfo.*AchievementManager::StepOf(stt).counter = a.target;
            Check();
            EXPECT_TRUE(AchievementBadge());
            const int before = data().coin;
            EXPECT_TRUE(manager->ClaimAchievement(stt));
            EXPECT_FALSE(manager->ClaimAchievement(stt)) << "claimed once";
            EXPECT_EQ(data().coin - before, a.reward);
            // The fifth step has no successor in its chain; stt + 1 would be the first step of
            // another chain, or 46, which does not exist.
            if (stt < first + 4) {
                EXPECT_FALSE(a.IsActive);
                EXPECT_TRUE(manager->Find(stt + 1)->IsActive);
            }
        }
    }
    // Lifetime coins rose with the rewards; a counter that falls never un-completes.
    data().AchievementInfo.TotalEarnCoin = 0;
    Check();
    EXPECT_TRUE(manager->Find(45)->IsCompleted);
    // Each completed step has been claimed by now, so nothing is left for the badge to announce.
    EXPECT_FALSE(AchievementBadge());
}

TEST_F(ProgressTest, TheScreenShowsOneStepPerChainAndCompletedAfterTheFifth) {
    StartMenu();
    // Twenty-five dismounts pass the first three steps, the third needing 20, and stop short of
    // the fourth, which needs 50. A score of 60000 passes the 50000 of step 6.
    data().AchievementInfo.NumberOfDismout = 25;
    data().AchievementInfo.BestScore = 60000;
    Check();
    EXPECT_TRUE(AchievementBadge()) << "completed later steps light it too";

    UIAchievement* screen = AchievementScreen();
    GameObject* panel = screen->gameObject();
    panel->SetActive(true);
    // Lists the numbers of the rows that exist and are active. One visible row for each of the
    // nine chains gives nine numbers, each the first step of its chain.
    auto visible = [&] {
        std::vector<int> shown;
        for (auto& [stt, row] : screen->dictAchievement)
            if (row && row->activeSelf()) shown.push_back(stt);
        return shown;
    };
    EXPECT_EQ(visible(), (std::vector<int>{1, 6, 11, 16, 21, 26, 31, 36, 41}));
    GameObject* score = screen->dictAchievement[6].Get();
    EXPECT_EQ(Label(score, "targetImg/targetTxt"), "60000/50000");
    EXPECT_FALSE(Shown(score, "Lock"));

    // Twenty-five runs: the first two dismount steps claim one after the other, the third shows.
    screen->ClaimBtn(1);
    EXPECT_FALSE(Shown(screen->dictAchievement[2].Get(), "Lock")) << "revealed already claimable";
    screen->ClaimBtn(2);
    GameObject* third = screen->dictAchievement[3].Get();
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(Label(third, "targetImg/targetTxt"), "25/20");
    // Claiming step 3 reveals step 4, which reads 25/50 and keeps its lock. A claim on it must
    // leave the balance alone.
    screen->ClaimBtn(3);
    GameObject* fourth = screen->dictAchievement[4].Get();
    EXPECT_EQ(Label(fourth, "targetImg/targetTxt"), "25/50");
    EXPECT_TRUE(Shown(fourth, "Lock"));
    const int before = data().coin;
    screen->ClaimBtn(4);
    EXPECT_EQ(data().coin, before) << "not reached";

    // The fifth step stays as "Completed" until the screen is built again.
    for (int stt = 41; stt <= 44; ++stt) {
        data().AchievementInfo.TotalEarnCoin = 1000000;
        // A million coins reach each target in the chain, but a step must be marked complete by
        // the check before its claim is accepted, so the check runs again for each step.
        Check();
        screen->ClaimBtn(stt);
    }
    data().AchievementInfo.TotalEarnCoin = 1000000;
    Check();
    screen->ClaimBtn(45);
    GameObject* last = screen->dictAchievement[45].Get();
    EXPECT_TRUE(last->activeSelf());
    EXPECT_EQ(Label(last, "Lock/Text"), "Completed");
    EXPECT_FALSE(Shown(last, "coinTxt"));
    panel->SetActive(false);
    // Hiding and showing the panel fills the list again. The row object itself survives this, so
    // the same pointer can be used to see that it is now inactive.
    panel->SetActive(true);
    EXPECT_FALSE(last->activeSelf()) << "the finished chain has no row";
}

TEST_F(ProgressTest, OpenScreensShowWhatTheProgressCheckCompletes) {
    StartMenu();
    UIMission* missions = MissionScreen();
    missions->gameObject()->SetActive(true);
    MissionInfo& dismount = Mission(missionName::DismoutingTime);
    GameObject* missionRow = missions->dictMission[missionName::DismoutingTime].Get();
    ASSERT_NE(missionRow, nullptr);
    EXPECT_TRUE(Shown(missionRow, "Reward/LockImg"));

    UIAchievement* achievements = AchievementScreen();
    achievements->gameObject()->SetActive(true);
    // Lets that first check finish with nothing earned. The Check() further down is then the one
    // that completes the steps, and the lock seen here is a settled state.
    Frames(70);  // the check the achievements screen starts when shown
    GameObject* achievementRow = achievements->dictAchievement[1].Get();
    ASSERT_NE(achievementRow, nullptr);
    EXPECT_TRUE(Shown(achievementRow, "Lock"));

    // Runs finish while both screens are open.
    data().dailyMission.DismoutingTime = dismount.target;
    // Both counters are set exactly to their targets, so reaching a target is enough and no excess
    // is needed. The first dismount step needs 5.
    data().AchievementInfo.NumberOfDismout = 5;
    Check();
    // The row pointer was taken before the check, so the open screen must update this very row in
    // place and not build a new one.
    EXPECT_FALSE(Shown(missionRow, "Reward/LockImg")) << "claimable without reopening the screen";
    EXPECT_EQ(Label(missionRow, "targetImg/targetTxt"), std::to_string(dismount.target) + "/" + std::to_string(dismount.target));
    EXPECT_TRUE(MissionBadge());
    EXPECT_FALSE(Shown(achievementRow, "Lock"));
    EXPECT_EQ(Label(achievementRow, "targetImg/targetTxt"), "5/5");
    EXPECT_TRUE(AchievementBadge());

    // A hidden screen is left alone until it is shown again.
    missions->gameObject()->SetActive(false);
    // This is the screen's own static Shown, which returns the visible missions screen or null,
    // and not the fixture helper that takes a row and a path.
    EXPECT_EQ(UIMission::Shown(), nullptr);
    missions->gameObject()->SetActive(true);
    EXPECT_EQ(UIMission::Shown(), missions);
}

// ---- Map missions ----------------------------------------------------------------------------

TEST_F(ProgressTest, EachMapMissionCompletesOnItsConditionAndPaysOnce) {
    struct Case {
        int map;
        std::function<void(MissionMap&)> progress;  // what the game counts on that map
        std::function<bool(const PlayerData&)> rewarded;
    };
    // Returns a test for one map. The outer map is copied into the returned function, which is
    // called long after mapOpen has returned.
    auto mapOpen = [](int map) {
        return [map](const PlayerData& d) {
            return std::any_of(d.ListMap.begin(), d.ListMap.end(), [&](const MapInfo& m) { return m.mapNum == map && m.IsUnlock; });
        };
    };
    // One helper serves characters, traps, kits and vehicles. It takes pointers to members for the
    // list and its type field, plus the type wanted, and copies them because the returned function
    // outlives the call.
    auto item = [](auto list, auto field, auto type) {
        return [=](const PlayerData& d) {
            const auto& items = d.*list;
            return std::any_of(items.begin(), items.end(), [&](const auto& e) { return e.*field == type && e.IsUnlock; });
        };
    };
    // Maps 0 to 5 unlock the next map, and the first four also unlock one item. Map 6 has no map
    // to open and pays coins, so its predicate is always true and the balance check covers it.
    // Maps 2 to 4 need both the feature used and a finished run; map 5 needs three runs.
    const Case cases[] = {
        {0, [](MissionMap& m) { m.dismountTime = 1; },
         [=](const PlayerData& d) { return mapOpen(1)(d) && item(&PlayerData::ListCharacter, &CharacterData::characterType, CharacterType::StickBoxer)(d); }},
        {1, [](MissionMap& m) { m.current = 5000; },
         [=](const PlayerData& d) { return mapOpen(2)(d) && item(&PlayerData::ListTrap, &TrapData::trapType, TrapType::TNT)(d); }},
        {2, [](MissionMap& m) { m.current = 1, m.dismountTime = 1; },
         [=](const PlayerData& d) { return mapOpen(3)(d) && item(&PlayerData::ListKit, &KitData::kitType, KitType::C4)(d); }},
        {3, [](MissionMap& m) { m.current = 1, m.dismountTime = 1; },
         [=](const PlayerData& d) { return mapOpen(4)(d) && item(&PlayerData::listVehicle, &VehicleData::vehicleType, VehicleType::Scoocter)(d); }},
        {4, [](MissionMap& m) { m.current = 1, m.dismountTime = 1; }, mapOpen(5)},
        {5, [](MissionMap& m) { m.dismountTime = 3; }, mapOpen(6)},
        {6, [](MissionMap& m) { m.current = 10; }, [](const PlayerData&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        Reset();
        std::filesystem::remove_all(dataDir_);
        // The current map is a static value, so it is set again for each case, before the scene
        // starts.
        GameManager::MapNumber = c.map;
        StartMenu();
        GameObject* popupOb = GameObject::Create("UIPopup");
        auto* popup = popupOb->AddComponent<UIPopup>();
        GameObject* panel = GameObject::Create("MissionContent");
        panel->SetActive(false);
        popup->MissionContent = panel;
        // Fixed lists replace the loaded ones so that the rewards start locked. A predicate that
        // holds afterwards can then be true only through the reward.
        data().ListMap = {{0, true}, {1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}};
        data().ListCharacter = {{CharacterType::StickUgly, "Ugly", true}, {CharacterType::StickBoxer, "Boxer", false}};
        data().ListTrap = {{TrapType::Ramp, "Ramp", true}, {TrapType::TNT, "TNT", false}};
        data().ListKit = {{KitType::C4, "C4", false}};
        data().listVehicle = {{"Scooter", VehicleType::Scoocter, false, false}};
        MissionMapController* controller = MissionMapController::Instance();
        MissionMap& mission = *controller->GetMission(c.map);
        const int before = data().coin;
        // A check without progress must not complete the mission; it separates the effect of
        // progress from that of the call itself.
        controller->CheckMission(c.map);
        EXPECT_FALSE(mission.IsComplete);
        c.progress(mission);
        // Another map's progress is no progress here.
        if (c.map > 0) {
            controller->CheckMission(c.map - 1);
            EXPECT_FALSE(controller->GetMission(c.map - 1)->IsComplete);
        }
        controller->CheckMission(c.map);
        EXPECT_TRUE(mission.IsComplete);
        EXPECT_TRUE(panel->activeSelf()) << "the completed panel opens";
        EXPECT_TRUE(c.rewarded(data()));
        EXPECT_EQ(data().coin - before, c.map == 6 ? MissionMapController::kCoinReward : 0);
        // Repeats the reward through three routes: another check, the controller's GetReward and
        // the popup's claim. The balance must show a single payment for map 6 and none for the
        // others.
        controller->CheckMission(c.map);
        controller->GetReward(c.map);
        popup->GetRewardMissionMap();
        EXPECT_EQ(data().coin - before, c.map == 6 ? MissionMapController::kCoinReward : 0) << "paid once";
    }
}

TEST_F(ProgressTest, MapMissionRulesThatNeedOneRun) {
    StartMenu();
    MissionMapController* controller = MissionMapController::Instance();
    // Map 3 and 4 want the feature used once; map 6 ten flips in one run.
    MissionMap& kit = *controller->GetMission(3);
    // Only half of the condition is met here: current is 1 but dismountTime is still 0. Setting
    // dismountTime to 1 below completes it at the next check.
    kit.current = 1;
    controller->CheckMission(3);
    EXPECT_FALSE(kit.IsComplete) << "the kit fired, but no run finished";
    kit.dismountTime = 1;
    controller->CheckMission(3);
    EXPECT_TRUE(kit.IsComplete);
    MissionMap& flips = *controller->GetMission(6);
    flips.current = 6;
    controller->CheckMission(6);
    // The second run replaces the count instead of adding to it. Six and four would make ten if
    // the controller kept a sum between checks, so the mission must stay open.
    flips.current = 4;
    controller->CheckMission(6);
    EXPECT_FALSE(flips.IsComplete) << "ten flips over two runs do not count";
}

} // namespace
} // namespace td::test
