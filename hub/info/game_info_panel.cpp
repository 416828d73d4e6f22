/*
 * Fills the game page from a GameConfig and a difficulty index, and turns its buttons into calls
 * on GameHelper and Links(). OnPanelOpen reads the arguments first, then draws the view, works out
 * whether a level is left, lays out the buttons by game type and finally connects the listeners.
 * After that the slider drives the page: each reported value updates _diff, the picture, the
 * label, the button tint and _canPlay. The start buttons read _diff and _config at the moment of
 * the click.
 */
#include "hub/info/game_info_panel.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "framework/runtime/i18n_mgr.h"
#include "framework/ui/panel_arg.h"
#include "framework/ui/ui_bind_table.h"
#include "framework/ui/ui_mgr.h"
#include "hub/home/home_panel.h"
#include "hub/nav/event_names.h"
#include "hub/nav/game_helper.h"
#include "hub/nav/hub_links.h"

namespace hub {
namespace {

// Decides both the layout and the logging: these types get the computer and friend buttons from
// ViewStateOf, and their start events are logged by those two handlers instead of by OnPlayClick.
bool IsTwoPlayer(GameType t) {
    switch (t) {
    case GameType::TicTacToe: case GameType::Memory: case GameType::Mancala: case GameType::Chess:
    case GameType::Game4InRow: case GameType::DotsAndBoxs: case GameType::SeaBattle: case GameType::Yazy:
    case GameType::KnifeThrower: case GameType::Ludo: case GameType::Checkers: return true;
    default: return false;
    }
}

// Not the same set as the types that show Help: HiddenGhosts has the button in ViewStateOf but is
// absent here, so its help opens without an event.
bool HasHelpEvent(GameType t) {
    switch (t) {
    case GameType::ColorConnect: case GameType::TwoDots: case GameType::NumberPuzzle: case GameType::WordSearch:
    case GameType::WaterSort: case GameType::WordGuess: case GameType::DrawOneLine: return true;
    default: return false;
    }
}

// The prefixes whose back event is written without the underscore after "Difficulty".
bool ShortReturnName(std::string_view p) {
    static constexpr std::array<std::string_view, 10> kShort{"Dots", "Number", "Search", "WaterSort", "Watermelon",
                                                             "Minesweeper", "Sudoku", "Solitaire", "HiddenGhost", "Guess"};
    for (std::string_view s : kShort) {
        if (s == p) return true;
    }
    return false;
}

// One row of the layout by game type: which buttons show, whether the content image draws, and
// the local positions that move (unset: the template's).
struct ViewState {
    bool contentImage = false;
    bool play = false, playLeft = false, playLevel = false, bot = false, friends = false, help = false;
    // Unlike the optional positions below, this one has a default and is applied for every type
    // that has a row.
    engine::Vector2 content{0, 52};
    std::optional<engine::Vector2> slider, message, playLevelPos;
};

// Gives the row for a type, or nullopt when the type is in no list, GameType::None included; the
// caller then leaves the template's layout alone. A new game type needs a case here or an entry in
// IsTwoPlayer to get its buttons.
std::optional<ViewState> ViewStateOf(GameType t) {
    ViewState s;
    switch (t) {
    case GameType::ColorConnect: case GameType::TwoDots: case GameType::WordSearch: case GameType::WaterSort:
    case GameType::DrawOneLine:
        s.playLevel = s.help = true;
        s.slider = engine::Vector2{0, -46}, s.message = engine::Vector2{0, -185}, s.playLevelPos = engine::Vector2{-116, -408};
        return s;
    case GameType::NumberPuzzle: case GameType::HiddenGhosts: case GameType::WordGuess:
        s.playLeft = s.help = true;
        s.slider = engine::Vector2{0, -46}, s.message = engine::Vector2{0, -185};
        return s;
    case GameType::Watermelon: case GameType::Minesweeper: case GameType::Solitaire: case GameType::SoundMemory:
    case GameType::Block:
        s.play = true;
        s.slider = engine::Vector2{0, -46}, s.message = engine::Vector2{0, -185};
        return s;
    case GameType::Sudoku: case GameType::Game2048: case GameType::Snake:
        s.play = true;
        return s;
    case GameType::BubbleShooter: case GameType::ChessPuzzle:
        s.playLevel = true;
        s.slider = engine::Vector2{0, -46}, s.message = engine::Vector2{0, -185}, s.playLevelPos = engine::Vector2{0, -408};
        return s;
    default:
        // Two-player types have no case of their own above, so they all reach this branch and
        // share one row.
        if (!IsTwoPlayer(t)) return std::nullopt;
        s.contentImage = s.bot = s.friends = true;
        s.content = {0, 116}, s.slider = engine::Vector2{0, -23}, s.message = engine::Vector2{0, -155};
        return s;
    }
}

void Show(engine::Component* c, bool on) {
    if (c) c->Owner().SetActive(on);
}

// The layout's positions are local to centred anchors: the anchored position of a rectangle.
void MoveTo(engine::Component* c, engine::Vector2 p) {
    if (!c) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&c->GetTransform())) {
        rect->SetAnchoredPosition(p);
        return;
    }
    // For a plain transform only x and y move; z is kept so that the depth does not change.
    const engine::Vector3 v = c->GetTransform().LocalPosition();
    c->GetTransform().SetLocalPosition({p.x, p.y, v.z});
}

std::string Text(std::string_view key) { return fw::I18NMgr::S().GetCurrentLanguageStr(key); }

}  // namespace

// Only the two colours are registered as fields; the references to child objects are filled by
// path in AutoUIInit.
const engine::TypeInfo& GameInfoPanel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<GameInfoPanel>("GameInfoPanel", &fw::AbstractPanel::StaticType())
            .Field("collectNormal", &GameInfoPanel::collectNormal)
            .Field("collectSelected", &GameInfoPanel::collectSelected);
    return info;
}

GameDifficulty GameInfoPanel::IndexToDifficulty(int index) {
    // The enum starts counting its playable values at 1, so index 2 becomes 3, Hard. The range
    // check comes before the cast, so no value without a meaning is produced.
    return index >= 0 && index <= 2 ? static_cast<GameDifficulty>(index + 1) : GameDifficulty::None;
}

// The inverse of IndexToDifficulty: Medium (2) gives index 1. None or an unknown value leaves
// _diff as it was, which is 0, Easy, on a fresh panel.
void GameInfoPanel::InitGameDifficulty(GameDifficulty difficulty) {
    const int v = static_cast<int>(difficulty);
    if (v >= 1 && v <= 3) _diff = v - 1;
}

// The paths must match the object names in the template, plus signs included. The table is built
// once and applied to each panel instance. DifficultyLabel and DifficultySlider are bound twice
// because two different components on the same object are needed.
bool GameInfoPanel::AutoUIInit() {
    static const fw::UIBindTable<GameInfoPanel> table =
        fw::UIBindTable<GameInfoPanel>()
            .Bind("+Top", &GameInfoPanel::Top)
            .Bind("+Top/TopBackground/+GameIcon", &GameInfoPanel::GameIcon)
            .Bind("+Top/Content/Top/+Close", &GameInfoPanel::Close)
            .Bind("+Top/Content/Top/+Title", &GameInfoPanel::Title)
            .Bind("+Top/Content/+Desc", &GameInfoPanel::Desc)
            .Bind("+Top/Content/+Collect", &GameInfoPanel::Collect)
            .Bind("+Top/Content/+Collect/+CollectIcon", &GameInfoPanel::CollectIcon)
            .Bind("+Bottom", &GameInfoPanel::Bottom)
            .Bind("+Bottom/+Content", &GameInfoPanel::Content)
            .Bind("+Bottom/+Content/+Face", &GameInfoPanel::Face)
            .Bind("+Bottom/+Content/+DifficultyLabel", &GameInfoPanel::DifficultyLabel_DifficultyLabel)
            .Bind("+Bottom/+Content/+DifficultyLabel", &GameInfoPanel::DifficultyLabel_Image)
            .Bind("+Bottom/+Content/+DifficultySlider", &GameInfoPanel::DifficultySlider_Image)
            .Bind("+Bottom/+Content/+DifficultySlider", &GameInfoPanel::DifficultySlider_DifficultySlider)
            .Bind("+Bottom/+Content/+Message", &GameInfoPanel::Message)
            .Bind("+Bottom/+Content/+Bot", &GameInfoPanel::Bot)
            .Bind("+Bottom/+Content/+Play", &GameInfoPanel::Play)
            .Bind("+Bottom/+Content/+PlayLevel", &GameInfoPanel::PlayLevel)
            .Bind("+Bottom/+Content/+PlayLevel/+PlayLevelText", &GameInfoPanel::PlayLevelText)
            .Bind("+Bottom/+Content/+PlayLevel/+Level", &GameInfoPanel::Level)
            .Bind("+Bottom/+Content/+PlayLeft", &GameInfoPanel::PlayLeft)
            .Bind("+Bottom/+Content/+Help", &GameInfoPanel::Help)
            .Bind("+Bottom/+Content/+Friend", &GameInfoPanel::Friend);
    return table.Apply(Owner(), *this);
}

void GameInfoPanel::OnPanelOpen(const fw::PanelArgs& args) {
    fw::AbstractPanel::OnPanelOpen(args);
    FitSafeArea();
    _config = fw::PanelArg<GameConfig>(args, 0);
    // Opening goes on without an entry: the steps below check _config themselves, and ConfigType()
    // then answers None.
    if (!_config) engine::log::Error("GameInfoPanel: opened without a game entry");
    // Must come before UpdateView and UpdateCanPlay, which both read _diff.
    if (const auto d = fw::PanelArg<GameDifficulty>(args, 1)) InitGameDifficulty(*d);
    UpdateView();
    UpdateIcon();
    UpdateCanPlay();
    InitViewState();
    // Listeners are added and never removed here, so this relies on each panel instance being
    // opened once; a second opening would make every click act twice.
    if (fw::MyButton* b = Close.Get()) b->AddListener([this] { OnCloseClick(); });
    if (fw::MyButton* b = Collect.Get()) b->AddListener([this] { OnCollectClick(); });
    // Three looks of the same button; ViewStateOf shows at most one of them.
    for (fw::MyButton* b : {Play.Get(), PlayLeft.Get(), PlayLevel.Get()}) {
        if (b) b->AddListener([this] { OnPlayClick(); });
    }
    if (fw::MyButton* b = Bot.Get()) b->AddListener([this] { OnBotClick(); });
    if (fw::MyButton* b = Friend.Get()) b->AddListener([this] { OnFriendClick(); });
    if (fw::MyButton* b = Help.Get()) b->AddListener([this] { OnHelpClick(); });
    if (DifficultySlider* s = DifficultySlider_DifficultySlider.Get()) {
        s->OnValueChanged.Add([this](float value, engine::Color color) { OnDifficultySliderValueChanged(value, color); });
        TintButtons(s->GetColor());
    }
}

void GameInfoPanel::FitSafeArea() {
    fw::UIMgr* mgr = fw::UIMgr::S();
    const engine::Canvas* rootCanvas = mgr && mgr->uiRoot() ? mgr->uiRoot()->rootCanvas() : nullptr;
    engine::RectTransform* top = Top.Get();
    // Without a positive scale factor the division below has no meaning, so the template's sizes
    // stay.
    if (!top || !rootCanvas || rootCanvas->ScaleFactor() <= 0) return;
    engine::Screen& screen = engine::GetScreen();
    const engine::PixelRect safe = screen.SafeArea();
    // The safe area is measured from the bottom, so y + height is its upper edge. Height 2400, y
    // 60, safe height 2220 and scale 2 give (2400 - 2280) / 2 = 60 canvas units.
    const float inset = (static_cast<float>(screen.Height()) - static_cast<float>(safe.y + safe.height)) / rootCanvas->ScaleFactor();
    // Adds to the current height instead of setting it, so calling this twice on one panel would
    // count the inset twice.
    top->SetSizeDelta({top->SizeDelta().x, top->SizeDelta().y + inset});
    if (engine::RectTransform* bottom = Bottom.Get()) {
        // Reads the height just enlarged above, so the lower part starts beneath the grown top
        // bar; the order of the two steps matters.
        bottom->SetOffsetMax({0, -top->SizeDelta().y - m_SafeAreaTopOffset});
        bottom->SetOffsetMin({0, 0});
    }
}

void GameInfoPanel::UpdateView() {
    if (!_config) return;
    // A translation key wins over the literal text; the literal is used only when the key is
    // empty. The description follows the same rule.
    if (fw::MyTMP* t = Title.Get()) t->SetText(_config->title_key.empty() ? _config->title : Text(_config->title_key));
    if (fw::MyTMP* t = Desc.Get()) {
        t->SetText(_config->description_key.empty() ? _config->description : Text(_config->description_key));
    }
    if (DifficultySlider* s = DifficultySlider_DifficultySlider.Get()) s->SetValue(static_cast<float>(_diff));
    // SetValue does not raise OnValueChanged, so the picture and the label have to be given the
    // starting value by hand.
    if (DifficultyFace* f = Face.Get()) f->UpdateValue(static_cast<float>(_diff));
    if (DifficultyLabel* l = DifficultyLabel_DifficultyLabel.Get()) l->UpdateValue(static_cast<float>(_diff));
    UpdateCollectIcon();
    // Has to follow SetValue, which computes the colour that GetColor returns.
    if (DifficultySlider* s = DifficultySlider_DifficultySlider.Get()) TintButtons(s->GetColor());
}

void GameInfoPanel::UpdateCollectIcon() {
    // A panel without an entry counts as not collected.
    if (engine::Image* icon = CollectIcon.Get()) icon->SetColor(_config && _config->collect ? collectSelected : collectNormal);
}

void GameInfoPanel::UpdateIcon() {
    engine::Image* image = GameIcon.Get();
    if (!image || !_config) return;
    engine::SpritePtr sprite = Links().LoadIcon(_config->icon);
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);  // no icon: nothing drawn
    if (!sprite) return;
    // The size is reset to the sprite's own first, because the scale below is computed from that
    // width: a sprite 512 wide gets 400 / 512 = 0.78125. The same factor on every axis keeps the
    // proportions.
    image->SetNativeSize();
    auto* rect = dynamic_cast<engine::RectTransform*>(&image->GetTransform());
    const float width = rect ? rect->SizeDelta().x : 0;
    if (width > 0) image->GetTransform().SetLocalScale(engine::Vector3::One() * (kIconWidth / width));
}

// Colours the buttons that start a game at the chosen difficulty; Friend and Help keep their own
// colours. Runs for every slider step, so buttons without an Image are simply passed over.
void GameInfoPanel::TintButtons(engine::Color color) {
    for (fw::MyButton* b : {Play.Get(), PlayLeft.Get(), PlayLevel.Get(), Bot.Get()}) {
        if (!b) continue;
        if (engine::Image* img = b->Owner().GetComponent<engine::Image>()) img->SetColor(color);
    }
}

int GameInfoPanel::GetGameLevel() const { return Links().GetGameLevel(ConfigType(), GetGameDifficulty()); }

// Compares the player's level with the number of levels the entry has for the chosen difficulty.
// Must run again whenever _diff changes, since level and count both depend on it.
void GameInfoPanel::UpdateCanPlay() {
    // A game without a level model has nothing to run out of, so it stays playable and the level
    // texts are not touched.
    if (!_config || !_config->GetLevelModel()) {
        _canPlay = true;
        return;
    }
    const int level = GetGameLevel();
    const GameDifficulty d = GetGameDifficulty();
    const int count = d == GameDifficulty::Easy ? _config->easy : d == GameDifficulty::Medium ? _config->medium : _config->hard;
    // The level is the next one to play, so equality still allows play: with 20 levels, level 20
    // is playable and 21 means all are passed.
    _canPlay = count >= level;
    if (fw::MyTMP* t = PlayLevelText.Get()) t->SetText(Text(_canPlay ? "Difficulty_Play" : "Difficulty_Conquered"));
    if (fw::MyTMP* t = Level.Get()) {
        // Once all are passed the number steps back to the last real level, so 21 of 20 is shown
        // as 20.
        const int shown = _canPlay ? level : level - 1;
        t->SetText(fw::I18NMgr::S().GetCurrentLanguageStr("Difficulty_Play_Level", std::array{fw::FormatArg(shown)}));
    }
}

// Applies the row for the game type. Positions left unset in the row keep what the template has.
void GameInfoPanel::InitViewState() {
    const std::optional<ViewState> s = ViewStateOf(ConfigType());
    if (!s) return;
    if (engine::Image* c = Content.Get()) c->SetEnabled(s->contentImage);
    Show(Play.Get(), s->play), Show(PlayLeft.Get(), s->playLeft), Show(PlayLevel.Get(), s->playLevel);
    Show(Bot.Get(), s->bot), Show(Friend.Get(), s->friends), Show(Help.Get(), s->help);
    MoveTo(Content.Get(), s->content);
    if (s->slider) MoveTo(DifficultySlider_Image.Get(), *s->slider);
    if (s->message) MoveTo(Message.Get(), *s->message);
    if (s->playLevelPos) MoveTo(PlayLevel.Get(), *s->playLevelPos);
}

void GameInfoPanel::OnDifficultySliderValueChanged(float value, engine::Color color) {
    // Cuts off the fraction, so 1.7 still counts as Medium and Hard is reached only at 2. While
    // the knob is between stops the index is the lower one; the settling tween's last report
    // brings it to the stop.
    _diff = static_cast<int>(value);
    if (DifficultyFace* f = Face.Get()) f->UpdateValue(value);
    if (DifficultyLabel* l = DifficultyLabel_DifficultyLabel.Get()) l->UpdateValue(value);
    TintButtons(color);
    UpdateCanPlay();
}

bool GameInfoPanel::CheckBuilt() {
    if (!GameHelper::IsComingSoon(ConfigType())) return true;
    GameHelper::ShowMessage(std::string(HomePanel::kComingSoonText), kToastSeconds);
    return false;
}

// The event name is the game's prefix plus the suffix, with the difficulty in lower case as its
// parameter. Games with an empty prefix log nothing.
void GameInfoPanel::LogDifficultyEvent(const char* suffix) {
    const std::string_view p = AnalyticsPrefix(ConfigType());
    if (p.empty()) return;
    std::string difficulty(fw::EnumToString(GetGameDifficulty()));
    // The cast to unsigned char is required: std::tolower is undefined for negative char values.
    for (char& c : difficulty) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Links().LogEvent(std::string(p) + suffix, "difficulty", difficulty);
}

void GameInfoPanel::LogPlainEvent(const char* suffix) {
    const std::string_view p = AnalyticsPrefix(ConfigType());
    if (!p.empty()) Links().LogEvent(std::string(p) + suffix);
}

// Common end of the three start handlers; they differ in the model passed and in the event they
// log.
void GameInfoPanel::StartWith(GameModel model) {
    if (_config) GameHelper::StartGame(*_config, GetGameDifficulty(), model);
    GameHelper::DelayClosePanel<GameInfoPanel>();
    Links().LogEvent("User_Game_Start");
}

void GameInfoPanel::OnPlayClick() {
    // Checked before CheckBuilt, so a finished difficulty shows the finished toast even for a game
    // that is still coming soon.
    if (!_canPlay) {
        GameHelper::ShowMessage(Text("Finished_Toast"), kToastSeconds);
        return;
    }
    if (!CheckBuilt()) return;
    if (!IsTwoPlayer(ConfigType())) LogDifficultyEvent("_Difficulty_Play");
    StartWith(GameModel::None);
}

void GameInfoPanel::OnBotClick() {
    if (!CheckBuilt()) return;
    StartWith(GameModel::Bot);
    // Still reads _config after StartWith has asked for the panel to close, so that close must not
    // destroy the panel at once. OnFriendClick and OnCloseClick depend on the same.
    if (IsTwoPlayer(ConfigType())) LogDifficultyEvent("_Difficulty_WtihBot_Play");
}

void GameInfoPanel::OnFriendClick() {
    if (!CheckBuilt()) return;
    StartWith(GameModel::Friend);
    if (IsTwoPlayer(ConfigType())) LogPlainEvent("_Difficulty_WithFriends_Play");
}

void GameInfoPanel::OnHelpClick() {
    if (_config) GameHelper::OpenHelper(*_config);
    if (HasHelpEvent(ConfigType())) LogPlainEvent("_Difficulty_Click_Learn");
}

void GameInfoPanel::OnCloseClick() {
    GameHelper::ToHome(ConfigType(), false);
    GameHelper::ShowPageTransition();
    GameHelper::DelayClosePanel<GameInfoPanel>();
    const std::string_view p = AnalyticsPrefix(ConfigType());
    // The suffix depends on the prefix: Sudoku logs Sudoku_DifficultyClick_Return, while a prefix
    // outside the short list gets _Difficulty_Click_Return.
    if (!p.empty()) LogPlainEvent(ShortReturnName(p) ? "_DifficultyClick_Return" : "_Difficulty_Click_Return");
}

// Flips the flag in the panel's own entry, which UpdateCollectIcon reads, and passes the change on
// through Links(). The flag is set before each call, so the entry handed over already carries its
// new state.
void GameInfoPanel::OnCollectClick() {
    if (!_config) return;
    if (_config->collect) {
        _config->collect = false;
        Links().RemoveCollect(*_config);
        LogPlainEvent("_Difficulty_Favorites_Cancel");
    } else {
        _config->collect = true;
        LogPlainEvent("_Difficulty_Favorites");
        Links().AddCollect(*_config);
        // In HomeScrollView's measure 1 is the top of the home list. Only adding a favourite does
        // this; removing one leaves the position alone.
        Links().HomeScrollViewCache(1.0f);
    }
    UpdateCollectIcon();
}

}  // namespace hub
