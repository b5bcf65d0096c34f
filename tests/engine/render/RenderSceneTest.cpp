#include "RenderFixture.h"

#include "engine/core/Time.h"

#include <cmath>

namespace td::test {
namespace {

float Luma(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

TEST_F(GlRenderTest, SceneShowsSkyAtTopAndFigureAtCentre) {
    Camera* cam = TestScene(0);
    Engine::RunFrame(1.0f / 60);  // particles advance, everything starts
    PixelImage img = Renderer::RenderToImage(*cam, 320, 180);
    ASSERT_EQ(img.width(), 320);
    ASSERT_EQ(img.height(), 180);
    if (const char* out = std::getenv("TD_RENDER_SHOTS")) img.SavePng(std::string(out) + "/scene.png");

    // Not blank: the picture has real contrast.
    float lo = 1, hi = 0;
    for (int y = 0; y < 180; y += 4)
        for (int x = 0; x < 320; x += 4) {
            float l = Luma(img.GetPixel(x, y));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    EXPECT_GT(hi - lo, 0.3f);

    // The sky of the clear day is blue at the top.
    Color top = img.GetPixel(160, 2);
    EXPECT_GT(top.b, top.r + 0.15f) << top.r << " " << top.g << " " << top.b;
    // The red figure is in the middle.
    Color mid = img.GetPixel(160, 90);
    EXPECT_GT(mid.r, mid.g + 0.2f) << mid.r << " " << mid.g << " " << mid.b;
    EXPECT_GT(mid.r, mid.b + 0.2f);
}

// A new sky is baked first into the cube faces the camera sees; the rest follow at the next
// picture, so looking anywhere afterwards shows what a first look that way shows.
TEST_F(GlRenderTest, TheSkyIsWholeInEveryDirectionAfterTheFirstPicture) {
    Camera* cam = TestScene(0);
    for (const char* name : {"Ground", "BlueBox", "YellowCyl", "Ramp", "Cone", "Figure", "Burst"})
        GameObject::Find(name)->SetActive(false);  // only the sky
    const Vec3 looks[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0.01f}, {0, -1, 0.01f}};
    auto picture = [&](const Vec3& look) {
        cam->transform().LookAt(cam->transform().position() + look);
        return Renderer::RenderToImage(*cam, 32, 32);
    };
    // Another sky in between makes the next picture bake `sky` anew, from where it looks.
    auto bakedLooking = [&](int sky, const Vec3& look) {
        RenderSettings::SetSkybox(Sky::Get(1 - sky));
        picture(look);
        RenderSettings::SetSkybox(Sky::Get(sky));
        return picture(look);
    };
    std::vector<PixelImage> first;
    for (const Vec3& look : looks) first.push_back(bakedLooking(0, look));
    for (const Vec3& look : looks) bakedLooking(1, look);  // every face holds the sunset
    bakedLooking(0, looks[0]);                              // the day again, looking ahead
    for (size_t i = 0; i < std::size(looks); ++i) {
        const Color a = first[i].GetPixel(16, 16), b = picture(looks[i]).GetPixel(16, 16);
        EXPECT_NEAR(a.r, b.r, 0.02f) << "look " << i;
        EXPECT_NEAR(a.g, b.g, 0.02f) << "look " << i;
        EXPECT_NEAR(a.b, b.b, 0.02f) << "look " << i;
    }
}

TEST_F(GlRenderTest, PngOfAFrameDecodesToTheSamePixels) {
    Camera* cam = TestScene(1);
    PixelImage img = Renderer::RenderToImage(*cam, 96, 64);
    std::string png = img.EncodePng();
    ASSERT_FALSE(png.empty());
    PixelImage back;
    ASSERT_TRUE(back.DecodePng(png));
    EXPECT_EQ(back, img);
}

TEST_F(GlRenderTest, WindowFrameReadsBackWhatTheCameraDraws) {
    Camera* cam = TestScene(0);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(1, 0, 1);
    cam->transform().LookAt(cam->transform().position() + Vec3(0, 1, 0));  // straight up: only background
    Renderer::Install();
    Engine::RunFrame(1.0f / 60);
    PixelImage frame = Renderer::ReadFrame();
    ASSERT_EQ(frame.width(), Window::Current()->drawableWidth());
    Color c = frame.GetPixel(frame.width() / 2, frame.height() / 2);
    EXPECT_NEAR(c.r, 1, 0.01f);
    EXPECT_NEAR(c.g, 0, 0.01f);
    EXPECT_NEAR(c.b, 1, 0.01f);
}

TEST_F(GlRenderTest, CullingMaskHidesLayers) {
    GameObject* box = Shape("Box", Mesh::Box(Vec3(4)), Color(1, 0, 0), {0, 0, 5});
    box->SetLayer(5);
    GameObject* go = GameObject::Create("Cam");
    Camera* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 1);
    EXPECT_LT(Renderer::RenderToImage(*cam, 32, 32).GetPixel(16, 16).b, 0.1f);  // the red box
    cam->cullingMask = ~(1u << 5);
    EXPECT_GT(Renderer::RenderToImage(*cam, 32, 32).GetPixel(16, 16).b, 0.95f);  // the background
}

TEST_F(GlRenderTest, TransparentSurfaceBlendsOverWhatIsBehind) {
    Shape("Back", Mesh::Box(Vec3(6, 6, 0.2f)), Color(0, 0, 1), {0, 0, 8})->GetComponent<MeshRenderer>()
        ->sharedMaterial()->shader = ShaderKind::Unlit;
    auto glass = std::make_shared<Material>(Color(1, 0, 0, 0.5f), ShaderKind::Unlit);
    GameObject* front = GameObject::Create("Glass");
    front->AddComponent<MeshRenderer>(Mesh::Box(Vec3(2, 2, 0.1f)), glass);
    front->transform().SetPosition({0, 0, 4});
    RenderSettings::fog = false;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    Color c = Renderer::RenderToImage(*cam, 32, 32).GetPixel(16, 16);
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.5f, 0.05f);
}

TEST_F(GlRenderTest, NineSkiesLookDifferent) {
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform().SetEulerAngles({-15, 0, 0});
    std::vector<Vec3> mean;
    for (int i = 0; i < Sky::kCount; ++i) {
        RenderSettings::SetSkybox(Sky::Get(i));
        PixelImage img = Renderer::RenderToImage(*cam, 48, 32);
        if (const char* out = std::getenv("TD_RENDER_SHOTS"))
            Renderer::RenderToImage(*cam, 320, 180).SavePng(std::string(out) + "/sky" + std::to_string(i) + ".png");
        Vec3 m(0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) m += img.GetPixel(x, y).rgb();
        mean.push_back(m / float(img.width() * img.height()));
    }
    for (int a = 0; a < Sky::kCount; ++a)
        for (int b = a + 1; b < Sky::kCount; ++b)
            EXPECT_GT(glm::length(mean[size_t(a)] - mean[size_t(b)]), 0.05f) << Sky::Name(a) << " vs " << Sky::Name(b);
}

TEST_F(GlRenderTest, EveryParticlePresetShows) {
    using Preset = ParticleSystem* (*)(GameObject&);
    struct Case { const char* name; Preset make; } cases[] = {
        {"blood", &ParticlePresets::BloodSpray},
        {"dust", [](GameObject& g) { return ParticlePresets::DustPuff(g); }},
        {"screws", &ParticlePresets::ScrewsAndBolts},
        {"explosion", [](GameObject& g) { return ParticlePresets::Explosion(g); }},
        {"exhaust", &ParticlePresets::ExhaustSmoke},
        {"sparkle", &ParticlePresets::Sparkle},
    };
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -35, 0});
    sun->AddComponent<Light>();
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 1, -6});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.55f, 0.7f, 0.85f);
    const PixelImage empty = Renderer::RenderToImage(*cam, 128, 96);
    for (const Case& c : cases) {
        GameObject* fx = GameObject::Create(c.name);
        fx->transform().SetPosition({0, 1, 0});
        fx->transform().SetEulerAngles({-60, 0, 0});  // spray upwards
        c.make(*fx)->Play();
        for (int i = 0; i < 12; ++i) Engine::RunFrame(1.0f / 60);
        PixelImage img = Renderer::RenderToImage(*cam, 128, 96);
        if (const char* out = std::getenv("TD_RENDER_SHOTS"))
            Renderer::RenderToImage(*cam, 320, 240).SavePng(std::string(out) + "/fx_" + c.name + ".png");
        int changed = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 128; ++x)
                changed += glm::length(img.GetPixel(x, y).rgb() - empty.GetPixel(x, y).rgb()) > 0.04f;
        EXPECT_GT(changed, 15) << c.name;
        Destroy(fx);
        Engine::RunFrame(1.0f / 60);
    }
}

// A puff right in front of the lens would veil the whole view (and shade all of it): it fades
// out by how much of the view's height it covers, from 10%, and is left out from 25%.
TEST_F(GlRenderTest, AParticleFadesOutAsItFillsTheView) {
    ParticleSettings s;
    s.speed = {0, 0};
    s.lifetime = {100, 100};
    s.size = {1, 1};
    s.radius = 0;
    s.worldSpace = false;  // the puff moves with its object
    s.startColor = s.startColorAlt = Color(1, 0, 0);
    s.colorOverLifeEnd = Color::White();
    GameObject* fx = GameObject::Create("Puff");
    fx->AddComponent<ParticleSystem>(s)->Emit(1);
    RenderSettings::fog = false;
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();  // 60° lens, looking along +Z
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 1);
    // Depth (m) and the most red in the picture (a pixel near the soft centre): 1 m across
    // covers 9% of the view's height at 10 m, 17% at 5 m (half faded), 29% at 3 m (gone).
    struct Case { float depth, redLo, redHi; } cases[] = {{10, 0.6f, 1.01f}, {5, 0.25f, 0.55f}, {3, -1, 0.01f}};
    for (const Case& c : cases) {
        fx->transform().SetPosition({0, 0, c.depth});
        const PixelImage img = Renderer::RenderToImage(*cam, 128, 72);
        float red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) red = std::max(red, img.GetPixel(x, y).r);
        EXPECT_GT(red, c.redLo) << "at " << c.depth << " m";
        EXPECT_LT(red, c.redHi) << "at " << c.depth << " m";
    }
}

// A box's slanted edge: drawn plainly every pixel is either box or background; supersampled,
// the pixels along the edge are blends of the two, and the inside keeps its colour.
TEST_F(GlRenderTest, SupersampledPicturesHaveSmoothEdges) {
    RenderSettings::fog = false;
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->shadows = LightShadows::None;
    auto unlit = std::make_shared<Material>(Color(1, 0, 0));
    unlit->shader = ShaderKind::Unlit;
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshRenderer>(Mesh::Box(Vec3(2)), unlit);
    box->transform().SetEulerAngles({0, 0, 20});
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -6});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 1);
    auto blends = [](const PixelImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Color c = img.GetPixel(x, y);
                if (c.r > 0.1f && c.r < 0.9f) ++n;
            }
        return n;
    };
    PixelImage plain = Renderer::RenderToImage(*cam, 64, 64);
    PixelImage smooth = Renderer::RenderToImage(*cam, 64, 64, 4);
    ASSERT_EQ(smooth.width(), 64);
    ASSERT_EQ(smooth.height(), 64);
    EXPECT_LE(blends(plain), 2);
    EXPECT_GT(blends(smooth), 20);
    EXPECT_NEAR(smooth.GetPixel(32, 32).r, 1.0f, 0.02f);
    EXPECT_NEAR(smooth.GetPixel(1, 1).b, 1.0f, 0.02f);
}

// A picture lit by a sun of its own under a sky of its own leaves the scene's look as it was.
TEST_F(GlRenderTest, ASceneLookChangedForOnePictureComesBack) {
    Camera* cam = TestScene(0);
    Light* sceneSun = Light::main();
    ASSERT_NE(sceneSun, nullptr);
    const Color before = Renderer::RenderToImage(*cam, 32, 32).GetPixel(16, 20);
    GameObject* dim = GameObject::Create("DimSun");
    auto* dimSun = dim->AddComponent<Light>();
    dimSun->SetEnabled(false);  // never the scene's sun on its own
    dimSun->intensity = 0.0f;
    Color during;
    {
        ScopedRenderSettings keep;
        RenderSettings::SetSkybox(Sky::Get(4));
        RenderSettings::fog = false;
        RenderSettings::sun = dimSun;
        EXPECT_EQ(Light::main(), dimSun);
        during = Renderer::RenderToImage(*cam, 32, 32).GetPixel(16, 20);
    }
    EXPECT_LT(during.r, before.r - 0.1f) << "the figure lit by the dim sun is darker";
    EXPECT_EQ(Light::main(), sceneSun);
    EXPECT_EQ(RenderSettings::skybox(), Sky::Get(0));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_EQ(Renderer::RenderToImage(*cam, 32, 32).GetPixel(16, 20), before);

    // A chosen sun that goes away leaves the scene's own.
    RenderSettings::sun = dimSun;
    Destroy(dim);
    Engine::RunFrame(1.0f / 60);
    EXPECT_EQ(Light::main(), sceneSun);
}

TEST_F(RenderTest, NullRendererGivesPicturesInTheClearColour) {
    Renderer::UseNull();
    Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 1, 0);
    PixelImage img = Renderer::RenderToImage(*cam, 512, 512);
    EXPECT_EQ(img.width(), 512);
    EXPECT_EQ(img.GetPixel(100, 100), Color(0, 1, 0));
    EXPECT_TRUE(Renderer::RenderToImage(*cam, 0, 512).empty());
    if (GlAvailable()) Renderer::UseGl();
}

} // namespace
} // namespace td::test
