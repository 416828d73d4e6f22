/*
 * Draws the liquid by geometry: it takes the bounding box of the incoming mesh, cuts it into
 * vertical strips and fills each strip with up to four coloured quads, one per slot, ending at the
 * surface. Slot boundaries and surface share one line formula, so they tilt together about the
 * middle of the box. The quads leave as one draw item with the colours in its vertices.
 */
#include "games/levels/watersort/liquid_shader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/render/render_service.h"

namespace games::watersort {
namespace {

// The wave is sampled at the strip edges and runs straight between them; 24 strips make at most 96
// quads.
constexpr int kStrips = 24;
constexpr float kMaxTilt = 80;  // degrees: the surface never turns vertical in the tube's space
constexpr float kPi = 3.14159265f;

}  // namespace

void LiquidShader(const engine::DrawItem& item, engine::ShaderContext& context) {
    if (!item.mesh || item.mesh->vertices.empty() || !item.material) return;
    const engine::Material& m = *item.material;
    const auto& verts = item.mesh->vertices;
    float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
    for (const engine::Vertex& v : verts) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const float w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    const float z = verts[0].position.z;
    const float alpha = verts[0].color.a / 255.0f;

    const float sarm = m.GetFloat("_SARM", 1);
    const float fill = m.GetFloat("_FillAmount", 0);
    const std::array<float, 3> steps{m.GetFloat("_Step_01", 0.25f), m.GetFloat("_Step_02", 0.5f), m.GetFloat("_Step_03", 0.75f)};
    const std::array<engine::Color, 4> colors{m.GetColor("_C1", engine::Color::Black()), m.GetColor("_C2", engine::Color::Black()),
                                              m.GetColor("_C3", engine::Color::Black()), m.GetColor("_C4", engine::Color::Black())};
    // The sign turns the lines against the tube: a _Rotation of 30 gives a slope of about -0.58,
    // so the level falls towards +x. Unclamped, the tangent would grow without bound near 90
    // degrees.
    const float tilt = std::clamp(-m.GetFloat("_Rotation", 0), -kMaxTilt, kMaxTilt) * kPi / 180;
    const float slope = std::tan(tilt);
    const float waveFreq = m.GetFloat("_WaveFreq", 0), waveRange = m.GetFloat("_WaveRange", 0);
    // An offset of 0.1 is one whole period of the sine.
    const float wavePhase = m.GetFloat("_WaveOffset", 0) * 2 * kPi * 10;
    const float cx = (x0 + x1) / 2;

    // A level line at height fraction f (from the bottom), at x.
    const auto level = [&](float f, float x) { return y0 + h * f * sarm + slope * (x - cx); };
    const auto surface = [&](float x) {
        const float u = (x - x0) / w;
        return level(fill, x) + waveRange * h * 0.006f * std::sin(u * waveFreq * 0.5f * kPi + wavePhase);
    };
    // Without this, a tilt or a wave crest would still show water at a fill of 0.
    if (fill <= 0) return;

    engine::Mesh& mesh = context.ScratchMesh();
    for (int s = 0; s < kStrips; ++s) {
        const float xa = x0 + w * static_cast<float>(s) / kStrips;
        const float xb = x0 + w * static_cast<float>(s + 1) / kStrips;
        for (int band = 0; band < 4; ++band) {
            const auto lower = [&](float x) { return band == 0 ? y0 : level(steps[static_cast<std::size_t>(band - 1)], x); };
            const auto upper = [&](float x) {
                const float top = band == 3 ? y1 : level(steps[static_cast<std::size_t>(band)], x);
                // Upright and without a wave, at height 100, fill 0.6 and the default steps, the
                // third slot ends at 60 instead of 75; the fourth gets its top at 60, under its
                // bottom at 75, and is skipped.
                return std::min(top, surface(x));
            };
            const float la = std::clamp(lower(xa), y0, y1), lb = std::clamp(lower(xb), y0, y1);
            const float ua = std::clamp(upper(xa), y0, y1), ub = std::clamp(upper(xb), y0, y1);
            if (ua <= la && ub <= lb) continue;
            engine::Color c = colors[static_cast<std::size_t>(band)];
            c.a *= alpha;
            const engine::Color32 c32 = engine::Color32::From(c);
            // Where the surface crosses a boundary inside a strip, one edge would turn upside
            // down; the maximum flattens it to zero height and leaves a triangle.
            mesh.AddQuad({{xa, la, z}, c32, {0, 0}}, {{xa, std::max(ua, la), z}, c32, {0, 1}},
                         {{xb, std::max(ub, lb), z}, c32, {1, 1}}, {{xb, lb, z}, c32, {1, 0}});
        }
    }
    if (mesh.Empty()) return;
    engine::DrawItem out = item;
    out.mesh = &mesh;
    out.texture = nullptr;
    out.material = nullptr;
    context.Emit(out);
}

void RegisterLiquidShader() {
    engine::Runtime::Current().Service<engine::RenderService>().Shaders().Register(kLiquidShader, LiquidShader);
}

}  // namespace games::watersort
