/*
 * Builds the home page from the game list and turns taps into navigation and events. OnPanelOpen
 * sizes the scroll content, fills the grid with copies of the tile template and, when opened with
 * arguments, restores the scroll position. A tile tap comes back through OnGameItemClick, which
 * starts the game, schedules the page's close and saves the position for the next opening. Lists,
 * icons, events and page links go through Links() or GameHelper, so the page keeps no game state
 * beyond its tiles.
 */
#include "hub/home/home_panel.h"

#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/ui/ui_bind_table.h"
#include "hub/constants.h"
#include "hub/nav/event_names.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace hub {

const engine::TypeInfo& HomePanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<HomePanel>("HomePanel", &fw::AbstractPanel::StaticType())
                                             .Field("item", &HomePanel::item)
                                             .Field("coming", &HomePanel::coming);
    return info;
}

bool HomePanel::AutoUIInit() {
    static const fw::UIBindTable<HomePanel> table =
        fw::UIBindTable<HomePanel>()
            .Bind("SafeArea/Top/+Settings", &HomePanel::Settings)
            .Bind("SafeArea/Top/+RemoveAds", &HomePanel::RemoveAds)
            .Bind("SafeArea/+Scroll", &HomePanel::Scroll_ScrollRect)
            .Bind("SafeArea/+Scroll", &HomePanel::Scroll_HomeScrollView)
            .Bind("SafeArea/+Scroll/Viewport/+Content", &HomePanel::Content)
            .Bind("SafeArea/+Scroll/Viewport/+Content/+GameItems", &HomePanel::GameItems)
            .Bind("SafeArea/+Scroll/Viewport/+Content/+Feedback", &HomePanel::Feedback);
    return table.Apply(Owner(), *this);
}

void HomePanel::OnUIInit() {
    fw::AbstractPanel::OnUIInit();
    // This is a setting of the screen and not of the page, so closing the page does not by itself
    // undo it.
    engine::GetScreen().SetMultiTouchEnabled(true);
}

void HomePanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    if (fw::MyButton* b = Settings.Get()) b->AddListener([this] { OnSettingClick(); });
    if (fw::MyButton* b = RemoveAds.Get()) b->AddListener([this] { OnRemoveAdsClick(); });
    if (fw::MyButton* b = Feedback.Get()) b->AddListener([this] { OnFeedbackClick(); });

    const std::vector<GameConfig> list = Links().GetGameList();
    if (engine::RectTransform* content = Content.Get()) {
        // The height follows from the list before a tile exists. Five games and the coming-soon
        // tile fill (5 + 2) / 2 = 3 rows, so 3 * 624 + 290 = 2162 units; six games need a fourth
        // row and 2786. It must be set before the position is restored, because that position is
        // relative to the scrollable height.
        content->SetSizeDelta({kContentWidth, ContentHeight(static_cast<int>(list.size()))});
    }
    engine::SceneObject* grid = GameItems.Get() ? &GameItems->Owner() : nullptr;
    if (grid && item) {
        for (const GameConfig& entry : list) {
            engine::SceneObject& copy = engine::Instantiate(item->Owner(), grid, false);
            // Named by the game's type ("Item_ChessPuzzle"), so scripts and tests find a game's tile.
            copy.SetName("Item_" + entry.type);
            // The copy is switched on explicitly, so the template itself can stay inactive in the
            // layout.
            copy.SetActive(true);
            GameItem* tile = copy.GetComponent<GameItem>();
            // A copy without the component stays in the grid, but it is neither filled, wired nor
            // listed.
            if (!tile) continue;
            tile->InitGameConfig(entry);
            tile->OnItemClick.Add([this](const GameConfig& c) { OnGameItemClick(c); });
            // Tiles are only added, here and in the grid, so a second opening of the same object
            // would double them; the page relies on being built anew.
            _list.emplace_back(tile);
        }
    }
    // Added after the loop so that it takes the last place in the grid.
    if (grid && coming) engine::Instantiate(*coming, grid, false).SetActive(true);
    // Only the presence of arguments matters here; their content is not read.
    if (!args.empty()) ScoreToGameItem();
    // The stored flag defaults to false and is cleared before the event goes out, so the event is
    // logged once for each time the flag is set.
    if (fw::CSecurePrefs::GetBool(Constants::KEY_GAME_NEED_SEND_ENTER_HOME, false, Constants::EncryptionPrefs)) {
        fw::CSecurePrefs::SetBool(Constants::KEY_GAME_NEED_SEND_ENTER_HOME, false, Constants::EncryptionPrefs);
        Links().LogEvent("First_Home_Page_Show");
    }
}

void HomePanel::ScoreToGameItem() {
    if (HomeScrollView* memory = Scroll_HomeScrollView.Get()) memory->RecoveryPosition();
}

void HomePanel::OnGameItemClick(const GameConfig& config) {
    GameHelper::StartGame(config, GameDifficulty::Easy);
    GameHelper::ShowPageTransition();
    // The close is delayed, so the page and its scroll view are still there when the position is
    // saved further down.
    GameHelper::DelayClosePanel<HomePanel>();
    const std::string click = HomeClickEvent(config.GetGameType());
    // A game without a click event of its own is skipped here, but "User_Game_Enter" is still
    // logged for it.
    if (!click.empty()) Links().LogEvent(click);
    if (HomeScrollView* memory = Scroll_HomeScrollView.Get()) memory->SavePosition();
    Links().LogEvent("User_Game_Enter");
}

void HomePanel::OnSettingClick() { Links().OpenSettings(); }

void HomePanel::OnFeedbackClick() {
    Links().OpenFeedback();
    Links().LogEvent("Feedback_Click");
}

}  // namespace hub
