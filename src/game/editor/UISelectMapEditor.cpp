#include "game/editor/UISelectMapEditor.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITexture.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/editor/BuildMap.h"
#include "game/editor/MapObjectCheck.h"
#include "game/editor/ScreenshotController.h"
#include "game/ui/RowParts.h"
#include "game/ui/UIAnimTween.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIPopup.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

constexpr int kSketchSize = 256;       // pixels each way of a map's sketch
constexpr float kSketchMargin = 3.0f;   // world units around the map's objects
constexpr float kTrapSize = 2.0f;       // world units of a trap's mark in the sketch
constexpr float kThinnest = 0.6f;       // world units: the least half-thickness drawn, so slabs read

using row_parts::Child;
using row_parts::OnClick;
using row_parts::SetLabel;

void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->UiButtonSound();
}

// One object of the sketch: a box in the side view (z across, y up), turned about x.
struct SketchBox {
    Vec2 centre, half;
    float angle;  // radians
    Vec4 color;
};

Vec4 SketchColor(const MapEditor::ObjectPos& ob) {
    if (ob.CharacterName != CharacterType::None && ob.trapName == TrapType::None) return {1.0f, 0.84f, 0.2f, 1};
    switch (ob.trapName) {
        case TrapType::Cube: return {0.86f, 0.84f, 0.80f, 1};
        case TrapType::Ramp: return {0.78f, 0.56f, 0.34f, 1};
        case TrapType::TNT:
        case TrapType::TNTs: return {0.91f, 0.27f, 0.27f, 1};
        case TrapType::BuffSpeed: return {0.35f, 0.85f, 0.40f, 1};
        case TrapType::Balloon: return {0.95f, 0.45f, 0.65f, 1};
        default: return {0.45f, 0.50f, 0.62f, 1};
    }
}

// A side view of the stored objects over a sky, framed like the editor frames its picture.
std::vector<uint8_t> PaintSketch(const MapEditor& map) {
    std::vector<SketchBox> boxes;
    float minZ = 0, maxZ = 0, minY = 0, maxY = 0;
    for (const MapEditor::ObjectPos& ob : map.listObject) {
        std::string why;
        MapObjectKind kind = CheckMapObject(ob, why);
        if (kind == MapObjectKind::Unusable) continue;
        Vec2 half = kind == MapObjectKind::Trap && ob.trapName == TrapType::Cube
                        ? Vec2(ob.scale.z, ob.scale.y) * 0.5f
                        : Vec2(kTrapSize * 0.5f);
        if (kind == MapObjectKind::Character) half = Vec2(0.5f, 1.1f);
        half = glm::max(half, Vec2(kThinnest));
        boxes.push_back({Vec2(ob.pos.z, ob.pos.y), half, ob.rot.x * 3.14159265f / 180.0f, SketchColor(ob)});
        minZ = std::min(minZ, ob.pos.z);
        maxZ = std::max(maxZ, ob.pos.z);
        minY = std::min(minY, ob.pos.y);
        maxY = std::max(maxY, ob.pos.y);
    }
    minZ -= kSketchMargin, maxZ += kSketchMargin, minY -= kSketchMargin, maxY += kSketchMargin;
    float span = std::max(maxZ - minZ, maxY - minY);
    Vec2 centre((minZ + maxZ) * 0.5f, (minY + maxY) * 0.5f);
    std::vector<uint8_t> px(size_t(kSketchSize * kSketchSize * 4));
    for (int row = 0; row < kSketchSize; ++row) {
        float v = 1.0f - (float(row) + 0.5f) / float(kSketchSize);
        // Sky: deep blue at the top to a pale horizon.
        Vec4 c = glm::mix(Vec4(0.70f, 0.84f, 0.96f, 1), Vec4(0.25f, 0.45f, 0.80f, 1), v);
        for (int col = 0; col < kSketchSize; ++col) {
            float u = (float(col) + 0.5f) / float(kSketchSize);
            Vec2 world = centre + Vec2(u - 0.5f, v - 0.5f) * span;
            Vec4 out = c;
            for (const SketchBox& b : boxes) {
                Vec2 d = world - b.centre;
                // Into the box's frame: undo its turn about x (forward tips down for a positive angle).
                float cs = std::cos(b.angle), sn = std::sin(b.angle);
                Vec2 local(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
                Vec2 excess = glm::abs(local) - b.half;
                float inside = std::max(excess.x, excess.y);
                if (inside < 0) out = inside > -0.25f ? b.color * Vec4(0.55f, 0.55f, 0.55f, 1) : b.color;
            }
            size_t i = size_t(row * kSketchSize + col) * 4;
            for (int k = 0; k < 4; ++k) px[i + size_t(k)] = uint8_t(std::clamp(out[k], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return px;
}

} // namespace

void ShowMapPicture(const MapEditor& map, Image& image) {
    // A sketch of the stored objects stands in where the map has neither a picture file nor a
    // built-in picture (a map saved while two objects overlapped takes no picture).
    MapEditor copy = map;
    image.SetSprite(Sprite::FromTexture(UITexture::Deferred(kSketchSize, kSketchSize, [copy](UITexture& t) {
        t.SetPixels(kSketchSize, kSketchSize, PaintSketch(copy));
    })));
    image.color = Vec4(1);
    if (ScreenshotController* pictures = ScreenshotController::Instance()) pictures->LoadScreenShot(map.stt, &image);
}

std::string UISelectMapEditor::ListedName(const std::string& nameMap) { return nameMap.empty() ? "None" : nameMap; }

void UISelectMapEditor::Wire() {
    if (wired_) return;
    wired_ = true;
    Ref<UISelectMapEditor> self(this);
    for (const char* button : {"avatarImg", "CreateBtn"})
        OnClick(ItemCreateNewMap.Get(), button, [self] {
            if (self) self->CreateNewMap();
        });
    if (GameObject* tmpl = ItemTemplate.Get()) tmpl->SetActive(false);
}

void UISelectMapEditor::OnEnable() {
    Wire();
    Rebuild();
}

void UISelectMapEditor::Rebuild() {
    GameObject* content = Content.Get();
    if (!content) return;
    // Everything after the template and the new-map row is a row of an earlier showing.
    auto children = content->transform().children();
    for (size_t i = 2; i < children.size(); ++i) Destroy(children[i]->gameObject());
    rows_.clear();
    rowStt_.clear();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::vector<MapEditor>& maps = gm->playerData.ListMapEditor;
    for (size_t i = 0; i < maps.size(); ++i)
        if (GameObject* row = CreateRow(maps[i], i)) {
            rows_.emplace_back(row);
            rowStt_.push_back(maps[i].stt);
        }
    Layout(true);
}

GameObject* UISelectMapEditor::CreateRow(const MapEditor& map, size_t index) {
    GameObject* tmpl = ItemTemplate.Get();
    if (!tmpl) {
        Log::Error("editor", "the custom-map list has no row template");
        return nullptr;
    }
    GameObject* row = Instantiate(tmpl->prefabPath(), &Content->transform());
    if (!row) return nullptr;
    row->SetName("Map" + std::to_string(index));
    row->SetActive(true);
    // The rows are laid out from the template's box: anchored at the top of the list.
    if (RectTransform* from = tmpl->GetComponent<RectTransform>())
        if (RectTransform* to = row->GetComponent<RectTransform>()) {
            to->SetAnchors(from->anchorMin(), from->anchorMax());
            to->SetPivot(from->pivot());
            to->SetSizeDelta(from->sizeDelta());
        }
    SetLabel(row, "Name/nameTxt", ListedName(map.nameMap));
    SetLabel(row, "HightScore/hightScoreTxt", std::to_string(map.bestScore));
    if (GameObject* picture = Child(row, "avatarImg"))
        if (Image* image = picture->GetComponent<Image>()) ShowMapPicture(map, *image);
    const int stt = map.stt;
    const std::string name = map.nameMap;
    OnClick(row, "PlayBtn", [stt, name] {
        ButtonSound();
        if (BuildMap* builder = BuildMap::Instance()) builder->PlayEditorBtn(stt, name);
    });
    OnClick(row, "EditorBtn", [stt, name] {
        ButtonSound();
        if (BuildMap* builder = BuildMap::Instance()) builder->EditorBtn(stt, name);
    });
    Ref<UISelectMapEditor> self(this);
    OnClick(row, "RemoveBtn", [self, stt, name] {
        ButtonSound();
        if (self) self->RemoveBtn(stt, name);
    });
    return row;
}

void UISelectMapEditor::Layout(bool animate) {
    GameObject* content = Content.Get();
    if (!content) return;
    RectTransform* area = content->GetComponent<RectTransform>();
    // The new-map row takes the first place; every stored map adds one more.
    if (area) area->SetSizeDelta({0, kRowPitch * float(rows_.size() + 1)});
    for (size_t k = 0; k < rows_.size(); ++k) {
        GameObject* row = rows_[k].Get();
        if (!row) continue;
        Vec2 place(0, -kRowPitch * float(k + 1));
        RectTransform* rt = row->GetComponent<RectTransform>();
        if (rt) rt->SetAnchoredPosition(place);
        UIAnimTween* motion = row->GetComponent<UIAnimTween>();
        if (!animate || !motion) continue;
        row->transform().SetLocalScale(Vec3(1));
        motion->timeDelay = kRowStagger * float(k + 1) + 0.3f;
        motion->ShowUI(Vec3(place, 0));
    }
}

void UISelectMapEditor::CreateNewMap() {
    ButtonSound();
    GameManager::gameState = GameState::Editor;
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->ShowEnterName(true);
    BuildMap::isEditor = false;
    BuildMap::setSkybox();
}

void UISelectMapEditor::RemoveBtn(int stt, const std::string& name) {
    UIPopup* popup = UIPopup::Instance();
    Button* yes = popup ? popup->yesBtn.Get() : nullptr;
    Button* no = popup ? popup->noBtn.Get() : nullptr;
    GameObject* question = popup ? popup->questionOb.Get() : nullptr;
    if (!yes || !no || !question) {
        RemoveMap(stt);
        return;
    }
    // A map is the player's own work: it goes only once they say so.
    popup->SetContent("Remove the map \"" + ListedName(name) + "\" for good?");
    question->SetActive(true);
    Ref<UISelectMapEditor> self(this);
    Ref<UIPopup> asked(popup);
    yes->onClick = [self, asked, stt] {
        ButtonSound();
        if (self) self->RemoveMap(stt);
        if (asked) asked->TurnOffQuestionOb();
    };
    no->onClick = [asked] {
        ButtonSound();
        if (asked) asked->TurnOffQuestionOb();
    };
}

void UISelectMapEditor::RemoveMap(int stt) {
    TD_ASSERT(rows_.size() == rowStt_.size() && "each row remembers its map");
    if (GameManager* gm = GameManager::Instance()) {
        gm->playerData.RemoveMapEditor(stt);
        // Written at once, so a map taken off the list does not come back after a crash.
        gm->SaveGame();
    }
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (rowStt_[k] != stt) continue;
        if (GameObject* row = rows_[k].Get()) Destroy(row);
        rows_.erase(rows_.begin() + std::ptrdiff_t(k));
        rowStt_.erase(rowStt_.begin() + std::ptrdiff_t(k));
        break;
    }
    Layout(false);
}

} // namespace td
