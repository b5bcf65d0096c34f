// The coin shop and the settings panel on the menu scene's real managers: a short purchase
// opens the shop, its free coins pay only for a watched video, and each settings switch is
// stored, applied and shown.
#include "core/GameFixture.h"
#include "services/ScriptedServices.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/run/CountCoin.h"
#include "game/save/SaveSystem.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIController.h"
#include "game/ui/UISetting.h"
#include "game/ui/UIShop.h"

namespace td::test {
namespace {

// The clip carries its sound type's name. Its 2205 samples at a rate of 22050 come to a tenth of a
// second for one channel, all at the same level.
std::shared_ptr<AudioClip> Clip(soundType t) {
    return std::make_shared<AudioClip>(std::string(SoundTypeName(t)), 22050, std::vector<int16_t>(2205, int16_t(1000)));
}

class ShopSettingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Audio::Init(true);
        services = InstallScriptedServices();
    }

    /// The menu scene: game manager, sound manager, main menu, bridge, and the shop and
    /// settings panels handed to a UIController as the content does.
    void StartMenu() {
        StartGame([this] {
            auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            audio->audioClips = {Clip(soundType::UI_Button), Clip(soundType::BGM_Menu_LOOP), Clip(soundType::Ingame_Reward),
                                 Clip(soundType::UI_ItemBuy)};
            UIMainMenu* menu = AddMenu();
            menu->gameObject()->AddComponent<CountCoin>();
            menu->coinTxt = GameObject::Create("coinTxt", &menu->transform())->AddComponent<Text>();
            AddBridge();

            GameObject* shop = GameObject::Create("UIShop");
            shop->AddComponent<UIShop>()->Content = GameObject::Create("Content", &shop->transform());
            // Entry() finds this object by the path Content/ItemTemplateAds, so both names must
            // stay in step with that lookup.
            GameObject* entry = GameObject::Create("ItemTemplateAds", &shop->transform().Find("Content")->gameObject()->transform());
            entry->AddComponent<Image>();
            entry->AddComponent<Button>();
            entry->AddComponent<UIAnimTween>()->PlayOffAwake = true;
            GameManager::Instance()->UIShop = shop;

            GameObject* panel = GameObject::Create("UISetting");
            setting = panel->AddComponent<UISetting>();
            // Each picture gets a Sprite of its own. The tests compare what a button shows with
            // these pictures, so a sprite shared by on and off would let the wrong one pass.
            for (Picture* p : {&setting->soundOn, &setting->soundOff, &setting->musicOn, &setting->musicOff,
                               &setting->slowmotionOn, &setting->slowmotionOff})
                *p = std::make_shared<Sprite>();
            // The first entry spells out std::pair so that the list's type can be deduced; the
            // braced entries after it are converted to that type. The member pointer lets one loop
            // fill three different fields of the panel.
            for (auto [field, name] : {std::pair{&UISetting::soundObBtn, "soundObBtn"}, {&UISetting::musicObBtn, "musicObBtn"},
                                       {&UISetting::slowmotionObBtn, "slowmotionObBtn"}}) {
                GameObject* button = GameObject::Create(name, &panel->transform());
                button->AddComponent<Image>();
                setting->*field = button;
            }
            auto* controller = GameObject::Create("UIController")->AddComponent<UIController>();
            controller->Shop = shop;
            controller->Setting = panel;
        });
        Frames(2);  // panels shown and hidden again; the first adverts loaded
    }
    /// Starts over with an empty data folder.
    void NewPlayer() {
        // The order matters: the running game goes first, then its files, and only then are the
        // preferences read again, now from an empty folder. Reloading before the removal would
        // bring the previous row's switches back. The new services also start with an empty list
        // of shown adverts, which lets each row count from zero.
        Reset();
        std::filesystem::remove_all(DataFolder::Path());
        PlayerPrefs::Reload();
        services = InstallScriptedServices();
    }
    // Refers into the current GameManager, so fetch it again after NewPlayer() or Restart()
    // instead of keeping the reference.
    static PlayerData& data() { return GameManager::Instance()->playerData; }
    static GameObject* Shop() { return GameManager::Instance()->UIShop.Get(); }
    static GameObject* Entry() { return Shop()->transform().Find("Content/ItemTemplateAds")->gameObject(); }
    static const Picture& Shown(const Ref<GameObject>& button) { return button->GetComponent<Image>()->sprite; }

    ScriptedServices services;
    // Filled by StartMenu() with the panel it has just built. After NewPlayer() or Restart() it is
    // stale until StartMenu() runs again.
    UISetting* setting = nullptr;
};

TEST_F(ShopSettingTest, AShortPurchaseOpensTheShop) {
    StartMenu();
    ASSERT_FALSE(Shop()->activeSelf()) << "built at start, then hidden";
    GameManager::Instance()->OpenUIShop();
    EXPECT_TRUE(Shop()->activeSelf());
}

// `loaded` decides whether adverts can be filled and `watched` is the outcome reported when the
// video closes. `coins` and `videos` are totals, not increases, which works because each row
// begins with a new player.
struct FreeCoinsCase {
    const char* name;
    bool loaded;
    bool watched;
    int coins, videos;
};

const FreeCoinsCase kFreeCoins[] = {
    {"watched", true, true, UIShop::kFreeCoins, 1},
    {"closed early", true, false, 0, 0},
    {"no video ready", false, false, 0, 0},
};

TEST_F(ShopSettingTest, FreeCoinsPayFiveThousandOnlyForAWatchedVideoAndTheShopClosesAtOnce) {
    for (const FreeCoinsCase& c : kFreeCoins) {
        SCOPED_TRACE(c.name);
        NewPlayer();
        // Set before StartMenu(), because the first adverts are loaded during the frames it runs.
        services.ads->fills = c.loaded;
        StartMenu();
        GameManager::Instance()->OpenUIShop();
        Frames(1);
        Entry()->GetComponent<Button>()->onClick();
        EXPECT_FALSE(Shop()->activeSelf()) << "hidden at the tap, whether or not a video shows";
        // Fatal on purpose: CloseLast() below needs an advert that was really shown. A row with no
        // video ready must show none at all.
        ASSERT_EQ(services.ads->shown.size(), c.loaded ? 1u : 0u);
        if (c.loaded) services.ads->CloseLast(c.watched);
        Frames(2);
        EXPECT_EQ(data().coin, c.coins);
        EXPECT_EQ(data().AchievementInfo.NumberOfWatchVideo, c.videos);
        // Reads the save back from storage, where the two checks above look only at the data in
        // memory.
        EXPECT_EQ(SaveSystem::LoadPlayer().AchievementInfo.NumberOfWatchVideo, c.videos) << "saved with the coins";
    }
}

TEST_F(ShopSettingTest, TheFreeCoinsEntryGrowsUnderThePointer) {
    StartMenu();
    GameManager::Instance()->OpenUIShop();
    Frames(1);
    Button* button = Entry()->GetComponent<Button>();
    button->onPointerEnter();
    // Forty frames give the growth time to finish. Only the resting size is compared, so the
    // course of the animation is left open; the same wait after the pointer leaves covers the way
    // back to 1.
    Frames(40);
    EXPECT_NEAR(Entry()->transform().localScale().x, 1.0f + UIShop::kHoverGrowth, 1e-3f);
    button->onPointerExit();
    Frames(40);
    EXPECT_NEAR(Entry()->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(ShopSettingTest, ANewPlayerSeesEverySwitchAsStoredFromTheFirstShowing) {
    // The flag is static and is set here to the opposite of the expected picture, so the switch
    // can show off only if starting the menu really replaces this value.
    UIMainMenu::isSlowmotion = true;  // what the switch reads before the menu's start
    StartMenu();
    setting->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(setting->soundObBtn), setting->soundOn);
    EXPECT_EQ(Shown(setting->musicObBtn), setting->musicOn);
    EXPECT_EQ(Shown(setting->slowmotionObBtn), setting->slowmotionOff) << "slow motion starts off";
}

// One row describes a switch through pointers: `flip` presses it, and the member pointers pick its
// button and its two pictures from whichever panel is current. That keeps the table valid although
// every row builds a new panel. `source` is read only when `audible` is true, so the slow motion
// row's sound type is a mere filler.
struct SwitchCase {
    const char* name;
    void (*flip)(UISetting&);
    Ref<GameObject> UISetting::*button;
    Picture UISetting::*on;
    Picture UISetting::*off;
    const char* key;
    bool audible;      // a sound switch, applied to the volume of `source`
    soundType source;
};

const SwitchCase kSwitches[] = {
    {"sound", [](UISetting& s) { s.soundBtn(); }, &UISetting::soundObBtn, &UISetting::soundOn, &UISetting::soundOff, "sound", true, soundType::UI_Button},
    {"music", [](UISetting& s) { s.musicBtn(); }, &UISetting::musicObBtn, &UISetting::musicOn, &UISetting::musicOff, "music", true, soundType::BGM_Menu_LOOP},
    {"slow motion", [](UISetting& s) { s.slowmotionBtn(); }, &UISetting::slowmotionObBtn, &UISetting::slowmotionOn,
     &UISetting::slowmotionOff, "isSlowmotion", false, soundType::UI_Button},
};

TEST_F(ShopSettingTest, EachSwitchIsStoredAppliedAndShownBothWays) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        NewPlayer();
        StartMenu();
        setting->gameObject()->SetActive(true);
        // The starting state is read, not assumed, as the switches differ: slow motion starts off
        // and is flipped on, then off, while a switch that starts on goes off, then on. Two flips
        // therefore end where they began.
        const bool startsOn = PlayerPrefs::GetInt(c.key) == 1;
        for (bool on : {!startsOn, startsOn}) {
            c.flip(*setting);
            EXPECT_EQ(Shown(setting->*c.button), on ? setting->*c.on : setting->*c.off) << (on ? "on" : "off");
            // The fallback of -1 matches neither state, so a key that was never written fails here
            // instead of passing as off.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), on ? 1 : 0);
            if (c.audible) {
                EXPECT_FLOAT_EQ(AudioManager::Instance()->GetSource(c.source)->volume(), on ? 1.0f : 0.0f);
            } else {
                EXPECT_EQ(UIMainMenu::isSlowmotion, on);
            }
        }
        // Stored: a restart reads the switch as it was left.
        c.flip(*setting);
        // The third flip, just above, leaves the switch opposite to its starting state. A menu
        // that ignored the stored value and showed the default would therefore fail the last
        // check.
        Restart();
        services = InstallScriptedServices();
        StartMenu();
        setting->gameObject()->SetActive(true);
        EXPECT_EQ(Shown(setting->*c.button), startsOn ? setting->*c.off : setting->*c.on) << "after a restart";
    }
}

} // namespace
} // namespace td::test
