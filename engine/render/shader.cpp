/*
 * Turns a draw item into what the back end draws, through a routine looked up by the name in the
 * item's material. ShaderRegistry::Run picks the routine, which passes finished items to the
 * context's emitter. Routines that change pixels or geometry work on copies: textures come from
 * the DerivedTextures cache, which follows the source's version, and geometry goes into the one
 * scratch mesh. That mesh is shared, so a routine has to emit it before asking for it again.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

TexturePtr DerivedTextures::Get(const TexturePtr& source, std::string_view kind, const Make& make) {
    if (!source) return nullptr;
    for (Entry& e : m_Entries) {
        // The raw pointer is a cheap first test. lock() confirms it, because a new texture can get
        // the address of a freed one, and the freed one's weak pointer then locks to null.
        if (e.key != source.get() || e.kind != kind || e.source.lock() != source) continue;
        // The copy is refilled in place, so items already holding the result pointer see the new
        // pixels.
        if (e.version != source->Version()) {
            make(*source, *e.result);
            e.version = source->Version();
        }
        return e.result;
    }
    auto out = std::make_shared<Texture>(source->Width(), source->Height());
    out->SetName(source->Name() + "#" + std::string(kind));
    out->SetFilter(source->Filter());
    make(*source, *out);
    m_Entries.push_back({source, source.get(), std::string(kind), source->Version(), out});
    return out;
}

void DerivedTextures::Prune() {
    std::erase_if(m_Entries, [](const Entry& e) { return e.source.expired(); });
}

ShaderRegistry::ShaderRegistry() {
    Register("Default", shaders::Default);
    Register("UI/Grey", shaders::Grey);
    Register("CircleWipe", shaders::CircleWipe);
}

void ShaderRegistry::Register(std::string name, Shader shader) { m_Shaders[std::move(name)] = std::move(shader); }

bool ShaderRegistry::Has(std::string_view name) const { return m_Shaders.find(name) != m_Shaders.end(); }

void ShaderRegistry::Run(const DrawItem& item, ShaderContext& context) {
    if (!item.material) {
        shaders::Default(item, context);
        return;
    }
    const std::string& name = item.material->Shader();
    auto it = m_Shaders.find(name);
    if (it == m_Shaders.end()) {
        // Reported names are remembered, so an item drawn every frame with a missing shader logs
        // one line, not one a frame.
        if (std::find(m_Reported.begin(), m_Reported.end(), name) == m_Reported.end()) {
            m_Reported.push_back(name);
            log::Warning("Unknown shader \"{}\": drawn with Default", name);
        }
        shaders::Default(item, context);
        return;
    }
    it->second(item, context);
}

namespace shaders {
namespace {

const TexturePtr& TextureOf(const DrawItem& item) {
    // Static, because the function returns a reference and needs an empty pointer that outlives
    // the call.
    static const TexturePtr none;
    if (item.texture) return item.texture;
    return item.material ? item.material->MainTexture() : none;
}

std::uint8_t Luma(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The weights add up to 1000 and the 500 rounds to nearest: white stays 255, and pure red
    // gives (76245 + 500) / 1000 = 76.
    return static_cast<std::uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

}  // namespace

void Default(const DrawItem& item, ShaderContext& context) {
    if (item.texture || !item.material || !item.material->MainTexture()) {
        context.Emit(item);
        return;
    }
    DrawItem copy = item;
    copy.texture = item.material->MainTexture();
    context.Emit(copy);
}

void Grey(const DrawItem& item, ShaderContext& context) {
    if (!item.mesh) return;
    DrawItem out = item;
    out.texture = context.Derived().Get(TextureOf(item), "grey", [](const Texture& src, Texture& dst) {
        auto& px = dst.MutablePixels();
        const auto& in = src.Pixels();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const std::uint8_t l = Luma(in[i].r, in[i].g, in[i].b);
            px[i] = {l, l, l, in[i].a};
        }
    });
    // ScratchMesh empties the mesh it returns, so the incoming item must not itself use the
    // scratch mesh. Vertex colours are greyed too, since they multiply the texture and would tint
    // it again.
    Mesh& mesh = context.ScratchMesh();
    mesh = *item.mesh;
    for (Vertex& v : mesh.vertices) {
        const std::uint8_t l = Luma(v.color.r, v.color.g, v.color.b);
        v.color = {l, l, l, v.color.a};
    }
    out.mesh = &mesh;
    context.Emit(out);
}

void CircleWipe(const DrawItem& item, ShaderContext& context) {
    if (!item.mesh || item.mesh->vertices.empty()) return;
    constexpr float kShowAll = 0.46f;
    const float radium = item.material ? item.material->GetFloat("_Radium", kShowAll) : kShowAll;
    if (radium >= kShowAll) return;  // the hole covers the whole rectangle

    // The item's rectangle in its local space, and its colour and texture coordinates.
    const auto& verts = item.mesh->vertices;
    float x0 = verts[0].position.x, x1 = x0, y0 = verts[0].position.y, y1 = y0;
    float u0 = verts[0].uv.x, u1 = u0, v0 = verts[0].uv.y, v1 = v0;
    for (const Vertex& v : verts) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float halfW = (x1 - x0) / 2, halfH = (y1 - y0) / 2;
    if (halfW <= 0 || halfH <= 0) return;
    // With half sizes 30 and 40 the half diagonal is 50, so _Radium 0.23 gives a radius of 25; a
    // negative value counts as 0 and leaves no hole.
    const float radius = std::max(0.0f, radium / kShowAll) * std::sqrt(halfW * halfW + halfH * halfH);
    const Color32 colour = verts[0].color;
    const float z = verts[0].position.z;
    const auto vertexAt = [&](float x, float y) {
        const float fu = (x - x0) / (x1 - x0), fv = (y - y0) / (y1 - y0);
        return Vertex{{x, y, z}, colour, {u0 + (u1 - u0) * fu, v0 + (v1 - v0) * fv}};
    };

    // Rays from the centre at even steps plus the four corners: between two rays the rectangle's
    // edge is straight, so each pair of rays makes one quad from the hole's rim to the edge.
    constexpr int kSteps = 96;
    std::vector<float> angles;
    angles.reserve(kSteps + 4);
    for (int i = 0; i < kSteps; ++i) angles.push_back(2 * kPi * static_cast<float>(i) / kSteps);
    // Without rays through the corners, the quad spanning a corner would cut it off. atan2 is
    // negative for the lower two, so a full turn is added to sort them among the even steps.
    for (float a : {std::atan2(halfH, halfW), std::atan2(halfH, -halfW), std::atan2(-halfH, -halfW), std::atan2(-halfH, halfW)}) {
        angles.push_back(a < 0 ? a + 2 * kPi : a);
    }
    std::sort(angles.begin(), angles.end());

    Mesh& mesh = context.ScratchMesh();
    for (float a : angles) {
        const float dx = std::cos(a), dy = std::sin(a);
        // Distance from the centre to the rectangle's edge along the ray.
        const float tx = std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : 1e30f;
        const float edge = std::min(tx, ty);
        // The circle can reach past the nearest sides; the rim then stops at the edge, and a quad
        // between two such rays has no area.
        const float rim = std::min(radius, edge);
        mesh.vertices.push_back(vertexAt(cx + dx * rim, cy + dy * rim));
        mesh.vertices.push_back(vertexAt(cx + dx * edge, cy + dy * edge));
    }
    const auto n = static_cast<std::uint32_t>(angles.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        // The last ray pairs with the first, which closes the ring.
        const std::uint32_t j = (i + 1) % n;
        const std::uint32_t inA = 2 * i, outA = 2 * i + 1, inB = 2 * j, outB = 2 * j + 1;
        mesh.AddTriangle(inA, outA, outB);
        mesh.AddTriangle(outB, inB, inA);
    }
    DrawItem out = item;
    out.texture = TextureOf(item);
    out.mesh = &mesh;
    context.Emit(out);
}

}  // namespace shaders
}  // namespace engine
