#pragma once
// ReplayScreen: the instant replay's controls over the replay's own picture: back, play /
// pause, the speeds, the free or follow camera, the time and the score as they stood, a scrub
// bar with a mark at every bone break, torn limb and broken vehicle piece, and the injury
// report, whose rows move the replay to their moment.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace td {

class Canvas;
class GameObject;
class ReplayPlayer;
class ReplayRecording;
class Slider;
class Text;

class ReplayScreen : public Component {
public:
    /// Called once the screen has closed and everything behind it shows again.
    std::function<void()> onLeave;

    ReplayPlayer* player() const { return player_.Get(); }
    /// The injury report panel and the scrub bar (for tests and pictures).
    GameObject* injuryReport() const { return report_.Get(); }
    Slider* scrubBar() const { return scrub_.Get(); }
    /// The rows of the injury report, one per score event, in order.
    const std::vector<Ref<GameObject>>& reportRows() const { return rows_; }

    /// Back to what was shown before: the replay closes and the hidden canvases come back.
    void Leave();
    void ToggleReport();

    void Update() override;
    void OnDestroy() override;

private:
    friend GameObject* OpenReplayScreen(std::shared_ptr<ReplayRecording>, std::function<void()>, bool);
    void Build(GameObject* canvas, std::shared_ptr<ReplayRecording> recording, bool play);
    void BuildTopBar(GameObject* canvas);
    void BuildBottomBar(GameObject* canvas, const ReplayRecording& recording);
    void BuildReport(GameObject* canvas, const ReplayRecording& recording);
    void Refresh();
    void RestoreCanvases();

    Ref<ReplayPlayer> player_;
    Ref<Slider> scrub_;
    Ref<Text> timeTxt_, scoreTxt_, playTxt_, cameraTxt_;
    Ref<GameObject> report_;
    std::vector<Ref<GameObject>> speedBtns_;
    std::vector<Ref<GameObject>> rows_;
    std::vector<Ref<Canvas>> hidden_;
    std::string course_;  // the course's name, shown with the time
    float start_ = 0, end_ = 0;
    bool left_ = false;
};

/// Opens the replay of `recording` over everything else (the other canvases are hidden while
/// it shows), playing or paused at its first frame. `onLeave` runs once it is closed. Returns
/// the screen's canvas object.
GameObject* OpenReplayScreen(std::shared_ptr<ReplayRecording> recording, std::function<void()> onLeave = {},
                             bool play = true);

/// The time of a moment as the screen writes it ("3.25 s").
std::string ReplayTimeText(float seconds);

} // namespace td
