/*
 * Lets navigation tests open game panels and read back how the hub's base panel drove them. The
 * macro derives one concrete panel per game from the recording class, and AddTestGamePanels makes
 * those panels known to the engine and the hub. Call it before a test opens one of them. Class,
 * template file and "$type" entry are tied together only by the panel's class name, so they must
 * be renamed together.
 */
#pragma once
// Game panels for tests: SubGameBasePanel subclasses that record what the base asks of them, and a
// minimal template for each.

#include <fstream>
#include <string>
#include <vector>

#include "hub/base/sub_game_base_panel.h"
#include "hub/game_event.h"
#include "tests/hub/nav/hub_fixture.h"

namespace hub_test {

class RecordingGamePanel : public hub::SubGameBasePanel {
public:
    int initEvents = 0, removeEvents = 0;
    std::vector<int> rewards;
    bool interstitialAllowed = true;
    fw::PanelArgs openArgs;

protected:
    void OnPanelOpen(const fw::PanelArgs& args) override {
        SubGameBasePanel::OnPanelOpen(args);
        openArgs = args;
    }
    // Only counts; the base version is not called, so whatever it would do does not run in these
    // panels.
    void InitEvents() override { ++initEvents; }
    void RemoveEvents() override { ++removeEvents; }
    bool CheckShowwInterstitialAd() override { return interstitialAllowed; }
    void OnRewardEarned(int type) override { rewards.push_back(type); }
};

// The stringised Name becomes both the type name and the UI entry's name, so ChessPanel gives
// "ChessPanel" and "Test.ChessPanel". The type info names SubGameBasePanel as parent, since
// RecordingGamePanel declares no type info of its own.
#define HUB_TEST_GAME_PANEL(Name, Type)                                                                      \
    class Name : public RecordingGamePanel {                                                                 \
        TOVEX_COMPONENT_TYPE()                                                                               \
    public:                                                                                                  \
        static constexpr fw::UIInfoConfig kUIInfoConfig{#Name, 0, 0, "Test." #Name};                         \
        hub::GameType GetGameType() const override { return hub::GameType::Type; }                          \
    };                                                                                                       \
    inline const engine::TypeInfo& Name::StaticType() {                                                      \
        static const engine::TypeInfo info = engine::TypeInfo::Make<Name>(#Name, &hub::SubGameBasePanel::StaticType()); \
        return info;                                                                                         \
    }

HUB_TEST_GAME_PANEL(ChessPanel, Chess)
HUB_TEST_GAME_PANEL(WaterSortPanel, WaterSort)

// Registers the test panels' types, their templates and their navigation entries.
inline void AddTestGamePanels(const std::filesystem::path& appFolder) {
    engine::TypeRegistry::Register(ChessPanel::StaticType());
    engine::TypeRegistry::Register(WaterSortPanel::StaticType());
    for (const char* name : {"ChessPanel", "WaterSortPanel"}) {
        // The temporary stream closes at the end of the statement, so the template is complete
        // before registration goes on. Resources/UI must already exist, because ofstream creates
        // no folders.
        std::ofstream(appFolder / "Resources" / "UI" / (std::string(name) + ".tpl.json"))
            << R"({"name": ")" << name << R"(", "transform": {"$type": "RectTransform"},
                  "components": [{"$type": ")" << name << R"("}, {"$type": "Canvas"}, {"$type": "GraphicRaycaster"}]})";
    }
    hub::GameHelper::RegisterGamePanel<ChessPanel>(hub::GameType::Chess);
    hub::GameHelper::RegisterGamePanel<WaterSortPanel>(hub::GameType::WaterSort);
}

}  // namespace hub_test
