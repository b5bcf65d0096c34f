/*
 * Checks what the login calendar and the gift panel pay, and that the pay reaches the player once.
 * A test prepares the save, the day and the video service, then StartMenu builds the menu scene
 * with both panels, and the test presses their buttons by calling the handlers. The preparation
 * has to come before the calendar's start, which decides the due day and whether the panel opens.
 * Rewarded videos are replaced by a global hook in RunSeams, which either answers at once or keeps
 * its callback for the test to fire later. The calendar's main cases are rows of one table, while
 * the remaining tests cover unwatched, repeated and late videos and the gift's range.
 */
#include "core/GameFixture.h"

#include "engine/core/Random.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIGift.h"
#include "game/run/RunSeams.h"
#include "game/save/SaveSystem.h"

#include <optional>

namespace td::test {
namespace {

constexpr const char* kDayRow = "Test/DayRow";

// Builds the row the calendar copies for its days. The tests look up these children by name, so
// the names must match on both sides. Both markers start hidden, so one that shows was turned on
// by the calendar.
GameObject* BuildDayRow() {
    GameObject* row = DefaultControls::CreateUIObject("Row", nullptr, {200, 300});
    DefaultControls::CreateImage(row, "avatarImg", {50, 50});
    for (const char* label : {"nameTxt", "priceTxt", "NameAwardTxt"}) DefaultControls::CreateText(row, label, "", {180, 50}, 30);
    for (const char* marker : {"collect", "collected"}) DefaultControls::CreateUIObject(marker, row)->SetActive(false);
    return row;
}

// How a test's video ends.
enum class Video {
    None,         // no service: nothing is shown
    Watched,      // watched to its reward
    Failed,       // no fill, or closed early
};

// The hooks are global and would carry over into the next test, so they are cleared both before
// and after each one.
class RewardsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RunSeams::Clear();
    }
    void TearDown() override {
        RunSeams::Clear();
        GameTest::TearDown();
    }

    /// The menu scene with the calendar as the daily-login panel and the gift panel.
    void StartMenu() {
        // The prefab must be registered before the scene is built, because the scene function
        // instantiates it by this name.
        Resources::RegisterPrefab(kDayRow, BuildDayRow);
        StartGame([this] {
            UIMainMenu* menu = AddMenu();
            for (auto field : {&UIMainMenu::NoticeGift, &UIMainMenu::FxGift}) menu->*field = GameObject::Create("badge");
            GameObject* calendar = GameObject::Create("UIDailyLogin");
            // The panel starts hidden, so finding it active later means that the menu's start
            // opened it.
            calendar->SetActive(false);
            auto* screen = calendar->AddComponent<UIDailyReward>();
            GameObject* table = DefaultControls::CreateUIObject("ContentTable", calendar);
            screen->ContentTable = table;
            screen->ItemTemplate = Instantiate(kDayRow, &table->transform());
            screen->ClaimBtn = DefaultControls::CreateUIObject("ClaimBtn", calendar);
            // This is the place the claim button keeps while the doubled claim is offered beside
            // it; without that offer the calendar moves it to kLoneClaimPos.
            screen->ClaimBtn->GetComponent<RectTransform>()->SetAnchoredPosition({-230, 40});
            screen->ClaimBtnAds = DefaultControls::CreateUIObject("ClaimBtnAds", calendar);
            menu->UIDailyLogin = calendar;
            calendar_ = screen;

            GameObject* giftPanel = GameObject::Create("UIGift");
            gift_ = giftPanel->AddComponent<UIGift>();
            gift_->rewardTxt = GameObject::Create("rewardTxt", &giftPanel->transform())->AddComponent<Text>();
            // The gift panel is hidden until GiftBtn opens it, and tests run a frame after that
            // before they read its amount.
            giftPanel->SetActive(false);
            menu->UIGift = giftPanel;
        });
        Frames(1);
    }
    /// A player whose save holds calendar day `dailyLogin`, last started on `lastDay` in pass
    /// `pass` (0: no such key).
    void Returning(int dailyLogin, int lastDay, int pass) {
        PlayerData saved;
        saved.DailyLogin = dailyLogin;
        saved.coin = kStartCoins;
        saved.dailyMission.currentDay = kToday;
        ASSERT_TRUE(SaveSystem::SavePlayer(saved));
        // The last start day and the pass are preferences kept apart from the player save, so a
        // returning player needs both written before StartMenu.
        PlayerPrefs::SetInt("DayLogin", lastDay);
        if (pass) PlayerPrefs::SetInt("CountDayLogin", pass);
    }
    /// The rewarded-video service answers as `how` says.
    void Videos(Video how) {
        // Leaving the hook unset is what stands for a missing service, so this case relies on the
        // hooks having been cleared.
        if (how == Video::None) return;
        // The answer arrives inside the call that shows the video, so tests can check the coins
        // right after the claim. The outcome is captured by value because the hook outlives this
        // call.
        RunSeams::Services_ShowRewarded = [how](std::function<void()> done, std::function<void()> failed) {
            how == Video::Watched ? done() : failed();
        };
    }

    /// Runs the countdown out and opens the gift, which draws its first amount.
    void OpenGift() {
        menu()->timeCountdown = 0;
        menu()->GiftBtn();
        Frames(1);
    }

    PlayerData& player() { return GameManager::Instance()->playerData; }
    UIMainMenu* menu() { return UIMainMenu::Instance(); }
    // Gives null when the calendar made no row for that day. It can be used only after StartMenu
    // has set the calendar.
    GameObject* Row(int day) {
        Transform* t = calendar_->ContentTable->transform().Find("Day " + std::to_string(day));
        return t ? t->gameObject() : nullptr;
    }
    static std::string Label(GameObject* row, const char* name) {
        return row->transform().Find(name)->gameObject()->GetComponent<Text>()->text();
    }
    static bool Shown(GameObject* row, const char* name) { return row->transform().Find(name)->gameObject()->activeSelf(); }

    static constexpr int kStartCoins = 1000;
    // Both pointers are set while StartMenu builds the scene and stay null in a test that has not
    // called it.
    UIDailyReward* calendar_ = nullptr;
    UIGift* gift_ = nullptr;
};

// ---- The login calendar ------------------------------------------------------------------------

enum class Claim { None, Plain, Doubled };

// One row describes a start of the game and at most one claim: the saved state and the date going
// in, then what the calendar must show, pay and store.
struct LadderCase {
    const char* name;
    int savedDay;     // PlayerData.DailyLogin in the save; 0: a new player
    int lastStart;    // "DayLogin"; 0: none
    int pass;         // "CountDayLogin" before the start; 0: none
    int today;
    bool panelShown;
    int due;          // the day the calendar offers
    int passAfter;
    const char* dueLabel;  // what the due day's row shows
    bool doubleOffered;
    Claim claim;
    int coinsPaid;
    // Names the flag an item day sets, and is null on days that pay coins.
    bool DailyLoginData::*won;
};

// GoogleTest finds this function by its name and prints the case's name instead of its raw bytes.
void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

// The saved day moves on by claiming and not by the date: day 3 last seen on 10 is still day 3 on
// 14. A saved day of 8 means that day 7 was claimed, so the next new date offers day 1 of the
// following pass. From pass 3 on the pass number stays at 3, and its rows here pay coins on days
// that gave items before.
const LadderCase kLadder[] = {
    {"FirstDayEver", 0, 0, 0, 10, true, 1, 1, "5000", true, Claim::Plain, 5000, nullptr},
    {"FirstDayDoubled", 0, 0, 0, 10, true, 1, 1, "5000", true, Claim::Doubled, 10000, nullptr},
    {"SameDayAgain", 2, 10, 1, 10, false, 2, 1, "", false, Claim::None, 0, nullptr},
    {"NextDayIsAnItem", 2, 10, 1, 11, true, 2, 1, "Bike", false, Claim::Plain, 0, &DailyLoginData::BikeUnlocked},
    {"ItemDayPass1Day4", 4, 10, 1, 11, true, 4, 1, "Arrow Turret", false, Claim::Plain, 0, &DailyLoginData::ArrowTurretUnlocked},
    {"ItemDayPass1Day7", 7, 10, 1, 11, true, 7, 1, "Stick FBI", false, Claim::Plain, 0, &DailyLoginData::StickFBIUnlocked},
    {"MissedDaysDoNotAdvance", 3, 10, 1, 14, true, 3, 1, "15000", true, Claim::Plain, 15000, nullptr},
    {"Day7ToDay1OfPass2", 8, 10, 1, 11, true, 1, 2, "5000", true, Claim::Doubled, 10000, nullptr},
    {"ItemDayPass2Day2", 2, 10, 2, 11, true, 2, 2, "Jeep Car", false, Claim::Plain, 0, &DailyLoginData::JeepCarUnlocked},
    {"ItemDayPass2Day4", 4, 10, 2, 11, true, 4, 2, "TNT", false, Claim::Plain, 0, &DailyLoginData::TNTUnlocked},
    {"ItemDayPass2Day7", 7, 10, 2, 11, true, 7, 2, "Stick Athlete", false, Claim::Plain, 0, &DailyLoginData::StickAthleteUnlocked},
    {"Day7ToDay1OfPass3", 8, 10, 2, 11, true, 1, 3, "20000", true, Claim::Plain, 20000, nullptr},
    {"Pass3Day2IsCoins", 2, 10, 3, 11, true, 2, 3, "25000", true, Claim::Doubled, 50000, nullptr},
    {"Pass3Day7Doubled", 7, 10, 3, 11, true, 7, 3, "100000", true, Claim::Doubled, 200000, nullptr},
    {"Pass3StaysPass3", 8, 10, 3, 11, true, 1, 3, "20000", true, Claim::Plain, 20000, nullptr},
};

class LoginLadderTest : public RewardsTest, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LoginLadderTest, StartAndClaim) {
    const LadderCase& c = GetParam();
    // A saved day of 0 writes no save at all, so the game starts as it does for a new player.
    if (c.savedDay) Returning(c.savedDay, c.lastStart, c.pass);
    LocalDate::SetDayForTest(c.today);
    // The video would succeed in plain claims too, so a watch count of 0 there shows that the
    // plain button did not ask for one.
    Videos(Video::Watched);
    LogCapture log;
    StartMenu();
    // The balance is read after the start because new and returning players begin with different
    // amounts.
    const int before = player().coin;
    ASSERT_EQ(menu()->UIDailyLogin->activeSelf(), c.panelShown);
    EXPECT_EQ(PlayerPrefs::GetInt("CountDayLogin"), c.passAfter);
    EXPECT_EQ(player().DailyLogin, c.due);
    // On the same date the calendar stays closed, and there is nothing to claim.
    if (!c.panelShown) return;

    GameObject* row = Row(c.due);
    ASSERT_NE(row, nullptr);
    const bool item = c.won != nullptr;
    EXPECT_EQ(Label(row, item ? "NameAwardTxt" : "priceTxt"), c.dueLabel);
    EXPECT_EQ(Shown(row, "priceTxt"), !item);
    EXPECT_TRUE(Shown(row, "collect"));
    // Days before the due one are marked as collected. With day 3 due, days 1 and 2 carry the mark
    // and days 3 to 7 do not.
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(Shown(Row(day), "collected"), day < c.due) << "day " << day;
    EXPECT_EQ(calendar_->ClaimBtnAds->activeSelf(), c.doubleOffered);
    EXPECT_EQ(calendar_->ClaimBtn->GetComponent<RectTransform>()->anchoredPosition(),
              c.doubleOffered ? Vec2(-230, 40) : UIDailyReward::kLoneClaimPos);

    c.claim == Claim::Doubled ? calendar_->Clampx2Btn() : calendar_->ClampBtn();
    EXPECT_EQ(player().coin - before, c.coinsPaid);
    EXPECT_EQ(player().AchievementInfo.NumberOfWatchVideo, c.claim == Claim::Doubled ? 1 : 0);
    // Claiming day 7 leaves 8 here; the wrap to day 1 waits for a start on a later date.
    EXPECT_EQ(player().DailyLogin, c.due + 1);
    if (item) {
        EXPECT_TRUE(player().DailyLoginData.*c.won);
        // The expected value has just the won flag set, so the comparison also fails if the claim
        // unlocks a second item.
        EXPECT_EQ(player().DailyLoginData, [&] {
            DailyLoginData only;
            only.*c.won = true;
            return only;
        }()) << "one item per claim";
    }
    // The claim is in the save: the next start sees the new day and the item.
    PlayerData saved = SaveSystem::LoadPlayer();
    EXPECT_EQ(saved.DailyLogin, c.due + 1);
    EXPECT_EQ(saved.coin, player().coin);
    EXPECT_EQ(saved.DailyLoginData, player().DailyLoginData);
}

INSTANTIATE_TEST_SUITE_P(Passes, LoginLadderTest, ::testing::ValuesIn(kLadder),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsTest, ItemClaimsLogTheFlagTheyWin) {
    // Day 2 of pass 1 is the bike, as in the table above.
    Returning(2, 10, 1);
    LocalDate::SetDayForTest(11);
    LogCapture log;
    StartMenu();
    calendar_->ClampBtn();
    EXPECT_EQ(log.Count("get BikeUnlocked"), 1);
}

TEST_F(RewardsTest, AnUnwatchedVideoPaysNothingAndLeavesTheDayClaimable) {
    for (Video how : {Video::None, Video::Failed}) {
        SCOPED_TRACE(how == Video::None ? "no video service" : "a failed or closed video");
        // Both outcomes run in one test body, so the reset separates the rounds and comes before
        // the save is written.
        Reset();
        Returning(3, 10, 1);
        LocalDate::SetDayForTest(11);
        Videos(how);
        StartMenu();
        calendar_->Clampx2Btn();
        EXPECT_EQ(player().coin, kStartCoins);
        EXPECT_EQ(player().DailyLogin, 3);
        EXPECT_EQ(player().AchievementInfo.NumberOfWatchVideo, 0);
        EXPECT_TRUE(menu()->UIDailyLogin->activeSelf()) << "the calendar stays open";
        // The plain claim on the same showing proves that the failed video did not leave the
        // calendar locked.
        calendar_->ClampBtn();
        EXPECT_EQ(player().coin, kStartCoins + 15000) << "the plain claim still pays";
    }
}

TEST_F(RewardsTest, TheCalendarPaysOneDayPerShowing) {
    Returning(1, 10, 1);
    LocalDate::SetDayForTest(11);
    std::function<void()> videoDone;
    // The hook keeps the callback instead of calling it, which holds the video open until the test
    // ends it.
    RunSeams::Services_ShowRewarded = [&](std::function<void()> done, std::function<void()>) { videoDone = done; };
    StartMenu();
    calendar_->Clampx2Btn();
    calendar_->ClampBtn();
    EXPECT_EQ(player().DailyLogin, 1) << "no plain claim while the video plays";
    ASSERT_TRUE(videoDone);
    videoDone();
    // A service that reports the same video twice must not be paid twice.
    videoDone();
    calendar_->ClampBtn();
    // Day 1 pays 5000, doubled once to 10000; the plain claims before and after the video add
    // nothing.
    EXPECT_EQ(player().coin, kStartCoins + 10000);
    EXPECT_EQ(player().DailyLogin, 2);
    EXPECT_EQ(player().AchievementInfo.NumberOfWatchVideo, 1);
    // The calendar is given some frames to close, so it is not expected to be hidden at once.
    Frames(30);
    EXPECT_FALSE(menu()->UIDailyLogin->activeSelf()) << "the calendar closes after its claim";
}

TEST_F(RewardsTest, AClaimPastDaySevenPaysNothing) {
    StartMenu();
    // Day 8 has no reward of its own. The claim still moves the day on to 9 but gives neither
    // coins nor an item.
    player().DailyLogin = 8;
    calendar_->GetAward(1);
    EXPECT_EQ(player().coin, 0);
    EXPECT_EQ(player().DailyLogin, 9);
    EXPECT_EQ(player().DailyLoginData, DailyLoginData{});
}

// ---- The gift ----------------------------------------------------------------------------------

TEST_F(RewardsTest, TheGiftOpensAfterTheCountdownAndEachClaimRestartsIt) {
    Videos(Video::Watched);
    StartMenu();
    UIMainMenu* m = menu();
    // The countdown is still running right after the start, so the button must do nothing.
    m->GiftBtn();
    EXPECT_FALSE(m->UIGift->activeSelf());
    // These 14460 frames are enough to run the countdown out, here and again before the doubled
    // claim.
    Frames(60 * 241);
    m->GiftBtn();
    ASSERT_TRUE(m->UIGift->activeSelf());
    Frames(1);  // the panel draws its amount when it is first shown
    // The amount must be read before the claim, because claiming draws the next one into the same
    // field.
    const int offered = gift_->coin;
    EXPECT_EQ(gift_->rewardTxt->text(), std::to_string(offered));
    const int before = player().coin;

    gift_->ClaimBtn();
    // The first claim restarted the countdown, which is what makes this second press pay nothing.
    gift_->ClaimBtn();
    EXPECT_EQ(player().coin - before, offered) << "one claim per countdown";
    EXPECT_EQ(m->timeCountdown, UIMainMenu::kGiftSeconds);
    EXPECT_FALSE(m->NoticeGift->activeSelf());
    EXPECT_FALSE(m->FxGift->activeSelf());
    EXPECT_EQ(gift_->rewardTxt->text(), std::to_string(gift_->coin)) << "the next amount is on show";

    Frames(60 * 241);
    const int next = gift_->coin;
    const int beforeDouble = player().coin;
    gift_->Claimx2Btn();
    EXPECT_EQ(player().coin - beforeDouble, 2 * next);
    EXPECT_EQ(player().AchievementInfo.NumberOfWatchVideo, 1);
    EXPECT_EQ(m->timeCountdown, UIMainMenu::kGiftSeconds);
}

TEST_F(RewardsTest, AnUnwatchedGiftVideoPaysNothing) {
    for (Video how : {Video::None, Video::Failed}) {
        SCOPED_TRACE(how == Video::None ? "no video service" : "a failed or closed video");
        Reset();
        Videos(how);
        StartMenu();
        OpenGift();
        gift_->Claimx2Btn();
        EXPECT_EQ(player().coin, 0);
        EXPECT_EQ(player().AchievementInfo.NumberOfWatchVideo, 0);
        // The countdown may have run below zero in the frame since it was set, so the test asks
        // for zero or less.
        EXPECT_LE(menu()->timeCountdown, 0) << "the gift stays on offer";
    }
}

TEST_F(RewardsTest, ALateVideoAfterAPlainClaimPaysNothing) {
    std::function<void()> videoDone;
    RunSeams::Services_ShowRewarded = [&](std::function<void()> done, std::function<void()>) { videoDone = done; };
    StartMenu();
    OpenGift();
    gift_->Claimx2Btn();
    const int offered = gift_->coin;
    // The plain claim takes the gift while the video is still open, so the video's callback
    // arrives for a gift already gone. The player must end up with the single amount, and the
    // video is not counted.
    gift_->ClaimBtn();
    videoDone();
    EXPECT_EQ(player().coin, offered);
    EXPECT_EQ(player().AchievementInfo.NumberOfWatchVideo, 0);
}

TEST_F(RewardsTest, TheGiftOffersFrom3000To5999) {
    StartMenu();
    OpenGift();
    // The fixed seed makes the draws the same in each run. It is set after opening the gift, whose
    // own first draw is not sampled.
    Random::InitState(7);
    // The starting values lie at the opposite ends, so the first draw can replace both of them.
    int low = UIGift::kMaxCoin, high = 0;
    for (int i = 0; i < 500; ++i) {
        // Each claim restarts the countdown, so it is put back to zero or the next claim would be
        // refused and draw nothing new.
        menu()->timeCountdown = 0;
        gift_->ClaimBtn();
        low = std::min(low, gift_->coin);
        high = std::max(high, gift_->coin);
    }
    EXPECT_GE(low, 3000);
    // If 500 draws spread evenly over 3000 amounts, about 17 fall in each band of 100. A range
    // that starts too high or stops too low would therefore miss one of the end bands.
    EXPECT_LT(low, 3100);
    EXPECT_LE(high, 5999);
    EXPECT_GT(high, 5900);
}

} // namespace
} // namespace td::test
