// td_picture_sheet: draws every item, course and custom-map picture in a window and writes them
// to OUTDIR, one PNG each, with contact sheets: items.png (characters, vehicles, traps, kits)
// and courses.png (the twenty courses and the built-in custom maps).
//   td_picture_sheet OUTDIR [--data-dir DIR]
// With a data folder named, its kept pictures are used and the missing ones drawn and kept.
#include "ShotWindow.h"

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "content/pictures/Pictures.h"
#include "engine/core/Engine.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/PictureBaker.h"
#include "engine/ui/UITexture.h"
#include "game/save/GameAsset.h"
#include "game/save/MainMenuAsset.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Pixels a picture shows now, read back through the texture's own pixels.
td::PixelImage PixelsOf(td::UITexture& t) {
    t.MakePixels();
    td::PixelImage img;
    if (t.bytesPerPixel() == 4 && !t.pixels().empty()) img.Assign(t.width(), t.height(), t.pixels());
    return img;
}

// The pictures in rows of `columns`, with a gap between them.
td::PixelImage Sheet(const std::vector<td::PixelImage>& pictures, int columns) {
    constexpr int kGap = 8;
    int w = 0, h = 0;
    for (const auto& p : pictures) {
        w = std::max(w, p.width());
        h = std::max(h, p.height());
    }
    const int rows = (int(pictures.size()) + columns - 1) / columns;
    td::PixelImage sheet(kGap + columns * (w + kGap), kGap + rows * (h + kGap), td::Color::Bytes(40, 42, 48));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x0 = kGap + int(i) % columns * (w + kGap), y0 = kGap + int(i) / columns * (h + kGap);
        for (int y = 0; y < pictures[i].height(); ++y)
            for (int x = 0; x < pictures[i].width(); ++x) sheet.SetPixel(x0 + x, y0 + y, pictures[i].GetPixel(x, y));
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: td_picture_sheet OUTDIR [--data-dir DIR]\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    td::ParseResult parsed = td::ParseCommandLine(args);
    if (parsed.outcome != td::ParseOutcome::Run) {
        std::fprintf(stderr, "td_picture_sheet: %s\n", parsed.error.c_str());
        return 2;
    }
    td::AppOptions o = parsed.options;
    o.width = 640;
    o.height = 360;
    td::ScratchDataFolder scratch;
    if (!td::test::OpenShotWindow(o, "td_picture_sheet", scratch)) return 3;
    td::Boot(o);
    td::Engine::RunFrame(1.0f / 60.0f);
    td::PictureBaker* baker = td::ItemPictureBaker();
    if (!baker) return 1;
    baker->FinishNow();
    const auto& stats = baker->stats();
    std::printf("pictures: %d drawn, %d kept, %d refused, %d failed, in %s\n", stats.rendered, stats.loaded,
                stats.refused, stats.failed, baker->folder().c_str());

    std::vector<td::PixelImage> items, courses;
    auto take = [&](const std::string& name, std::vector<td::PixelImage>& into) {
        auto texture = baker->texture(name);
        if (!texture) return;
        td::PixelImage img = PixelsOf(*texture);
        if (img.empty()) return;
        img.SavePng(outDir + "/" + name + ".png");
        into.push_back(std::move(img));
    };
    td::GameAsset* assets = td::GameAsset::Instance();
    for (std::string_view slot : td::GameAsset::SlotNames())
        if (assets && assets->Slot(slot) && *assets->Slot(slot)) take(std::string(slot), items);
    for (int map = 0; map < 20; ++map) take("Map" + std::to_string(map), courses);
    for (int n = 0; n < 16; ++n) take("ScreenShotLevel" + std::to_string(n), courses);
    Sheet(items, 9).SavePng(outDir + "/items.png");
    Sheet(courses, 4).SavePng(outDir + "/courses.png");
    std::printf("%zu item and %zu course pictures written to %s\n", items.size(), courses.size(), outDir.c_str());
    td::Shutdown();
    return stats.failed ? 1 : 0;
}
