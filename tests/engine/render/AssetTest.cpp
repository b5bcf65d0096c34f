// Meshes, images and textures: the data the renderer draws.
#include "RenderFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <cstdio>
#include <filesystem>

namespace td::test {
namespace {

// Every builder's triangles face outward: for these solids, centred on the origin, a face's
// winding normal points away from the centre.
TEST(MeshTest, BuiltShapesAreClosedOutwardAndBounded) {
    struct Case { const char* name; std::shared_ptr<Mesh> mesh; Vec3 extents; } cases[] = {
        {"box", Mesh::Box(Vec3(2, 4, 6)), {1, 2, 3}},
        {"sphere", Mesh::Sphere(0.5f), {0.5f, 0.5f, 0.5f}},
        {"capsule", Mesh::Capsule(0.5f, 3), {0.5f, 1.5f, 0.5f}},
        {"cylinder", Mesh::Cylinder(1, 2), {1, 1, 1}},
        {"cone", Mesh::Cone(1, 2), {1, 1, 1}},
        {"wedge", Mesh::Wedge(Vec3(2, 1, 4)), {1, 0.5f, 2}},
    };
    for (const Case& c : cases) {
        const Mesh& m = *c.mesh;
        ASSERT_GT(m.triangleCount(), 0) << c.name;
        Vec3 inside = m.bounds().center;
        if (std::string(c.name) == "wedge") inside = Vec3(0, -0.2f, 0.5f);  // inside the slope
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                 d = m.vertices[m.indices[i + 2]].position;
            Vec3 n = glm::cross(b - a, d - a);
            if (glm::length(n) < 1e-9f) continue;  // the poles' degenerate slivers
            EXPECT_GT(glm::dot(n, (a + b + d) / 3.0f - inside), -1e-5f) << c.name << " triangle " << i / 3;
        }
        EXPECT_NEAR(glm::distance(m.bounds().extents, c.extents), 0, 1e-3f) << c.name;
    }
    auto plane = Mesh::Plane(10, 4, 3);
    EXPECT_EQ(plane->triangleCount(), 18);
    for (const Vertex& v : plane->vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
}

TEST(MeshTest, FromVerticesChecksItsInput) {
    std::vector<Vec3> quad = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    auto m = Mesh::FromVertices(quad, {0, 2, 1, 0, 3, 2});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->triangleCount(), 2);
    EXPECT_EQ(m->vertices[0].normal, Vec3(0, 1, 0));  // counter-clockwise from above faces up
    LogCapture log;
    EXPECT_FALSE(Mesh::FromVertices(quad, {0, 1}));
    EXPECT_FALSE(Mesh::FromVertices(quad, {0, 1, 4}));
    EXPECT_FALSE(Mesh::FromVertices(quad, {0, 1, 2}, {{0, 1, 0}}));
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_TRUE(log.Contains("not a multiple of 3"));
}

TEST(ImageTest, PngRoundTripAndBadData) {
    PixelImage img(7, 5, Color(0.2f, 0.4f, 0.6f, 1));
    img.SetPixel(0, 0, Color(1, 0, 0, 0.5f));
    img.SetPixel(6, 4, Color(0, 1, 0));
    PixelImage back;
    ASSERT_TRUE(back.DecodePng(img.EncodePng()));
    EXPECT_EQ(back, img);

    std::string why;
    PixelImage kept = back;
    EXPECT_FALSE(back.DecodePng("not a png at all", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(back, kept);  // a failed decode loses nothing

    // A header claiming 60000 x 60000 pixels is refused before anything is allocated.
    std::string huge = PixelImage(1, 1, Color::White()).EncodePng();
    for (int at : {16, 20}) {  // IHDR width and height, big-endian
        huge[size_t(at) + 1] = char(0x00);
        huge[size_t(at) + 2] = char(0xEA);
        huge[size_t(at) + 3] = char(0x60);
    }
    EXPECT_FALSE(back.DecodePng(huge, &why));
    EXPECT_NE(why.find("too large"), std::string::npos) << why;
    EXPECT_EQ(back, kept);

    Texture tex(4, 4);
    EXPECT_TRUE(tex.LoadImage(img.EncodePng()));  // the decoder sets the size
    EXPECT_EQ(tex.width(), 7);
    LogCapture log;
    EXPECT_FALSE(tex.LoadImage("garbage"));
    EXPECT_EQ(tex.width(), 7);
}

TEST(ImageTest, DownsampledTakesTheMeanOfEachBlock) {
    PixelImage img(4, 2, Color::Black());
    img.SetPixel(0, 0, Color::White());  // one white pixel of the left block: a quarter grey
    img.SetPixel(2, 0, Color::White());
    img.SetPixel(3, 1, Color::White());  // half of the right block
    PixelImage small = img.Downsampled(2);
    ASSERT_EQ(small.width(), 2);
    ASSERT_EQ(small.height(), 1);
    EXPECT_EQ(small.pixels()[0], 64);
    EXPECT_EQ(small.pixels()[4], 128);
    EXPECT_EQ(small.pixels()[3], 255);  // opaque stays opaque
    EXPECT_EQ(img.Downsampled(1), img);
    EXPECT_TRUE(img.Downsampled(3).empty()) << "4 x 2 does not divide by 3";
}

TEST(ImageTest, SaveAndLoadFile) {
    auto dir = std::filesystem::temp_directory_path() / ("td_image_" + std::to_string(::getpid()));
    std::string path = (dir / "pics/ScreenShotLevel3.png").string();
    PixelImage img(16, 8, Color(0, 0.5f, 1));
    ASSERT_TRUE(img.SavePng(path));
    PixelImage back;
    ASSERT_TRUE(back.LoadPng(path));
    EXPECT_EQ(back, img);
    LogCapture log;
    EXPECT_FALSE(back.LoadPng((dir / "missing.png").string()));
    EXPECT_EQ(back, img);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace td::test
