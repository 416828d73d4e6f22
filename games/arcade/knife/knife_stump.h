#pragma once
// KnifeStump: the spinning wooden target. Its picture child (`stump`) carries a 2D collider tagged
// "Stump" and spins with `knifeParent`, the holder of the knives stuck in it; `flyAnim` holds the
// knives bouncing off and does not spin; `exitAnim` is the burst shown when the stump leaves.
// Preset knives (grey) are placed on the rim by Init and go with the stump; thrown knives that
// stuck are listed and go back to the pool on Reset.
//
// MinY and MaxY are the bottom and top edges of the stump's rectangle in world space, measured by
// Init: red knives fly to MinY, blue ones to MaxY. Degrees, seconds of scaled time; main thread
// only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "games/arcade/knife/knife.h"
#include "games/arcade/knife/knife_rules.h"
#include "games/common/random_draw.h"

namespace games::knife {

class KnifeStump : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kTag = "Stump";
    static constexpr float kExitScale = 5;
    static constexpr float kExitScaleSeconds = 0.6f;
    static constexpr float kExitFadeDelay = 0.3f;
    static constexpr float kExitFadeSeconds = 0.3f;

    KnifeStump() : engine::Behaviour(engine::kHookUpdate) {}

    // Parts of the template; not owned.
    engine::Ref<engine::Transform> stump;
    engine::Ref<engine::Transform> knifeParent;
    engine::Ref<engine::Transform> flyAnim;
    engine::Ref<engine::Image> exitAnim;

    // Resets, measures the edges, stops the spin and places a grey knife at each angle.
    void Init(const std::vector<float>& points);
    // Every thrown knife stuck here back to the pool; no presets listed any more.
    void Reset();
    void AddKnife(Knife& knife) { _knifes.emplace_back(knife); }
    // Thrown knives stuck minus presets: negative on a stump with more presets than hits.
    int GetKnifeCount() const;
    // Spinning from full speed in a drawn direction.
    void StartRotate(RandomDraw& draw);
    void StopRotate() { _spin.Stop(); }
    // True when a blue knife thrown now would strike bare wood at the top edge.
    bool CheckHasKnife() const;
    void PlayExitAnim();
    void DoStumpShake();

    float MinY() const { return _minY; }
    float MaxY() const { return _maxY; }
    const KnifeSpin& Spin() const { return _spin; }
    const std::vector<float>& Points() const { return _points; }
    const std::vector<engine::Ref<Knife>>& Knifes() const { return _knifes; }
    // Turns the picture and the stuck knives about z (the spin's step; tests turn it by hand).
    void Turn(float degrees);
    // The stuck knives' turn about z, in degrees.
    float Turned() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Measure();

    KnifeSpin _spin;
    float _minY = 0;
    float _maxY = 0;
    std::vector<engine::Ref<Knife>> _knifes;
    std::vector<float> _points;
};

// KnifeDot: one knife of a side in the row of dots: the side's colour while unused, `hit` for a
// knife that stuck, `empty` for one that bounced.
class KnifeDot : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    KnifeDot() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Image> image;
    engine::SpritePtr empty;
    engine::SpritePtr red;
    engine::SpritePtr blue;
    engine::SpritePtr hit;

    void Init(bool isRed);
    void UpdateState(bool isHit);
    bool IsHit() const { return _isHit; }
    bool IsRed() const { return _isRed; }
    // The sprite shown now.
    const engine::SpritePtr& Shown() const { return _shown; }

private:
    void ShowSprite(const engine::SpritePtr& sprite);

    bool _isRed = false;
    bool _isHit = false;
    engine::SpritePtr _shown;
};

}  // namespace games::knife
