#pragma once
// HomePanel: the home page. One tile per game of the game list ("Item_<type>"), in list order, then the
// coming-soon tile, in a two-column grid inside a vertical scroll view; settings and feedback
// buttons beside it. A tile tap opens the game's info page with Easy and closes this page 0.1 s
// later; the scroll position is saved then and restored when the page is opened again with the
// type of the game left. Like every hub page it is built anew at each opening.

#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "hub/game_config.h"
#include "hub/home/game_item.h"
#include "hub/home/home_scroll_view.h"

namespace hub {

class HomePanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"HomePanel", 0, 0, "HomePanel"};
    // Content height in canvas units for n games: rows of two tiles (the coming-soon tile
    // included) of 624 units, and 290 units for the header and the feedback button.
    static constexpr float kRowHeight = 624;
    static constexpr float kContentExtra = 290;
    static constexpr float kContentWidth = 1080;
    static float ContentHeight(int games) { return static_cast<float>((games + 2) / 2) * kRowHeight + kContentExtra; }
    // The coming-soon tile's text, also the toast of a game that is not built yet.
    static constexpr std::string_view kComingSoonText = "More games coming soon";

    engine::Ref<GameItem> item;               // the tile template
    engine::Ref<engine::SceneObject> coming;  // the coming-soon tile template
    std::vector<engine::Ref<GameItem>> _list;

    engine::Ref<fw::MyButton> Settings;
    engine::Ref<fw::MyButton> RemoveAds;
    engine::Ref<engine::ScrollRect> Scroll_ScrollRect;
    engine::Ref<HomeScrollView> Scroll_HomeScrollView;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::RectTransform> GameItems;
    engine::Ref<fw::MyButton> Feedback;

    void OnGameItemClick(const GameConfig& config);
    void OnSettingClick();
    void OnRemoveAdsClick() {}
    void OnFeedbackClick();
    void ScoreToGameItem();

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
};

}  // namespace hub
