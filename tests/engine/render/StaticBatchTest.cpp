/*
 * Checks the merging of still renderers into shared chunks at two levels. The StaticBatcherTest
 * cases call a batcher's Update directly and inspect its chunks, without drawing. The GlRenderTest
 * cases draw the test scene and compare pictures and Renderer::stats() before and after merging.
 * Both depend on a piece having to stay unchanged for StaticBatcher::kSettleRenders updates before
 * it merges, so tests settle first, then make a change and look at the very next render.
 */
#include "RenderFixture.h"

#include "engine/render/gl/StaticBatcher.h"

#include <functional>

namespace td::test {
namespace {

// ---- Which renderers merge, and when they leave (no GL needed) --------------------------------

class StaticBatcherTest : public RenderTest {
protected:
    // Each Update stands for one render, so n counts towards the settling time of the pieces.
    void Renders(int n) {
        for (int i = 0; i < n; ++i) batcher.Update(MeshRenderer::All());
    }
    void Settle() { Renders(StaticBatcher::kSettleRenders); }
    MeshRenderer* Piece(const char* name, Color c, Vec3 pos, std::shared_ptr<Mesh> mesh = Mesh::Box()) {
        return Shape(name, std::move(mesh), c, pos)->GetComponent<MeshRenderer>();
    }
    // Chunks without members can be in the list, so its size alone would count too many.
    int LiveChunks() const {
        int n = 0;
        for (const StaticChunk& c : batcher.chunks()) n += c.members > 0;
        return n;
    }
    StaticBatcher batcher;
};

TEST_F(StaticBatcherTest, StillPiecesMergeByLookAndCellOnceSettled) {
    MeshRenderer* red = Piece("Red", Color(1, 0, 0), {0, 0, 0});
    MeshRenderer* blue = Piece("Blue", Color(0, 0, 1), {2, 0, 0});
    // Three cell sizes away along z, so it cannot share a cell with the pieces near the origin,
    // although its colour equals that of Red.
    MeshRenderer* far = Piece("Far", Color(1, 0, 0), {0, 0, 3 * StaticBatcher::kCellSize});
    MeshRenderer* glow = Piece("Glow", Color(1, 0, 0), {0, 2, 0});
    glow->material()->emission = Color(1, 1, 0);
    MeshRenderer* glass = Piece("Glass", Color(1, 1, 1, 0.5f), {0, 4, 0});

    // One update short of the settling time, so the next single update has to be the one that
    // merges.
    Renders(StaticBatcher::kSettleRenders - 1);
    EXPECT_FALSE(batcher.IsMerged(*red));
    Renders(1);
    for (MeshRenderer* r : {red, blue, far, glow}) EXPECT_TRUE(batcher.IsMerged(*r)) << r->name();
    EXPECT_FALSE(batcher.IsMerged(*glass));  // transparent surfaces draw sorted
    // Red and blue share a look and a cell (their colours go into the vertices); the far one
    // and the glowing one each get their own.
    EXPECT_EQ(LiveChunks(), 3);
    int pairs = 0;
    // A box has 12 triangles, so a chunk holding two of them must have 24. Counting such chunks
    // shows that the shared chunk's mesh really contains both pieces, not just that its member
    // count says so.
    for (const StaticChunk& c : batcher.chunks())
        if (c.members == 2) pairs += c.mesh->triangleCount() == 24;
    EXPECT_EQ(pairs, 1);
}

TEST_F(StaticBatcherTest, AChangeTakesThePieceOutAndItsChunkIsRebuilt) {
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
        // True for a change that leaves the renderer as it was; such a write must not cost the
        // piece its place in the chunk.
        bool staysMerged;
    } cases[] = {
        {"same pose written again", [](MeshRenderer& r) { r.transform().SetPosition(r.transform().position()); }, true},
        {"moved", [](MeshRenderer& r) { r.transform().SetPosition({0, 0.5f, 0}); }, false},
        {"recoloured", [](MeshRenderer& r) { r.sharedMaterial()->color = Color(0, 1, 0); }, false},
        {"other mesh", [](MeshRenderer& r) { r.SetMesh(Mesh::Sphere()); }, false},
        {"made transparent", [](MeshRenderer& r) { r.sharedMaterial()->color.a = 0.5f; }, false},
        {"other layer", [](MeshRenderer& r) { r.gameObject()->SetLayer(3); }, false},
        {"stops casting", [](MeshRenderer& r) { r.castShadows = false; }, false},
        {"disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        // The cases share one batcher, so the scene and the batcher are both cleared; otherwise
        // the last case's pieces would be counted in the totals below.
        Engine::Reset();
        batcher.Clear();
        MeshRenderer* piece = Piece("Piece", Color(1, 0, 0), {0, 0, 0});
        // Same colour and close by, so it shares the chunk with Piece and shows what remains when
        // Piece leaves.
        Piece("Neighbour", Color(1, 0, 0), {2, 0, 0});
        Settle();
        ASSERT_TRUE(batcher.IsMerged(*piece));
        c.change(*piece);
        // A single update has to be enough to take the piece out, or it would be drawn once more
        // in its old state.
        Renders(1);
        EXPECT_EQ(batcher.IsMerged(*piece), c.staysMerged) << c.name;
        EXPECT_EQ(batcher.IsMergedCaster(*piece), c.staysMerged) << c.name;
        int members = 0, triangles = 0;
        for (const StaticChunk& ch : batcher.chunks()) {
            members += ch.members;
            if (ch.members) triangles += ch.mesh->triangleCount();
        }
        // When Piece leaves, the neighbour stays merged on its own: 1 member and 12 triangles.
        // When it stays, there are 2 members and 2 * 12 = 24 triangles. A chunk that lost a member
        // without rebuilding its mesh would pass the first check and fail the second.
        EXPECT_EQ(members, c.staysMerged ? 2 : 1) << c.name;
        EXPECT_EQ(triangles, c.staysMerged ? 24 : 12) << c.name;
    }
}

TEST_F(StaticBatcherTest, APieceThatKeepsMovingWaitsLongerEachTime) {
    MeshRenderer* door = Piece("Door", Color(1, 0, 0), {0, 0, 0});
    Settle();
    ASSERT_TRUE(batcher.IsMerged(*door));
    door->transform().Translate({0, 1, 0});
    // This would have been enough the first time. The move doubles the wait, so the piece merges
    // only after the second round of updates below.
    Settle();
    EXPECT_FALSE(batcher.IsMerged(*door));  // now it has to stay put twice as long
    Renders(StaticBatcher::kSettleRenders);
    EXPECT_TRUE(batcher.IsMerged(*door));
}

// ---- Merged drawing looks like drawing piece by piece -----------------------------------------

/// Pixels that differ visibly between two pictures of the same size.
int Differing(const PixelImage& a, const PixelImage& b) {
    // Counts pixels whose colours lie more than 0.1 apart as RGB vectors, which ignores small
    // rounding differences. Both loops run over the size of a, so b must be at least as large.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += glm::length(a.GetPixel(x, y).rgb() - b.GetPixel(x, y).rgb()) > 0.1f;
    return n;
}

// Small pictures keep the many settling renders cheap. They also set the tolerance: 320 * 180 /
// 1000 gives 57 pixels in integer division.
constexpr int kW = 320, kH = 180;
// Merged vertices are placed on the CPU: an edge pixel may come out differently, nothing more.
constexpr int kFewPixels = kW * kH / 1000;

PixelImage Picture(Camera& cam) { return Renderer::RenderToImage(cam, kW, kH); }

// Draws and throws away as many pictures as a still piece needs to settle, so the next picture can
// show it merged.
void SettleDrawing(Camera& cam) {
    for (int i = 0; i < StaticBatcher::kSettleRenders; ++i) Picture(cam);
}

TEST_F(GlRenderTest, MergedSceneLooksTheSameInFewerDraws) {
    Camera* cam = TestScene(0);
    PixelImage pieceByPiece = Picture(*cam);
    // Must be read before the next picture, as the stats then describe that one instead.
    int draws = Renderer::stats().drawCalls;
    SettleDrawing(*cam);
    PixelImage merged = Picture(*cam);
    // With TD_RENDER_SHOTS set to a folder, the merged picture is saved there for looking at; the
    // test result does not depend on it.
    if (const char* out = std::getenv("TD_RENDER_SHOTS")) merged.SavePng(std::string(out) + "/merged.png");
    EXPECT_LT(Renderer::stats().drawCalls, draws / 2);
    EXPECT_LT(Differing(pieceByPiece, merged), kFewPixels);
}

TEST_F(GlRenderTest, AChangedPieceOfAMergedSceneShowsAsIfDrawnAfresh) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> change;
    } cases[] = {
        {"moved", [](GameObject& cyl) { cyl.transform().SetPosition({2, 1.5f, 3}); }},
        {"recoloured", [](GameObject& cyl) { cyl.GetComponent<MeshRenderer>()->material()->color = Color(0, 0, 1); }},
        {"hidden", [](GameObject& cyl) { cyl.SetActive(false); }},
        {"stops casting", [](GameObject& cyl) { cyl.GetComponent<MeshRenderer>()->castShadows = false; }},
    };
    // The scene without its burst of sparks, which would come out differently each time.
    auto scene = [] {
        // Rebuilding from nothing gives both halves of a case the same start, with nothing merged
        // yet.
        Engine::Reset();
        Camera* cam = TestScene(0);
        GameObject::Find("Burst")->SetActive(false);
        return cam;
    };
    for (const Case& c : cases) {
        // The reference: the changed scene's first picture, before anything merges.
        Camera* cam = scene();
        c.change(*GameObject::Find("YellowCyl"));
        PixelImage fresh = Picture(*cam);

        cam = scene();
        SettleDrawing(*cam);
        PixelImage before = Picture(*cam);
        // The same change as in the reference, but now made to a piece that has had time to merge.
        // The very next picture has to show it.
        c.change(*GameObject::Find("YellowCyl"));
        PixelImage after = Picture(*cam);
        // Without this check a change that cannot be seen would make the comparison with the
        // reference pass while proving nothing.
        EXPECT_GT(Differing(before, after), kFewPixels) << c.name << ": the change shows";
        EXPECT_LT(Differing(fresh, after), kFewPixels) << c.name;
    }
}

TEST_F(GlRenderTest, StillShadowsAreKeptUntilTheyOrTheViewMoveFarEnough) {
    Camera* cam = TestScene(0);
    SettleDrawing(*cam);
    // Two more pictures after settling: the still shadows may be drawn in the first, and the
    // second has to reuse them, hence 0 below.
    Picture(*cam);
    Picture(*cam);
    EXPECT_EQ(Renderer::stats().staticShadowDraws, 0);
    EXPECT_GT(Renderer::stats().shadowCasters, 0);

    cam->transform().Translate({0.05f, 0, 0}, true);  // a nudge: the shadow map's frame holds
    Picture(*cam);
    EXPECT_EQ(Renderer::stats().staticShadowDraws, 0);
    cam->transform().Translate({0, 0, 30}, true);  // far: drawn for the new frame
    Picture(*cam);
    EXPECT_EQ(Renderer::stats().staticShadowDraws, 1);
    // Nothing has changed since the last picture, so the redraw must happen once and not on every
    // picture after the view moved.
    Picture(*cam);
    EXPECT_EQ(Renderer::stats().staticShadowDraws, 0);
    GameObject::Find("BlueBox")->transform().Translate({0, 0, 1});  // a caster leaves the still ones
    Picture(*cam);
    EXPECT_EQ(Renderer::stats().staticShadowDraws, 1);
}

TEST_F(GlRenderTest, ShadowsSkippedForOneWindowFrameAreBackInFullOnTheNext) {
    TestScene(0);
    GameObject::Find("Burst")->SetActive(false);  // nothing moves from frame to frame
    Renderer::Install();
    // Runs a whole engine frame and reads back what it drew, so the drawing goes through the
    // installed Renderer instead of RenderToImage.
    auto frame = [] {
        Engine::RunFrame(1.0f / 60);
        return Renderer::ReadFrame();
    };
    for (int i = 0; i < StaticBatcher::kSettleRenders; ++i) frame();
    const PixelImage shadowed = frame();
    // The tolerance comes from the frame's own size, one pixel in a thousand, since the window
    // need not be 320 x 180.
    const int fewPixels = shadowed.width() * shadowed.height() / 1000;

    // Applies to the next frame alone. That frame must not draw the still shadows either, so they
    // are due on the one after it, which is why the count goes from 0 to 1.
    Renderer::SkipShadowsOnce();
    const PixelImage skipped = frame();
    EXPECT_EQ(Renderer::stats().staticShadowDraws, 0);
    EXPECT_GT(Differing(shadowed, skipped), fewPixels) << "the skipped frame shows no shadows";
    const PixelImage next = frame();
    EXPECT_EQ(Renderer::stats().staticShadowDraws, 1);
    EXPECT_LT(Differing(shadowed, next), fewPixels) << "the next frame has them all again";
}

} // namespace
} // namespace td::test
