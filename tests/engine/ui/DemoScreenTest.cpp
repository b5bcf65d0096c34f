// The demo screen drawn for real under a (virtual) display and saved as a PNG to look at.
#include "DemoScreen.h"
#include "UIFixture.h"

#include "engine/core/Resources.h"
#include "engine/ui/UIRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>
#include <vector>

namespace td::test {

namespace {
constexpr int kW = 1280, kH = 720;

// A window of our own with a GL 3.3 core context drawing into an off-screen framebuffer.
struct GlTarget {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GLuint fbo = 0, color = 0;

    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("ui demo", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (!context) return false;
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kW, kH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~GlTarget() {
        UIRenderer::Shutdown();
        if (context) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &color);
            SDL_GL_DeleteContext(context);
        }
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

struct Pixels {
    std::vector<uint8_t> rgba;  // rows from the top
    Vec4 At(int x, int y) const {  // y from the top
        const uint8_t* p = &rgba[(size_t(y) * kW + size_t(x)) * 4];
        return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
    }
};
} // namespace

class DemoScreenTest : public UITest {
protected:
    void TearDown() override {
        UITest::TearDown();
        Resources::Clear();
    }
};

TEST_F(DemoScreenTest, DrawsTheMenuScreenCrispAndUncluttered) {
    GlTarget gl;
    if (!gl.Open()) GTEST_SKIP() << "no display for GL: " << SDL_GetError();
    Screen::Set(kW, kH);
    DemoScreen d = BuildDemoScreen();
    // The 3D view's stand-in: a Render hook added after the canvas woke, as a renderer set up
    // late would be; the UI must still land on top of it.
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    Engine::AddHook(FramePhase::Render, [](float) {
        glViewport(0, 0, kW, kH);
        glClearColor(0.42f, 0.68f, 0.93f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, kW, kH / 3);
        glClearColor(0.36f, 0.62f, 0.30f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    Frames(3);

    Pixels px;
    px.rgba.resize(size_t(kW) * kH * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.rgba.data());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // GL rows come bottom first.
    std::vector<uint8_t> flipped(px.rgba.size());
    for (int y = 0; y < kH; ++y)
        std::copy_n(px.rgba.begin() + (kH - 1 - y) * kW * 4, kW * 4, flipped.begin() + y * kW * 4);
    px.rgba = flipped;
    ASSERT_TRUE(stbi_write_png(TD_UI_DEMO_PNG, kW, kH, 4, px.rgba.data(), kW * 4));
    std::printf("demo screen written to %s\n", TD_UI_DEMO_PNG);

    // The coin icon comes from a renderer texture.
    Rect coin = d.coinIcon->GetComponent<RectTransform>()->ScreenBounds();
    Vec4 gold = px.At(int(coin.center().x), kH - int(coin.center().y));
    EXPECT_GT(gold.r, 0.85f);
    EXPECT_LT(gold.b, 0.35f);

    // The play button's face is green where no label covers it.
    Rect play = d.playButton->GetComponent<RectTransform>()->ScreenBounds();
    Vec4 face = px.At(int(play.min.x + 30), kH - int(play.center().y));
    EXPECT_GT(face.g, 0.6f);
    EXPECT_LT(face.r, 0.45f);
    // Its label is white with a dark outline: both show inside the button.
    int white = 0, dark = 0;
    for (int y = int(play.min.y); y < int(play.max().y); ++y)
        for (int x = int(play.min.x); x < int(play.max().x); ++x) {
            Vec4 c = px.At(x, kH - 1 - y);
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) ++white;
            if (c.r < 0.12f && c.g < 0.12f && c.b < 0.2f) ++dark;
        }
    EXPECT_GT(white, 400);
    EXPECT_GT(dark, 200);
    // Crisp: most label pixels are fully on or fully off, few are blurred in between.
    Rect name = d.rows[0]->transform().Find("nameTxt")->gameObject()->GetComponent<RectTransform>()->ScreenBounds();
    int solid = 0, partial = 0;
    for (int y = int(name.min.y); y < int(name.max().y); ++y)
        for (int x = int(name.min.x); x < int(name.min.x + 150); ++x) {
            float l = px.At(x, kH - 1 - y).r;
            if (l > 0.9f) ++solid;
            else if (l > 0.4f) ++partial;
        }
    EXPECT_GT(solid, 150);
    EXPECT_LT(partial, solid);

    // Nothing overlaps: the settings widgets, and the rows of the list.
    auto bounds = [](GameObject* g) { return g->GetComponent<RectTransform>()->ScreenBounds(); };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.min.x < b.max().x - 0.5f && b.min.x < a.max().x - 0.5f && a.min.y < b.max().y - 0.5f &&
               b.min.y < a.max().y - 0.5f;
    };
    for (size_t i = 0; i < d.panelWidgets.size(); ++i)
        for (size_t j = i + 1; j < d.panelWidgets.size(); ++j)
            EXPECT_FALSE(overlap(bounds(d.panelWidgets[i]), bounds(d.panelWidgets[j])))
                << d.panelWidgets[i]->name() << " / " << d.panelWidgets[j]->name();
    ASSERT_EQ(d.rows.size(), 20u);
    for (size_t i = 1; i < d.rows.size(); ++i) EXPECT_FALSE(overlap(bounds(d.rows[i - 1]), bounds(d.rows[i])));
    EXPECT_FALSE(overlap(bounds(d.list), bounds(d.panelWidgets[1])));
}

} // namespace td::test
