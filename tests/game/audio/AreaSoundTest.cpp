/*
 * Checks how an area sound's volume follows a visitor's distance and layer, and how leaving the
 * area silences it. Each test drives the zone by calling its stay and exit handlers directly, then
 * reads the result from the manager's audio source for that sound type. Frames are run only where
 * time matters, for the grace countdown and for looping.
 */
#include "AudioGameFixture.h"

#include "game/audio/PlaySoundInArea.h"
#include "game/audio/Sound.h"

namespace td::test {
namespace {

using enum soundType;

class AreaSoundTest : public AudioGameTest {
protected:
    void SetUp() override {
        AudioGameTest::SetUp();
        // Must follow the base SetUp, whose engine reset would discard objects made earlier.
        manager = MakeManager();
        zone = GameObject::Create("Zone")->AddComponent<PlaySoundInArea>();
        zone->soundType = INGAME_HEAVYWINDFAN;
        visitor = GameObject::Create("Visitor");
        // The base fixture leaves the state at Menu, where a stay has no effect.
        GameManager::gameState = GameState::Playing;
    }
    /// Puts the visitor `d` metres from the zone on `layer` and reports it staying there.
    void Stay(float d, int layer) {
        visitor->SetLayer(layer);
        visitor->transform().SetPosition(Vec3(0, 0, d));
        zone->OnAreaStay(*visitor);
    }
    AudioManager* manager = nullptr;
    PlaySoundInArea* zone = nullptr;
    GameObject* visitor = nullptr;
};

TEST_F(AreaSoundTest, GrowsLouderAsTheCharacterComesCloser) {
    struct Case {
        float distance;
        int layer;
        float volume;
    };
    // The expected volumes for layer 9 fit 1 - d / 7, held at 0 beyond 7 m: 3.5 m gives 0.5.
    for (const Case& c : {Case{0.0f, 9, 1.0f}, Case{3.5f, 9, 0.5f}, Case{7.0f, 9, 0.0f}, Case{20.0f, 9, 0.0f},
                          Case{1.0f, 0, 0.0f} /* not the ragdoll: volume untouched */}) {
        // Starts from 0 because a source begins at full volume; the layer 0 case then shows that
        // nothing raised it.
        manager->SetSoundVolume(INGAME_HEAVYWINDFAN, 0);
        Stay(c.distance, c.layer);
        EXPECT_NEAR(Source(manager, INGAME_HEAVYWINDFAN)->volume(), c.volume, 1e-5f) << c.distance << " m";
        EXPECT_TRUE(Source(manager, INGAME_HEAVYWINDFAN)->isPlaying());
    }
}

TEST_F(AreaSoundTest, SawIsHeardByAnyColliderAndNeverQuiteSilent) {
    zone->soundType = Trap_Saw_Loop;
    Stay(10.0f, 0);
    EXPECT_NEAR(Source(manager, Trap_Saw_Loop)->volume(), 0.1f, 1e-5f);
    Stay(3.5f, 14);
    // 0.1 above the 0.5 that the wind fan gets at this distance.
    EXPECT_NEAR(Source(manager, Trap_Saw_Loop)->volume(), 0.6f, 1e-5f);
}

TEST_F(AreaSoundTest, RaisesItsSoundEvenWithEffectsOff) {
    manager->soundVolume = 0;
    manager->TurnOnSound(0);
    Stay(3.5f, 9);
    EXPECT_NEAR(Source(manager, INGAME_HEAVYWINDFAN)->volume(), 0.5f, 1e-5f);
}

TEST_F(AreaSoundTest, NothingOutsidePlay) {
    GameManager::gameState = GameState::Menu;
    Stay(1.0f, 9);
    EXPECT_FALSE(Source(manager, INGAME_HEAVYWINDFAN)->isPlaying());
    // 1 is the volume the source started with.
    EXPECT_EQ(Source(manager, INGAME_HEAVYWINDFAN)->volume(), 1.0f);
}

TEST_F(AreaSoundTest, LeavingSilencesOnlyAfterTheGraceTime) {
    Stay(1.0f, 9);
    Frames(60);  // 1 s of play: still inside the 2 s grace
    zone->OnAreaExit();
    // At 1 m the stay set about 6/7, or 0.857.
    EXPECT_GT(Source(manager, INGAME_HEAVYWINDFAN)->volume(), 0.8f);

    GameManager::gameState = GameState::Menu;
    Frames(120);  // the grace time only runs while playing
    EXPECT_NEAR(manager->timeDelaySoundArea, 1.0f, 1e-3f);
    GameManager::gameState = GameState::Playing;
    // One frame more than the remaining second, so rounding can't leave the countdown above zero.
    Frames(61);
    zone->OnAreaExit();
    EXPECT_EQ(Source(manager, INGAME_HEAVYWINDFAN)->volume(), 0.0f);

    Frames(120);  // it stops counting once below -1, for the rest of the program
    EXPECT_LE(manager->timeDelaySoundArea, -1.0f);
    EXPECT_GT(manager->timeDelaySoundArea, -1.05f);
}

TEST_F(AreaSoundTest, StandAloneSoundKeepsItsOwnVolume) {
    // The clip and loop flag are set before construction ends, so they are in place when the sound
    // wakes.
    World::BeginConstruction();
    Sound* sound = GameObject::Create("Radio")->AddComponent<Sound>();
    sound->clip = TestClip("Radio_Song", 1.0f);
    sound->isLoop = true;
    World::EndConstruction();
    AudioSource* s = sound->audioSource.Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject()->name(), "Radio_Song");
    EXPECT_TRUE(s->loop());
    sound->PlaySound();
    manager->soundVolume = 0;
    manager->TurnOnSound(0);
    EXPECT_EQ(s->volume(), 1.0f);
    // 1.5 s outlasts the 1 s clip, so only looping keeps it playing.
    Frames(90);
    EXPECT_TRUE(s->isPlaying());
    sound->StopSound();
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
} // namespace td::test
