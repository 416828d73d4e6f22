#pragma once
// A world for the block puzzle page: the hub's page world with the shipped page, tile and cell
// templates and string tables, the game registered. Games are set by storing a saved game and
// asking for a new one (the page restores it and Continue starts it); new pieces are drawn from a
// script. Drags go through the board's touch handlers at screen points worked out from the
// tiles and the lifted piece. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_root.h"
#include "games/logic/block/block_panel.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"
#include "tests/hub/shipped_content.h"

namespace games::block::test {

using hub_test::ReadText;
using hub_test::SourceRes;

// A saved game: rows of 9 characters ('#' placed, anything else empty; missing rows empty) and the
// holders' catalogue indices (-1 for an empty holder).
inline BlockCache CacheOf(std::vector<std::string> rows, int left, int center, int right, int score) {
    BlockCache cache;
    cache.score = score;
    rows.resize(kSize);
    for (const std::string& row : rows) {
        auto& line = cache.map.emplace_back();
        for (int c = 0; c < kSize; ++c) line.push_back(c < static_cast<int>(row.size()) && row[c] == '#' ? 1 : 0);
    }
    const auto points = [](int index) -> std::optional<std::vector<BlockPoint>> {
        if (index < 0) return std::nullopt;
        std::vector<BlockPoint> out;
        for (Offset o : BlockConfig::GetBlockGroups()[static_cast<std::size_t>(index)]) out.push_back({o.x, o.y});
        return out;
    };
    cache.left = points(left);
    cache.center = points(center);
    cache.right = points(right);
    return cache;
}

class BlockWorld : public hub_test::HubFixture {
protected:
    BlockWorld() {
        UseTemplate("Resources/UI/BlockPanel.tpl.json");
        // Outside the asset table the bundle's templates load from the UI folder.
        UseTemplate("block/BlockTile.tpl.json");
        UseTemplate("block/BlockTileBlockItem.tpl.json");
        RegisterBlock();
        UseShippedTexts();
    }

    static fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

    // Opens the page and lets the set-up and the first refill run.
    BlockPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) {
        panel = OpenAndShow<BlockPanel>(
            {std::any(hub_test::Entry(24, "Block")), std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->GameBoard_BlockBoard.Get() : nullptr;
        if (board) {
            board->SoundPlayed.AddUnique(engine::BindDelegate<void(std::string_view)>(this, &BlockWorld::OnSound));
        }
        Advance(0.5f);
        return panel;
    }
    void OnSound(std::string_view name) { sounds.emplace_back(name); }

    // Plays `cache` as a saved game (restored, then continued); pieces after it come from `picks`.
    ScriptedRandomDraw& Load(const BlockCache& cache, std::vector<int> picks = {}) {
        ScriptedRandomDraw& script = Script(std::move(picks));
        hub::SaveData::SaveBlockGameCache(panel->difficulty, cache);
        Bus().Send(hub::GameEvent::NewPuzzle);
        Advance(0.8f);
        Bus().Send(hub::GameEvent::ContinueGame);
        m_Lines.clear();
        sounds.clear();
        return script;
    }
    ScriptedRandomDraw& Script(std::vector<int> picks) {
        auto script = std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::move(picks));
        ScriptedRandomDraw& ref = *script;
        board->SetRandomDraw(std::move(script));
        return ref;
    }

    static const engine::Camera* Camera() {
        fw::UIMgr* mgr = fw::UIMgr::S();
        const fw::UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
        return root ? root->uiCamera() : nullptr;
    }
    static engine::Vector2 ScreenOf(engine::Vector3 world) { return engine::RectTransformUtility::WorldToScreenPoint(Camera(), world); }
    engine::Vector2 HolderPoint(int holder) const {
        const engine::RectTransform* areas[] = {board->left.Get(), board->center.Get(), board->right.Get()};
        return ScreenOf(areas[holder]->Position());
    }
    engine::Vector3 TileCenter(int row, int column) const { return board->grid->GetBlockTile(row, column)->Center(); }

    // Lifts a holder's piece and lets its cells reach their lifted places.
    void Lift(int holder) {
        board->OnTouchDown(HolderPoint(holder));
        Advance(0.25f);
    }
    // The screen point that puts the lifted piece's first cell on the tile.
    engine::Vector2 FingerFor(int holder, int row, int column) const {
        const BlockTileBlock* h = board->Holder(holder);
        const engine::Vector3 offset = h->GetBlockItems().front()->GetTransform().Position() - h->GetTransform().Position();
        return ScreenOf(TileCenter(row, column) - offset);
    }
    // Lifts, moves the piece's first cell over the tile and, with `drop`, releases it there.
    void DragTo(int holder, int row, int column, bool drop = true) {
        Lift(holder);
        const engine::Vector2 at = FingerFor(holder, row, column);
        board->OnTouchMove(at);
        if (drop) board->OnTouchUp(at);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && line.text.find("Block") != std::string::npos) out.push_back(line.text);
        return out;
    }
    static bool Visible(const engine::Component* c) { return c && c->Owner().ActiveInHierarchy(); }

    BlockPanel* panel = nullptr;
    BlockBoard* board = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace games::block::test
