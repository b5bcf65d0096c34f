#pragma once
// A clean engine with a 1920 x 1080 screen, a canvas, and a scripted pointer fed through the
// input phase, the way the window feeds it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace td::test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Screen::Set(1920, 1080);
        Engine::AddHook(FramePhase::Input, [this](float) {
            if (feed_) {
                auto f = std::move(feed_);
                feed_ = nullptr;
                f();
            }
        });
        canvas = DefaultControls::CreateCanvas("Canvas");
    }
    void TearDown() override {
        Tweens::KillAll();
        Engine::Reset();
        Screen::Set(1280, 720);
    }

    /// One frame of 1/60 s whose input is what `input` feeds.
    void Frame(std::function<void()> input = nullptr) {
        feed_ = std::move(input);
        Engine::RunFrame(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void MoveTo(Vec2 p) {
        Frame([p] { Input::FeedMouseMove(p); });
    }
    void Press(Vec2 p) {
        Frame([p] {
            Input::FeedMouseMove(p);
            Input::FeedMouseButton(0, true);
        });
    }
    void Release(Vec2 p) {
        Frame([p] {
            Input::FeedMouseMove(p);
            Input::FeedMouseButton(0, false);
        });
    }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    /// A press at `from`, moves in `steps` frames to `to`, a release there.
    void Drag(Vec2 from, Vec2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
        Release(to);
    }

    /// A plain box of `size` at `pos` from the centre of `parent`.
    GameObject* Box(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* go = DefaultControls::CreateImage(parent, name, size);
        go->GetComponent<RectTransform>()->SetAnchoredPosition(pos);
        return go;
    }
    static Vec2 Centre(GameObject* go) { return go->GetComponent<RectTransform>()->ScreenBounds().center(); }

    GameObject* canvas = nullptr;

private:
    std::function<void()> feed_;
};

/// Writes "<name>.<Event>" to a journal for every pointer event it gets.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
public:
    explicit PointerRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerEnter(PointerEventData& e) override {
        Note("Enter");
        lastEntered = e.pointerEnter.Get();
    }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    GameObject* lastEntered = nullptr;

private:
    void Note(const char* what) { journal_->push_back(name() + "." + what); }
    std::vector<std::string>* journal_;
};

} // namespace td::test
