// The providers that work on this machine: adverts as a card whose events come back on a
// worker thread, analytics as JSON lines with rotation, remote configuration from a file with
// defaults, and the web-link check in front of the system's URL handler.
#include "core/GameFixture.h"
#include "services/ScriptedServices.h"

#include "engine/io/FileIO.h"
#include "game/services/AdCard.h"
#include "game/services/FileRemoteConfig.h"
#include "game/services/JsonLinesAnalytics.h"
#include "game/services/LocalAdsService.h"
#include "game/services/XdgLinkOpener.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace td::test {
namespace {

// These tests run the real providers, with their files in the test's data folder. The advert
// service works on its own thread, so its tests alternate WaitIdle, which lets the worker finish,
// with Frames, which lets the main thread act on what the worker queued. Leaving out either step
// would make the checks depend on timing. The other providers are called directly, apart from the
// test that stores a remote spacing through a running bridge.
class ProvidersTest : public GameTest {
protected:
    std::string File(const char* name) { return DataFolder::File(name); }
    // Parses every line by itself, so a record broken across two lines fails to parse.
    // ordered_json keeps keys as written, which the check on parameter order relies on. A file
    // that can't be opened gives an empty list.
    static std::vector<nlohmann::ordered_json> Lines(const std::string& path) {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

// ---- adverts ------------------------------------------------------------------------------

struct FillCase {
    // `shown` is both the expected result of ShowRewarded and whether a card should then exist;
    // the two counts are the callbacks expected by the end.
    const char* name;
    AdFill fill;
    bool shown;
    int completed, failed;
};

const FillCase kFills[] = {
    {"fills and is watched", AdFill::Fill, true, 1, 0},
    {"closes before its reward", AdFill::CloseEarly, true, 0, 1},
    {"no fill", AdFill::NoFill, false, 0, 0},
};

TEST_F(ProvidersTest, LocalVideosPayOnlyWhenWatchedToTheEndAndCallBackThroughTheMainThread) {
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.name);
        Reset();
        // A bare card: the look is content's; the countdown and the close are the card's.
        Resources::RegisterPrefab(LocalAdsService::kCardPrefab, [] {
            GameObject* root = GameObject::Create("AdCard");
            auto* card = root->AddComponent<AdCard>();
            card->closeBtn = GameObject::Create("CloseBtn", &root->transform());
            return root;
        });
        auto owned = std::make_unique<LocalAdsService>(c.fill);
        // The plain pointer is taken before ownership moves to Services, so the test can still
        // wait for the worker.
        LocalAdsService* ads = owned.get();
        // Without a delay, WaitIdle returns as soon as the worker has done its jobs.
        ads->SetLoadDelay(0);
        ServiceSet set;
        set.ads = std::move(owned);
        Services::Install(std::move(set));
        StartGame([] { AddBridge(); });
        Frames(1);
        ads->WaitIdle();  // initialised on the worker; the loads are queued for the main thread
        Frames(1);
        ads->WaitIdle();  // loaded (or not) on the worker

        int completed = 0, failed = 0;
        EXPECT_EQ(BrenvoBridge::instance->ShowRewarded([&] { ++completed; }, [&] { ++failed; }), c.shown);
        AdCard* card = FindObjectOfType<AdCard>();
        ASSERT_EQ(card != nullptr, c.shown);
        if (card) {
            // Counting 60 frames a second, this stops 30 frames before the video's end. The 32
            // frames further down then pass the end by 2, so the close button is checked on both
            // sides of that moment.
            Frames(int(LocalAdsService::kRewardedSeconds * 60) - 30);
            EXPECT_EQ(FindObjectOfType<AdCard>() != nullptr, c.fill == AdFill::Fill) << "a failing video closes itself";
            // A card that closed early is already gone here, so `card` may be used only in the
            // Fill case.
            if (c.fill == AdFill::Fill) {
                EXPECT_FALSE(card->closeBtn->activeSelf()) << "no way out before it has run";
                Frames(32);
                EXPECT_TRUE(card->closeBtn->activeSelf()) << "the close button once it has run";
                card->CloseBtn();
                ads->WaitIdle();  // its events were delivered on the worker
                EXPECT_EQ(completed, 0) << "not before the main thread's next frame";
                EXPECT_TRUE(AdsManager::Instance()->flags().rewardCompletedFlag);
            }
        }
        // Lets the worker deliver whatever is still pending in any of the three cases, so that the
        // next frame can run the callback and the counts are final.
        ads->WaitIdle();
        Frames(1);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(FindObjectOfType<AdCard>(), nullptr);
    }
}

// The network's latency is no reason to keep a quitting game waiting: the end of the network
// cuts a load's wait short (a wait of an hour would otherwise hold this test for an hour).
TEST_F(ProvidersTest, ClosingTheNetworkDoesNotWaitForALoadStillUnderWay) {
    // The service is used without a bridge or frames: the load is left pending and its events are
    // empty, so only the worker's wait is under test.
    auto ads = std::make_unique<LocalAdsService>(AdFill::Fill);
    ads->SetLoadDelay(3600);
    std::unique_ptr<IAdvert> advert = ads->LoadRewarded("td-rewarded-main", AdEvents{});
    EXPECT_FALSE(advert->IsLoaded());
    // Destroying the service must end the wait. The advert outlives it and still has to answer
    // IsLoaded.
    ads.reset();
    EXPECT_FALSE(advert->IsLoaded()) << "cut short, not loaded";
}

struct FillNameCase {
    const char* text;
    bool ok;
    AdFill fill;
};

// Names match in lower case only. ParseFill reports an unknown or empty name by returning false,
// and `fill` then still holds the value it had before the call.
TEST_F(ProvidersTest, TheAdvertFailureModeIsNamedExactly) {
    const FillNameCase cases[] = {{"fill", true, AdFill::Fill},
                                  {"nofill", true, AdFill::NoFill},
                                  {"closeearly", true, AdFill::CloseEarly},
                                  {"NOFILL", false, AdFill::Fill},
                                  {"", false, AdFill::Fill}};
    for (const FillNameCase& c : cases) {
        AdFill fill = AdFill::Fill;
        EXPECT_EQ(LocalAdsService::ParseFill(c.text, fill), c.ok) << c.text;
        EXPECT_EQ(fill, c.fill) << c.text;
    }
}

// ---- analytics ----------------------------------------------------------------------------

TEST_F(ProvidersTest, AnalyticsWritesOneJsonObjectPerEventWithItsParametersInOrder) {
    JsonLinesAnalytics log(File(JsonLinesAnalytics::kFileName));
    log.LogEvent("Playing_Level_007", {});
    log.LogEvent("paid_ad_impression", {{"valuemicros", int64_t(12000)},
                                        {"currency", std::string("USD")},
                                        {"precision", std::string("Estimated")},
                                        {"adunitid", std::string("td-rewarded-main")},
                                        {"network", std::string("LocalCardAdapter")}});
    // The quote and the line breaks must be escaped in the file. A raw line break would split the
    // record, and Lines would fail on the pieces.
    log.LogEvent("odd \"name\"\n", {{"text", std::string("line\nbreak")}});
    auto lines = Lines(log.path());
    ASSERT_EQ(lines.size(), 3u) << "one line per event, however odd its text";
    EXPECT_EQ(lines[0]["event"], "Playing_Level_007");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    const auto& paid = lines[1]["params"];
    // The keys are collected in file order and compared as a list, because looking them up by name
    // would not notice a changed order.
    std::vector<std::string> keys;
    for (auto& [k, v] : paid.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"valuemicros", "currency", "precision", "adunitid", "network"}));
    EXPECT_EQ(paid["valuemicros"], 12000);
    EXPECT_EQ(paid["currency"], "USD");
    EXPECT_EQ(lines[2]["event"], "odd \"name\"\n");
}

TEST_F(ProvidersTest, AnalyticsRotatesItsFileAtTheSizeLimit) {
    constexpr size_t kLimit = 600;
    JsonLinesAnalytics log(File(JsonLinesAnalytics::kFileName), kLimit);
    // Forty records take more room than two files of 600 bytes, so the log rotates more than once
    // and these two files hold only the newest events.
    for (int i = 0; i < 40; ++i) log.LogEvent("Playing_Editor_time", {{"n", int64_t(i)}});
    ASSERT_TRUE(FileExists(log.RotatedPath()));
    auto current = Lines(log.path());
    auto rotated = Lines(log.RotatedPath());
    // Guards the front() and back() calls below, which need at least one record.
    ASSERT_FALSE(current.empty());
    // Both files must stay within the limit, so a record that would not fit has to start a new
    // file instead of being written first and measured afterwards.
    EXPECT_LE(std::filesystem::file_size(log.path()), kLimit);
    EXPECT_LE(std::filesystem::file_size(log.RotatedPath()), kLimit);
    EXPECT_EQ(current.back()["params"]["n"], 39) << "the newest event is in the current file";
    // No event may be lost or doubled at the change of files: if the rotated file ends with n =
    // 29, the current one must start with 30.
    EXPECT_EQ(rotated.back()["params"]["n"].get<int>() + 1, current.front()["params"]["n"].get<int>())
        << "the rotated file ends where the current one starts";
}

// ---- remote configuration -----------------------------------------------------------------

struct ConfigCase {
    // The texts expected for two keys after a fetch, and whether the fetch should log a warning.
    const char* name;
    const char* file;  // null: no file
    const char* timeShowAd;
    const char* promoLink;
    bool warned;
};

// Values come back as text whether the file holds 120 or "90". A file that can't be parsed, or
// isn't an object, leaves every default in place. A single value of the wrong kind loses only
// itself: the spacing falls back to "45" while the link beside it is still taken. A missing file
// is normal and logs nothing.
const ConfigCase kConfigs[] = {
    {"no file", nullptr, "45", "", false},
    {"an override", R"({"game_time_show_ad": 120})", "120", "", false},
    {"text values", R"({"game_time_show_ad": "90", "crosspromotion_url_game": "https://example.org/g"})", "90",
     "https://example.org/g", false},
    {"not JSON", R"({"game_time_show_ad": 12)", "45", "", true},
    {"not an object", R"([120])", "45", "", true},
    {"a value of the wrong kind", R"({"game_time_show_ad": [1], "crosspromotion_url_game": "https://a.b"})", "45",
     "https://a.b", true},
};

TEST_F(ProvidersTest, RemoteConfigurationFallsBackToItsDefaultsAndLogsADamagedFile) {
    for (const ConfigCase& c : kConfigs) {
        SCOPED_TRACE(c.name);
        const std::string path = File(FileRemoteConfig::kFileName);
        // The cases share one path with no Reset between them, so the previous case's file has to
        // go first.
        std::filesystem::remove(path);
        if (c.file) {
            ASSERT_TRUE(WriteFileAtomic(path, c.file));
        }
        FileRemoteConfig config(path);
        LogCapture log;
        bool fetched = false;
        config.Fetch([&] { fetched = true; });
        // Fetch calls back before it returns, even with a missing or damaged file; no frame is run
        // in between.
        EXPECT_TRUE(fetched);
        // The "?" tells a key without any value from one whose default is the empty text.
        EXPECT_EQ(config.GetValue("game_time_show_ad").value_or("?"), c.timeShowAd);
        EXPECT_EQ(config.GetValue("crosspromotion_url_game").value_or("?"), c.promoLink);
        EXPECT_EQ(config.GetValue("image_url_game").value_or("?"), "");
        EXPECT_FALSE(config.GetValue("no_such_key"));
        EXPECT_EQ(log.Contains("remote configuration"), c.warned);
    }
}

// The first start fetches 120 and stores it. The second gets an unusable value and must keep the
// stored 120, not go back to the default of 45.
TEST_F(ProvidersTest, ARemoteSpacingIsStoredAndOutlivesARestart) {
    const std::string path = File(FileRemoteConfig::kFileName);
    ASSERT_TRUE(WriteFileAtomic(path, R"({"game_time_show_ad": 120})"));
    ServiceSet set;
    set.remoteConfig = std::make_unique<FileRemoteConfig>(path);
    Services::Install(std::move(set));
    StartGame([] { AddBridge(); });
    Frames(1);
    EXPECT_FLOAT_EQ(BrenvoBridge::instance->TimeShowAds(), 120.0f);
    EXPECT_EQ(BrenvoBridge::instance->GetConfig("game_time_show_ad"), "120");

    // The next start reads a value that is not whole seconds: the stored spacing stays.
    ASSERT_TRUE(WriteFileAtomic(path, R"({"game_time_show_ad": "soon"})"));
    Restart();
    // `set` was moved from above, so it is given a fresh value before it is filled again.
    set = {};
    set.remoteConfig = std::make_unique<FileRemoteConfig>(path);
    Services::Install(std::move(set));
    // Capturing begins before the start, because the bad value is read and logged during it.
    LogCapture log;
    StartGame([] { AddBridge(); });
    Frames(1);
    EXPECT_FLOAT_EQ(BrenvoBridge::instance->TimeShowAds(), 120.0f);
    EXPECT_TRUE(log.Contains("game_time_show_ad"));
}

// Both ends count as valid: 0 and 86400 pass, 86401 and -1 do not. The whole text must be a plain
// number, so "30s" is refused instead of being read as 30, and "1e3" is not taken as 1000.
TEST_F(ProvidersTest, TheSpacingMustBeWholeSecondsInRange) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0}, {"45", 45}, {"86400", 86400}, {"86401", std::nullopt}, {"-1", std::nullopt},
        {"12.5", std::nullopt}, {"", std::nullopt}, {"1e3", std::nullopt}, {"30s", std::nullopt}};
    for (auto [text, expected] : cases) EXPECT_EQ(AnalyticsManager::ParseTimeShowAds(text), expected) << text;
}

// ---- links --------------------------------------------------------------------------------

TEST_F(ProvidersTest, OnlyPlainWebLinksAreHandedToTheSystem) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=x", true},
        {"http://example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"HTTPS://EXAMPLE.ORG", false},
    };
    for (auto [url, ok] : cases) EXPECT_EQ(IsWebLink(url), ok) << url;
    // This is the real opener, so it is given only a text it must refuse; an accepted link would
    // start the system's handler during the test.
    XdgLinkOpener opener;
    LogCapture log;
    EXPECT_FALSE(opener.Open("--version")) << "refused before anything is started";
    EXPECT_TRUE(log.Contains("not a web link"));
}

} // namespace
} // namespace td::test
