#pragma once
// SolitairePanel: the solitaire game panel, opened by the hub with (list entry, difficulty, mode).
// It adds the card pool (multi-touch stays off while solitaire is open), starts or restores a game
// on its board, runs the undo button (the deal's free undo, then one per rewarded advertisement),
// saves a game in play on Back and answers the hub's dialogs: Reset asks first once a card was
// moved, ReStart and PlayNext deal anew with an interstitial, NewPuzzle (the continue prompt's New
// game) without, ContinueGame lets the restored game be played, ToHome closes the panel. Built
// anew at each opening; main thread only.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "framework/runtime/enum_event_system.h"
#include "framework/ui/ui_data_table.h"
#include "framework/ui/widgets/my_button.h"
#include "framework/ui/widgets/my_tmp.h"
#include "games/logic/solitaire/solitaire_board.h"
#include "hub/base/sub_game_base_panel.h"

namespace games::solitaire {

class SolitairePanel : public hub::SubGameBasePanel {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr fw::UIInfoConfig kUIInfoConfig{"SolitairePanel", 0, 0, "SolitairePanel"};
    static constexpr const char* kCardTemplate = "SolitaireCard";
    static constexpr float kToastSeconds = 2.5f;

    // Drawn on the undo button while nothing can be undone; the label's colours with and without
    // something to undo (set in the template).
    engine::MaterialPtr grey;
    engine::Color normalColor{1, 1, 1, 1};
    engine::Color greyColor{0.88f, 0.88f, 0.88f, 1};
    // The difficulty label's colours (set in the template).
    engine::Color easy{0.3f, 0.85f, 0.4f, 1};
    engine::Color medium{1, 0.72f, 0, 1};
    engine::Color hard{1, 0.35f, 0.37f, 1};

    // Bound children (the panel's layout; none owned).
    engine::Ref<fw::MyButton> Back;
    engine::Ref<fw::MyButton> Reset;
    engine::Ref<SolitaireBoard> SolitaireBoard_;
    engine::Ref<fw::MyButton> Undo_MyButton;
    engine::Ref<fw::MyTMP> UndoText;
    engine::Ref<engine::Image> Ads;
    engine::Ref<engine::Image> Count;
    engine::Ref<fw::MyTMP> UndoCount;
    engine::Ref<fw::MyTMP> Difficulty;

    hub::GameType GetGameType() const override { return hub::GameType::Solitaire; }

    void InitGame();
    void UpdateUndo();
    // The free undos of this game (from the board after a deal or a restore).
    void UpdateUndoCount(int count);
    int FreeUndos() const { return _undo; }
    SolitaireBoard* Board() const { return SolitaireBoard_.Get(); }

    void OnBackClick();
    void OnResetClick();
    void OnUndoClick();

protected:
    bool AutoUIInit() override;
    void OnUIInit() override;
    void OnClose() override;
    void OnPanelOpen(const fw::PanelArgs& args) override;
    void InitEvents() override;
    void RemoveEvents() override;
    void OnRewardEarned(int type) override;

private:
    void OnReStartEvent(int key, fw::EventParams args);
    void OnPlayNextEvent(int key, fw::EventParams args);
    void OnNewPuzzleEvent(int key, fw::EventParams args);
    void OnToHomeEvent(int key, fw::EventParams args);
    void OnRecoveryEvent(int key, fw::EventParams args);
    void OnContinueGameEvent(int key, fw::EventParams args);

    int _undo = 0;
};

// Registers the solitaire types, the shapes its templates name, and the panel as the game of type
// Solitaire.
void RegisterSolitaire();

}  // namespace games::solitaire
