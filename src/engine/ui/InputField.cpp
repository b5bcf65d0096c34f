/*
 * Keeps an edited string in step with its text component, placeholder and caret. A click only asks
 * the event system for selection; OnSelect and OnDeselect then switch the focus and SDL text
 * input. While focused, Update applies typed text, then Backspace, then Return, so a change is
 * reported before the edit ends. Incoming text passes through Clean, and Refresh brings the
 * visible parts up to date.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"

#include <SDL.h>
#include <cmath>

namespace td {

namespace {
// Encodes one code point in one to four bytes: U+20AC takes the three-byte branch and becomes E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The phone keyboard comes up while a field is selected; on a desktop SDL takes text anyway.
void TextInput(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}
} // namespace

std::string InputField::Clean(const std::string& s) const {
    std::string out;
    // The limit covers the text already held plus the addition: with a limit of 10 and 8
    // characters held, "abc" adds only "ab".
    size_t count = Utf8Length(text_);
    for (char32_t cp : DecodeUtf8(s)) {
        if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD || (cp >= 0x80 && cp < 0xA0)) continue;
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        AppendUtf8(out, cp);
        ++count;
    }
    return out;
}

void InputField::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void InputField::Start() { Refresh(); }

Image* InputField::Caret() {
    // Created on first need and reused afterwards.
    if (Image* c = caret_.Get()) return c;
    // The caret is drawn by a child image beside the text.
    Transform* parent = textComponent ? textComponent->transform().parent() : &transform();
    GameObject* c = GameObject::Create("Caret", parent ? parent : &transform());
    c->SetLayer(gameObject()->layer());
    auto* rt = c->AddComponent<RectTransform>();
    rt->SetBox(Vec2(0), Vec2(0, 0), Vec2(0), Vec2(caretWidth, 10));
    auto* img = c->AddComponent<Image>();
    // The caret must not take presses meant for the field.
    img->raycastTarget = false;
    img->color = caretColor;
    caret_.Reset(img);
    c->SetActive(false);
    return img;
}

void InputField::OnDisable() {
    if (focused_) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
        // Covers the case where there is no event system or another object is selected, so that
        // text input still stops.
        focused_ = false;
        TextInput(false);
    }
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    // Clean counts what text_ holds, so the old text must go first or it would use up the limit.
    text_.clear();
    text_ = Clean(text);
    Refresh();
}

void InputField::SetText(const std::string& text) {
    std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after cleaning: a text that cleans to the current one raises no callback.
    if (text_ != before && onValueChanged) onValueChanged(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!interactable) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::OnSelect() {
    focused_ = true;
    blinkStart_ = Time::unscaledTime();
    TextInput(true);
    Refresh();
}

void InputField::OnDeselect() {
    // Makes onEndEdit run once per edit, even if a second deselect arrives.
    if (!focused_) return;
    focused_ = false;
    TextInput(false);
    Refresh();
    if (onEndEdit) onEndEdit(text_);
}

void InputField::Update() {
    if (!focused_) return;
    std::string before = text_;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) text_ += Clean(typed);
    if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
        // Remove one whole character, not one byte.
        size_t i = text_.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text_[i]) >> 6) == 2) --i;
        // Continuation bytes have 2 in their top two bits, so i has stepped back to the lead byte:
        // for C3 A9 both bytes go.
        text_.erase(i);
    }
    // A character typed and deleted in the same frame leaves the text equal, so nothing is
    // reported.
    if (text_ != before) {
        blinkStart_ = Time::unscaledTime();
        Refresh();
        if (onValueChanged) onValueChanged(text_);
    }
    if (Input::GetKeyDown(Key::Return)) {
        // Normally the edit ends through deselection; if this field is not the selected object, it
        // ends directly.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
        else
            OnDeselect();
        return;
    }
    // Blink: on for half of each second of real time.
    if (Image* c = caret_.Get()) {
        // The cycle is 1.06 s, visible for the first 0.53: 1.2 s after a restart the remainder is
        // 0.14, so it shows. Typing restarts the cycle, which keeps the caret visible.
        bool on = std::fmod(Time::unscaledTime() - blinkStart_, 1.06f) < 0.53f;
        c->color.a = on ? caretColor.a : 0.0f;
    }
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Graphic* p = placeholder.Get()) p->gameObject()->SetActive(text_.empty());
    // A field that was never focused gets no caret object.
    if (!focused_ && !caret_) return;
    Image* c = Caret();
    c->gameObject()->SetActive(focused_);
    Text* t = textComponent.Get();
    if (!focused_ || !t) return;
    float lineHeight = t->fontSize;
    Vec2 end = t->EndPosition(&lineHeight);
    // From the text's own units to the caret's parent's units.
    RectTransform* crt = c->rectTransform();
    RectTransform* parent = crt->parentRect();
    Vec2 local = end;
    if (parent) parent->ScreenToLocalPoint(t->rectTransform()->LocalToScreenPoint(end), local);
    Rect pr = parent ? parent->rect() : Rect{};
    // The box is anchored at the parent's lower-left corner, hence the subtraction: local (30, -8)
    // with pr.min (-100, -20) gives (132, 12), including the gap of 2.
    crt->SetBox(Vec2(0), Vec2(0, 0), local - pr.min + Vec2(2, 0), Vec2(caretWidth, lineHeight));
    c->color = caretColor;
}

} // namespace td
