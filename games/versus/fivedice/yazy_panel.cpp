/*
 * Connects the board to the rest of the page. Opening the page hands the panel to the board, names
 * the sides for the mode and starts a game; after that the board drives the display through two
 * delegates, one for the side to move and one for the totals. The panel keeps a copy of those
 * totals because the exit control decides by them whether to ask first. Hub events arrive over the
 * bus, and each registration made in InitEvents has its counterpart in RemoveEvents.
 */
#include "games/versus/fivedice/yazy_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/field_table.h"
#include "engine/render/sprite_factory.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/util/enum_table.h"
#include "framework/util/text_case.h"
#include "hub/base/panel_view.h"
#include "hub/game_event.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace games::fivedice {
namespace {

using hub::Bus;
using hub::Show;

// The size best fit picks for `value` with `maxSize` as its upper bound.
int FitSize(fw::MyTMP& label, int value, int maxSize) {
    // The bounds and the text must both be in place before the layout is read, since the fitted
    // size depends on them. The label keeps the text, so the caller need not set it again.
    label.SetBestFit(true, YazyPanel::kTotalMinSize, maxSize);
    label.SetText(std::to_string(value));
    return label.CurrentLayout().fontSize;
}

}  // namespace

const engine::TypeInfo& YazyPanel::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<YazyPanel>("YazyPanel", &hub::SubGameBasePanel::StaticType())
                                             .Field("red", &YazyPanel::red)
                                             .Field("blue", &YazyPanel::blue);
    return info;
}

void RegisterFiveDice() {
    // The shapes the templates name: the card, the cells, the dice and their pips, the buttons.
    engine::sprites::RoundedRect(96, 96, 24);
    engine::sprites::RoundedRect(96, 96, 40);
    engine::sprites::Circle(128);
    engine::sprites::Ring(128, 12);
    // CircelExit belongs to the hub but is registered along with the game's own types, because
    // this page binds one.
    for (const engine::TypeInfo* t :
         {&YazyPanel::StaticType(), &YazyBoard::StaticType(), &YazyDice::StaticType(), &YazyItem::StaticType(),
          &YazyRuleTouch::StaticType(), &YazyRoll::StaticType(), &YazyRule::StaticType(), &YazyFlash::StaticType(),
          &hub::CircelExit::StaticType()}) {
        engine::TypeRegistry::Register(*t);
    }
    hub::GameHelper::RegisterGamePanel<YazyPanel>(hub::GameType::Yazy);
}

bool YazyPanel::AutoUIInit() {
    // One table serves every panel: it is built on the first call and holds member pointers, and
    // Apply receives the object to fill. A path appears twice where two components of the same
    // node are wanted, such as the image and the fade of a banner.
    static const fw::UIBindTable<YazyPanel> table =
        fw::UIBindTable<YazyPanel>()
            .Bind("+Background", &YazyPanel::Background)
            .Bind("SafeArea/+YazyBoard", &YazyPanel::YazyBoard_Image)
            .Bind("SafeArea/+YazyBoard", &YazyPanel::YazyBoard_YazyBoard)
            .Bind("UI/+BlueTurn", &YazyPanel::BlueTurn_Image)
            .Bind("UI/+BlueTurn", &YazyPanel::BlueTurn_Fade)
            .Bind("UI/+RedTurn", &YazyPanel::RedTurn_Image)
            .Bind("UI/+RedTurn", &YazyPanel::RedTurn_Fade)
            .Bind("UI/+Exit", &YazyPanel::Exit_Image)
            .Bind("UI/+Exit", &YazyPanel::Exit_CircelExit)
            .Bind("UI/+ScoreBoard2", &YazyPanel::ScoreBoard2)
            .Bind("UI/+ScoreBoard2/Board/+RedScore", &YazyPanel::RedScore)
            .Bind("UI/+ScoreBoard2/Board/+BlueScore", &YazyPanel::BlueScore_Label)
            .Bind("UI/+ScoreBoard2/Board/RedLabel", &YazyPanel::RedLabel)
            .Bind("UI/+ScoreBoard2/Board/BlueLabel", &YazyPanel::BlueLabel)
            .Bind("UI/+BotTurn", &YazyPanel::BotTurn_Image)
            .Bind("UI/+BotTurn", &YazyPanel::BotTurn_Fade);
    const bool bound = table.Apply(Owner(), *this);
    // This has to follow Apply, which fills the references handed over here; earlier they would
    // still be empty.
    m_Turns.Bind(Background, RedTurn_Fade, BlueTurn_Fade, BotTurn_Fade);
    return bound;
}

void YazyPanel::OnPanelOpen(const fw::PanelArgs& args) {
    hub::SubGameBasePanel::OnPanelOpen(args);
    // The board receives its panel before CreateGame asks it to start, and the side names are set
    // in between. PlayAgain later repeats CreateGame alone, as the board and the names stay valid
    // for the same opening.
    InitGame();
    InitView();
    CreateGame();
}

void YazyPanel::InitGame() {
    if (YazyBoard* board = YazyBoard_YazyBoard.Get()) board->Init(*this);
}

void YazyPanel::InitView() {
    // The score board names the sides as the mode sees them.
    const bool bot = gameModel == hub::GameModel::Bot;
    if (fw::MyTMP* label = RedLabel.Get()) label->SetKeyValue(bot ? fw::LanguageDefine::Gamepage_You : fw::LanguageDefine::Gamepage_Red, {});
    if (fw::MyTMP* label = BlueLabel.Get()) label->SetKeyValue(bot ? fw::LanguageDefine::Gamepage_Bot : fw::LanguageDefine::Gamepage_Blue, {});
}

void YazyPanel::CreateGame() {
    if (YazyBoard* board = YazyBoard_YazyBoard.Get()) board->CreateGame();
    if (gameModel == hub::GameModel::Bot) {
        // The difficulty is reported only for a game against the computer; a game between two
        // people logs its start without it.
        hub::Links().LogEvent("YAZY_Gamepage_Computer_Start", "difficulty", fw::ToLowerText(fw::EnumToString(difficulty)));
    } else {
        hub::Links().LogEvent("YAZY_Gamepage_Friend_Start");
    }
}

void YazyPanel::InitEvents() {
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        // AddUnique keeps a second InitEvents from attaching the same handler twice, which would
        // answer one exit with two calls.
        exit->OnExit.AddUnique(engine::BindDelegate<void()>(this, &YazyPanel::OnExitClick));
    }
    if (YazyBoard* board = YazyBoard_YazyBoard.Get()) {
        board->UpdateTurn.AddUnique(engine::BindDelegate<void(bool)>(this, &YazyPanel::UpdateTurn));
        board->UpdateScore.AddUnique(engine::BindDelegate<void(int, int)>(this, &YazyPanel::UpdateScore));
    }
    Bus().Register(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &YazyPanel::OnPlayAgainEvent));
    Bus().Register(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &YazyPanel::OnToHomeEvent));
    Bus().Register(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &YazyPanel::OnQuitEvent));
}

void YazyPanel::RemoveEvents() {
    if (hub::CircelExit* exit = Exit_CircelExit.Get()) {
        // Removal works by equality: the delegate built here names the same object and method as
        // the one added, so it matches although it is a new value. A handler changed in InitEvents
        // must be changed here too, or the old one stays attached.
        exit->OnExit.Remove(engine::BindDelegate<void()>(this, &YazyPanel::OnExitClick));
    }
    if (YazyBoard* board = YazyBoard_YazyBoard.Get()) {
        board->UpdateTurn.Remove(engine::BindDelegate<void(bool)>(this, &YazyPanel::UpdateTurn));
        board->UpdateScore.Remove(engine::BindDelegate<void(int, int)>(this, &YazyPanel::UpdateScore));
    }
    Bus().UnRegister(hub::GameEvent::PlayAgain, fw::OnEvent::Bind(this, &YazyPanel::OnPlayAgainEvent));
    Bus().UnRegister(hub::GameEvent::ToHome, fw::OnEvent::Bind(this, &YazyPanel::OnToHomeEvent));
    Bus().UnRegister(hub::GameEvent::Quit, fw::OnEvent::Bind(this, &YazyPanel::OnQuitEvent));
}

void YazyPanel::OnPlayAgainEvent(int /*key*/, fw::EventParams /*args*/) {
    CreateGame();
    ShowInterstitialAd();
}

void YazyPanel::OnToHomeEvent(int /*key*/, fw::EventParams /*args*/) {
    CloseSelfPanel();
    ShowInterstitialAd();
}

void YazyPanel::OnQuitEvent(int /*key*/, fw::EventParams /*args*/) { ToHome(true); }

void YazyPanel::OnExitClick() {
    // The test looks at points, not at rows filled: a row locked for 0 adds nothing, so the page
    // can still be left without a question after it.
    if (_redScore != 0 || _blueScore != 0) {
        hub::GameHelper::ShowConfirmQuit(GetGameType());
    } else {
        ToHome(true);
    }
    hub::Links().LogEvent("YAZY_Gamepage_Click_Return");
}

void YazyPanel::UpdateScore(int r, int b) {
    _redScore = r;
    _blueScore = b;
    fw::MyTMP* redLabel = RedScore.Get();
    fw::MyTMP* blueLabel = BlueScore_Label.Get();
    // With one label absent there is no pair to match in size, so the one that exists just takes
    // its text and keeps its current fit bounds.
    if (!redLabel || !blueLabel) {
        if (redLabel) redLabel->SetText(std::to_string(r));
        if (blueLabel) blueLabel->SetText(std::to_string(b));
        return;
    }
    // Both totals show at the smaller of their best-fit sizes.
    const int size = std::min(FitSize(*redLabel, r, kTotalMaxSize), FitSize(*blueLabel, b, kTotalMaxSize));
    // The smaller size becomes the upper bound for both labels. If red fits at 96 and blue at 80,
    // both are capped at 80, so red comes down to blue's size. FitSize measures from kTotalMaxSize
    // on every update, so a cap from an earlier score does not hold the labels small.
    redLabel->SetBestFit(true, kTotalMinSize, size);
    blueLabel->SetBestFit(true, kTotalMinSize, size);
}

void YazyPanel::UpdateTurn(bool isRed) {
    if (isRed) {
        m_Turns.UpdateToRedTurn(red);
    } else {
        // The mode goes along for blue alone, because blue is the side the computer plays and has
        // a separate banner for it.
        m_Turns.UpdateToBlueTurn(blue, gameModel);
    }
}

}  // namespace games::fivedice
