/*
 * Turns sound requests into plays of shared sources kept in a map by type. Awake must run first:
 * it fills the map from the clip list, derives the voice subset from it and then applies the
 * stored switches as volumes. Later calls look the source up through GetSource, and a type without
 * one is silently skipped. PlaySound reuses the shared source and ignores a request while it
 * plays, whereas PlayOneShot plays a copy that StopSound and the volume calls do not reach.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/run/GamePlayController.h"
#include "game/vehicles/VehicleController.h"

namespace td {

namespace {
using enum soundType;

// Creation order of the shared sources; 0 and 1 have none.
constexpr soundType kCreationOrder[] = {
    Vehicle_Impact_Large, INGAME_ARROWSHOOT1, INGAME_ARROWSHOOT2, INGAME_HEAVYWINDFAN,
    Ingame_SlowMotion_Actived, INGAME_TNTEXPLOSION, Ingame_WallBreak1, Ingame_WallBreak2,
    KIT_C4EXPLOSION, KIT_PINWHEEL_LOOP, UI_TimeCountDown, Vehicle_Bike_Vespa_Idle, Vehicle_Crash1,
    Vehicle_Crash2, Vehicle_Crash3, Vehicle_Jeep_Idle, Vehicle_Sedan_Idle, Vehicle_Truck_Idle,
    Vehicle_Jeep_Rev, BGM_Ingame_LOOP, BGM_Menu_LOOP, BGM_ResultScreen, Ingame_GlassShatter1,
    Ingame_GlassShatter2, Ingame_GlassShatter3, Ingame_NewHighScore, Ingame_Reward,
    Kit_Missle_Explosion, Kit_Missle_Sizzle, Trap_Saw_Loop, UI_Button, UI_ItemBuy,
    Voice_MaleGrunt1, Voice_MaleGrunt2, Voice_MaleGrunt3, Voice_MaleGrunt4, Voice_MaleGrunt5,
    Voice_MaleGrunt6, Voice_MaleGrunt7, Voice_MaleGrunt8, Voice_MaleScream1, Voice_MaleScream2,
    Voice_MaleScream3, Voice_MaleScream4, Voice_MaleScream5, Character_Impact_Med1,
    Character_Impact_Med2, Character_Impact_Med3, Ingame_SpikeTrap, Ingame_Rocket,
    Ingame_PistonPump, Vehicle_Bicycle_Rev, Vehicle_StakeBoard_Rev,
    Vehicle_TrolleyWheelChairSledge_REV, Character_Impact_Large1, Character_Impact_Large2,
    Ingame_Bonecrash1, Ingame_Bonecrash2, UI_Tool_Unlocked,
};

// The counts 8 and 5 are repeated as literals in DelayCharacterGrunt and DelayCharacterScream, so
// a new voice needs those changed too, besides its place in kCreationOrder.
constexpr soundType kGrunts[] = {Voice_MaleGrunt1, Voice_MaleGrunt2, Voice_MaleGrunt3, Voice_MaleGrunt4,
                                 Voice_MaleGrunt5, Voice_MaleGrunt6, Voice_MaleGrunt7, Voice_MaleGrunt8};
constexpr soundType kScreams[] = {Voice_MaleScream1, Voice_MaleScream2, Voice_MaleScream3, Voice_MaleScream4,
                                  Voice_MaleScream5};

// This list decides, not the name: KIT_PINWHEEL_LOOP falls to the default and does not loop.
bool Loops(soundType t) {
    switch (t) {
    case Vehicle_Bike_Vespa_Idle: case Vehicle_Jeep_Idle: case Vehicle_Sedan_Idle: case Vehicle_Truck_Idle:
    case Vehicle_Jeep_Rev: case BGM_Ingame_LOOP: case BGM_Menu_LOOP: case Trap_Saw_Loop:
    case Vehicle_Bicycle_Rev: case Vehicle_StakeBoard_Rev: case Vehicle_TrolleyWheelChairSledge_REV:
    case Ingame_SpikeTrap:
        return true;
    default:
        return false;
    }
}
} // namespace

bool AudioManager::IsVoice(soundType type) {
    for (soundType v : kGrunts) if (v == type) return true;
    for (soundType v : kScreams) if (v == type) return true;
    return false;
}

void AudioManager::Awake() {
    soundDictionary.clear();
    soundCharacterDictionary.clear();
    for (soundType t : kCreationOrder) CreateSource(t);
    // Taken from the finished map, so a voice whose clip was missing is left out here as well.
    for (const auto& [t, source] : soundDictionary)
        if (IsVoice(t)) soundCharacterDictionary[t] = source;

    musicVolume = PlayerPrefs::GetInt(musicKey);
    soundVolume = PlayerPrefs::GetInt(soundKey);
    // First start: both switches on. Afterwards a missing key reads as off.
    if (PlayerPrefs::HasKey(musicKey) || PlayerPrefs::HasKey(soundKey)) {
        musicVolume = PlayerPrefs::GetInt(musicKey);
        soundVolume = PlayerPrefs::GetInt(soundKey);
    } else {
        PlayerPrefs::SetInt(musicKey, 1);
        PlayerPrefs::SetInt(soundKey, 1);
        musicVolume = 1;
        soundVolume = 1;
    }
    // Needs the sources in place, as it sets the volume on each existing one.
    TurnOnSound(soundVolume);
    TurnOnMusic(musicVolume);
}

void AudioManager::CreateSource(soundType type) {
    const std::string_view name = SoundTypeName(type);
    std::shared_ptr<AudioClip> clip;
    // The match is exact and the first clip of that name wins; null entries are skipped.
    for (const auto& c : audioClips)
        if (c && c->name() == name) {
            clip = c;
            break;
        }
    if (!clip) {
        Log::Error("audio", "the sound " + std::string(name) + " not found");
        // No map entry is made, so GetSource returns null for this type and requests for it do
        // nothing.
        return;
    }
    GameObject* go = GameObject::Create(std::string(name), &transform());
    AudioSource* source = go->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetLoop(Loops(type));
    soundDictionary[type] = Ref<AudioSource>(source);
}

void AudioManager::Start() { PlaySoundMenu(); }

// The count runs from 2 down to about -1 and rests there; PlaySoundInArea mutes a zone on exit
// only once it is below 0.
void AudioManager::LateUpdate() {
    if (GameManager::gameState == GameState::Playing && timeDelaySoundArea > -1)
        timeDelaySoundArea -= Time::deltaTime();
}

// Null covers two cases: no entry for the type, or an entry whose source no longer exists.
AudioSource* AudioManager::GetSource(soundType type) const {
    auto it = soundDictionary.find(type);
    return it == soundDictionary.end() ? nullptr : it->second.Get();
}

void AudioManager::PlaySound(soundType type) {
    AudioSource* s = GetSource(type);
    if (s && !s->isPlaying()) s->Play();
}

void AudioManager::PlayOneShot(soundType type) {
    AudioSource* s = GetSource(type);
    if (!s) return;
    GamePlayController* gameplay = GamePlayController::Instance();
    AudioSource* copy = s->Copy(gameplay ? &gameplay->transform() : &transform());
    // A finished copy removes itself, so the copies of a long session do not pile up.
    copy->SetDestroyWhenDone(!copy->loop());
    copy->Play();
}

void AudioManager::StopSound(soundType type) {
    if (AudioSource* s = GetSource(type)) s->Stop();
}

void AudioManager::StopAllSound(bool inGame) {
    // Copies from PlayOneShot are not in this map and play on.
    for (const auto& [t, source] : soundDictionary) {
        if (inGame && t == BGM_Ingame_LOOP) continue;
        if (AudioSource* s = source.Get()) s->Stop();
    }
}

void AudioManager::PlaySoundMenu() {
    // The menu loop is stopped too, as PlaySound would ignore it while it still played.
    StopAllSound(false);
    PlaySound(BGM_Menu_LOOP);
}

void AudioManager::PlaySoundInGame() {
    // One music track at a time: the menu loop gives way to the course loop.
    StopSound(BGM_Menu_LOOP);
    PlaySound(BGM_Ingame_LOOP);
    canVoice = true;
}

void AudioManager::UiButtonSound() {
    if (AudioSource* s = GetSource(UI_Button)) s->Play();
}

void AudioManager::SoundColliderGround() {
    // The upper bound is exclusive, so the draw is 0 or 1. A request is dropped only if the drawn
    // variant is already playing; the other one may still overlap it.
    PlaySound(Random::Range(0, 2) == 0 ? Character_Impact_Med1 : Character_Impact_Med2);
}

void AudioManager::SoundBreakBone() {
    PlaySound(Random::Range(0, 2) == 0 ? Ingame_Bonecrash1 : Ingame_Bonecrash2);
}

void AudioManager::SoundColliderArrow() {
    PlaySound(Random::Range(0, 2) == 0 ? Character_Impact_Large1 : Character_Impact_Large2);
}

void AudioManager::PlayGlassSound() {
    constexpr soundType kGlass[] = {Ingame_GlassShatter1, Ingame_GlassShatter2, Ingame_GlassShatter3};
    // Copies let several panes shatter at once, even with the same variant.
    PlayOneShot(kGlass[Random::Range(0, 3)]);
}

void AudioManager::SoundBreakVehicle() {
    SoundBreakVehicle(VehicleController::VehicleType);
}

void AudioManager::SoundBreakVehicle(VehicleType vehicle) {
    // None is silent, and with no default a value not listed here would be too.
    switch (vehicle) {
    case VehicleType::JeepCar: case VehicleType::Forklift: PlayOneShot(Vehicle_Impact_Large); break;
    case VehicleType::BikeOld: PlayOneShot(Vehicle_Crash3); break;
    case VehicleType::Baywatch: PlayOneShot(Vehicle_Crash2); break;
    case VehicleType::Motorbike: case VehicleType::Scoocter: case VehicleType::Skateboard:
    case VehicleType::Trolley: case VehicleType::Wheelchair:
        PlayOneShot(Vehicle_Crash1);
        break;
    case VehicleType::None: break;
    }
}

void AudioManager::PlayCharacterSound(bool IsImpact) {
    if (GameManager::gameState != GameState::Playing || !canVoice) return;
    // Worked out afresh for each request that passes the gate above; a refused one leaves the old
    // value.
    IsDelaySoundCharacter = false;
    for (const auto& [t, source] : soundCharacterDictionary)
        if (source && source->isPlaying()) IsDelaySoundCharacter = true;
    // Voices never overlap or cut each other off.
    if (IsDelaySoundCharacter) return;
    for (const auto& [t, source] : soundCharacterDictionary)
        if (AudioSource* s = source.Get()) s->Stop();
    if (IsImpact) DelayCharacterGrunt();
    else DelayCharacterScream();
}

void AudioManager::DelayCharacterGrunt() { PlaySound(kGrunts[Random::Range(0, 8)]); }

void AudioManager::DelayCharacterScream() {
    // Guards direct calls: PlaySound tests only the scream it is given, so a different one could
    // overlap.
    for (soundType t : kScreams)
        if (AudioSource* s = GetSource(t); s && s->isPlaying()) return;
    // Three chances in eight of staying silent, so not every fall screams.
    int n = Random::Range(1, 9);
    // Draws 1 to 5 pick kScreams[0] to kScreams[4]; 6 to 8 pick nothing.
    if (n <= 5) PlaySound(kScreams[n - 1]);
}

void AudioManager::SetGroupVolume(bool music, float volume) {
    // Music means the two loops of IsMusic, so BGM_ResultScreen and the voices follow the effects
    // switch. A volume set earlier by SetSoundVolume is overwritten.
    for (const auto& [t, source] : soundDictionary)
        if (IsMusic(t) == music)
            if (AudioSource* s = source.Get()) s->SetVolume(volume);
}

void AudioManager::TurnOnSound(int value) {
    SetGroupVolume(false, value == 1 ? 1.0f : 0.0f);
    PlayerPrefs::SetInt(soundKey, soundVolume);
}

void AudioManager::TurnOnMusic(int value) {
    SetGroupVolume(true, value == 1 ? 1.0f : 0.0f);
    PlayerPrefs::SetInt(musicKey, musicVolume);
}

void AudioManager::SetSoundVolume(soundType type, float value) {
    if (AudioSource* s = GetSource(type)) s->SetVolume(value);
}

void AudioManager::SaveSoundVolume() {
    // Stores both fields as they stand, so a switch changed without TurnOnSound or TurnOnMusic is
    // kept too.
    PlayerPrefs::SetInt(musicKey, musicVolume);
    PlayerPrefs::SetInt(soundKey, soundVolume);
}

} // namespace td
