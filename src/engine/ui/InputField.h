#pragma once
// InputField: a one-line text entry. Pressing it selects it; while selected it takes the text
// typed this frame (Input::inputString, SDL text input), Backspace deletes the last character
// and Return ends the edit; pressing elsewhere ends it too.
// [X] a caret blinking after the text, a placeholder shown while the text is empty, a length
//     limit in characters (code points)
// [X] control characters and malformed UTF-8 are dropped: typed text never carries them
// [ ] no caret movement or selection inside the text, no multi-line, no clipboard
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace td {

class InputField : public Component, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    /// Characters at most (0: no limit).
    int characterLimit = 0;
    Vec4 caretColor{0.1f, 0.1f, 0.1f, 1};
    float caretWidth = 3;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit, cleaned of control characters) without callbacks.
    void SetTextWithoutNotify(const std::string& text);
    void SetText(const std::string& text);
    bool isFocused() const { return focused_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Refresh();
    Image* Caret();
    std::string Clean(const std::string& s) const;
    std::string text_;
    bool focused_ = false;
    Ref<Image> caret_;
    float blinkStart_ = 0;
};

} // namespace td
