#pragma once
// GameItem: one home tile. It shows its list entry's title (localised when the entry names a
// key, following language changes while enabled), the favourite mark, the background colour and
// the icon, and reports taps on its button through OnItemClick.

#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/game_config.h"

namespace hub {

class GameItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    GameItem() : engine::Behaviour(engine::kHookNone) {}

    engine::ListenerList<const GameConfig&> OnItemClick;
    engine::Ref<fw::MyTMP> title;
    engine::Ref<engine::SceneObject> collect;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> icon;
    engine::Ref<fw::MyButton> button;  // the tile's own button, calling OnGameItemClick

    GameType GetGameType() const { return _config.GetGameType(); }
    const GameConfig& config() const { return _config; }

    void InitGameConfig(const GameConfig& config);
    void OnGameItemClick();
    void HandleEvent(int id, fw::EventParams args);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateTitle();
    fw::OnEvent Listener() { return fw::OnEvent::Bind(this, &GameItem::HandleEvent); }

    GameConfig _config;
};

}  // namespace hub
