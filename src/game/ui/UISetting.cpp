/*
 * Each switch lives outside this panel: sound and music as volumes in AudioManager, slow motion as
 * a static flag of UIMainMenu. A click changes that state first and then redraws its own picture
 * from it, while opening the panel redraws all three. Nothing is cached here, so the pictures can
 * be redrawn at any time.
 */
#include "game/ui/UISetting.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/ui/UIMainMenu.h"

namespace td {

namespace {
// A button that is unset or has no Image is skipped, so a partly filled panel still works.
void Show(const Ref<GameObject>& button, const Picture& picture) {
    if (GameObject* ob = button.Get())
        if (Image* image = ob->GetComponent<Image>()) image->SetSprite(picture);
}
} // namespace

void UISetting::OnEnable() { ShowState(); }

void UISetting::ShowState() {
    AudioManager* audio = AudioManager::Instance();
    if (audio) {
        Show(soundObBtn, audio->soundVolume == 1 ? soundOn : soundOff);
        Show(musicObBtn, audio->musicVolume == 1 ? musicOn : musicOff);
    }
    Show(slowmotionObBtn, UIMainMenu::isSlowmotion ? slowmotionOn : slowmotionOff);
}

void UISetting::soundBtn() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    // Only a volume of exactly 1 counts as on: 1 becomes 0, while 0 or a value such as 0.5 becomes
    // 1.
    audio->soundVolume = audio->soundVolume == 1 ? 0 : 1;
    Show(soundObBtn, audio->soundVolume == 1 ? soundOn : soundOff);
    audio->TurnOnSound(audio->soundVolume);
}

void UISetting::musicBtn() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->musicVolume = audio->musicVolume == 1 ? 0 : 1;
    Show(musicObBtn, audio->musicVolume == 1 ? musicOn : musicOff);
    audio->TurnOnMusic(audio->musicVolume);
}

void UISetting::slowmotionBtn() {
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->SlowMotionBtn();
    Show(slowmotionObBtn, UIMainMenu::isSlowmotion ? slowmotionOn : slowmotionOff);
    if (AudioManager* audio = AudioManager::Instance()) audio->SaveSoundVolume();
}

} // namespace td
