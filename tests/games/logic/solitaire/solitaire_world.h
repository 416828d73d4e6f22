#pragma once
// A world for the solitaire page: the hub's page world with the shipped page and card templates
// and string tables, the game registered and the process-wide draws seeded. A test sets a
// position by storing it as the saved game and starting a new game (the continue prompt's New
// game), which restores it, then continues. Touches reach a card as its pointer handlers get them,
// at the screen points of world points; sounds are recorded. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "framework/util/process_random.h"
#include "games/logic/solitaire/solitaire_panel.h"
#include "hub/game_event.h"
#include "hub/save_data.h"
#include "tests/games/logic/solitaire/solitaire_position.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::solitaire::test {

using namespace games::solitaire::testing;

class SolitaireWorld : public hub_test::HubFixture {
protected:
    SolitaireWorld() {
        UseTemplate("Resources/UI/SolitairePanel.tpl.json");
        // Outside the asset table the card template loads from the UI folder.
        UseTemplate("solitaire/SolitaireCard.tpl.json");
        RegisterSolitaire();
        fw::ProcessRandom::Seed(1);
        UseShippedTexts();
    }

    static fw::EnumEventSystem& Bus() { return fw::TSingleton<fw::EnumEventSystem>::S(); }

    // Opens the page and lets the deal finish (Gaming).
    SolitairePanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, bool settle = true) {
        panel = OpenAndShow<SolitairePanel>(
            {std::any(hub_test::Entry(12, "Solitaire")), std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->Board() : nullptr;
        if (board) board->SetSoundPlayer([this](std::string_view s) { sounds.emplace_back(s); });
        if (settle) Advance(1.8f);
        return panel;
    }
    void Close() {
        panel->CloseSelfPanel();
        PumpUntil([this] { return Mgr().FindPanel<SolitairePanel>() == nullptr; });
        panel = nullptr;
        board = nullptr;
    }
    // The page plays `position`: stored, restored by a new game and continued.
    void Load(const Position& position) { Load(ToCache(position)); }
    void Load(const SolitaireCache& cache) {
        hub::SaveData::UpdateSolitaireGameCache(panel->difficulty, cache);
        Bus().Send(hub::GameEvent::NewPuzzle);
        Bus().Send(hub::GameEvent::ContinueGame);
        Advance(1.0f);  // every card built, the waste fanned
        sounds.clear();
        m_Lines.clear();
    }
    std::optional<SolitaireCache> Saved(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) const {
        return hub::SaveData::GetSolitaireGameCache<SolitaireCache>(difficulty);
    }

    const engine::Camera* Camera() const {
        return fw::UIMgr::S()->uiRoot() ? fw::UIMgr::S()->uiRoot()->uiCamera() : nullptr;
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const { return engine::RectTransformUtility::WorldToScreenPoint(Camera(), world); }
    engine::Vector2 ScreenOf(const SolitaireCard& card) const { return ScreenOf(card.GetTransform().Position()); }
    // The screen point of a pile's place (its anchor's origin).
    engine::Vector2 PileScreen(int pile) const { return ScreenOf(board->Anchor(pile)->Position()); }

    static engine::PointerEventData Pointer(engine::Vector2 at, int id = engine::kMousePointerId) {
        engine::PointerEventData e;
        e.pointerId = id;
        e.position = at;
        return e;
    }
    void Tap(int code) {
        SolitaireCard* card = board->CardOf(code);
        ASSERT_NE(card, nullptr) << code;
        engine::PointerEventData e = Pointer(ScreenOf(*card));
        card->OnPointerDown(e);
        card->OnPointerUp(e);
    }
    // Presses the card, moves by `path` offsets from the press (screen pixels, one drag step each)
    // and lifts where the last step ended.
    void Drag(int code, const std::vector<engine::Vector2>& path) {
        SolitaireCard* card = board->CardOf(code);
        ASSERT_NE(card, nullptr) << code;
        const engine::Vector2 start = ScreenOf(*card);
        engine::PointerEventData e = Pointer(start);
        card->OnPointerDown(e);
        for (const engine::Vector2 step : path) {
            e.position = {start.x + step.x, start.y + step.y};
            card->OnDrag(e);
            m_Runtime.Step(1.0f / 60);
        }
        card->OnPointerUp(e);
    }
    // Drags the card by the screen offset between it and the target pile's place.
    void DragTo(int code, int pile) {
        const SolitaireCard* card = board->CardOf(code);
        ASSERT_NE(card, nullptr);
        const engine::Vector2 from = ScreenOf(*card);
        const engine::Vector2 to = PileScreen(pile);
        const engine::Vector2 d{to.x - from.x, to.y - from.y};
        // The first step past the threshold lifts the card; the second carries it there.
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const engine::Vector2 lift = length > 0 ? engine::Vector2{d.x / length * 15, d.y / length * 15} : engine::Vector2{0, 15};
        Drag(code, {lift, {d.x + lift.x, d.y + lift.y}});
    }
    // Where a card lies, in its anchor's units, and whether that anchor is its pile's.
    bool Lies(int code, int pile, engine::Vector3 local) const {
        const SolitaireCard* card = board->CardOf(code);
        return card && card->GetTransform().Parent() == board->Anchor(pile) && card->GetTransform().LocalPosition() == local;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error && (line.text.find("SolitaireBoard") != std::string::npos || line.text.find("solitaire_game_cache") != std::string::npos)) out.push_back(line.text);
        return out;
    }

    SolitairePanel* panel = nullptr;
    SolitaireBoard* board = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace games::solitaire::test
