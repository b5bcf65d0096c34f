/*
 * Builds a picture button on its own canvas and keeps it in step with the manager's settings. The
 * setters store their values and end in Refresh, which recomputes the badge's box and whether it
 * is active. The badge is created only once a picture has loaded, so until then Refresh returns
 * early and the stored values wait for it.
 */
#include "game/services/PromotionManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITexture.h"
#include "game/services/BrenvoBridge.h"
#include "game/services/Services.h"

namespace td {

namespace {
constexpr Vec2 kReference{1920, 1080};  // the canvas's reference size
constexpr int kBadgeCanvasOrder = 25;   // over the menu, under popups

// The badge's anchor corner (y up) for each position.
Vec2 Corner(CrossPromotionPosition p) {
    switch (p) {
    case CrossPromotionPosition::TopLeft: return {0, 1};
    case CrossPromotionPosition::BottomLeft: return {0, 0};
    case CrossPromotionPosition::TopRight: return {1, 1};
    case CrossPromotionPosition::BottomRight: return {1, 0};
    }
    return {0, 0};
}

std::string LocalPath(const std::string& link) {
    if (link.starts_with("file://")) return link.substr(7);
    if (link.find("://") != std::string::npos) return "";
    return link;
}
} // namespace

void PromotionManager::SetLinks(const std::string& url, const std::string& pictureUrl) {
    link = url;
    pictureLink = pictureUrl;
    // Cleared before loading, so when the new picture fails, Refresh hides a badge that still
    // carries the old one.
    pictureLoaded_ = false;
    if (!link.empty() && !pictureLink.empty()) LoadPicture();
    Refresh();
}

void PromotionManager::SetSize(float widthOfScreen, float heightOfScreen) {
    widthShare = widthOfScreen;
    heightShare = heightOfScreen;
    Refresh();
}

void PromotionManager::SetPosition(CrossPromotionPosition corner) {
    position = corner;
    Refresh();
}

void PromotionManager::SetVisible(bool show) {
    visible = show;
    Refresh();
}

bool PromotionManager::Showing() const {
    const GameObject* ob = badge_.Get();
    return ob && ob->activeSelf();
}

void PromotionManager::LoadPicture() {
    std::string path = LocalPath(pictureLink);
    if (path.empty()) {
        Log::Info("services", "cross-promotion picture not fetched over the network: " + pictureLink);
        return;
    }
    std::shared_ptr<UITexture> texture = UITexture::LoadPNG(path);
    if (!texture) {
        Log::Warn("services", "cross-promotion picture could not be read: " + path);
        return;
    }
    if (!badge_) {
        GameObject* canvas = DefaultControls::CreateCanvas("CrossPromotion", kBadgeCanvasOrder);
        canvas->DontDestroyOnLoad();
        GameObject* ob = DefaultControls::CreateImage(canvas, "Badge", {100, 100});
        // The canvas is kept across scene loads, so the handler holds a Ref and tests it in case
        // the manager is gone.
        ob->AddComponent<Button>()->onClick = [self = Ref<PromotionManager>(this)] {
            if (self) self->ClickBtn();
        };
        badge_ = ob;
    }
    badge_->GetComponent<Image>()->SetSprite(Sprite::FromTexture(texture));
    pictureLoaded_ = true;
}

void PromotionManager::Refresh() {
    GameObject* ob = badge_.Get();
    if (!ob) return;
    // With the default shares of 0.15 this is 288 by 162 canvas units.
    Vec2 size(kReference.x * widthShare, kReference.y * heightShare);
    Vec2 corner = Corner(position);
    // kEdgeGap in from both edges of its corner.
    Vec2 gap((corner.x > 0 ? -1.0f : 1.0f) * kEdgeGap, (corner.y > 0 ? -1.0f : 1.0f) * kEdgeGap);
    // The gap points inwards: TopRight, corner {1, 1}, gives {-10, -10}, and BottomLeft gives {10,
    // 10}.
    ob->GetComponent<RectTransform>()->SetBox(corner, corner, gap, size);
    ob->SetActive(visible && pictureLoaded_ && !link.empty());
}

void PromotionManager::ClickBtn() {
    Services::Links().Open(link);
    if (BrenvoBridge* bridge = BrenvoBridge::instance.Get()) bridge->LogEvent("click_cross_promotion");
}

void PromotionManager::OnDestroy() {
    // No scene load removes the kept canvas, so the badge's whole root goes here.
    if (GameObject* ob = badge_.Get()) Destroy(ob->transform().root()->gameObject());
}

} // namespace td
