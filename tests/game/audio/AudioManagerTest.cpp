/*
 * Checks AudioManager from construction through playback to its stored switches. The manager keeps
 * a shared source per sound in soundDictionary and lists the character voices again in
 * soundCharacterDictionary, so a test usually starts a sound through a method and then reads
 * isPlaying, time or volume from the shared source. One-shot copies are separate objects, looked
 * for among the children of the manager or of the GamePlay object. Durations are written as frame
 * counts at 60 frames a second. The static canVoice and gameState decide whether
 * PlayCharacterSound may be heard at all.
 */
#include "AudioGameFixture.h"

#include "game/vehicles/VehicleController.h"
#include "game/run/GamePlayController.h"

namespace td::test {
namespace {

using enum soundType;

TEST_F(AudioGameTest, EverySoundGetsASharedSourceWithItsLoopFlag) {
    AudioManager* m = MakeManager();
    const std::set<soundType> loops = {Vehicle_Bike_Vespa_Idle, Vehicle_Jeep_Idle, Vehicle_Sedan_Idle,
                                       Vehicle_Truck_Idle, Vehicle_Jeep_Rev, BGM_Ingame_LOOP, BGM_Menu_LOOP,
                                       Trap_Saw_Loop, Vehicle_Bicycle_Rev, Vehicle_StakeBoard_Rev,
                                       Vehicle_TrolleyWheelChairSledge_REV, Ingame_SpikeTrap};
    // The exact count matters because the loop below skips a sound without a source; a source that
    // went missing would show up here and not there.
    EXPECT_EQ(m->soundDictionary.size(), 59u);
    EXPECT_EQ(m->GetSource(Vehicle_Missle_Launch), nullptr);
    EXPECT_EQ(m->GetSource(Vehicle_Howitzers_Shoot), nullptr);
    for (int v = 2; v < kSoundTypeCount; ++v) {
        AudioSource* s = Source(m, soundType(v));
        if (!s) continue;
        EXPECT_EQ(s->gameObject()->name(), SoundTypeName(soundType(v)));
        EXPECT_EQ(s->transform().parent(), &m->transform());
        // The comparison works both ways: a listed sound must loop, and a sound outside the list
        // must not.
        EXPECT_EQ(s->loop(), loops.count(soundType(v)) == 1) << SoundTypeName(soundType(v));
    }
    // The voices are a subset of the main dictionary. Its members are what the overlap checks look
    // at, so a vehicle sound in it would block voices.
    EXPECT_EQ(m->soundCharacterDictionary.size(), 13u);
    EXPECT_EQ(m->soundCharacterDictionary.count(Voice_MaleGrunt8), 1u);
    EXPECT_EQ(m->soundCharacterDictionary.count(Vehicle_Bicycle_Rev), 0u);
}

TEST_F(AudioGameTest, MissingClipIsReportedOnceAndGetsNoSource) {
    LogCapture log;
    // Both named clips are left out, but only the grunt is a voice, so the voice dictionary drops
    // from 13 to 12 while UI_Button leaves it unchanged.
    AudioManager* m = MakeManager(Clips({Voice_MaleGrunt3, UI_Button}));
    EXPECT_EQ(log.Count("the sound Voice_MaleGrunt3 not found"), 1);
    EXPECT_EQ(log.Count("the sound UI_Button not found"), 1);
    // Two lines in total also proves that no other clip was reported.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(m->GetSource(UI_Button), nullptr);
    EXPECT_EQ(m->soundCharacterDictionary.size(), 12u);
    m->UiButtonSound();  // a missing sound plays nothing and does not crash
    m->PlaySound(Voice_MaleGrunt3);
}

TEST_F(AudioGameTest, FirstActiveStartsTheMenuMusic) {
    AudioManager* m = MakeManager();
    // The music is started by the manager's first frame, not by its construction, so one frame has
    // to pass before the check.
    Frames(1);
    EXPECT_TRUE(Source(m, BGM_Menu_LOOP)->isPlaying());
    EXPECT_FALSE(Source(m, BGM_Ingame_LOOP)->isPlaying());
}

TEST_F(AudioGameTest, PlayingSoundIsNotRestartedButTheClickIs) {
    AudioManager* m = MakeManager();
    Frames(1);  // the manager's first frame stops everything for the menu music
    m->PlaySound(UI_TimeCountDown);
    m->UiButtonSound();
    // 12 frames are 0.2 s. The countdown still stands at 0.2 afterwards because the second
    // PlaySound left it running, while the button is back at 0 because UiButtonSound starts it
    // over.
    Frames(12);
    m->PlaySound(UI_TimeCountDown);
    m->UiButtonSound();
    EXPECT_NEAR(Source(m, UI_TimeCountDown)->time(), 0.2f, 1e-3f);
    EXPECT_EQ(Source(m, UI_Button)->time(), 0.0f);
    EXPECT_TRUE(Source(m, UI_Button)->isPlaying());
}

TEST_F(AudioGameTest, OneShotCopiesOverlapAndGoAwayWhenDone) {
    AudioManager* m = MakeManager();
    m->PlayOneShot(Ingame_GlassShatter1);  // no course loaded: under the manager
    Frames(30);
    // From here a GamePlay object exists, so the next copy goes under it instead of under the
    // manager. The two copies can then be told apart by parent.
    GameObject* gameplay = GameObject::Create("GamePlay");
    gameplay->AddComponent<GamePlayController>();
    m->PlayOneShot(Ingame_GlassShatter1);
    EXPECT_FALSE(Source(m, Ingame_GlassShatter1)->isPlaying()) << "the shared source stays free";
    ASSERT_EQ(gameplay->transform().childCount(), 1);
    AudioSource* second = gameplay->transform().GetChild(0)->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isPlaying());
    // The first copy is now 61 frames old and gone, the second only 31 and still playing. The 59
    // children left under the manager are the shared sources.
    Frames(31);
    EXPECT_EQ(m->transform().childCount(), 59) << "the first copy removed itself";
    EXPECT_TRUE(second->isPlaying());
    Frames(30);
    EXPECT_EQ(gameplay->transform().childCount(), 0);
}

TEST_F(AudioGameTest, StopAllSoundInGameKeepsTheCourseMusicOnly) {
    AudioManager* m = MakeManager();
    // One sound of each kind is started: course music, menu music, a vehicle loop and a trap loop.
    // With true only the course music is spared; with false it stops as well.
    for (soundType t : {BGM_Ingame_LOOP, BGM_Menu_LOOP, Vehicle_Jeep_Rev, Trap_Saw_Loop}) m->PlaySound(t);
    m->StopAllSound(true);
    EXPECT_TRUE(Source(m, BGM_Ingame_LOOP)->isPlaying());
    EXPECT_FALSE(Source(m, BGM_Menu_LOOP)->isPlaying());
    EXPECT_FALSE(Source(m, Vehicle_Jeep_Rev)->isPlaying());
    EXPECT_FALSE(Source(m, Trap_Saw_Loop)->isPlaying());
    m->StopAllSound(false);
    EXPECT_FALSE(Source(m, BGM_Ingame_LOOP)->isPlaying());
}

TEST_F(AudioGameTest, MenuAndCourseMusicTakeTurns) {
    AudioManager* m = MakeManager();
    Frames(1);
    // Cleared by hand so that the check below can only pass if PlaySoundInGame sets it again.
    AudioManager::canVoice = false;
    m->PlaySoundInGame();
    EXPECT_TRUE(Source(m, BGM_Ingame_LOOP)->isPlaying());
    EXPECT_FALSE(Source(m, BGM_Menu_LOOP)->isPlaying());
    EXPECT_TRUE(AudioManager::canVoice);
    // A running vehicle sound shows that going back to the menu silences effects too, not just the
    // course music.
    m->PlaySound(Vehicle_Jeep_Rev);
    m->PlaySoundMenu();
    EXPECT_TRUE(Source(m, BGM_Menu_LOOP)->isPlaying());
    EXPECT_FALSE(Source(m, BGM_Ingame_LOOP)->isPlaying());
    EXPECT_FALSE(Source(m, Vehicle_Jeep_Rev)->isPlaying());
}

// ---- Switches and preferences -------------------------------------------------------

struct StartCase {
    const char* what;
    int music, sound;  // stored values; -1 = key absent
    // The switches expected after the start, 1 for on and 0 for off.
    int musicVolume, soundVolume;
};

class FirstStart : public AudioGameTest, public ::testing::WithParamInterface<StartCase> {};

// Both switches default to on only when neither key is stored. If just one key exists, the absent
// one counts as off: music 1 with no sound key gives 1 and 0.
TEST_P(FirstStart, SwitchesComeFromThePreferences) {
    const StartCase& c = GetParam();
    if (c.music >= 0) PlayerPrefs::SetInt("music", c.music);
    if (c.sound >= 0) PlayerPrefs::SetInt("sound", c.sound);
    AudioManager* m = MakeManager();
    EXPECT_EQ(m->musicVolume, c.musicVolume);
    EXPECT_EQ(m->soundVolume, c.soundVolume);
    // The start also writes both values back, so a key that was absent is now present; the default
    // of -1 would reveal one that was not stored.
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), c.musicVolume);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), c.soundVolume);
    EXPECT_FLOAT_EQ(Source(m, BGM_Menu_LOOP)->volume(), float(c.musicVolume));
    EXPECT_FLOAT_EQ(Source(m, UI_Button)->volume(), float(c.soundVolume));
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstStart,
                         ::testing::Values(StartCase{"neither", -1, -1, 1, 1}, StartCase{"only music", 1, -1, 1, 0},
                                           StartCase{"only sound", -1, 1, 0, 1}, StartCase{"both off", 0, 0, 0, 0}),
                         [](const auto& info) {
                             std::string s = info.param.what;
                             // Test names may hold only letters, digits and underscores, so "only
                             // music" becomes "only_music".
                             for (char& ch : s) ch = ch == ' ' ? '_' : ch;
                             return s;
                         });

TEST_F(AudioGameTest, MusicSwitchLeavesEffectsAndTheResultJingleAlone) {
    AudioManager* m = MakeManager();
    m->musicVolume = 0;
    m->TurnOnMusic(m->musicVolume);
    EXPECT_EQ(Source(m, BGM_Menu_LOOP)->volume(), 0.0f);
    EXPECT_EQ(Source(m, BGM_Ingame_LOOP)->volume(), 0.0f);
    // The result jingle follows the sound switch in spite of its BGM prefix, as the second half of
    // this test confirms from the other side.
    EXPECT_EQ(Source(m, BGM_ResultScreen)->volume(), 1.0f);
    EXPECT_EQ(Source(m, UI_Button)->volume(), 1.0f);
    // TurnOnMusic stores its value at once, without waiting for the app to quit.
    EXPECT_EQ(PlayerPrefs::GetInt("music", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("sound", -1), 1);

    m->soundVolume = 0;
    m->musicVolume = 1;
    m->TurnOnSound(m->soundVolume);
    m->TurnOnMusic(m->musicVolume);
    EXPECT_EQ(Source(m, BGM_ResultScreen)->volume(), 0.0f);
    EXPECT_EQ(Source(m, Voice_MaleScream1)->volume(), 0.0f);
    EXPECT_EQ(Source(m, BGM_Menu_LOOP)->volume(), 1.0f);
}

TEST_F(AudioGameTest, SwitchesSurviveARestart) {
    AudioManager* m = MakeManager();
    m->musicVolume = 0;
    m->TurnOnMusic(m->musicVolume);
    Restart();
    m = MakeManager();
    EXPECT_EQ(m->musicVolume, 0);
    EXPECT_EQ(m->soundVolume, 1);
    EXPECT_EQ(Source(m, BGM_Ingame_LOOP)->volume(), 0.0f);
    EXPECT_EQ(Source(m, Ingame_Bonecrash1)->volume(), 1.0f);

    // Only the field changes here and TurnOnSound is not called, so the 0 found after the restart
    // must have been stored by the quit notification.
    m->soundVolume = 0;
    Engine::NotifyQuit();  // the app quits: the switches are stored
    Restart();
    m = MakeManager();
    EXPECT_EQ(m->musicVolume, 0);
    EXPECT_EQ(m->soundVolume, 0);
}

TEST_F(AudioGameTest, CopiesMadeBeforeASwitchKeepTheirVolume) {
    AudioManager* m = MakeManager();
    m->PlayOneShot(Vehicle_Crash1);
    m->soundVolume = 0;
    m->TurnOnSound(0);
    AudioSource* copy = nullptr;
    // With no GamePlay object the copy sits beside the shared source under the same name, so the
    // source pointer is what tells them apart.
    for (Transform* c : m->transform().children())
        if (c->gameObject()->name() == "Vehicle_Crash1" && c->gameObject()->GetComponent<AudioSource>() != Source(m, Vehicle_Crash1))
            copy = c->gameObject()->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->volume(), 1.0f);
    EXPECT_EQ(Source(m, Vehicle_Crash1)->volume(), 0.0f);
}

// ---- Random choices and voices ------------------------------------------------------

TEST_F(AudioGameTest, RandomChoicesPickOnlyTheirVariants) {
    struct Choice {
        void (AudioManager::*play)();
        std::set<soundType> variants;
    };
    const Choice choices[] = {
        {&AudioManager::SoundColliderGround, {Character_Impact_Med1, Character_Impact_Med2}},
        {&AudioManager::SoundBreakBone, {Ingame_Bonecrash1, Ingame_Bonecrash2}},
        {&AudioManager::SoundColliderArrow, {Character_Impact_Large1, Character_Impact_Large2}},
        {&AudioManager::DelayCharacterGrunt,
         {Voice_MaleGrunt1, Voice_MaleGrunt2, Voice_MaleGrunt3, Voice_MaleGrunt4, Voice_MaleGrunt5, Voice_MaleGrunt6,
          Voice_MaleGrunt7, Voice_MaleGrunt8}},
    };
    AudioManager* m = MakeManager();
    for (const Choice& c : choices) {
        std::set<soundType> heard;
        // Enough rounds to hear every variant: if the eight grunts are equally likely, a given one
        // is missed in all 60 with a chance of about 0.03 percent.
        for (int i = 0; i < 60; ++i) {
            // Silence before each round keeps the last choice from being counted again and from
            // blocking the next voice.
            m->StopAllSound(false);
            (m->*c.play)();
            // Searching all sounds, not just the expected variants, lets the comparison below
            // catch a stray sound as well as a missing variant.
            for (const auto& [t, s] : m->soundDictionary)
                if (s->isPlaying()) heard.insert(t);
        }
        EXPECT_EQ(heard, c.variants);
    }
}

TEST_F(AudioGameTest, ScreamIsSometimesSilenceAndNeverOverAnotherScream) {
    AudioManager* m = MakeManager();
    int silent = 0;
    for (int i = 0; i < 80; ++i) {
        m->StopAllSound(false);
        m->DelayCharacterScream();
        bool any = false;
        for (const auto& [t, s] : m->soundCharacterDictionary) any = any || s->isPlaying();
        silent += any ? 0 : 1;
    }
    // The wide bounds allow for chance: between 11 and 49 silent rounds out of 80 pass, so neither
    // constant screaming nor near-constant silence does.
    EXPECT_GT(silent, 10);
    EXPECT_LT(silent, 50);

    m->StopAllSound(false);
    m->PlaySound(Voice_MaleScream2);
    // Since a request may choose silence anyway, one try would prove little; twenty make it very
    // likely that some of them wanted to scream.
    for (int i = 0; i < 20; ++i) m->DelayCharacterScream();
    int playing = 0;
    for (const auto& [t, s] : m->soundCharacterDictionary) playing += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 1);
}

TEST_F(AudioGameTest, VoicesNeverOverlap) {
    AudioManager* m = MakeManager();
    Frames(1);
    GameManager::gameState = GameState::Playing;
    m->PlaySound(Voice_MaleScream4);
    m->PlayCharacterSound(true);  // a grunt while a scream plays is dropped
    // The flag is set when a voice request is turned down because another voice is playing, and
    // the next accepted request clears it.
    EXPECT_TRUE(m->IsDelaySoundCharacter);
    int playing = 0;
    for (const auto& [t, s] : m->soundCharacterDictionary) playing += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 1);
    EXPECT_TRUE(Source(m, Voice_MaleScream4)->isPlaying());

    Frames(31);  // the 0.5 s scream is over
    m->PlayCharacterSound(true);
    EXPECT_FALSE(m->IsDelaySoundCharacter);
    int grunts = 0;
    for (const auto& [t, s] : m->soundCharacterDictionary)
        grunts += s->isPlaying() && SoundTypeName(t).find("Grunt") != std::string_view::npos ? 1 : 0;
    EXPECT_EQ(grunts, 1);
}

TEST_F(AudioGameTest, VoicesOnlyWhilePlayingAndAllowed) {
    AudioManager* m = MakeManager();
    // Looks through every voice because the manager picks the grunt at random, so the test cannot
    // know which one to expect.
    auto anyVoice = [&] {
        for (const auto& [t, s] : m->soundCharacterDictionary)
            if (s->isPlaying()) return true;
        return false;
    };
    for (GameState state : {GameState::Menu, GameState::GameOver, GameState::Editor}) {
        GameManager::gameState = state;
        m->PlayCharacterSound(true);
        EXPECT_FALSE(anyVoice());
    }
    GameManager::gameState = GameState::Playing;
    AudioManager::canVoice = false;  // the head came off
    m->PlayCharacterSound(true);
    EXPECT_FALSE(anyVoice());
    // Starting the course music sets canVoice again, which is what lets the following request
    // through without any change of state.
    m->PlaySoundInGame();  // the next course
    m->PlayCharacterSound(true);
    EXPECT_TRUE(anyVoice());
}

TEST_F(AudioGameTest, VehicleBreakPlaysTheCrashOfItsType) {
    struct Row {
        VehicleType vehicle;
        soundType crash;
    };
    const Row rows[] = {{VehicleType::JeepCar, Vehicle_Impact_Large}, {VehicleType::Forklift, Vehicle_Impact_Large},
                        {VehicleType::BikeOld, Vehicle_Crash3},       {VehicleType::Baywatch, Vehicle_Crash2},
                        {VehicleType::Motorbike, Vehicle_Crash1},     {VehicleType::Scoocter, Vehicle_Crash1},
                        {VehicleType::Skateboard, Vehicle_Crash1},    {VehicleType::Trolley, Vehicle_Crash1},
                        {VehicleType::Wheelchair, Vehicle_Crash1}};
    AudioManager* m = MakeManager();
    GameObject* gameplay = GameObject::Create("GamePlay");
    // One-shot copies now go under this object, which has no shared sources, so child 0 is the
    // copy just made.
    gameplay->AddComponent<GamePlayController>();
    for (const Row& r : rows) {
        m->SoundBreakVehicle(r.vehicle);
        ASSERT_EQ(gameplay->transform().childCount(), 1) << VehicleTypeName(r.vehicle);
        GameObject* copy = gameplay->transform().GetChild(0)->gameObject();
        EXPECT_EQ(copy->name(), SoundTypeName(r.crash));
        // No frame runs between rows, so the copy is detached by hand; the next row's count of 1
        // then does not depend on when Destroy takes effect.
        copy->transform().SetParent(nullptr);
        Destroy(copy);
    }
    m->SoundBreakVehicle(VehicleType::None);
    EXPECT_EQ(gameplay->transform().childCount(), 0);

    // Without an argument the choice follows the selected vehicle.
    VehicleController::VehicleType = VehicleType::Baywatch;
    m->SoundBreakVehicle();
    // The selection is static and would leak into later tests. It is put back before the ASSERT,
    // which returns early on failure.
    VehicleController::VehicleType = VehicleType::None;
    ASSERT_EQ(gameplay->transform().childCount(), 1);
    EXPECT_EQ(gameplay->transform().GetChild(0)->gameObject()->name(), "Vehicle_Crash2");
}

} // namespace
} // namespace td::test
