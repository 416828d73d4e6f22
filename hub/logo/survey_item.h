#pragma once
// SurveyItem: one option of an onboarding survey card. A click toggles it, redraws it, reports
// the new state through OnSurveyItemClick and plays the button sound.

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_tmp.h"

namespace hub {

class SurveyItem : public engine::Behaviour, public engine::IPointerClickHandler {
    TOVEX_COMPONENT_TYPE()

public:
    SurveyItem() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<engine::Image> background;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::SceneObject> check;
    engine::Ref<engine::SceneObject> correct;
    engine::Ref<fw::MyTMP> title;
    engine::SpritePtr normal, select;
    engine::Color titleNormal{0.2f, 0.2f, 0.2f, 1}, titleSelect{1, 1, 1, 1};
    engine::ListenerList<bool> OnSurveyItemClick;

    bool IsSelect() const { return _select; }
    void UpdateState();
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void Awake() override { UpdateState(); }

private:
    bool _select = false;
};

}  // namespace hub
