/*
 * Fills one home tile from a game entry and passes its taps on. InitGameConfig keeps a copy of the
 * entry, which later title updates and taps read, so neither depends on the caller's list. The
 * button is wired once in Awake, while the language listener is registered and removed as the tile
 * is enabled and disabled.
 */
#include "hub/home/game_item.h"

#include "engine/core/math_json.h"
#include "engine/core/scene_object.h"
#include "engine/ui/contrast.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/i18n_mgr.h"
#include "hub/audio_helper.h"
#include "hub/nav/hub_links.h"

namespace hub {

const engine::TypeInfo& GameItem::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<GameItem>("GameItem", &engine::Behaviour::StaticType())
                                             .Field("title", &GameItem::title)
                                             .Field("collect", &GameItem::collect)
                                             .Field("background", &GameItem::background)
                                             .Field("icon", &GameItem::icon)
                                             .Field("button", &GameItem::button);
    return info;
}

void GameItem::Awake() {
    if (fw::MyButton* b = button.Get()) b->AddListener([this] { OnGameItemClick(); });
}

// Listener() binds the same object and method here and in OnDisable, so both calls name the same
// registration. They must stay paired, or the event system would keep calling a disabled tile.
void GameItem::OnEnable() { fw::TSingleton<fw::EnumEventSystem>::S().Register(fw::EngineEventID::OnLanguageChange, Listener()); }

void GameItem::OnDisable() {
    fw::TSingleton<fw::EnumEventSystem>::S().UnRegister(fw::EngineEventID::OnLanguageChange, Listener());
}

void GameItem::InitGameConfig(const GameConfig& config) {
    _config = config;
    UpdateTitle();
    if (engine::SceneObject* mark = collect.Get()) mark->SetActive(config.collect);
    if (engine::Image* bg = background.Get()) {
        engine::Color color = engine::Color::White();
        // White is set again after a failed parse, so the fallback does not depend on what the
        // parser left in `color`.
        if (!engine::ParseHexColor(config.background, color)) color = engine::Color::White();
        bg->SetColor(color);
        // The text colour follows from the final background, fallback included. A tile without a
        // background image keeps the label colour of its layout.
        if (fw::MyTMP* label = title.Get()) label->SetColor(engine::ReadableTextColour(color));
    }
    if (engine::Image* image = icon.Get()) {
        engine::SpritePtr sprite = config.icon.empty() ? nullptr : Links().LoadIcon(config.icon);
        // The test has to come before the next line, because the move empties `sprite`.
        image->SetEnabled(sprite != nullptr);  // no icon: nothing drawn
        image->SetSprite(std::move(sprite));
    }
}

void GameItem::UpdateTitle() {
    fw::MyTMP* label = title.Get();
    if (!label) return;
    // A key wins over the plain title, which is shown only when the key is empty.
    label->SetText(_config.title_key.empty() ? _config.title
                                             : fw::I18NMgr::S().GetCurrentLanguageStr(std::string_view(_config.title_key)));
}

void GameItem::HandleEvent(int /*id*/, fw::EventParams /*args*/) { UpdateTitle(); }

void GameItem::OnGameItemClick() {
    // Listeners get a reference to the tile's own entry and run before the sound; one that needs
    // the entry later must copy it.
    OnItemClick.Invoke(_config);
    AudioHelper::S().PlaySoundShoot("button");
}

}  // namespace hub
