#pragma once
// AudioManager: the menu scene's owner of every game sound. It builds one shared source per
// sound from its clip list, keeps the music and effects switches in the preferences, picks
// the random variants, keeps character voices from overlapping and runs the area-sound grace
// time.
#include "engine/core/Object.h"
#include "game/audio/SoundType.h"
#include "game/core/GameTypes.h"
#include "game/core/MonoSingleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace td {

class AudioClip;
class AudioSource;

class AudioManager : public MonoSingleton<AudioManager> {
public:
    std::string musicKey = "music";  ///< preference key of the music switch
    std::string soundKey = "sound";  ///< preference key of the effects switch
    int musicVolume = 0;             ///< 1 on, 0 off
    int soundVolume = 0;             ///< 1 on, 0 off
    /// The clips, found by name at creation (content fills this before the manager wakes).
    std::vector<std::shared_ptr<AudioClip>> audioClips;
    std::map<soundType, Ref<AudioSource>> soundDictionary;
    /// The grunts and screams, a subset of soundDictionary.
    std::map<soundType, Ref<AudioSource>> soundCharacterDictionary;
    bool IsDelaySoundCharacter = false;  ///< a voice was playing at the last voice request
    /// Seconds of play after program start during which leaving an area keeps its sound.
    float timeDelaySoundArea = 2;
    /// Character voices allowed; cleared when the head comes off, set again by each course.
    static inline bool canVoice = true;

    /// Set-up: the shared sources in order, the voice subset, the switches.
    void Awake() override;
    /// Menu music.
    void Start() override;
    /// The area-sound grace time runs down while playing.
    void LateUpdate() override;

    /// Starts the shared source unless it is already playing.
    void PlaySound(soundType type);
    /// Plays a copy of the shared source, so several can overlap. The copy goes under the
    /// course's gameplay controller, so it leaves with the course; with no course loaded,
    /// under this manager.
    void PlayOneShot(soundType type);
    void StopSound(soundType type);
    /// Stops every shared source; with `inGame` the course music keeps playing.
    void StopAllSound(bool inGame);
    void PlaySoundMenu();
    void PlaySoundInGame();
    /// The click, from the start even if it is playing.
    void UiButtonSound();
    void SoundColliderGround();
    void SoundBreakBone();
    void SoundColliderArrow();
    void PlayGlassSound();
    /// The crash sound of the selected vehicle type.
    void SoundBreakVehicle();
    void SoundBreakVehicle(VehicleType vehicle);
    /// A voice: a grunt on impact, else a scream; never over another voice.
    void PlayCharacterSound(bool IsImpact);
    void DelayCharacterGrunt();
    void DelayCharacterScream();
    /// Applies 1 (on) or anything else (off) to the effects group and stores the setting.
    void TurnOnSound(int value);
    /// Applies 1 (on) or anything else (off) to the music group and stores the setting.
    void TurnOnMusic(int value);
    void SetSoundVolume(soundType type, float value);
    void SaveSoundVolume();
    /// The app is closing.
    void OnApplicationQuit() override { SaveSoundVolume(); }

    /// The shared source of `type`, or null when it has none.
    AudioSource* GetSource(soundType type) const;
    static bool IsMusic(soundType type) {
        return type == soundType::BGM_Ingame_LOOP || type == soundType::BGM_Menu_LOOP;
    }
    static bool IsVoice(soundType type);

private:
    void CreateSource(soundType type);
    void SetGroupVolume(bool music, float volume);
};

} // namespace td
