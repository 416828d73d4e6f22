#pragma once
// A world for the word game's page: the hub's page world with the shipped page template and string
// tables, the game registered, and answer lists a test gives (one entry makes the answer certain).
// Key presses go through the keyboard's keys. Frames are 1/60 s of the virtual clock.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/anim_types.h"
#include "games/words/wordguess/word_guess_manager.h"
#include "games/words/wordguess/word_guess_panel.h"
#include "hub/save_data.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::wordguess::test {

class WordGuessWorld : public hub_test::HubFixture {
protected:
    WordGuessWorld() {
        UseTemplate("Resources/UI/WordGuessPanel.tpl.json");
        engine::RegisterAnimTypes();
        RegisterWordGuess();
        UseShippedTexts();
        WordGuessManager::S().UseTextSource([this](std::string_view name) -> std::optional<std::string> {
            loaded.emplace_back(name);
            const auto it = lists.find(std::string(name));
            return it == lists.end() ? std::optional<std::string>("CRANE\n") : std::optional<std::string>(it->second);
        });
    }
    ~WordGuessWorld() override {
        WordGuessManager::S().UseTextSource(nullptr);
    }

    WordGuessPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) {
        panel = OpenAndShow<WordGuessPanel>(
            {std::any(hub_test::Entry(21, "WordGuess")), std::any(difficulty), std::any(hub::GameModel::None)});
        board = panel ? panel->WordGuessWordBoard_WordGuessWordBoard.Get() : nullptr;
        keys = panel ? panel->KeyBoard_WordGuessKeyBoard.Get() : nullptr;
        Advance(1.0f / 30);
        return panel;
    }
    void Close() {
        panel->CloseSelfPanel();
        PumpUntil([this] { return fw::UIMgr::S()->FindPanel<WordGuessPanel>() == nullptr; });
    }
    // Presses the keys of `word` one by one ("OK" and "DEL" as names of their own).
    void Press(std::string_view key) {
        WordGuessKeyBoardItem* item = keys->Item(key);
        ASSERT_NE(item, nullptr) << key;
        item->OnClick();
    }
    void Type(std::string_view word) {
        for (char c : word) Press(std::string(1, c));
    }
    void Guess(std::string_view word) {
        Type(word);
        Press("OK");
    }
    // The letters and verdicts the board's row shows.
    std::string Letters(int row) {
        std::string text;
        for (WordGuessWordItem* item : board->Lines()[static_cast<std::size_t>(row)]->Items()) text += item->key.empty() ? "." : item->key;
        return text;
    }
    std::vector<WordState> States(int row) {
        std::vector<WordState> states;
        for (WordGuessWordItem* item : board->Lines()[static_cast<std::size_t>(row)]->Items()) states.push_back(item->State());
        return states;
    }
    std::optional<WordGuessCache> Saved(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy) const {
        return hub::SaveData::GetWordGuessCache<WordGuessCache>(difficulty);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }

    std::map<std::string, std::string> lists;
    std::vector<std::string> loaded;
    WordGuessPanel* panel = nullptr;
    WordGuessWordBoard* board = nullptr;
    WordGuessKeyBoard* keys = nullptr;
};

}  // namespace games::wordguess::test
