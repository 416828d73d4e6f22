// A headless 540 x 960 frame of the water-sort board at its fullest: 14 tubes in two rows of 7,
// each a glass over a liquid image drawn by the liquid shader, the waves moving on every tube (as
// the tubes do each frame) and one tube tilted mid-pour with its stream, its level and angle
// changing each frame. Reports milliseconds per frame (the frame loop with the drawing).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_factory.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "games/levels/watersort/liquid_shader.h"
#include "games/levels/watersort/water_sort_colors.h"

namespace {

using namespace engine;

// Measures the cost of whole frames by building a canvas of tubes once and then stepping the
// runtime in the timed loop. AddImage makes the coloured rectangles that the tubes and the stream
// consist of. The benchmark keeps each liquid's material, and changing those materials between
// steps is what animates the picture, with the object tree left as built. The runtime must exist
// before any object is created, and the back end is set before the first step.
Image& AddImage(SceneObject& parent, const char* name, Vector2 size, Vector2 at, Color color) {
    SceneObject& o = SceneObject::CreateWith<RectTransform>(name, &parent);
    // The unchecked cast holds only because CreateWith was asked for a RectTransform on the line
    // above.
    auto& rect = static_cast<RectTransform&>(o.GetTransform());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    Image& image = o.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

void BM_WaterSortFrame(benchmark::State& state) {
    Runtime runtime;
    RegisterUiTypes();
    auto& render = runtime.Service<RenderService>();
    render.SetBackend(std::make_unique<HeadlessBackend>(540, 960));
    games::watersort::RegisterLiquidShader();
    SceneObject::Create("Camera").AddComponent<Camera>();
    SceneObject& root = SceneObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    // The reference size is exactly twice the 540 x 960 target on both axes, so the two share one
    // aspect ratio.
    root.AddComponent<CanvasScaler>().referenceResolution = {1080, 1920};
    const SpritePtr rounded = sprites::RoundedRect(96, 96, 24);
    std::vector<MaterialPtr> liquids;
    RectTransform* pouring = nullptr;
    for (int i = 0; i < 14; ++i) {
        // Tube 9 gets row 1 and column 2, which puts it at x = (2 - 3) * 140 = -140 and y = -200.
        const int row = i / 7, col = i % 7;
        SceneObject& tube = SceneObject::CreateWith<RectTransform>("Tube" + std::to_string(i), &root);
        auto& rect = static_cast<RectTransform&>(tube.GetTransform());
        rect.SetSizeDelta({150, 480});
        rect.SetAnchoredPosition({(static_cast<float>(col) - 3) * 140, row == 0 ? 200.0f : -200.0f});
        // Scaled, a tube is 96 wide and about 307 high, so neighbours 140 apart and rows 400 apart
        // do not overlap while upright.
        rect.SetLocalScale({0.64f, 0.64f, 1});
        Image& back = AddImage(tube, "Back", {132, 452}, {0, -6}, {1, 1, 1, 0.19f});
        back.SetSprite(rounded);
        Image& liquid = AddImage(tube, "Liquid", {112, 400}, {0, -30}, Color::White());
        // Every tube needs a material of its own: with a shared one, tilting or draining tube 0
        // would change all the others.
        auto material = std::make_shared<Material>(games::watersort::kLiquidShader);
        // The remainder plus one keeps ids within 1 to 12. Tube 0 gets 2, 3, 4, 5 and tube 13 gets
        // 5, 6, 7, 8.
        for (int s = 1; s <= 4; ++s) material->SetColor("_C" + std::to_string(s), games::watersort::GetWaterColorWithId((i * 3 + s) % 12 + 1));
        // Tubes 4 and 9 start empty, the other twelve full.
        material->SetFloat("_FillAmount", i % 5 == 4 ? 0.0f : 1.0f);
        material->SetFloat("_WaveFreq", 12);
        material->SetFloat("_WaveRange", 2);
        liquid.SetMaterial(material);
        liquids.push_back(material);
        AddImage(tube, "WallLeft", {8, 430}, {-62, -6}, {0.9f, 0.95f, 1, 1});
        AddImage(tube, "WallRight", {8, 430}, {62, -6}, {0.9f, 0.95f, 1, 1});
        if (i == 0) pouring = &rect;
    }
    // Parented to the canvas and not to tube 0, so the stream stays upright when that tube is
    // turned.
    AddImage(root, "Stream", {18, 300}, {-300, 250}, games::watersort::GetWaterColorWithId(3));
    pouring->SetLocalEulerAngles({0, 0, -70});
    // One step ahead of the loop keeps first-frame work out of the timing.
    runtime.Step(1.0f / 60);
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (const MaterialPtr& m : liquids) m->SetFloat("_WaveOffset", t * 0.1f);
        // Subtracting the whole seconds leaves a fraction that climbs from 0 towards 1 and drops
        // back each simulated second. At t = 2.5 the rotation is -75 and the fill 0.625. Only the
        // shader's angle moves; the tube's transform stays at -70.
        liquids[0]->SetFloat("_Rotation", -70 - 10 * (t - static_cast<float>(static_cast<int>(t))));
        liquids[0]->SetFloat("_FillAmount", 0.75f - 0.25f * (t - static_cast<float>(static_cast<int>(t))));
        // The fixed step makes the animation depend on the iteration count, not on the machine's
        // speed.
        runtime.Step(1.0f / 60);
    }
    state.counters["frames_drawn"] = static_cast<double>(render.FramesDrawn());
}
BENCHMARK(BM_WaterSortFrame)->Unit(benchmark::kMillisecond);

}  // namespace
