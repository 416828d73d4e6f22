#pragma once
// LudoFinishedAnim: the star burst played on the winner's last cell: ten stars flying out 180
// units, growing to 1.5, turning and fading, with three rings of ten dots at 40, 80 and 120 units;
// the copies are destroyed one second later or when a burst starts again. The timed step is tied
// to the component. Main thread only.

#include <vector>

#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace games::ludo {

class LudoFinishedAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr int kRays = 10;
    static constexpr float kStarDistance = 180;
    static constexpr float kFlySeconds = 0.8f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kLifeSeconds = 1.0f;

    LudoFinishedAnim() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Image> star;  // templates, hidden
    engine::Ref<engine::Image> dot;
    engine::Ref<engine::RectTransform> anim;  // the copies' parent
    engine::Color red{0.9f, 0.25f, 0.25f, 1};
    engine::Color blue{0.25f, 0.45f, 0.9f, 1};

    void PlayAnim(bool isRed);
    void CreateDot(float distance);
    void Clean();
    std::size_t CopyCount() const { return _objs.size(); }

protected:
    void OnEnable() override;

private:
    engine::Task<> PlayRoutine(int run);
    engine::Image* Copy(const engine::Image& original);

    std::vector<engine::Ref<engine::SceneObject>> _objs;
    int _run = 0;
};

}  // namespace games::ludo
