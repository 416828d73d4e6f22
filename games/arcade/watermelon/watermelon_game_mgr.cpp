/*
 * Keeps the templates and the list of fruits for the running game behind a singleton. InitGame
 * must come before fruits are made, since it fills the slots GetFruitTemplate reads; StartGame
 * resets only the list, levels and difficulty, and keeps the templates. Both collections hold
 * refs, so a freed fruit leaves an empty entry until GetFruits sweeps it out.
 */
#include "games/arcade/watermelon/watermelon_game_mgr.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/asset.h"
#include "engine/resources/template.h"
#include "framework/ui/abstract_page.h"
#include "framework/ui/panel_template_source.h"
#include "games/arcade/watermelon/fruit.h"
#include "hub/save_data.h"

namespace games::watermelon {

void WatermelonGameMgr::InitGame(fw::AbstractPage& page) {
    _list.clear();
    for (auto& entry : _dict) entry = {};
    engine::SceneObject& holder = engine::SceneObject::Create("FruitTemplates", &page.Owner());
    // The inactive parent keeps the copies beneath it dormant.
    holder.SetActive(false);
    for (int level = kMinFruitLevel; level <= kMaxFruitLevel; ++level) {
        const std::string name = "Fruit" + std::to_string(level);
        const engine::AssetPtr asset = page.LoadPageRes(fw::PanelTemplateResName(name));
        engine::SceneObject* copy = nullptr;
        if (asset && asset->kind == engine::AssetKind::Template && asset->prototype) {
            copy = asset->prototype->Instantiate(&holder, false);
        }
        if (!copy) {
            engine::log::Error("WatermelonGameMgr: no fruit template \"{}\"", name);
            continue;
        }
        // Slots are indexed by level itself, so slot 0 stays empty.
        _dict[static_cast<std::size_t>(level)] = engine::Ref<engine::SceneObject>(copy);
    }
    _closedGame = false;
}

void WatermelonGameMgr::StartGame(hub::GameDifficulty difficulty) {
    _levels.Start();
    _list.clear();
    _difficulty = difficulty;
}

void WatermelonGameMgr::AddFruit(Fruit& fruit) {
    _list.emplace_back(&fruit);
    _levels.Add(fruit.level);
}

// Matches by identity, not level, and does nothing if the fruit is not listed. The highest level
// reached is not lowered.
void WatermelonGameMgr::RemoveFruit(const Fruit& fruit) {
    const auto it = std::find_if(_list.begin(), _list.end(), [&](const engine::Ref<Fruit>& f) { return f.Get() == &fruit; });
    if (it != _list.end()) _list.erase(it);
}

// Returns the live list, not a copy: adding or removing a fruit while looping over it invalidates
// the loop.
const std::vector<engine::Ref<Fruit>>& WatermelonGameMgr::GetFruits() {
    std::erase_if(_list, [](const engine::Ref<Fruit>& f) { return !f; });
    return _list;
}

engine::SceneObject* WatermelonGameMgr::GetFruitTemplate(int level) const {
    if (level < kMinFruitLevel || level > kMaxFruitLevel) return nullptr;
    return _dict[static_cast<std::size_t>(level)].Get();
}

void WatermelonGameMgr::UpdateFruitClick() {
    for (const engine::Ref<Fruit>& f : GetFruits()) {
        // No null test is needed, as GetFruits has just swept the empty refs. The held fruit is
        // skipped.
        if (f->IsDrop()) f->UpdateTouchRaycast(true);
    }
}

void WatermelonGameMgr::RemoveAllFruitClick() {
    for (const engine::Ref<Fruit>& f : GetFruits()) {
        if (f->IsDrop()) f->UpdateTouchRaycast(false);
    }
}

void WatermelonGameMgr::UpdateScore(hub::GameDifficulty difficulty) { hub::SaveData::UpdateWatermelonBestScores(difficulty); }

// Only lets go of the refs here; the template objects hang under the page. GetFruitTemplate gives
// null for each level until the next InitGame.
void WatermelonGameMgr::CloseGame() {
    _closedGame = true;
    _list.clear();
    for (auto& entry : _dict) entry = {};
}

}  // namespace games::watermelon
