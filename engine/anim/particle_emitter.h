#pragma once
// ParticleEmitter: a particle system drawn as one mesh of sprite quads in the shared draw order
// (sorting layer by name, sorting order, hierarchy). Emission runs in cycles of `duration`
// seconds — a rate per second and bursts at times of the cycle — once, or again and again when
// `looping`. Each particle is born with a lifetime, speed, size, rotation and colour (constants or
// random ranges), falls with `gravityModifier` times 9.81 world units/s², and is tinted and sized
// over its life by a gradient and a curve. Speeds, sizes and the emission shape are in the units
// of the emitter's object (a world simulation converts them where a particle is born).
//
// Emission shape: a random point of a disc of `shapeRadius` in the object's x-y plane, moving
// within `shapeAngle` degrees of the object's up axis (180: any direction).
//
// Play/Stop/Clear/IsAlive act on the emitters of the whole subtree by default, as effects are
// usually built of several. Runs in Update on scaled time (or unscaled time). Disabling the
// component stops it and clears its particles; enabling it plays it again when `playOnAwake`.
// Random draws come from the engine's shared random source.

#include <string>
#include <vector>

#include "engine/anim/keyframe.h"
#include "engine/anim/particle_values.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_source.h"
#include "engine/render/sprite.h"

namespace engine {

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second
    float age = 0;     // seconds
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees about z
    Color startColor = Color::White();
    // Fraction of its life behind it, 0..1.
    float Life() const { return lifetime > 0 ? age / lifetime : 1; }
};

enum class ParticleStopMode { StopEmitting, StopEmittingAndClear };

class ParticleEmitter : public Behaviour, public RenderSource {
    TOVEX_COMPONENT_TYPE()

public:
    ParticleEmitter() : Behaviour(kHookUpdate) {}

    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;
    bool unscaledTime = false;
    MinMaxFloat startLifetime{5};  // seconds
    MinMaxFloat startSpeed{5};     // units per second
    MinMaxFloat startSize{1};      // units
    MinMaxFloat startRotation{0};  // degrees
    MinMaxColor startColor;
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0;
    float shapeAngle = 25;
    std::vector<ColorKey> colorOverLifetime;  // multiplies the start colour; empty: none
    std::vector<Keyframe> sizeOverLifetime;   // x multiplies the start size, over life 0..1; empty: none

    // Starts emission from the start of a cycle when it is not emitting (stopped, or a finished
    // cycle whose particles still live: those stay, and a new burst joins them); resumes a paused
    // emitter; an emitting one goes on.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopMode mode = ParticleStopMode::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (within maxParticles), playing or not.
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return m_State == State::Playing; }
    bool IsPaused() const { return m_State == State::Paused; }
    bool IsEmitting() const { return m_State != State::Stopped && m_Emitting; }
    bool IsStopped() const { return m_State == State::Stopped; }
    // Seconds into the present cycle.
    float Time() const { return m_Time; }
    int ParticleCount() const { return static_cast<int>(m_Particles.size()); }
    const std::vector<Particle>& Particles() const { return m_Particles; }

    // Moves the system on by `seconds` (emission and particles); Update calls it.
    void Advance(float seconds);

    // Drawing: the sprite of each particle (nullptr: a soft-edged circle), its material and order.
    SpritePtr GetSprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite) {
        m_Sprite = std::move(sprite);
        m_MeshDirty = true;
    }
    std::string SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string name) { m_SortingLayer = std::move(name); }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // The material shared with other renderers (nullptr: the default shader).
    MaterialPtr SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(MaterialPtr material);
    // This emitter's own material: on first use a copy of the shared one, which it then replaces.
    Material& GetMaterial();

    void Collect(const Camera& camera, DrawList& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleEmitter*> Group(bool withChildren);
    void EmitOne();
    // Bursts and rate over (from, to] of the cycle; from < 0 includes time 0.
    void EmitOver(float from, float to, float seconds);
    void Simulate(float seconds);
    void BuildMesh(const Sprite& sprite);

    State m_State = State::Stopped;
    bool m_Emitting = false;
    float m_Time = 0;
    float m_CycleFrom = -1;  // cycle time up to which emission is done; -1: none yet
    float m_RateDebt = 0;    // fraction of a particle owed by the rate
    std::vector<Particle> m_Particles;
    SpritePtr m_Sprite;
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;
    MaterialPtr m_Material;
    bool m_OwnMaterial = false;
    Mesh m_Mesh;
    bool m_MeshDirty = true;
};

}  // namespace engine
