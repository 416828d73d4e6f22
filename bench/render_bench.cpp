// Headless rendering of a full 1080x1920 frame into the software surface: 500 sprites (rounded
// panels, sliced and simple, circles; one in five translucent, tinted) and 200 single-line texts of
// glyph quads from the font atlas, over the camera's clear. Two scenes:
//   typical: sprites 30-200 px (icons, buttons, tiles): about 1.3 screens of sprite pixels
//   heavy:   a quarter of the sprites are large sliced panels up to 400x200: about 5 screens
// Reports milliseconds per frame and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/headless_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/render_source.h"
#include "engine/render/sprite_factory.h"
#include "engine/render/sprite_renderer.h"

namespace {

// A line of text as glyph quads, built once (text textures are cached, never rebuilt per frame).
class BenchText : public engine::Behaviour, public engine::RenderSource {
public:
    BenchText(const std::string& text, int size, engine::Color32 colour, int order)
        : Behaviour(engine::kHookNone), m_Order(order) {
        engine::Font& font = engine::Font::Get(engine::FontStyle::Regular, size);
        float pen = 0;
        char32_t previous = 0;
        constexpr float kUnitsPerPixel = 0.01f;
        for (std::size_t pos = 0; pos < text.size();) {
            const char32_t cp = engine::Font::NextCodepoint(text, pos);
            if (previous) pen += font.Kerning(previous, cp);
            previous = cp;
            const engine::GlyphInfo& g = font.Glyph(cp);
            if (g.page) {
                m_Page = g.page;
                const float x0 = (pen + g.offset.x) * kUnitsPerPixel, y1 = g.offset.y * kUnitsPerPixel;
                const float x1 = x0 + g.pixels.width * kUnitsPerPixel, y0 = y1 - g.pixels.height * kUnitsPerPixel;
                const float ps = static_cast<float>(g.page->Width());
                const float u0 = g.pixels.x / ps, u1 = (g.pixels.x + g.pixels.width) / ps;
                const float v1 = 1 - g.pixels.y / ps, v0 = 1 - (g.pixels.y + g.pixels.height) / ps;
                m_Mesh.AddQuad({{x0, y0, 0}, colour, {u0, v0}}, {{x0, y1, 0}, colour, {u0, v1}},
                               {{x1, y1, 0}, colour, {u1, v1}}, {{x1, y0, 0}, colour, {u1, v0}});
            }
            pen += g.advance;
        }
    }
    void Collect(const engine::Camera&, engine::DrawList& out) override {
        engine::DrawItem item;
        item.key.sortingOrder = m_Order;
        item.key.hierarchyOrder = engine::Runtime::Current().Service<engine::RenderRegistry>().HierarchyOrder(Owner());
        item.mesh = &m_Mesh;
        item.localToWorld = GetTransform().LocalToWorld();
        item.texture = m_Page;
        out.Add(std::move(item));
    }

protected:
    void OnEnable() override { RegisterSource(); }
    void OnDisable() override { UnregisterSource(); }

private:
    int m_Order;
    engine::Mesh m_Mesh;
    engine::TexturePtr m_Page;
};

// Deterministic pseudo-random numbers for the layout.
struct Lcg {
    std::uint32_t s = 12345;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

long PeakResidentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(f);
    return kb;
}

void BuildScene(bool heavy) {
    using namespace engine;
    auto& cam = SceneObject::Create("Camera").AddComponent<Camera>();
    cam.orthographicSize = 9.6f;
    Lcg rnd;
    for (int i = 0; i < 500; ++i) {
        auto& r = SceneObject::Create("sprite").AddComponent<SpriteRenderer>();
        const int kind = i % 4;
        const int size = 60 + static_cast<int>(rnd.Next() * 140);
        if (kind == 0) {
            r.SetSprite(sprites::RoundedRect(64, 64, 24));
            r.SetDrawMode(SpriteDrawMode::Sliced);
            const float k = heavy ? 50.0f : 100.0f;
            r.SetSize({static_cast<float>(size) / k, static_cast<float>(size) / (2 * k)});
        } else if (kind == 1) {
            r.SetSprite(sprites::RoundedRect(size, size / 2, 16));
        } else if (kind == 2) {
            r.SetSprite(sprites::Circle(size / 2));
        } else {
            r.SetSprite(sprites::RoundedRect(size / 2, size / 2, 8));
        }
        const float alpha = (i % 5 == 0) ? 0.6f : 1.0f;
        r.SetColor(Color{rnd.Next(), rnd.Next(), rnd.Next(), alpha});
        r.SetSortingOrder(i % 7);
        r.GetTransform().SetPosition({(rnd.Next() - 0.5f) * 10, (rnd.Next() - 0.5f) * 18, 0});
    }
    const char* words[] = {"Level 12", "Best: 4,096", "Play", "Daily puzzle", "Settings", "Water Sort", "Sudoku 9x9", "Mancala"};
    const int sizes[] = {36, 48, 64};
    for (int i = 0; i < 200; ++i) {
        auto& t = SceneObject::Create("text").AddComponent<BenchText>(words[i % 8], sizes[i % 3], Color32{255, 255, 255, 255}, 7);
        t.GetTransform().SetPosition({(rnd.Next() - 0.7f) * 8, (rnd.Next() - 0.5f) * 18, 0});
    }
}

// Both scenes at full size (1080x1920) and at the half size of headless runs (540x960), on the
// rasteriser's worker threads (-1: the machine's default) or on the calling thread alone (0).
void BM_RenderFullFrame(benchmark::State& state) {
    engine::Runtime runtime;
    auto& render = runtime.Service<engine::RenderService>();
    const int width = static_cast<int>(state.range(1)), threads = static_cast<int>(state.range(2));
    render.SetBackend(std::make_unique<engine::HeadlessBackend>(width, width * 16 / 9, threads));
    BuildScene(state.range(0) != 0);
    runtime.Step();  // glyphs rasterised, meshes built
    for (auto _ : state) render.Render();
    state.counters["threads"] = threads < 0 ? engine::SoftwareRasterizer::DefaultThreads() + 1 : threads + 1;
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_RenderFullFrame)
    ->ArgNames({"heavy", "width", "workers"})
    ->ArgsProduct({{0, 1}, {1080, 540}, {-1, 0}})
    ->Unit(benchmark::kMillisecond);

// A frame where nothing changed: collecting and fingerprinting only, no drawing.
void BM_IdleFrame(benchmark::State& state) {
    engine::Runtime runtime;
    auto& render = runtime.Service<engine::RenderService>();
    render.SetBackend(std::make_unique<engine::HeadlessBackend>(1080, 1920));
    BuildScene(false);
    runtime.Step();
    const auto drawn = render.FramesDrawn();
    for (auto _ : state) render.RenderIfNeeded();
    if (render.FramesDrawn() != drawn) state.SkipWithError("an idle frame was drawn");
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
