#include "hub/effect/effect_links.h"

#include "framework/runtime/i18n_mgr.h"
#include "framework/util/text_case.h"
#include "hub/audio_helper.h"
#include "hub/effect/effect_panel.h"
#include "hub/effect/effect_panel_access.h"

namespace hub {

namespace {

class DefaultEffectLinks final : public EffectLinks {
public:
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void PlaySound(std::string_view clip) override { AudioHelper::S().PlaySoundShoot(clip); }
    bool ShowReward(std::function<void(bool)>) override { return false; }
    void ToHome(GameType) override {}
    void ShowMessage(const std::string& text, float seconds) override {
        WithEffectPanel([text, seconds](EffectPanel& panel) { panel.ShowToast(text, seconds); });
    }
    int GetGameLevel(GameType, GameDifficulty) override { return 0; }
    void UpdateScore(GameType, GameDifficulty) override {}
    ScoreBoard GetScores(GameType, GameDifficulty) override { return {}; }
    std::string GetText(std::string_view keyName) override { return fw::I18NMgr::S().GetCurrentLanguageStr(keyName); }
};

std::unique_ptr<EffectLinks>& Slot() {
    static std::unique_ptr<EffectLinks> links;
    return links;
}

}  // namespace

EffectLinks& EffectServices() {
    std::unique_ptr<EffectLinks>& links = Slot();
    if (!links) links = std::make_unique<DefaultEffectLinks>();
    return *links;
}

void SetEffectLinks(std::unique_ptr<EffectLinks> links) { Slot() = std::move(links); }

std::string DifficultyParam(GameDifficulty difficulty) { return fw::ToLowerText(fw::EnumToString(difficulty)); }

}  // namespace hub
