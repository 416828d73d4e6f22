#pragma once
// The aim line: 30 dots hanging under the held fruit down to whatever lies below it, scrolling
// down one interval every 0.8 s (wall clock) and fading in at the top and out at the surface, in
// the held level's colour. The line's x follows the held fruit; each frame a ray from 150 units
// below the line's origin, cast straight down through the physics (triggers skipped, so it
// passes the line zone and the held fruit), finds the surface. No dot shows while the line is
// hidden or nothing is held. Local units of the line are canvas units. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace games::watermelon {

class WatermelonBoard;

class WatermelonDot : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    WatermelonDot() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Image> dot;

    void UpdateAlpha(float alpha);
    void UpdateColor(engine::Color color);
    float Alpha() const;
};

class WatermelonDotLine : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float DotInterval = 56;
    static constexpr float LineTop = -75;
    static constexpr int kDotCount = 30;
    static constexpr float kProbeDepth = -150;
    static constexpr float kScrollMillis = 800;

    WatermelonDotLine() : engine::Behaviour(engine::kHookUpdate) {}

    engine::Ref<WatermelonDot> dot;  // the dormant template of one dot

    void Init(WatermelonBoard& board);
    void InitLine();
    void UpdateShowLine(bool show) { _show = show; }
    bool Shown() const { return _show; }
    void UpdateLineColor(int level);
    static engine::Color GetLineColor(int level);

    void UpdatePosition();
    void UpdateMaxHegiht();
    void UpdateLine();

    const std::vector<engine::Ref<WatermelonDot>>& Dots() const { return _dots; }
    float MaxHeight() const { return _maxHeight; }

protected:
    void Update() override;

private:
    engine::Ref<WatermelonBoard> _board;
    std::vector<engine::Ref<WatermelonDot>> _dots;
    float _maxHeight = -10000;
    float _startY = LineTop;
    std::int64_t _time = 0;
    bool _show = false;
};

}  // namespace games::watermelon
