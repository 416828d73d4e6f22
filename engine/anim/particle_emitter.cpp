/*
 * Simulates particles and draws them as one mesh. Each Update passes its time step to Advance,
 * which first ages and moves the live particles, then emits those due in the elapsed part of the
 * cycle. Collect later turns the particles into quads, rebuilding only when m_MeshDirty is set, so
 * code that changes the particles must set that flag. m_State and m_Emitting are separate because
 * an emitter whose single cycle has ended stays Playing until its last particle dies.
 */
#include "engine/anim/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/platform/platform_random.h"
#include "engine/render/camera.h"
#include "engine/render/render_codecs.h"
#include "engine/render/sprite_factory.h"
#include "engine/time/time.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;  // world units per second squared
constexpr int kDefaultSpritePixels = 64;
}  // namespace

const TypeInfo& ParticleEmitter::StaticType() {
    // Sprite and material go through their setters rather than as plain fields, because the
    // setters also update m_MeshDirty and m_OwnMaterial.
    static const TypeInfo info =
        TypeInfo::Make<ParticleEmitter>("ParticleEmitter", &Behaviour::StaticType())
            .Field("duration", &ParticleEmitter::duration)
            .Field("looping", &ParticleEmitter::looping)
            .Field("playOnAwake", &ParticleEmitter::playOnAwake)
            .Field("unscaledTime", &ParticleEmitter::unscaledTime)
            .Field("startLifetime", &ParticleEmitter::startLifetime)
            .Field("startSpeed", &ParticleEmitter::startSpeed)
            .Field("startSize", &ParticleEmitter::startSize)
            .Field("startRotation", &ParticleEmitter::startRotation)
            .Field("startColor", &ParticleEmitter::startColor)
            .Field("gravityModifier", &ParticleEmitter::gravityModifier)
            .Field("maxParticles", &ParticleEmitter::maxParticles)
            .Field("simulationSpace", &ParticleEmitter::simulationSpace)
            .Field("rateOverTime", &ParticleEmitter::rateOverTime)
            .Field("bursts", &ParticleEmitter::bursts)
            .Field("shapeRadius", &ParticleEmitter::shapeRadius)
            .Field("shapeAngle", &ParticleEmitter::shapeAngle)
            .Field("colorOverLifetime", &ParticleEmitter::colorOverLifetime)
            .Field("sizeOverLifetime", &ParticleEmitter::sizeOverLifetime)
            .Property("sprite", &ParticleEmitter::GetSprite, &ParticleEmitter::SetSprite)
            .Property("sortingLayerName", &ParticleEmitter::SortingLayerName, &ParticleEmitter::SetSortingLayerName)
            .Property("sortingOrder", &ParticleEmitter::SortingOrder, &ParticleEmitter::SetSortingOrder)
            .Property("material", &ParticleEmitter::SharedMaterial, &ParticleEmitter::SetSharedMaterial);
    return info;
}

std::vector<ParticleEmitter*> ParticleEmitter::Group(bool withChildren) {
    if (!withChildren) return {this};
    return Owner().GetComponentsInChildren<ParticleEmitter>(true);
}

void ParticleEmitter::Play(bool withChildren) {
    for (ParticleEmitter* e : Group(withChildren)) {
        // Resuming leaves the cycle time, burst position and rate debt as they were. An emitter
        // paused after its last cycle only lets its particles finish.
        if (e->m_State == State::Paused) {
            e->m_State = State::Playing;
        } else if (!e->m_Emitting) {
            e->m_State = State::Playing;
            e->m_Emitting = true;
            e->m_Time = 0;
            // -1 lets a burst at time 0 fire in the first step; 0 would exclude it.
            e->m_CycleFrom = -1;
            e->m_RateDebt = 0;
        }
    }
}

void ParticleEmitter::Stop(bool withChildren, ParticleStopMode mode) {
    for (ParticleEmitter* e : Group(withChildren)) {
        // Without clearing, live particles go on moving and dying, since Advance holds back only
        // paused emitters.
        e->m_State = State::Stopped;
        e->m_Emitting = false;
        // The loop already covers the group, so each emitter clears just itself; passing true
        // would walk its subtree again.
        if (mode == ParticleStopMode::StopEmittingAndClear) e->Clear(false);
    }
}

void ParticleEmitter::Pause(bool withChildren) {
    for (ParticleEmitter* e : Group(withChildren)) {
        // A stopped emitter is left alone, so a later Play starts a fresh cycle instead of
        // resuming.
        if (e->m_State == State::Playing) e->m_State = State::Paused;
    }
}

void ParticleEmitter::Clear(bool withChildren) {
    for (ParticleEmitter* e : Group(withChildren)) {
        e->m_Particles.clear();
        e->m_MeshDirty = true;
    }
    // Advance asks for a redraw only when it finds particles before or after its step, so the
    // cleared ones would otherwise stay on screen. Clear may also run with no current Runtime.
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
}

bool ParticleEmitter::IsAlive(bool withChildren) const {
    if (!withChildren) return IsEmitting() || !m_Particles.empty();
    for (const ParticleEmitter* e : Owner().GetComponentsInChildren<ParticleEmitter>(true)) {
        if (e->IsAlive(false)) return true;
    }
    return false;
}

// Leaves the state and cycle untouched. Particles emitted while stopped still move and die through
// Advance; a count of zero or less adds none.
void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    m_MeshDirty = true;
}

void ParticleEmitter::EmitOne() {
    // At the limit a new particle is dropped, not queued for later. The order of the draws below
    // is part of a seeded run's result, so reordering them changes it.
    if (static_cast<int>(m_Particles.size()) >= maxParticles) return;
    Particle p;
    p.lifetime = startLifetime.Draw();
    const float speed = startSpeed.Draw();
    p.startSize = startSize.Draw();
    p.rotation = startRotation.Draw();
    p.startColor = startColor.Draw();
    // A point of the disc (uniform over its area) and a direction within the cone about +y.
    const float around = random::Range(0.0f, 360.0f) * kDeg2Rad;
    // Area grows with the square of the radius, so the root keeps the points from crowding the
    // centre: a draw of 0.25 gives half the radius, which encloses a quarter of the area.
    const float radius = shapeRadius * std::sqrt(random::Value());
    const float spread = std::min(std::fabs(shapeAngle), 180.0f);
    const float tilt = random::Range(-spread, spread) * kDeg2Rad;
    p.position = {std::cos(around) * radius, std::sin(around) * radius, 0};
    // A tilt of 0 points along +y and one of 90 degrees along -x.
    p.velocity = Vector3{-std::sin(tilt), std::cos(tilt), 0} * speed;
    // World particles are converted once, at birth, so later moves of the object do not carry them
    // along. A particle has a single size, so only the x scale counts, without its sign.
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(p.position);
        p.velocity = t.LocalToWorld().MultiplyVector(p.velocity);
        p.startSize *= std::fabs(t.LossyScale().x);
    }
    m_Particles.push_back(p);
}

void ParticleEmitter::EmitOver(float from, float to, float seconds) {
    for (const ParticleBurst& b : bursts) {
        // A cycle count below 1 still gives one burst. Repeats falling after the end of the
        // emission cycle are lost: with duration 5, a burst at 4.9 repeated 0.2 apart fires only
        // once per cycle.
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            const float at = b.time + static_cast<float>(c) * b.interval;
            // The window excludes its start and includes its end, so a burst at 0.2 fires in (0.1,
            // 0.2] and not again in (0.2, 0.3].
            if ((from < 0 ? at >= 0 : at > from) && at <= to) {
                for (int i = 0; i < b.count; ++i) EmitOne();
            }
        }
    }
    // The fraction is carried between steps so that low rates still emit: at 10 per second and
    // steps of 0.04 s the debt goes 0.4, 0.8, 1.2, which emits one particle and keeps 0.2.
    m_RateDebt += std::max(0.0f, rateOverTime) * seconds;
    const float whole = std::floor(m_RateDebt);
    m_RateDebt -= whole;
    for (int i = 0; i < static_cast<int>(whole); ++i) EmitOne();
}

void ParticleEmitter::Simulate(float seconds) {
    Vector3 fall{};
    if (gravityModifier != 0) {
        fall = Vector3{0, -kGravity * gravityModifier, 0} * seconds;
        // Local velocities are in the object's axes, so world-down is converted into them; a
        // rotated emitter's particles still fall down in the world.
        if (simulationSpace == SimulationSpace::Local) fall = GetTransform().WorldToLocal().MultiplyVector(fall);
    }
    // The predicate also moves the survivors, which works because it is applied exactly once per
    // particle. Velocity changes before position, so gravity acts within the same step.
    std::erase_if(m_Particles, [&](Particle& p) {
        p.age += seconds;
        if (p.age >= p.lifetime) return true;
        p.velocity += fall;
        p.position += p.velocity * seconds;
        return false;
    });
}

void ParticleEmitter::Advance(float seconds) {
    if (m_State == State::Paused || seconds < 0) return;
    const bool hadParticles = !m_Particles.empty();
    // Runs before emission, so new particles are first drawn at their birth point with age 0.
    Simulate(seconds);
    if (m_State == State::Playing && m_Emitting) {
        const float from = m_CycleFrom;
        const float start = std::max(0.0f, m_Time);
        m_Time += seconds;
        if (m_Time < duration) {
            EmitOver(from, m_Time, m_Time - start);
            m_CycleFrom = m_Time;
        } else {
            // A step over the end is split. With duration 5, time 4.9 and a step of 0.3, this call
            // covers (4.9, 5] with 0.1 s of rate; when looping, the next covers 0 to 0.2 with 0.2
            // s.
            EmitOver(from, duration, duration - start);
            // The duration test keeps fmod from dividing by zero. A duration of 0 fires the bursts
            // at time 0 and ends emission, even when looping.
            if (looping && duration > 0) {
                m_Time = std::fmod(m_Time - duration, duration);
                EmitOver(-1, m_Time, m_Time);
                m_CycleFrom = m_Time;
            } else {
                m_Time = duration;
                m_Emitting = false;
            }
        }
    }
    if (m_State == State::Playing && !m_Emitting && m_Particles.empty()) m_State = State::Stopped;
    // hadParticles covers the step in which the last particle dies: the picture must be redrawn
    // once more without it.
    if (hadParticles || !m_Particles.empty()) {
        m_MeshDirty = true;
        Runtime::Current().MarkRedraw();
    }
}

void ParticleEmitter::SetSharedMaterial(MaterialPtr material) {
    m_Material = std::move(material);
    // The new material may have other users, so the next GetMaterial must copy it before handing
    // it out for changes.
    m_OwnMaterial = false;
}

// Later calls return the same copy. Do not keep the reference across SetSharedMaterial, which
// drops this emitter's hold on it.
Material& ParticleEmitter::GetMaterial() {
    if (!m_OwnMaterial) {
        m_Material = m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>();
        m_OwnMaterial = true;
    }
    return *m_Material;
}

void ParticleEmitter::BuildMesh(const Sprite& sprite) {
    m_Mesh.Clear();
    m_MeshDirty = false;
    const Rect uv = sprite.UvRect();
    for (const Particle& p : m_Particles) {
        const float life = p.Life();
        const Color32 colour = Color32::From(p.startColor * EvaluateGradient(colorOverLifetime, life));
        // Key times here are fractions of life, not seconds. The empty case needs its own test
        // because EvaluateKeys gives zero for no keys, which would shrink every particle to
        // nothing.
        const float scale = sizeOverLifetime.empty() ? 1.0f : EvaluateKeys(sizeOverLifetime, Interpolation::Linear, life).x;
        const float h = p.startSize * scale / 2;
        // The half size is folded into the sine and cosine. With size 2 and a rotation of 90
        // degrees, c is 0 and s is 1, so corner (1, 1) lands at (-1, 1).
        const float c = std::cos(p.rotation * kDeg2Rad) * h, s = std::sin(p.rotation * kDeg2Rad) * h;
        // Corners (-1,-1), (-1,1), (1,1), (1,-1) of the half size, turned by the rotation.
        auto at = [&](float x, float y) { return p.position + Vector3{x * c - y * s, x * s + y * c, 0}; };
        m_Mesh.AddQuad({at(-1, -1), colour, {uv.xMin(), uv.yMin()}}, {at(-1, 1), colour, {uv.xMin(), uv.yMax()}},
                       {at(1, 1), colour, {uv.xMax(), uv.yMax()}}, {at(1, -1), colour, {uv.xMax(), uv.yMin()}});
    }
}

void ParticleEmitter::Collect(const Camera& camera, DrawList& out) {
    if (m_Particles.empty() || !camera.SeesLayer(Owner().Layer())) return;
    const SpritePtr sprite = m_Sprite ? m_Sprite : sprites::Circle(kDefaultSpritePixels);
    // Building here rather than in Advance lets several steps or cameras share one build, and an
    // emitter no camera sees costs none.
    if (m_MeshDirty) BuildMesh(*sprite);
    DrawItem item;
    item.key.sortingLayer = SortingLayers::IndexOf(m_SortingLayer);
    item.key.sortingOrder = m_SortingOrder;
    item.key.hierarchyOrder = Runtime::Current().Service<RenderRegistry>().HierarchyOrder(Owner());
    // The item only points at the mesh, so this emitter must live, and its mesh stay unchanged,
    // until the list is drawn.
    item.mesh = &m_Mesh;
    // World particles already hold world positions, so their item keeps its default matrix.
    if (simulationSpace == SimulationSpace::Local) item.localToWorld = GetTransform().LocalToWorld();
    item.texture = sprite->GetTexture();
    item.material = m_Material;
    out.Add(std::move(item));
}

void ParticleEmitter::OnEnable() {
    RegisterSource();
    // Starts this emitter alone, so child emitters follow their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleEmitter::OnDisable() {
    UnregisterSource();
    Stop(false, ParticleStopMode::StopEmittingAndClear);
}

void ParticleEmitter::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine
