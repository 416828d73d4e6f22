/*
 * Fills one card with either of two sets of texts, plays its entry and reports show and click to
 * analytics. Both public show methods go through Show, which stores the kind so that the later
 * click is logged under the same one.
 */
#include "games/chess/dialogs/chess_game_result.h"

#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "framework/runtime/language_define.h"
#include "hub/nav/hub_links.h"

namespace games::chess {

const engine::TypeInfo& ChessGameResult::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<ChessGameResult>("ChessGameResult", &engine::Behaviour::StaticType())
                                             .Field("title", &ChessGameResult::title)
                                             .Field("message", &ChessGameResult::message)
                                             .Field("tryAgain", &ChessGameResult::tryAgain);
    return info;
}

void ChessGameResult::Awake() {
    if (fw::MyButton* button = tryAgain.Get()) {
        // AddUnique keeps a single registration, so one click runs the handler once.
        button->onClick.AddUnique(engine::BindDelegate<void()>(this, &ChessGameResult::OnTryAgainClick));
    }
}

void ChessGameResult::ShowLost() { Show(true); }

void ChessGameResult::ShowDraw() { Show(false); }

void ChessGameResult::Show(bool lost) {
    _lost = lost;
    if (fw::MyTMP* t = title.Get()) {
        t->SetKeyValue(lost ? fw::LanguageDefine::ChessPuzzle_Wrongmove_Title : fw::LanguageDefine::ChessPuzzle_Stalemate_Title, {});
    }
    if (fw::MyTMP* m = message.Get()) {
        m->SetKeyValue(lost ? fw::LanguageDefine::ChessPuzzle_Wrongmove_Text : fw::LanguageDefine::ChessPuzzle_Stalemate_Text, {});
    }
    PlayEnter();
    hub::Links().LogEvent(lost ? "ChessPuzzle_WrongMove_Show" : "ChessPuzzle_Stalemate_Show");
}

void ChessGameResult::OnTryAgainClick() {
    // Listeners run before the click is logged, and the log line reads _lost only after they
    // return.
    OnGameTryAgain.Invoke();
    hub::Links().LogEvent(_lost ? "ChessPuzzle_WrongMove_Click_TryAgain" : "ChessPuzzle_Stalemate_Click_TryAgain");
}

void ChessGameResult::PlayEnter() {
    engine::Transform& t = GetTransform();
    // Starting again from zero makes the card grow in full each time it is shown; z stays 1
    // because the card is flat.
    t.SetLocalScale({0, 0, 1});
    engine::DoScale(t, 1.0f, kEnterSeconds);
}

}  // namespace games::chess
