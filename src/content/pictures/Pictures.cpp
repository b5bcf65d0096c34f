/*
 * Turns the game's own content into a list of named picture jobs and connects them to the sprites
 * the menus show. FillItemPictures builds the list, gives it to one PictureBaker held for the
 * whole program, then fills the slots with sprites over that baker's textures and starts the
 * drawing. The job name is the link between the two halves: a slot or resource gets its picture by
 * asking the baker for the texture of the same name. PictureContentVersion hashes what shapes the
 * pictures into the key they are kept under.
 */
#include "content/pictures/Pictures.h"

#include "content/icons/IconPainter.h"
#include "content/pictures/ItemPictures.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileIO.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PictureBaker.h"
#include "engine/ui/Sprite.h"
#include "game/core/AssetsFolder.h"
#include "game/save/GameAsset.h"
#include "game/save/MainMenuAsset.h"
#include "game/save/SaveSystem.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace td {

namespace {

// Bump when the studio or a model changes how a picture looks: the kept pictures are then drawn
// again. The data files the pictures are drawn from are hashed in as well.
constexpr const char* kPictureLook = "studio-2";
// The first frame is the menu's and waits for nothing; the pictures start after it.
constexpr int kFirstPictureFrame = 2;

// Serves both as the card of the item jobs and as the backing blended into the "None" picture, so
// the two match.
const Color kItemCard = Color::Bytes(206, 216, 230);
const Color kCourseCard = Color::Bytes(150, 182, 218);

// The built-in custom maps, as a new save is seeded with them.
constexpr const char* kBuiltInCustomMaps = "custommaps/mapeditorMap.json";

// Null until FillItemPictures creates it; the sprites are built from textures looked up here by
// job name.
std::unique_ptr<PictureBaker> gBaker;

// The reward slots of the menu and the item each shows.
struct Reward {
    const char* slot;
    const char* item;
};
// Both columns are lookup keys, one for the menu and one for the items, and their spellings
// differ: "Boxer" shows "StickBoxer". Correcting a spelling here alone would break the lookup.
constexpr Reward kRewards[] = {
    {"Bike", "BikeOld"},   {"JeepCar", "JeepCar"},        {"ArrowTurred", "ArrowTuret"}, {"TNT", "TNT"},
    {"StickFBI", "StickFBI"}, {"StickAthlete", "StickAthlete"}, {"Boxer", "StickBoxer"},
    {"Brickwall", "BrickWall"}, {"C4", "C4"},          {"Scooter", "Scoocter"},
};

// An unreadable file gives an empty list, so no custom-map jobs or resources are made and the rest
// carries on.
std::vector<MapEditor> BuiltInCustomMaps() {
    std::string text;
    if (!ReadFile(AssetsFolder::File(kBuiltInCustomMaps), text)) return {};
    return SaveSystem::LoadEditorMap(text).ListMapEditor;
}

// The empty choice ("None" trap): a crossed-out ring on the stage's colour.
Picture NonePicture() {
    constexpr int kSize = kItemPictureSize;
    return Sprite::FromTexture(UITexture::Deferred(kSize, kSize, [](UITexture& t) {
        IconPainter p(kSize);
        p.outlineColor = Color::Bytes(120, 128, 142);
        const Color mark = Color::Bytes(158, 168, 184);
        p.Paint(IconPainter::Ring(Vec2(0.5f), 0.3f, 0.07f), mark);
        p.Paint(IconPainter::Capsule(Vec2(0.29f, 0.71f), Vec2(0.71f, 0.29f), 0.035f), mark);
        std::vector<uint8_t> px = p.TakePixels();
        // Over the card's colour, so it sits among the rendered pictures.
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            // Alpha blend onto the card, after which the pixel is made opaque. A red of 158 at
            // alpha 51 (a = 0.2) over a card red of 206 gives 31.6 + 164.8 = 196.4, stored as 196.
            const float a = float(px[i + 3]) / 255.0f;
            const uint8_t card[3] = {uint8_t(kItemCard.r * 255), uint8_t(kItemCard.g * 255), uint8_t(kItemCard.b * 255)};
            for (int c = 0; c < 3; ++c) px[i + size_t(c)] = uint8_t(float(px[i + size_t(c)]) * a + float(card[c]) * (1 - a));
            px[i + 3] = 255;
        }
        t.SetPixels(kSize, kSize, std::move(px));
    }));
}

// Takes the running hash and returns it extended, so calls chain and their order matters. The
// multiplication wraps at 64 bits, which is well defined for unsigned values.
uint64_t Hash(uint64_t h, std::string_view bytes) {
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

} // namespace

std::string PictureContentVersion() {
    uint64_t h = Hash(1469598103934665603ull, TD_VERSION);
    h = Hash(h, kPictureLook);
    std::vector<std::string> files = {"characters/characters.json", "characters/ragdoll.json", "poses/onfoot.json",
                                      kBuiltInCustomMaps};
    // Covers the same twenty courses as the "Map<N>" jobs; a course left out here could change
    // without its picture being drawn again.
    for (int map = 0; map < 20; ++map) files.push_back("courses/map" + std::to_string(map) + ".json");
    for (const std::string& f : files) {
        std::string bytes;
        ReadFile(AssetsFolder::File(f), bytes);  // a missing file hashes as empty: its pictures fail anyway
        // The path goes in before the contents, so swapping the contents of two files also changes
        // the version.
        h = Hash(Hash(h, f), bytes);
    }
    // Sixteen hex digits and the terminating zero; the zero padding keeps the length fixed.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

PictureBaker* ItemPictureBaker() { return gBaker.get(); }

void FillItemPictures(GameAsset& items, MainMenuAsset& menu) {
    std::vector<PictureJob> jobs;
    auto item = [&](std::string name, std::function<PixelImage(int, int)> render) {
        jobs.push_back({std::move(name), kItemPictureSize, kItemPictureSize, std::move(render), kItemCard});
    };
    // These loops start at 1, so value 0 gets no picture, and run up to and including the named
    // last value. A type added after that value needs the bound moved.
    for (int t = 1; t <= int(CharacterType::Ironman); ++t)
        item(std::string(CharacterTypeName(CharacterType(t))),
             [t](int w, int h) { return CharacterPicture(CharacterType(t), w, h); });
    for (int t = 1; t <= int(VehicleType::Wheelchair); ++t)
        item(std::string(VehicleTypeName(VehicleType(t))), [t](int w, int h) { return VehiclePicture(VehicleType(t), w, h); });
    for (int t = 1; t <= int(TrapType::RocketTurret); ++t)
        item(std::string(TrapTypeName(TrapType(t))), [t](int w, int h) { return TrapPicture(TrapType(t), w, h); });
    for (int t = 1; t <= int(KitType::PinWheel); ++t)
        item(std::string(KitTypeName(KitType(t))), [t](int w, int h) { return KitPicture(KitType(t), w, h); });
    for (int map = 0; map < 20; ++map)
        jobs.push_back({"Map" + std::to_string(map), kCoursePictureWidth, kCoursePictureHeight,
                        [map](int w, int h) { return CoursePicture(map, w, h); }, kCourseCard});
    const std::vector<MapEditor> custom = BuiltInCustomMaps();
    // The map is captured by value because the job is kept by the baker, while the list ends with
    // this function.
    for (const MapEditor& m : custom)
        jobs.push_back({"ScreenShotLevel" + std::to_string(m.stt), kCustomMapPictureSize, kCustomMapPictureSize,
                        [m](int w, int h) { return CustomMapPicture(m, w, h); }, kCourseCard});

    gBaker = std::make_unique<PictureBaker>(std::move(jobs), DataFolder::File("pictures"), PictureContentVersion);
    auto sprite = [](const std::string& name) { return Sprite::FromTexture(gBaker->texture(name)); };

    // "None" is painted rather than baked. Slots without a job of their name have no texture and
    // keep what they held.
    for (std::string_view slot : GameAsset::SlotNames()) {
        Picture* p = items.Slot(slot);
        if (slot == "None") *p = NonePicture();
        else if (gBaker->texture(slot)) *p = sprite(std::string(slot));
    }
    for (int map = 0; map < 20; ++map) *menu.MapPreview(map) = sprite("Map" + std::to_string(map));
    // Runs after the item slots are filled, since it copies their sprites. Only the menu slot is
    // tested for null, so each item name must exist in the items.
    for (const Reward& r : kRewards)
        if (Picture* p = menu.Slot(r.slot)) *p = *items.Slot(r.item);
    for (const MapEditor& m : custom)
        Resources::RegisterAsset<Sprite>("ScreenShotLevel" + std::to_string(m.stt),
                                         sprite("ScreenShotLevel" + std::to_string(m.stt)));

    gBaker->Start(kFirstPictureFrame, [] { return !Renderer::IsNull(); });
}

} // namespace td
