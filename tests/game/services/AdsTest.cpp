// The services bridge and the advert wrapper: interstitial pacing by time and by the stored
// switches, rewarded videos paying only when watched, once, on the main thread, and the
// revenue report.
#include "core/GameFixture.h"
#include "services/ScriptedServices.h"

#include "engine/core/Time.h"
#include "game/services/MainThreadDispatcher.h"

#include <thread>

namespace td::test {
namespace {

// Each test drives one bridge through the scripted services. Start builds it and loads its
// adverts, RunUntil or Frames moves the clock, a Show call opens an advert, and CloseLast plays
// the network's side of its end. What the network reports takes effect only in a later frame, so
// tests check once before Frames and once after. Tests that loop over a case table call Reset
// first and must then install the services again, because `services` holds plain pointers to
// objects that Services owns.
class AdsTest : public GameTest {
protected:
    /// The bridge in a menu scene, its first adverts loaded.
    BrenvoBridge* Start() {
        StartGame([] { AddBridge(); });
        Frames(2);  // Start initialises; the dispatcher runs the loads
        return BrenvoBridge::instance.Get();
    }
    /// Runs frames until the game clock reaches `seconds`.
    void RunUntil(float seconds) {
        while (Time::time() < seconds) Engine::RunFrame(std::min(0.25f, seconds - Time::time() + 1e-4f));
    }
    void SetUp() override {
        GameTest::SetUp();
        services = InstallScriptedServices();
    }
    ScriptedServices services;
};

// Both load counts are 1 before any advert has been requested for showing, which is what loading
// in advance means here. The second bridge gets one frame to remove itself, and the first must
// remain the instance.
TEST_F(AdsTest, OneBridgeLivesAndItsAdvertsAreLoadedInAdvance) {
    BrenvoBridge* bridge = Start();
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->ads && bridge->analytics && bridge->promo);
    EXPECT_EQ(Time::targetFrameRate(), BrenvoBridge::kTargetFrameRate);
    EXPECT_EQ(services.ads->interstitialLoads, 1);
    EXPECT_EQ(services.ads->rewardedLoads, 1);
    EXPECT_TRUE(AdsManager::Instance()->IsRewardedReady());
    GameObject* second = GameObject::Create("SecondBridge");
    second->AddComponent<BrenvoBridge>();
    Frames(1);
    EXPECT_EQ(BrenvoBridge::instance.Get(), bridge);
    EXPECT_EQ(FindObjectsOfType<BrenvoBridge>().size(), 1u) << "a second bridge destroys itself";
}

// One run with two interstitial requests. The expected results depend on the gap between them and
// on whether the first one was shown, since only a shown advert restarts the spacing.
struct PacingCase {
    const char* name;
    int canShowAd;       // stored "CanShowAd"; -1 leaves it missing
    float timeShowAds;   // stored "TimeShowAds"; < 0 leaves it missing
    // Both are absolute clock times, not gaps: 50 and 96 are 46 s apart.
    float first, second; // game clock (s) of the two requests
    bool firstShown, secondShown;
};

// The default spacing is 45 s, counted from 0 at the start, so requests at 20 and 44 both fail.
// With 120 s stored, a request at 50 is refused and leaves the clock at 0, so the one at 130
// passes. After an advert shown at 130, a request at 230 is only 100 s later and fails.
const PacingCase kPacing[] = {
    {"defaults, 30 s apart", -1, -1, 50, 80, true, false},
    {"defaults, 46 s apart", -1, -1, 50, 96, true, true},
    {"none in the first 45 s", -1, -1, 20, 44, false, false},
    {"switched off", 0, -1, 50, 200, false, false},
    {"switched on", 1, -1, 50, 200, true, true},
    {"stored 120 s", -1, 120, 50, 130, false, true},
    {"stored 120 s, 100 s apart", -1, 120, 130, 230, true, false},
};

TEST_F(AdsTest, InterstitialsArePacedByTheClockAndTheStoredSwitches) {
    for (const PacingCase& c : kPacing) {
        SCOPED_TRACE(c.name);
        Reset();
        services = InstallScriptedServices();
        // Stored values are written before Start, so the bridge runs with them from its first
        // frame.
        if (c.canShowAd >= 0) PlayerPrefs::SetInt("CanShowAd", c.canShowAd);
        if (c.timeShowAds >= 0) PlayerPrefs::SetFloat("TimeShowAds", c.timeShowAds);
        BrenvoBridge* bridge = Start();
        RunUntil(c.first);
        EXPECT_EQ(bridge->ShowInterstitial(), c.firstShown);
        if (c.firstShown) {
            // Closing takes the advert off `shown`, so the count at the end of the case covers the
            // second request alone.
            services.ads->CloseLast(false);
            Frames(1);
        }
        RunUntil(c.second);
        EXPECT_EQ(bridge->ShowInterstitial(), c.secondShown);
        EXPECT_EQ(services.ads->shown.size(), c.secondShown ? 1u : 0u);
    }
}

// "CanShowAd" governs interstitials only. At 60 s the default 45 s have passed, so the refusal
// comes from the switch and not from the spacing.
TEST_F(AdsTest, SwitchedOffAdvertsStillLetRewardedVideosPlay) {
    PlayerPrefs::SetInt("CanShowAd", 0);
    BrenvoBridge* bridge = Start();
    RunUntil(60);
    EXPECT_FALSE(bridge->ShowInterstitial());
    EXPECT_TRUE(bridge->ShowRewarded([] {}, [] {}));
}

TEST_F(AdsTest, AnInterstitialNotLoadedLeavesThePacingClockAloneAndIsAskedForAgain) {
    // ScriptedAds copies `fills` into each advert as it is made, so the interstitial loaded by
    // Start stays empty even after the flag is turned back on.
    services.ads->fills = false;
    BrenvoBridge* bridge = Start();
    RunUntil(50);
    services.ads->fills = true;
    // The failed request also asks for a new advert, which fills at once; that raises the load
    // count from 1 to 2.
    EXPECT_FALSE(bridge->ShowInterstitial());
    EXPECT_EQ(bridge->lastTimeShowAd, 0.0f);
    EXPECT_EQ(services.ads->interstitialLoads, 2) << "the empty one was requested again";
    // This succeeds at the same clock time only because the failed request left lastTimeShowAd at
    // 0. Had it been set to 50, the gap would be 0 s and the spacing would refuse.
    EXPECT_TRUE(bridge->ShowInterstitial());
    EXPECT_NEAR(bridge->lastTimeShowAd, 50.0f, 0.3f);
}

struct CloseCase {
    const char* name;
    bool loaded;
    bool earned;
    int completed, failed;
};

// With no video loaded, ShowRewarded returns false and neither callback runs: the caller learns of
// it from the return value alone.
const CloseCase kCloses[] = {
    {"watched to its reward", true, true, 1, 0},
    {"closed early", true, false, 0, 1},
    {"none loaded", false, false, 0, 0},
};

TEST_F(AdsTest, ARewardedVideoRunsOneOfItsCallbacksOnceOnTheNextFrameThenReloads) {
    for (const CloseCase& c : kCloses) {
        SCOPED_TRACE(c.name);
        Reset();
        services = InstallScriptedServices();
        services.ads->fills = c.loaded;
        BrenvoBridge* bridge = Start();
        int completed = 0, failed = 0;
        EXPECT_EQ(bridge->ShowRewarded([&] { ++completed; }, [&] { ++failed; }), c.loaded);
        // CloseLast needs an advert in `shown`, so it is called only when one was really opened.
        if (c.loaded) services.ads->CloseLast(c.earned);
        EXPECT_EQ(completed + failed, 0) << "nothing runs inside the network's callback";
        // Taken after the close but before the frame, so the later comparison with `loads + 1`
        // counts just the reload that the frame performs.
        const int loads = services.ads->rewardedLoads;
        Frames(1);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(failed, c.failed);
        // Extra frames would expose a callback that stays armed and runs again.
        Frames(3);
        EXPECT_EQ(completed, c.completed) << "once per close";
        EXPECT_EQ(failed, c.failed);
        if (c.loaded) {
            EXPECT_EQ(services.ads->rewardedLoads, loads + 1) << "a fresh video after the close";
        }
    }
}

TEST_F(AdsTest, EventsFromAnotherThreadAreActedOnOnlyOnTheMainThread) {
    BrenvoBridge* bridge = Start();
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    int completed = 0;
    ASSERT_TRUE(bridge->ShowRewarded(
        [&] {
            ++completed;
            ranOn = std::this_thread::get_id();
        },
        [] {}));
    // The close arrives on a second thread, which is joined before anything is checked, so the
    // test never reads while that thread writes. By then only the flags and the queue may have
    // changed.
    std::thread network([&] { services.ads->CloseLast(true); });
    network.join();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(services.analytics->events.empty()) << "the revenue report is only queued";
    EXPECT_TRUE(AdsManager::Instance()->flags().rewardClosedFlag);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ranOn, main);
    ASSERT_EQ(services.analytics->events.size(), 1u);
    EXPECT_FALSE(AdsManager::Instance()->flags().rewardClosedFlag);
    EXPECT_FALSE(AdsManager::Instance()->flags().rewardCompletedFlag);
}

TEST_F(AdsTest, EachShownAdvertReportsItsRevenueWithTheFiveParameters) {
    BrenvoBridge* bridge = Start();
    RunUntil(50);
    ASSERT_TRUE(bridge->ShowInterstitial());
    services.ads->CloseLast(false);
    ASSERT_TRUE(bridge->ShowRewarded([] {}, [] {}));
    services.ads->CloseLast(true);
    Frames(1);
    ASSERT_EQ(services.analytics->events.size(), 2u);
    const AdsManager* ads = AdsManager::Instance();
    // The interstitial closed first, so event 0 carries its unit id and event 1 the rewarded one.
    // The amount, currency and precision are those CloseLast sends, and the network is the name
    // the scripted advert returns.
    for (size_t i = 0; i < 2; ++i) {
        const auto& e = services.analytics->events[i];
        EXPECT_EQ(e.name, "paid_ad_impression");
        const AnalyticsParams expected = {
            {"valuemicros", int64_t(2500)},
            {"currency", std::string("EUR")},
            {"precision", std::string("Precise")},
            {"adunitid", i == 0 ? ads->interstitialID : ads->rewardedID},
            {"network", std::string("ScriptedAdapter")},
        };
        EXPECT_EQ(e.params, expected);
    }
}

TEST_F(AdsTest, ALevelEventNamesTheMapInThreeDigits) {
    const std::pair<int, const char*> cases[] = {{0, "Playing_Level_000"}, {7, "Playing_Level_007"}, {19, "Playing_Level_019"}};
    for (auto [map, name] : cases) EXPECT_EQ(BrenvoBridge::LevelEvent(map), name);
}

TEST_F(AdsTest, RatingOpensTheStorePageAndTheBadgeItsLinkWithAnEvent) {
    BrenvoBridge* bridge = Start();
    bridge->RateGame();
    bridge->LogEvent("Playing_Level_003");
    PromotionManager* promo = bridge->Crosspromotion();
    promo->SetLinks("https://example.org/other-game", "");
    promo->ClickBtn();
    ASSERT_EQ(services.links->opened.size(), 2u);
    EXPECT_EQ(services.links->opened[0], bridge->url);
    EXPECT_EQ(services.links->opened[1], "https://example.org/other-game");
    // RateGame adds no event of its own: the two come from LogEvent and from the click on the
    // badge.
    ASSERT_EQ(services.analytics->events.size(), 2u);
    EXPECT_EQ(services.analytics->events[0].name, "Playing_Level_003");
    EXPECT_EQ(services.analytics->events[1].name, "click_cross_promotion");
    EXPECT_TRUE(services.analytics->events[1].params.empty());
    EXPECT_FALSE(promo->Showing()) << "no picture, no badge";
}

} // namespace
} // namespace td::test
