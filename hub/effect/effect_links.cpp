/*
 * Connects the effect dialogs to the hub's services through one replaceable object. EffectServices
 * hands out whatever the slot holds and fills an empty slot with the default links, which forward
 * each call to analytics, audio, advertisements, the UI manager, save data or the text tables.
 * Panel work such as the toast and the cover goes through WithEffectPanel, so the links keep no
 * panel pointer themselves.
 */
#include "hub/effect/effect_links.h"

#include <any>

#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/ui_mgr.h"
#include "framework/util/text_case.h"
#include "hub/ads_helper.h"
#include "hub/audio_helper.h"
#include "hub/effect/effect_panel.h"
#include "hub/effect/effect_panel_access.h"
#include "hub/event_helper.h"
#include "hub/save_data.h"

namespace hub {

namespace {

class DefaultEffectLinks final : public EffectLinks {
public:
    void LogEvent(const std::string& evt) override { EventHelper::LogEvent(evt); }
    void LogEvent(const std::string& evt, const std::string& argName, const std::string& argValue) override {
        EventHelper::LogEvent(evt, argName, std::string_view(argValue));
    }
    void PlaySound(std::string_view clip) override { AudioHelper::S().PlaySoundShoot(clip); }
    bool ShowReward(std::function<void(bool)> callback) override {
        AdsHelper* ads = AdsHelper::S();
        // Without an ads helper this answers false and the callback is dropped uncalled, so the
        // caller has to handle the refusal from the return value.
        return ads && ads->ShowReward(std::move(callback));
    }
    // The home page, opened by its registered name with the game left, under the self-closing cover.
    void ToHome(GameType type) override {
        if (fw::UIMgr* mgr = fw::UIMgr::S()) {
            // The game travels inside a std::any as a GameType, so the receiver must cast to
            // exactly that type.
            mgr->OpenPanel(fw::UIDataTable::IdOf("HomePanel"), fw::PanelType::Auto, nullptr, fw::PanelArgs{std::any(type)});
        }
        // The cover is requested even when there is no UI manager to open the page.
        WithEffectPanel([](EffectPanel& panel) { panel.ShowGameTransition(true); });
    }
    void ShowMessage(const std::string& text, float seconds) override {
        // The text is captured by value, so the lambda does not depend on the caller's string
        // staying alive.
        WithEffectPanel([text, seconds](EffectPanel& panel) { panel.ShowToast(text, seconds); });
    }
    int GetGameLevel(GameType type, GameDifficulty d) override {
        switch (type) {
            case GameType::ColorConnect: return SaveData::GetColorConnectGameLevel(d);
            case GameType::TwoDots: return SaveData::GetTwoDotsGameLevel(d);
            case GameType::WordSearch: return SaveData::GetWordSearchGameLevel(d);
            case GameType::WaterSort: return SaveData::GetWaterSortGameLevel(d);
            case GameType::DrawOneLine: return SaveData::GetDrawOneLineLevel(d);
            case GameType::ChessPuzzle: return SaveData::GetChessLevel(d);
            default: return 0;
        }
    }
    // Handles fewer games than GetScores: for Snake, HiddenGhosts and Block this call changes
    // nothing, though their scores can be read below.
    void UpdateScore(GameType type, GameDifficulty d) override {
        switch (type) {
            case GameType::Watermelon: SaveData::UpdateWatermelonBestScores(d); break;
            case GameType::Game2048: SaveData::UpdateGame2048BestScores(d); break;
            case GameType::SoundMemory: SaveData::UpdateSoundMemoryBestScores(d); break;
            default: break;
        }
    }
    ScoreBoard GetScores(GameType type, GameDifficulty d) override {
// Pastes the game's name into the four getter names. The values fill ScoreBoard by position, so
// their order must match its fields: score, today, week, all time. The last score is read without
// a difficulty, the three bests with one.
#define HUB_SCORE_BOARD(Game)                                                                     \
    ScoreBoard {                                                                                  \
        SaveData::Get##Game##Score(), SaveData::Get##Game##MaxScoreInToday(d),                    \
            SaveData::Get##Game##MaxScoreInWeek(d), SaveData::Get##Game##MaxScoreInAllTime(d)     \
    }
        switch (type) {
            case GameType::Watermelon: return HUB_SCORE_BOARD(Watermelon);
            case GameType::Game2048: return HUB_SCORE_BOARD(Game2048);
            case GameType::SoundMemory: return HUB_SCORE_BOARD(SoundMemory);
            case GameType::Snake: return HUB_SCORE_BOARD(Snake);
            case GameType::HiddenGhosts: return HUB_SCORE_BOARD(HiddenGhosts);
            case GameType::Block: return HUB_SCORE_BOARD(Block);
            default: return {};
        }
#undef HUB_SCORE_BOARD
    }
    std::string GetText(std::string_view keyName) override { return fw::I18NMgr::S().GetCurrentLanguageStr(keyName); }
};

std::unique_ptr<EffectLinks>& Slot() {
    static std::unique_ptr<EffectLinks> links;
    return links;
}

}  // namespace

EffectLinks& EffectServices() {
    std::unique_ptr<EffectLinks>& links = Slot();
    // Created on first use, and again after SetEffectLinks(nullptr) has emptied the slot.
    if (!links) links = std::make_unique<DefaultEffectLinks>();
    return *links;
}

// Destroys the previous links at once, so a reference obtained earlier from EffectServices must
// not be used afterwards.
void SetEffectLinks(std::unique_ptr<EffectLinks> links) { Slot() = std::move(links); }

std::string DifficultyParam(GameDifficulty difficulty) { return fw::ToLowerText(fw::EnumToString(difficulty)); }

}  // namespace hub
