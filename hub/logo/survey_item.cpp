/*
 * Derives the whole look of an option from one flag, _select. Awake draws the starting state, and
 * a click flips the flag before redrawing and notifying, so the drawing and IsSelect agree by the
 * time listeners run.
 */
#include "hub/logo/survey_item.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "hub/audio_helper.h"

namespace hub {

const engine::TypeInfo& SurveyItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SurveyItem>("SurveyItem", &engine::Behaviour::StaticType())
                                             .Field("background", &SurveyItem::background)
                                             .Field("content", &SurveyItem::content)
                                             .Field("check", &SurveyItem::check)
                                             .Field("correct", &SurveyItem::correct)
                                             .Field("title", &SurveyItem::title)
                                             .Field("normal", &SurveyItem::normal)
                                             .Field("select", &SurveyItem::select)
                                             .Field("titleNormal", &SurveyItem::titleNormal)
                                             .Field("titleSelect", &SurveyItem::titleSelect);
    return info;
}

// Sets each part outright from the flag instead of toggling it, so repeated calls change nothing
// more. The check and correct objects are opposites: one is active while the other is not.
void SurveyItem::UpdateState() {
    if (engine::Image* bg = background.Get()) bg->SetSprite(_select ? select : normal);
    if (fw::MyTMP* t = title.Get()) t->SetColor(_select ? titleSelect : titleNormal);
    // The selected body is 4 units smaller in both width and height than the normal one.
    if (engine::RectTransform* body = content.Get()) body->SetSizeDelta(_select ? engine::Vector2{910, 150} : engine::Vector2{914, 154});
    if (engine::SceneObject* c = check.Get()) c->SetActive(!_select);
    if (engine::SceneObject* c = correct.Get()) c->SetActive(_select);
}

void SurveyItem::OnPointerClick(engine::PointerEventData& /*e*/) {
    _select = !_select;
    UpdateState();
    // Must follow the flip: SurveyCard ignores the passed value and asks IsSelect again, so an
    // earlier call would report the state before the click.
    OnSurveyItemClick.Invoke(_select);
    AudioHelper::S().PlaySoundShoot("button");
}

}  // namespace hub
