#pragma once
// A world for the word-search page: the hub's page world with the shipped page, cell, stroke and
// word templates, the game registered, and level files served from the shipped starter set or
// from texts a test gives. Strokes draw their colours and hints their words from scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/anim/anim_types.h"
#include "engine/core/utf16.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_root.h"
#include "games/words/wordsearch/word_search_configs.h"
#include "games/words/wordsearch/word_search_panel.h"
#include "tests/games/scripted_random_draw.h"
#include "tests/hub/nav/hub_fixture.h"

namespace games::wordsearch::test {

inline std::filesystem::path SourceBundle() {
    return std::filesystem::path(__FILE__).parent_path() / "../../../../res/wordsearch";
}

class WordSearchWorld : public hub_test::HubFixture {
protected:
    WordSearchWorld() {
        const std::filesystem::path ui = m_Dir / "Resources" / "UI";
        UseTemplate("Resources/UI/WordSearchPanel.tpl.json");
        // Outside the asset table the item templates load from the UI folder.
        for (std::string_view name : {WordSearchPanel::kItemTemplate, WordSearchPanel::kLineTemplate, WordSearchPanel::kWordTemplate}) {
            const std::string file = std::string(name) + ".tpl.json";
            std::filesystem::copy_file(SourceBundle() / file, ui / file);
        }
        engine::RegisterAnimTypes();  // the demonstration's timeline
        RegisterWordSearch();
        // The shipped string tables; the language lives in this world's store.
        UseShippedTexts();
        WordSearchConfigs::S().UseTextSource([this](std::string_view name) -> std::optional<std::string> {
            m_Loaded.emplace_back(name);
            if (missing.count(std::string(name))) return std::nullopt;
            if (auto it = files.find(std::string(name)); it != files.end()) return it->second;
            const std::filesystem::path shipped = SourceBundle() / (std::string(name) + ".json");
            if (!std::filesystem::exists(shipped)) return std::nullopt;
            return hub_test::ReadText(shipped);
        });
    }
    ~WordSearchWorld() override {
        WordSearchConfigs::S().UseTextSource(nullptr);
    }

    // Opens the page at `difficulty` (the list entry counts 3 levels each) and waits until the
    // board takes input.
    WordSearchPanel* Open(hub::GameDifficulty difficulty = hub::GameDifficulty::Easy, int levels = 3) {
        panel = OpenAndShow<WordSearchPanel>({std::any(hub_test::Entry(4, "WordSearch", levels, levels, levels)),
                                              std::any(difficulty), std::any(hub::GameModel::None)});
        if (!panel) return nullptr;
        board = panel->SearchWordBoard_SearchWordBoard.Get();
        list = panel->WordOverview.Get();
        if (board) {
            board->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::vector<int>(200, 0)));
            EXPECT_TRUE(WaitReady());
        }
        return panel;
    }
    bool WaitReady() {
        for (int i = 0; i < 60 && !board->IsReady(); ++i) m_Runtime.Step(1.0f / 60);
        return board->IsReady();
    }
    // The centre of a cell in the stroke layer.
    engine::Vector2 Centre(WordIndex cell) const {
        return board->PosRanges()[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)].centerPos;
    }
    // A drag on the board from one cell through others, as points of the stroke layer.
    void Drag(WordIndex from, std::initializer_list<WordIndex> through) {
        board->DrawLineStart(Centre(from));
        for (WordIndex cell : through) board->DrawLineEnd(Centre(cell));
        board->EndDrawLine();
    }
    // Finds `word` as a player would: a drag from its last letter to its first.
    void Select(const std::string& word, bool backwards = true) {
        const std::optional<WordRect> span = panel->Map().FindWord(engine::ToUtf16(word));
        ASSERT_TRUE(span) << word;
        if (backwards) Drag(span->EndIndex(), {span->StartIndex()});
        else Drag(span->StartIndex(), {span->EndIndex()});
    }
    // Screen position of a point of the stroke layer.
    engine::Vector2 Screen(engine::Vector2 local) const {
        const engine::Camera* camera = Mgr().uiRoot() ? Mgr().uiRoot()->uiCamera() : nullptr;
        const engine::Vector3 world = board->lineGo->TransformPoint({local.x, local.y, 0});
        return engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    }
    fw::UIMgr& Mgr() const { return *fw::UIMgr::S(); }
    void ScriptHints(std::vector<int> picks) {
        panel->SetRandomDraw(std::make_unique<ScriptedRandomDraw>(std::vector<float>{}, std::move(picks)));
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& line : m_Capture.Lines())
            if (line.level == engine::LogLevel::Error) out.push_back(line.text);
        return out;
    }
    bool ErrorHas(const std::string& part) const {
        for (const std::string& e : Errors())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    std::map<std::string, std::string> files;  // level files by name, over the shipped ones
    std::set<std::string> missing;              // level files that cannot be loaded
    std::vector<std::string> m_Loaded;
    WordSearchPanel* panel = nullptr;
    SearchWordBoard* board = nullptr;
    SearchWordAnswerBoard* list = nullptr;
};

}  // namespace games::wordsearch::test
