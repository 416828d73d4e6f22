#pragma once
// LevelUpAnim: the flourish on a level game's title when the next level starts: two images slide
// apart and back across the title, then burst into eight dots each. The flourish takes 2.6 s of
// scaled time and leaves no dot behind. A second PlayAnim while one runs starts another flourish,
// whose first step removes the first one's dots. The dots are children of this component's
// object, made and destroyed by it. Main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace hub {

class LevelUpAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    LevelUpAnim() : engine::Behaviour(engine::kHookNone) {}

    // Part of the title's layout; not owned.
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    engine::Ref<engine::CanvasGroup> leftCanvasGroup;
    engine::Ref<engine::CanvasGroup> rightCanvasGroup;

    // Starts the flourish and returns at once.
    void PlayAnim();
    // (pos.x + distance cos(angle), pos.y + distance sin(angle), 0), angle in degrees.
    static engine::Vector3 GetMovedPosition(engine::Vector3 pos, float distance, float angle);
    // Eight copies of each image around its end point, flying outward and fading.
    void CreateDots();
    void CleanDots();

    std::size_t DotCount() const { return _dots.size(); }

protected:
    void Start() override;

private:
    engine::Routine LevelUp();
    void Slide(engine::Image& image, engine::CanvasGroup* group, float side);
    void Burst(const engine::Image& image, engine::Vector3 centre);

    std::vector<engine::Ref<engine::SceneObject>> _dots;
};

}  // namespace hub
