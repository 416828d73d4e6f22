#pragma once
// GameInfoPanel: the page between home and a game. It shows the game's title, description, icon
// and favourite toggle, the three-stop difficulty slider with its picture and label, and the
// buttons that start the game: Play (refused with a toast when every level of the difficulty is
// passed) or, for two-player games, the computer and friend buttons; Help opens how-to-play.
// Opened with (GameConfig, GameDifficulty); built anew at each opening.

#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/abstract_panel.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/game_config.h"
#include "hub/game_difficulty.h"
#include "hub/info/difficulty_face.h"
#include "hub/info/difficulty_slider.h"

namespace hub {

class GameInfoPanel : public fw::AbstractPanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"GameInfoPanel", 0, 0, "GameInfoPanel"};
    static constexpr float kToastSeconds = 2.5f;
    // The width the icon is scaled to: its frame in the template (icons are drawn at that size).
    static constexpr float kIconWidth = 400;

    engine::Color collectNormal{1, 1, 1, 1};
    engine::Color collectSelected{1, 0.8f, 0.2f, 1};

    engine::Ref<engine::RectTransform> Top;
    engine::Ref<engine::Image> GameIcon;
    engine::Ref<fw::MyButton> Close;
    engine::Ref<fw::MyTMP> Title;
    engine::Ref<fw::MyTMP> Desc;
    engine::Ref<fw::MyButton> Collect;
    engine::Ref<engine::Image> CollectIcon;
    engine::Ref<engine::RectTransform> Bottom;
    engine::Ref<engine::Image> Content;
    engine::Ref<DifficultyFace> Face;
    engine::Ref<DifficultyLabel> DifficultyLabel_DifficultyLabel;
    engine::Ref<engine::Image> DifficultyLabel_Image;
    engine::Ref<engine::Image> DifficultySlider_Image;
    engine::Ref<DifficultySlider> DifficultySlider_DifficultySlider;
    engine::Ref<engine::RectTransform> Message;
    engine::Ref<fw::MyButton> Bot;
    engine::Ref<fw::MyButton> Play;
    engine::Ref<fw::MyButton> PlayLevel;
    engine::Ref<fw::MyTMP> PlayLevelText;
    engine::Ref<fw::MyTMP> Level;
    engine::Ref<fw::MyButton> PlayLeft;
    engine::Ref<fw::MyButton> Help;
    engine::Ref<fw::MyButton> Friend;

    // Index 0, 1, 2 <-> Easy, Medium, Hard; any other index gives None.
    static GameDifficulty IndexToDifficulty(int index);

    void InitGameDifficulty(GameDifficulty difficulty);
    GameDifficulty GetGameDifficulty() const { return IndexToDifficulty(_diff); }
    bool canPlay() const { return _canPlay; }
    const std::optional<GameConfig>& config() const { return _config; }

    void OnCloseClick();
    void OnCollectClick();
    void OnPlayClick();
    void OnBotClick();
    void OnFriendClick();
    void OnHelpClick();
    void OnDifficultySliderValueChanged(float value, engine::Color color);

protected:
    bool AutoUIInit() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;

private:
    void FitSafeArea();
    void UpdateView();
    void UpdateIcon();
    void UpdateCanPlay();
    void InitViewState();
    void TintButtons(engine::Color color);
    void UpdateCollectIcon();
    int GetGameLevel() const;
    GameType ConfigType() const { return _config ? _config->GetGameType() : GameType::None; }
    // False (with the coming-soon toast) when the game's panel is not built yet.
    bool CheckBuilt();
    void StartWith(GameModel model);
    void LogDifficultyEvent(const char* suffix);
    void LogPlainEvent(const char* suffix);

    std::optional<GameConfig> _config;
    int _diff = 0;
    bool _canPlay = true;
};

}  // namespace hub
