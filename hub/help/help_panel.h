#pragma once
// HelpPanel: the how-to-play page of one game, opened with the game's GameConfig. It places the
// game's demonstration template under `Content` and plays it; when the demonstration has played,
// the replay button shows at the demonstration's own position, and replay hides it and plays
// again. Got it closes the page. The template is "HowToPlay_<GameType name>", with "_PT" or "_ES"
// for Portuguese or Spanish when that variant exists. The name comes from the parsed game type,
// never from the stored `type` text. Without a template the page shows its background and Got it
// only, and logs the missing name once. Main thread only.

#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/resources/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/base/base_how_to_play.h"
#include "hub/game_config.h"

namespace hub {

class HelpPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"HelpPanel", 0, 0, "HelpPanel"};
    // The replay button is drawn this far above the top-most open panel.
    static constexpr int kReplaySortOffset = 200;

    std::optional<GameConfig> _config;
    engine::Ref<BaseHowToPlay> _play;
    engine::Ref<engine::Image> Background;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<fw::MyButton> GotIt;
    engine::Ref<fw::MyButton> RePlay_MyButton;
    engine::Ref<engine::Canvas> RePlay_Canvas;
    engine::Ref<engine::GraphicRaycaster> RePlay_GraphicRaycaster;

    // The resource name of the game's plain demonstration template; empty for a type with none.
    static std::string HelperResName(GameType type);

    // The demonstration template for the current language, or nothing.
    std::shared_ptr<engine::Template> LoadHelperRes();
    void OnGotItClick();
    void OnReplayClick();
    void OnHowToPlayComplete();

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    // The manager renumbers the page's canvases when it re-sorts: the replay button goes back on top.
    void OnSortingLayerUpdate() override { PlaceReplayOnTop(); }

private:
    void PlaceReplayOnTop();
    void InitView();
    void InitHelper();
    void InitEvents();
    void SendShowEvent();
    void SendClickBackEvent();
    void SendClickPlayAgainEvent();
    void SendLearnPlayFinishedEvent();
    GameType ConfigType() const { return _config ? _config->GetGameType() : GameType::None; }
    std::shared_ptr<engine::Template> LoadTemplate(const std::string& name);
};

}  // namespace hub
