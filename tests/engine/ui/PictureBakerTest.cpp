// Pictures drawn by the program: handed out at once as cards, drawn a frame at a time (the shown
// ones first), kept on disk by version and read back instead of drawn again.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/FileIO.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PictureBaker.h"
#include "engine/ui/UITexture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace td::test {
namespace {

// Checks that a baker hands out a placeholder card at once, then replaces it with a picture either
// drawn by a job or read from a PNG under a folder named after the version. The fixture gives each
// test an empty disk root and a null renderer. Its jobs count how often each name is drawn, so a
// test can tell a fresh drawing from a file read back. Building a second baker over the same root
// plays the part of the next program run. Most tests advance the work by calling Step by hand; the
// last one lets engine frames do it.
const Color kCard = Color::Bytes(10, 20, 30);

class PictureBakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Renderer::UseNull();
        Log::SetQuiet(true);
        // The process id keeps test processes running side by side out of each other's folders;
        // the removal below clears leftovers from an earlier process that had the same id.
        dir_ = std::filesystem::temp_directory_path() / ("td-bake-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        // The root is one level below the temporary folder, so a test can put a file beside it and
        // see that it survives the baker's clean-up.
        root_ = (dir_ / "pictures").string();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Log::SetQuiet(false);
        Engine::Reset();
    }
    /// A picture of its own colour for each name.
    static Color ColourOf(const std::string& name) { return Color::Bytes(uint8_t(40 * name[0] % 256), 90, 200); }
    // Every baker made within one test shares root_ and drawn_, so files and counts carry over
    // from one to the next unless the test clears them.
    std::unique_ptr<PictureBaker> Make(std::vector<std::string> names, std::string version = "v1", bool fail = false) {
        std::vector<PictureJob> jobs;
        for (const std::string& n : names)
            jobs.push_back({n, 8, 4,
                            [this, n, fail](int w, int h) {
                                // Counted before the outcome is known, so a failed attempt counts
                                // too. The job holds the fixture's pointer, so a baker must not
                                // outlive its test.
                                ++drawn_[n];
                                // An empty image stands for failure. Otherwise the colour tells
                                // the names apart: 'a' is 97, and 40 * 97 = 3880, which leaves 40
                                // modulo 256; 'b' gives 80 and 'c' 120, none of them the card's
                                // red of 10.
                                return fail ? PixelImage() : PixelImage(w, h, ColourOf(n));
                            },
                            kCard});
        return std::make_unique<PictureBaker>(std::move(jobs), root_, [version] { return version; });
    }
    /// What the texture shows now (its pixels made if it has none).
    static Color Shown(PictureBaker& b, const std::string& name) {
        auto t = b.texture(name);
        // This call is what marks the picture as shown, so calling Shown also changes what the
        // baker does next, besides returning a colour.
        t->MakePixels();
        if (t->pixels().empty()) return Color::Clear();
        // Only the first texel is compared, which is enough because cards and pictures are each a
        // single flat colour.
        const auto& p = t->pixels();
        return Color::Bytes(p[0], p[1], p[2], p[3]);
    }
    std::string File(const std::string& version, const std::string& name) const {
        return root_ + "/" + version + "/" + name + ".png";
    }
    std::filesystem::path dir_;
    std::string root_;
    std::map<std::string, int> drawn_;
};

TEST_F(PictureBakerTest, ShownPicturesComeFirstAndTheRestAreDrawnOntoDiskOneAStep) {
    auto baker = Make({"a", "b", "c"});
    EXPECT_EQ(Shown(*baker, "c"), kCard) << "a card until the picture comes";
    EXPECT_TRUE(baker->Step());  // the look at the folder
    EXPECT_TRUE(drawn_.empty());

    EXPECT_TRUE(baker->Step());
    EXPECT_EQ(drawn_["c"], 1) << "the shown picture first";
    EXPECT_EQ(Shown(*baker, "c"), ColourOf("c"));
    EXPECT_TRUE(FileExists(File("v1", "c")));

    // Two steps for the two pictures nobody asked for. With the folder look and "c" that makes
    // four steps returning true, and the fifth returns false.
    EXPECT_TRUE(baker->Step());
    EXPECT_TRUE(baker->Step());
    EXPECT_EQ(drawn_["a"], 1);
    EXPECT_EQ(drawn_["b"], 1);
    EXPECT_TRUE(baker->texture("a")->pixels().empty()) << "a picture nobody showed stays on disk";
    EXPECT_TRUE(FileExists(File("v1", "a")) && FileExists(File("v1", "b")));
    EXPECT_FALSE(baker->Step());
    EXPECT_EQ(baker->undrawn(), 0);
    EXPECT_EQ(baker->stats().rendered, 3);
}

TEST_F(PictureBakerTest, KeptPicturesAreReadWhenShownNotDrawnAgain) {
    Make({"a", "b", "c"})->FinishNow();
    drawn_.clear();
    auto baker = Make({"a", "b", "c"});
    // Step returns false once nothing is left to do, so this loop runs the baker until it is idle.
    while (baker->Step()) {}
    EXPECT_TRUE(drawn_.empty());
    EXPECT_EQ(baker->stats().loaded, 0) << "nothing is read before it is shown";

    EXPECT_EQ(Shown(*baker, "b"), kCard);
    while (baker->Step()) {}
    EXPECT_EQ(Shown(*baker, "b"), ColourOf("b"));
    EXPECT_EQ(baker->stats().loaded, 1);
    EXPECT_TRUE(drawn_.empty());
}

TEST_F(PictureBakerTest, APictureMadeAheadOfTheFirstFrameIsNotShownSoNotReadIn) {
    Make({"a", "b"})->FinishNow();
    auto baker = Make({"a", "b"});
    // What the start-up helper does for every texture of every panel laid out, open or not.
    baker->texture("a")->MakePixelsAhead();
    EXPECT_TRUE(baker->texture("a")->pixels().empty()) << "no card made ahead";
    while (baker->Step()) {}
    EXPECT_EQ(baker->stats().loaded, 0) << "nothing read in for a panel nobody opened";
    // Drawn for real: the card, then the picture.
    EXPECT_EQ(Shown(*baker, "a"), kCard);
    while (baker->Step()) {}
    EXPECT_EQ(Shown(*baker, "a"), ColourOf("a"));
    EXPECT_EQ(baker->stats().loaded, 1);
}

TEST_F(PictureBakerTest, DamagedOrWrongSizedFilesAreDrawnAgain) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a picture", "\x89PNG\r\n but cut short"},
        {"empty", ""},
        {"of another size", PixelImage(4, 4, Color::White()).EncodePng()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drawn_.clear();
        // Without this, the good file redrawn in the previous case would be kept, the first baker
        // would draw nothing and the count below would be 1 instead of 2.
        std::filesystem::remove_all(root_);
        Make({"a"})->FinishNow();
        // Overwrites the good file after the first baker is gone, so the second one finds a file
        // with the right name and version but bad contents.
        ASSERT_TRUE(WriteFileAtomic(File("v1", "a"), c.bytes));
        auto baker = Make({"a"});
        LogCapture log;
        baker->Step();
        Shown(*baker, "a");
        while (baker->Step()) {}
        // One drawing by the first baker and one by the second after it refused the file.
        EXPECT_EQ(drawn_["a"], 2);
        EXPECT_EQ(baker->stats().refused, 1);
        EXPECT_TRUE(log.Contains(File("v1", "a")));
        EXPECT_EQ(Shown(*baker, "a"), ColourOf("a")) << "never shown broken";
        PixelImage back;
        ASSERT_TRUE(back.LoadPng(File("v1", "a")));
        // Jobs ask for 8 by 4, so a width of 8 read from disk shows that the 4 by 4 file was
        // replaced too, not just the pixels in memory.
        EXPECT_EQ(back.width(), 8);
    }
}

TEST_F(PictureBakerTest, ANewVersionDrawsEverythingAgainAndRemovesTheOldOnes) {
    Make({"a", "b"}, "v1")->FinishNow();
    ASSERT_TRUE(WriteFileAtomic((dir_ / "save.json").string(), "{}"));  // beside the root: not ours
    drawn_.clear();
    auto baker = Make({"a", "b"}, "v2");
    baker->FinishNow();
    EXPECT_EQ(drawn_["a"], 1);
    EXPECT_EQ(drawn_["b"], 1);
    EXPECT_TRUE(FileExists(File("v2", "a")));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/v1"));
    EXPECT_TRUE(FileExists((dir_ / "save.json").string()));
    EXPECT_EQ(Shown(*baker, "b"), ColourOf("b"));
}

TEST_F(PictureBakerTest, APictureThatCannotBeDrawnKeepsItsCardAndIsNotTriedAgain) {
    auto baker = Make({"a"}, "v1", true);
    LogCapture log;
    Shown(*baker, "a");
    for (int i = 0; i < 5; ++i) baker->Step();
    // Emptying the pixels makes the next Shown ask for them again, which must bring back the card
    // without a second call to the job.
    baker->texture("a")->SetPixels(0, 0, {});  // as a new GL context would need it again
    Shown(*baker, "a");
    for (int i = 0; i < 5; ++i) baker->Step();
    EXPECT_EQ(drawn_["a"], 1);
    EXPECT_EQ(baker->stats().failed, 1);
    EXPECT_TRUE(log.Contains("could not be drawn"));
    EXPECT_EQ(Shown(*baker, "a"), kCard);
    EXPECT_FALSE(FileExists(File("v1", "a")));
}

// The baker's frame hook does nothing before its first frame or while nothing can be drawn.
TEST_F(PictureBakerTest, TheHookWaitsForItsFrameAndForARenderer) {
    auto baker = Make({"a"});
    bool canDraw = false;
    // The flag is captured by reference, so setting it to true later is seen by the hook already
    // installed.
    baker->Start(3, [&] { return canDraw; });
    for (int i = 0; i < 5; ++i) Engine::RunFrame(1.0f / 60.0f);
    // Five frames go past the starting frame of 3, so by now only the renderer check is holding
    // the baker back, and not even its folder has been set.
    EXPECT_TRUE(baker->folder().empty());
    canDraw = true;
    // Three frames leave room for the folder look and the one drawing.
    for (int i = 0; i < 3; ++i) Engine::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(drawn_["a"], 1);
}

} // namespace
} // namespace td::test
