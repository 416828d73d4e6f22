#pragma once
// DebugItem: one row of the debug page for a level game: its title and, per difficulty, a field
// with the stored level and a confirm button. Confirm reads the field as a whole number, clamps it
// into [1, the entry's level count] (1 when the count is below 1), shows the level and stores it.
// Text that is no whole number stores nothing and stays as it is. The word-search level is the
// current language's. Main thread only.

#include <optional>
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "framework/ui/widgets/my_tmp.h"
#include "hub/game_config.h"
#include "hub/game_difficulty.h"

namespace hub {

class DebugItem : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    DebugItem() : engine::Behaviour(engine::kHookNone) {}

    engine::Ref<fw::MyTMP> title;
    engine::Ref<engine::InputField> easyInput;
    engine::Ref<engine::InputField> mediumInput;
    engine::Ref<engine::InputField> hardInput;
    engine::Ref<engine::Button> easyOk;
    engine::Ref<engine::Button> mediumOk;
    engine::Ref<engine::Button> hardOk;
    GameConfig _config;

    // The games whose levels the debug page edits.
    static bool HasDebugLevels(GameType type);
    // A whole number: optional surrounding white space, an optional sign and decimal digits that
    // fit 32 bits; nothing otherwise.
    static std::optional<int> ParseWholeNumber(std::string_view text);
    // The level a confirmed number stores for a level count.
    static int ClampLevel(int number, int count);

    void InitGameConfig(const GameConfig& config);
    void InitLevels();
    void OnEasyClick() { Confirm(GameDifficulty::Easy); }
    void OnMediumClick() { Confirm(GameDifficulty::Medium); }
    void OnHardClick() { Confirm(GameDifficulty::Hard); }

protected:
    void Start() override;

private:
    void Confirm(GameDifficulty d);
    engine::InputField* InputOf(GameDifficulty d) const;
    int CountOf(GameDifficulty d) const;
    int GetLevel(GameDifficulty d) const;
    void SaveLevel(GameDifficulty d, int level) const;
};

}  // namespace hub
