/*
 * Assembles complete widget trees out of plain objects, rectangles and graphics, and returns the
 * outermost object of each. All but the canvas start from CreateUIObject, and the rounded shapes
 * come from one helper that adds a sliced image. The interactive controls build their child parts
 * first and then store references to them in the Button, Slider, ScrollRect or InputField on the
 * outer object. Decorative images on top turn raycastTarget off, so the hit test finds the larger
 * shape behind them.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

namespace td {

namespace {
// The sprite is sliced so that the corners keep their radius while the middle stretches to the
// size of the rectangle.
Image* Rounded(GameObject* go, Vec4 color, int radius) {
    auto* img = go->AddComponent<Image>();
    img->sprite = Sprite::RoundedRect(radius);
    img->type = ImageType::Sliced;
    img->color = color;
    return img;
}

// Scales only the colour and keeps alpha, so a darkened opaque colour stays opaque: green (0.30,
// 0.78, 0.33) at k = 0.62 becomes about (0.19, 0.48, 0.20).
Vec4 Darker(Vec4 c, float k) { return Vec4(Vec3(c) * k, c.a); }
} // namespace

GameObject* DefaultControls::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(UIStyle::kLayer);
    // Added ahead of the canvas, whose Awake looks for a RectTransform and adds one itself only if
    // there is none.
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return go;
}

GameObject* DefaultControls::CreateUIObject(const std::string& name, GameObject* parent, Vec2 size) {
    // A null parent is accepted and creates the object without a parent transform.
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->SetLayer(UIStyle::kLayer);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return go;
}

GameObject* DefaultControls::CreateImage(GameObject* parent, const std::string& name, Vec2 size, Vec4 color) {
    GameObject* go = CreateUIObject(name, parent, size);
    go->AddComponent<Image>()->color = color;
    return go;
}

GameObject* DefaultControls::CreatePanel(GameObject* parent, const std::string& name, Vec2 size, Vec4 color,
                                         Vec4 border) {
    GameObject* go = CreateUIObject(name, parent, size);
    Rounded(go, border, UIStyle::kRadius);
    // The face sits inside the border; children go on the panel object itself.
    GameObject* face = CreateUIObject("Face", go);
    // The inset of 6 units on every side is the visible width of the border.
    face->GetComponent<RectTransform>()->SetStretch(Vec2(6), Vec2(6));
    // The face has a slightly smaller radius than the border, 24 against 28, because it lies
    // inside it. Hits pass through to the border image on the panel object.
    Rounded(face, color, UIStyle::kRadius - 4)->raycastTarget = false;
    return go;
}

GameObject* DefaultControls::CreateText(GameObject* parent, const std::string& name, const std::string& text,
                                        Vec2 size, float fontSize, Vec4 color) {
    GameObject* go = CreateUIObject(name, parent, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::Bold;
    t->color = color;
    t->outlineWidth = UIStyle::kOutlineWidth;
    t->outlineColor = UIStyle::kOutline;
    return go;
}

GameObject* DefaultControls::CreateButton(GameObject* parent, const std::string& name, const std::string& label,
                                          Vec2 size, Vec4 color) {
    GameObject* go = CreateUIObject(name, parent, size);
    // The radius is 30% of the height, capped at kRadius: a button 120 high would get 36 and is
    // held to 28, one 60 high gets 18.
    int radius = int(std::min(size.y * 0.3f, float(UIStyle::kRadius)));
    // The lip: a darker copy peeking out below the face gives the button its depth.
    Image* lip = Rounded(go, Darker(color, 0.62f), radius);
    (void)lip;
    GameObject* face = CreateUIObject("Face", go);
    // The face stops 10 units above the bottom edge, and that strip is where the lip shows.
    face->GetComponent<RectTransform>()->SetStretch(Vec2(0, 10), Vec2(0, 0));
    Image* faceImg = Rounded(face, color, radius);
    faceImg->raycastTarget = false;
    GameObject* shine = CreateUIObject("Shine", face);
    // The shine hangs 8 units below the top of the face and leaves out both rounded corners. A 360
    // x 120 button has radius 28, so its shine is 304 wide and 16.8 high; the height never drops
    // below 6.
    shine->GetComponent<RectTransform>()->SetBox(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -8),
                                                Vec2(size.x - 2.0f * float(radius), std::max(6.0f, size.y * 0.14f)));
    auto* shineImg = Rounded(shine, Vec4(1, 1, 1, 0.28f), 8);
    shineImg->raycastTarget = false;

    auto* b = go->AddComponent<Button>();
    // State tints go to the face alone. Left unset, the target would be the Image on the button
    // object itself, which is the lip.
    b->targetGraphic.Reset(faceImg);
    // The label belongs to the face and is 24 narrower and 10 lower than the button. Its font is
    // 42% of the height up to kLabelSize: 120 high gives 44, 60 high gives 25.2.
    GameObject* text = CreateText(face, "Text", label, size - Vec2(24, 10), std::min(UIStyle::kLabelSize, size.y * 0.42f));
    // A label too long for its button shrinks on one line rather than breaking a word.
    auto* t = text->GetComponent<Text>();
    t->wrap = false;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = UIStyle::kMinLabelSize;
    return go;
}

GameObject* DefaultControls::CreateSlider(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject* go = CreateUIObject(name, parent, size);
    auto* slider = go->AddComponent<Slider>();
    // The bar is 36% of the slider's height but at least 12 units: a height of 60 gives 21.6, a
    // height of 30 would give 10.8 and is raised to 12. Half of it is the corner radius, which
    // makes the ends round.
    float track = std::max(12.0f, size.y * 0.36f);
    GameObject* bg = CreateUIObject("Background", go);
    bg->GetComponent<RectTransform>()->SetBox(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0), Vec2(size.x, track));
    Rounded(bg, Vec4(0.06f, 0.08f, 0.16f, 1), int(track / 2));

    GameObject* fillArea = CreateUIObject("Fill Area", go);
    // Same box as the background, so a full fill covers the bar exactly.
    fillArea->GetComponent<RectTransform>()->SetBox(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0), Vec2(size.x, track));
    GameObject* fill = CreateUIObject("Fill", fillArea);
    fill->GetComponent<RectTransform>()->SetStretch();
    Rounded(fill, UIStyle::kYellow, int(track / 2))->raycastTarget = false;

    float knob = size.y;
    GameObject* slide = CreateUIObject("Handle Slide Area", go);
    slide->GetComponent<RectTransform>()->SetStretch(Vec2(0), Vec2(0));
    GameObject* handle = CreateUIObject("Handle", slide);
    // The handle is a square as high as the slider. Its pivot is its centre, so the centre and not
    // an edge sits on the anchor point.
    handle->GetComponent<RectTransform>()->SetBox(Vec2(0, 0.5f), Vec2(0.5f), Vec2(0), Vec2(knob));
    auto* h = handle->AddComponent<Image>();
    h->sprite = Sprite::Circle(96);
    h->color = UIStyle::kWhite;
    GameObject* dot = CreateUIObject("Dot", handle, Vec2(knob * 0.45f));
    auto* d = dot->AddComponent<Image>();
    d->sprite = Sprite::Circle(64);
    d->color = UIStyle::kOrange;
    d->raycastTarget = false;

    slider->fillRect.Reset(fill->GetComponent<RectTransform>());
    slider->handleRect.Reset(handle->GetComponent<RectTransform>());
    // Must come after both references are set, since this call brings the fill and the handle in
    // line with the slider's value.
    slider->UpdateVisuals();
    return go;
}

GameObject* DefaultControls::CreateScrollView(GameObject* parent, const std::string& name, Vec2 size, bool vertical,
                                              float spacing) {
    GameObject* go = CreateUIObject(name, parent, size);
    Rounded(go, Vec4(0.05f, 0.07f, 0.15f, 0.55f), 20);
    GameObject* viewport = CreateUIObject("Viewport", go);
    viewport->GetComponent<RectTransform>()->SetStretch(Vec2(12), Vec2(12));
    // The mask is on the viewport, inside the 12 unit margin, so rows are cut off before they
    // reach the rounded frame.
    viewport->AddComponent<RectMask2D>();
    // A see-through image so a drag between rows still reaches the scroll view.
    viewport->AddComponent<Image>()->color = Vec4(1, 1, 1, 0);

    GameObject* content = CreateUIObject("Content", viewport);
    auto* crt = content->GetComponent<RectTransform>();
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    if (vertical) {
        // SetBox puts the pivot at the top centre, so the content grows downwards as rows are
        // added. The anchors are then widened to the viewport's full width, and a width of 0 on
        // top of them means exactly as wide as the viewport.
        crt->SetBox(Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0), Vec2(0));
        crt->SetAnchors(Vec2(0, 1), Vec2(1, 1));
        auto* g = content->AddComponent<VerticalLayoutGroup>();
        g->spacing = spacing;
        g->childForceExpandWidth = true;
        g->childAlignment = TextAnchor::UpperCenter;
        // Only the height follows the rows; the fitter's horizontal mode stays Unconstrained,
        // which leaves the width to the anchors.
        fitter->verticalFit = FitMode::PreferredSize;
    } else {
        // The sideways counterpart: pivot at the left middle, so the content grows to the right,
        // and anchors stretched over the viewport's height.
        crt->SetBox(Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0), Vec2(0));
        crt->SetAnchors(Vec2(0, 0), Vec2(0, 1));
        auto* g = content->AddComponent<HorizontalLayoutGroup>();
        g->spacing = spacing;
        g->childForceExpandHeight = true;
        // The fitter fits the height by default. That has to be switched off here, or it would
        // override the height that comes from the anchors.
        fitter->verticalFit = FitMode::Unconstrained;
        fitter->horizontalFit = FitMode::PreferredSize;
    }

    auto* sr = go->AddComponent<ScrollRect>();
    sr->content.Reset(crt);
    sr->viewport.Reset(viewport->GetComponent<RectTransform>());
    // Scrolling is limited to the axis along which the content is stacked.
    sr->horizontal = !vertical;
    sr->vertical = vertical;
    return go;
}

GameObject* DefaultControls::CreateInputField(GameObject* parent, const std::string& name, Vec2 size,
                                              const std::string& placeholder) {
    GameObject* go = CreateUIObject(name, parent, size);
    Rounded(go, UIStyle::kFieldBack, int(std::min(size.y * 0.3f, 20.0f)));
    // The font is 45% of the height, at most 40: a field 80 high gets 36. Placeholder and text
    // share this size.
    float fontSize = std::min(40.0f, size.y * 0.45f);
    GameObject* ph = CreateUIObject("Placeholder", go);
    ph->GetComponent<RectTransform>()->SetStretch(Vec2(24, 6), Vec2(24, 6));
    auto* pt = ph->AddComponent<Text>();
    pt->SetText(placeholder);
    pt->fontSize = fontSize;
    pt->color = Vec4(0.45f, 0.48f, 0.58f, 1);
    pt->alignment = TextAnchor::MiddleLeft;
    pt->wrap = false;
    GameObject* tx = CreateUIObject("Text", go);
    // The insets match the placeholder's, so typed text appears exactly where the hint stood.
    tx->GetComponent<RectTransform>()->SetStretch(Vec2(24, 6), Vec2(24, 6));
    auto* t = tx->AddComponent<Text>();
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::Bold;
    t->color = UIStyle::kFieldText;
    t->alignment = TextAnchor::MiddleLeft;
    t->wrap = false;

    // The field reads its parts when it wakes, so set them up inside one construction scope.
    auto* field = go->AddComponent<InputField>();
    field->textComponent.Reset(t);
    field->placeholder.Reset(pt);
    return go;
}

} // namespace td
