/*
 * Shows one game's demonstration and lets the player repeat it. Opening stores the config,
 * prepares the view, places and starts the demonstration, wires the buttons and then logs the page
 * as shown. From there the demonstration drives the page: its completion callback reveals the
 * replay button, and a replay tap hides it and starts the same instance again. The game type in
 * `_config` selects both the template and the event names, so without a config there is neither a
 * demonstration nor a learn event.
 */
#include "hub/help/help_panel.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/panel_arg.h"
#include "framework/ui/panel_template_source.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_tools.h"
#include "framework/util/color_helper.h"
#include "hub/help/learn_events.h"
#include "hub/settings/page_services.h"

namespace hub {

const engine::TypeInfo& HelpPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<HelpPanel>("HelpPanel", &fw::AbstractPanel::StaticType());
    return info;
}

bool HelpPanel::AutoUIInit() {
    static const fw::UIBindTable<HelpPanel> table = fw::UIBindTable<HelpPanel>()
                                                        .Bind("+Background", &HelpPanel::Background)
                                                        .Bind("SafeArea/+Content", &HelpPanel::Content)
                                                        .Bind("SafeArea/+GotIt", &HelpPanel::GotIt)
                                                        .Bind("SafeArea/+RePlay", &HelpPanel::RePlay_MyButton)
                                                        .Bind("SafeArea/+RePlay", &HelpPanel::RePlay_Canvas)
                                                        .Bind("SafeArea/+RePlay", &HelpPanel::RePlay_GraphicRaycaster);
    return table.Apply(Owner(), *this);
}

std::string HelpPanel::HelperResName(GameType type) {
    // An empty name tells LoadHelperRes to stop before any lookup; WaterSort gives
    // "HowToPlay_WaterSort".
    if (type == GameType::None) return {};
    return "HowToPlay_" + fw::EnumToString(type);
}

void HelpPanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    // The config is copied into the panel because later taps and the completion callback still
    // need it. If the argument is absent, `_config` is left as it was and ConfigType falls back to
    // None while it is empty.
    if (auto config = fw::PanelArg<GameConfig>(args, 0)) _config = *config;
    InitView();
    InitHelper();
    InitEvents();
    SendShowEvent();
}

void HelpPanel::InitView() {
    // The button stays hidden until OnHowToPlayComplete, which also gives it its position.
    if (fw::MyButton* replay = RePlay_MyButton.Get()) replay->Owner().SetActive(false);
    PlaceReplayOnTop();
    if (engine::Image* bg = Background.Get(); bg && _config) bg->SetColor(fw::ColorHelper::GetColor(_config->gameBackground));
}

void HelpPanel::PlaceReplayOnTop() {
    engine::Canvas* canvas = RePlay_Canvas.Get();
    if (!canvas) return;
    const fw::UIMgr* mgr = fw::UIMgr::S();
    // A nested canvas follows its parent's order unless it overrides sorting, so the number below
    // counts only with this switch on. With a current order of 300 the button gets 500; with no
    // manager it gets 200.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder((mgr ? mgr->GetCurSortOrder() : 0) + kReplaySortOffset);
}

std::shared_ptr<engine::Template> HelpPanel::LoadTemplate(const std::string& name) {
    const engine::AssetPtr asset = LoadPageRes(fw::PanelTemplateResName(name));
    // An asset of another kind counts as missing, so callers have just one failure to handle: a
    // null template.
    return asset && asset->kind == engine::AssetKind::Template ? asset->prototype : nullptr;
}

std::shared_ptr<engine::Template> HelpPanel::LoadHelperRes() {
    const std::string plain = HelperResName(ConfigType());
    if (plain.empty()) return nullptr;
    const fw::AllLanguage lan = fw::I18NMgr::S().language();
    const char* variant = lan == fw::AllLanguage::Portuguese ? "_PT" : lan == fw::AllLanguage::Spanish ? "_ES" : nullptr;
    // The localised name is tried first and the plain one is the fallback. Spanish with WaterSort
    // looks for "HowToPlay_WaterSort_ES", then "HowToPlay_WaterSort"; a language without a variant
    // goes straight to the plain name.
    if (variant) {
        if (auto localised = LoadTemplate(plain + variant)) return localised;
    }
    return LoadTemplate(plain);
}

void HelpPanel::InitHelper() {
    const std::shared_ptr<engine::Template> demo = LoadHelperRes();
    // A missing template and a missing `Content` both leave `copy` null and end in the error
    // branch below.
    engine::SceneObject* copy = demo && Content ? demo->Instantiate(&Content->Owner(), false) : nullptr;
    // A template's nodes carry no layer of their own: the copy joins the page's, which is drawn.
    if (copy) fw::UITools::SetSceneObjectLayer(*copy, Content->Owner().Layer());
    // The demonstration component is looked up on the root of the copy, so a template has to carry
    // it there. Otherwise the copy stays on the page but is not played.
    _play = copy ? copy->GetComponent<BaseHowToPlay>() : nullptr;
    BaseHowToPlay* play = _play.Get();
    if (!play) {
        engine::log::Error("HelpPanel: no how-to-play demonstration for \"{}\"",
                           _config ? fw::EnumToString(ConfigType()) : std::string("no game"));
        return;
    }
    play->PlayHowToPlay();
    // The callback is assigned once and serves replays too, as OnReplayClick restarts the same
    // instance without setting it again. It holds a Ref, so a completion that arrives after the
    // panel is gone does nothing.
    play->OnPlayComplete = [self = engine::Ref<HelpPanel>(this)] {
        if (HelpPanel* panel = self.Get()) panel->OnHowToPlayComplete();
    };
}

void HelpPanel::InitEvents() {
    if (fw::MyButton* b = GotIt.Get()) b->AddListener([this] { OnGotItClick(); });
    if (fw::MyButton* b = RePlay_MyButton.Get()) b->AddListener([this] { OnReplayClick(); });
}

// Runs after each complete play, replays included, so the finish event can be logged several times
// for one opening.
void HelpPanel::OnHowToPlayComplete() {
    BaseHowToPlay* play = _play.Get();
    if (!play) return;
    if (fw::MyButton* replay = RePlay_MyButton.Get()) {
        replay->Owner().SetActive(true);
        engine::Transform& t = replay->Owner().GetTransform();
        // A rectangle fresh from its template keeps its template placement through its first
        // move; the second move (a no-op otherwise) is the one that counts.
        const engine::Vector3 at = play->GetHowToPlayPosition();
        t.SetPosition(at);
        t.SetPosition(at);
    }
    SendLearnPlayFinishedEvent();
}

void HelpPanel::OnReplayClick() {
    BaseHowToPlay* play = _play.Get();
    if (!play) return;
    // The button is hidden before the restart, so a completion reported from inside PlayHowToPlay
    // would still leave it visible.
    if (fw::MyButton* replay = RePlay_MyButton.Get()) replay->Owner().SetActive(false);
    play->PlayHowToPlay();
    SendClickPlayAgainEvent();
}

void HelpPanel::OnGotItClick() {
    CloseSelfPanel();
    // The event name is built after the close request and still reads `_config`.
    SendClickBackEvent();
}

namespace {

void SendLearn(GameType type, LearnEvent event) {
    const std::string name = LearnEventName(type, event);
    // A game without learn events yields an empty name and logs nothing; Chess is one such case.
    if (!name.empty()) PageServices::LogEvent(name);
}

}  // namespace

void HelpPanel::SendShowEvent() { SendLearn(ConfigType(), LearnEvent::PageShow); }
void HelpPanel::SendClickBackEvent() { SendLearn(ConfigType(), LearnEvent::ClickClose); }
void HelpPanel::SendClickPlayAgainEvent() { SendLearn(ConfigType(), LearnEvent::ClickAgain); }
void HelpPanel::SendLearnPlayFinishedEvent() { SendLearn(ConfigType(), LearnEvent::Finish); }

}  // namespace hub
