#pragma once
// PromotionManager: the cross-promotion badge, a picture button in a corner of the screen that
// opens another game's link.
// [X] shown only while visible, with both links set and its picture loaded
// [X] a picture from a local PNG (a path or a file:// link)
// [ ] pictures over the network are not fetched: the desktop build has no HTTP client
#include "game/core/MonoSingleton.h"

#include <string>

namespace td {

class UITexture;

/// Corner of the cross-promotion badge.
enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

class PromotionManager : public MonoSingleton<PromotionManager> {
public:
    /// Canvas units between the badge and the screen's edges.
    static constexpr float kEdgeGap = 10.0f;

    std::string link;         ///< what a tap opens
    std::string pictureLink;  ///< where the badge's picture comes from
    float widthShare = 0.15f, heightShare = 0.15f;  ///< the badge's size as shares of the screen
    CrossPromotionPosition position = CrossPromotionPosition::BottomLeft;
    bool visible = true;

    void SetLinks(const std::string& url, const std::string& pictureUrl);
    void SetSize(float widthOfScreen, float heightOfScreen);
    void SetPosition(CrossPromotionPosition corner);
    void SetVisible(bool show);
    /// The badge's tap: opens the link and logs "click_cross_promotion".
    void ClickBtn();

    /// True while the badge is on screen.
    bool Showing() const;
    void OnDestroy() override;

private:
    void LoadPicture();
    void Refresh();
    Ref<GameObject> badge_;
    bool pictureLoaded_ = false;
};

} // namespace td
