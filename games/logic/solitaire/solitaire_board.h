#pragma once
// SolitaireBoard: the solitaire board component inside the solitaire panel. It keeps the game as
// one SolitaireGame value and one pooled SolitaireCard per card that lies in a pile (the stock's
// cards have none), and turns taps, drops, the stock and redeal buttons and the panel's undo into
// changes of the game, which the cards then follow.
//
// Every change is made to the game at once; the cards then fly to where the game puts them: a
// column's cards 36 below a face-down card and 56 below a face-up one, foundations on top of one
// another, the waste fanned to the left (its top at 0, the next at -56, deeper cards at -112), the
// stock's cards onto the stock button. A card in flight rises into the top layer `anim` and lands
// after 0.2 s on its pile's anchor, in the pile's order.
//
// A new game deals (a card every 0.01 s, a sound after columns 1, 3, 5 and 7, Gaming 1 s after
// the last) or restores the saved game of the difficulty (the record is deleted as it is read; the
// panel waits in Pause behind the continue prompt). Taps, drops, draws, redeals and undos are taken
// while the panel is Gaming and no other action runs (input comes back 0.2 s after each); 0.25 s
// after a move or a move's undo the win check runs, and a win plays the columns up to the
// foundations, a pass every 0.1 s, before the panel's GameOver(true). Every timed step belongs to
// the game's cancellation source, cancelled by the next game and when the board goes, so a new
// game never meets the last one's deal, restore or auto-complete. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/widgets/my_button.h"
#include "games/common/random_draw.h"
#include "games/logic/solitaire/solitaire_card.h"
#include "games/logic/solitaire/solitaire_game.h"
#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace games::solitaire {

class SolitairePanel;

class SolitaireBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr const char* kPoolName = "SolitaireCardPool";
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kWinCheckDelay = 0.25f;
    static constexpr float kDealStep = 0.01f;
    static constexpr float kDealSettle = 1.0f;
    static constexpr float kPassSeconds = 0.1f;
    static constexpr float kResultDelay = 0.5f;
    static constexpr float kFaceDownStep = 36;
    static constexpr float kFaceUpStep = 56;
    static constexpr float kFanStep = 56;
    static constexpr float kColumnDropLimit = 100;

    SolitaireBoard() : engine::Behaviour(engine::kHookNone) {}

    // Scene references of the board's template (none owned). `columns` holds the seven column
    // anchors and `foundations` the heart, diamond, spade and club anchors, in order; each anchor's
    // image is its empty place.
    engine::Ref<engine::RectTransform> columns;
    engine::Ref<engine::RectTransform> foundations;
    engine::Ref<engine::RectTransform> cards;  // the waste's anchor
    engine::Ref<fw::MyButton> chance;          // the stock
    engine::Ref<fw::MyButton> chanceReset;     // the redeal button, in the stock's place once it is empty
    engine::Ref<engine::RectTransform> anim;   // the top layer of flying and dragged cards
    engine::SpritePtr moveBg;                  // an empty place while it is the drop target
    engine::SpritePtr normalBg;

    // Raised after a finished draw, tap, drop, redeal or undo (the panel refreshes its undo button).
    engine::ListenerList<> OnUpdateView;

    void Init(SolitairePanel& panel, hub::GameDifficulty difficulty);
    // Starts a new game: the saved one of the difficulty when there is a sound one, else a deal.
    void CreateGame();
    bool CanUndo() const { return _game.CanUndo(); }
    // Takes back the last move or draw; refused (false) unless the panel is Gaming and no action runs.
    bool Undo();
    void OnChanceClick();
    void OnChanceResetClick();
    // Stores the game when the panel is Gaming and a card was moved, or the game was restored.
    void SaveGame();
    // A card was moved since the deal or the restore (draws do not count).
    bool PlayedGame() const { return _isPlayedGame; }
    // The panel is Gaming and no action runs.
    bool TakesInput() const;
    bool IsFinished() const { return _finished; }
    // Some card of the pile is being dragged or flies back.
    bool PileMoving(int pile) const;
    int TouchIndex() const { return _touchIndex; }

    const SolitaireGame& GetGame() const { return _game; }
    // The card object of a code, null for a card in the stock.
    SolitaireCard* CardOf(int code) const;
    std::size_t CardObjectCount() const { return _objects.size(); }
    // Where the game puts a pile's card at `position`, in its anchor's units.
    engine::Vector3 LocalPoint(int pile, int position) const;
    engine::RectTransform* Anchor(int pile) const;

    // The deals' source; by default a process-wide draw made for each deal.
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);
    // Where the board's sounds go; by default the hub's audio.
    void SetSoundPlayer(std::function<void(std::string_view)> play);

    // The card events.
    void HandlerCardClick(SolitaireCard* card);
    void HandlerCardTouchStart(SolitaireCard* card);
    void HandlerCardTouchMove(SolitaireCard* card);
    void HandlerCardTouchEnd(SolitaireCard* card);
    // The drop targets under a dragged card, or -1.
    int CheckCanMoveToTop(const SolitaireCard& card) const;
    int CheckCanMoveToBottom(const SolitaireCard& card) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    void Recycle();
    SolitaireCard* CreateSolitaireCard(int code, int pile, bool hide);
    void RecycleSolitaireCard(SolitaireCard& card);
    // Every card object follows the game: over `seconds`, or at once for 0.
    void Follow(float seconds);
    void Fly(SolitaireCard& card, int pile, int position, float seconds);
    void Land(int code);
    engine::Task<> FlightRoutine(int code, engine::Tween flight, engine::CancellationToken token);
    engine::Task<> LeaveRoutine(int code, engine::Tween flight, engine::CancellationToken token);
    void PlaySound(std::string_view sound) const;
    engine::Task<> SoundLater(float seconds, std::string sound, engine::CancellationToken token);
    void ShowStock();
    void ShowStock(bool stock);
    void UpdateTouchIndexCanMoved(int pile, bool on);
    void EnableInput();
    // 0.2 s: input back and the view raised; `checkWin`: the win check 0.05 s later.
    engine::Task<> AfterAction(bool checkWin, engine::CancellationToken token);
    engine::Task<> AfterDrop(engine::Ref<SolitaireCard> card, engine::CancellationToken token);
    engine::Task<> AfterMissedDrop(engine::Ref<SolitaireCard> card, engine::CancellationToken token);
    void MoveCard(int code, int target, bool tapped);
    void CheckWin();
    engine::Task<> CreateBoard(engine::CancellationToken token);
    engine::Task<> RecoveryGame(engine::CancellationToken token);
    engine::Task<> PlayWinAnim(engine::CancellationToken token);
    engine::Rect BoardRect(const engine::RectTransform& rect) const;
    engine::Vector3 StockPoint() const;

    engine::Ref<SolitairePanel> _panel;
    hub::GameDifficulty _difficulty = hub::GameDifficulty::Easy;
    SolitaireGame _game;
    std::map<int, engine::Ref<SolitaireCard>> _objects;
    std::map<int, Place> _flights;  // where each flying card is bound
    std::unique_ptr<RandomDraw> _random;
    std::function<void(std::string_view)> _playSound;
    engine::CancellationTokenSource _cts;  // the current game's
    bool _handlerEvents = true;
    bool _isPlayedGame = false;
    bool _restored = false;
    bool _finished = false;
    int _touchIndex = -1;
};

}  // namespace games::solitaire
