#pragma once
// BlockBoard: the block puzzle's board component on the panel's game board. It keeps the game as
// a BlockGame value and translates it into pictures: the 9 × 9 tiles (BlockGrid), the three
// holders under the board (BlockTileBlock in the areas left, center, right), the placed cells
// (pooled BlockTileBlockItems under `board`, one per filled map entry) and the streak banner.
//
// A drag: a press inside a holder area whose piece fits somewhere lifts the piece; every move puts
// it under the finger and shows where its cells would land (ghosts on the tiles) and what would
// clear (cells drawn white); the release drops it. A drop off the board or on taken cells is
// refused and restarts the streak; one whose cells do not all lie on tiles is refused keeping the
// streak. An accepted drop glides the cells to their tiles in 0.1 s, scores, and after 0.15 s
// plays the clear as a wave from the placed cells (0.05 s a step) while the refill comes 0.3 s
// after the drop with the end test. Input waits for the wave; Back (IsAniming) also waits for the
// refill's end test. No holder with a piece that fits ends the game: the toast, 2 s, the final
// score and the hub's revive offer.
//
// Timed steps are tasks of this board on a per-game source, so a new game or the closed panel ends
// them; a restore's waits also end with the panel's source. Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/random_draw.h"
#include "games/logic/block/block_encourage.h"
#include "games/logic/block/block_game.h"
#include "games/logic/block/block_grid.h"
#include "games/logic/block/block_tile_block.h"
#include "games/logic/block/block_touch_pad.h"
#include "hub/game_type.h"

namespace games::block {

class BlockPanel;

class BlockBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kCornersDelay = 0.1f;   // set-up to reading the tiles' rectangles
    static constexpr float kGlideSeconds = 0.1f;   // a placed cell to its tile
    static constexpr float kClearDelay = 0.15f;    // drop to the wave (and to the refill's own wait)
    static constexpr float kRefillDelay = 0.15f;
    static constexpr float kBannerDelay = 0.2f;
    static constexpr float kBannerMargin = 40, kBannerRise = 200;
    static constexpr float kToastSeconds = 1.5f;
    static constexpr float kFailedDelay = 2.0f;    // the no-space toast to the revive offer
    static constexpr float kRestoreDelay = 0.2f, kRestorePause = 0.5f;

    BlockBoard() : engine::Behaviour(engine::kHookNone) {}

    // Parts of the game board (its template's; not owned).
    engine::Ref<BlockGrid> grid;
    engine::Ref<BlockTouchPad> touch;
    engine::Ref<engine::RectTransform> board;
    engine::Ref<engine::RectTransform> left;
    engine::Ref<engine::RectTransform> center;
    engine::Ref<engine::RectTransform> right;
    engine::Ref<engine::Image> centerBackground;
    engine::Ref<BlockEncourage> encourage;
    std::vector<engine::Color> streaks;

    // Raised with the name of each clip the board plays.
    engine::ListenerList<std::string_view> SoundPlayed;

    // Set-up once per opening: the tiles, the banner, the holders, the Hard backdrop; the tiles'
    // rectangles are read 0.1 s later, once the layout has placed them.
    void Init(BlockPanel& panel);
    // A new game, or the saved game of the difficulty when there is one (a damaged one is logged,
    // deleted and replaced by a new game).
    void CreateGame();
    // The revive: three fresh pieces of at most three cells that fit; map, score and streak stay.
    void ReviewGame();
    // Stores the unfinished game for the difficulty (flushed).
    void SaveGame();
    // A drop is being resolved, or its refill has not yet run the end test.
    bool IsAniming() const { return _animing || _refilling; }

    void OnTouchDown(engine::Vector2 screen);
    void OnTouchMove(engine::Vector2 screen);
    void OnTouchUp(engine::Vector2 screen);

    // The source of new pieces (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random);

    const BlockGame& GetGame() const { return _game; }
    BlockTileBlock* Holder(int index) const { return _holders[static_cast<std::size_t>(index)].Get(); }
    // The placed cell at (row, column), or null.
    BlockTileBlockItem* GetCell(int row, int column) const;
    bool InputOpen() const { return _handler; }

protected:
    void Awake() override;

private:
    engine::Task<> InitRoutine();
    void Play(std::string_view sound);
    RandomDraw& Random();
    hub::GameState PanelState() const;
    void SetPanelState(hub::GameState state);
    engine::CancellationToken NewGameToken();
    void Reset();
    void StartNewGame();
    engine::Task<> RecoveryGame(BlockGame game, engine::CancellationToken token, engine::CancellationToken panelToken);
    void CreateBlockItem(int holder);
    engine::Task<> UpdateHolerAreaBlocks(bool check, bool afterDrop, engine::CancellationToken token);
    engine::Task<> ShowGameFailed(engine::CancellationToken token);

    bool ScreenToWorld(engine::Vector2 screen, engine::Vector3& world) const;
    bool CheckTouchRect(const engine::RectTransform& area, engine::Vector3 world) const;
    void UpdateTouchMoved(bool drop);
    void Refuse(bool drop, bool resetStreak);
    bool ShowBlockShadow();
    bool PreviewFits() const;
    void RemoveBlockShadow();
    void ShowBlockFullState(const ClearSet& clears);
    void RemoveBlockFullState();
    void ShowBlockCancel();
    void UpdateBlockItemToMap(Cell target);
    engine::Task<> ShowEncourage(engine::Vector2 screen, DropResult drop, engine::CancellationToken token);
    engine::Task<> PlayBlockFullAnim(DropResult drop, engine::CancellationToken token);

    engine::Ref<BlockPanel> _panel;
    std::array<engine::Ref<BlockTileBlock>, kHolders> _holders;
    std::array<std::array<engine::Ref<BlockTileBlockItem>, kSize>, kSize> _map;
    std::vector<engine::Ref<BlockTileBlockItem>> _highlighted;
    BlockGame _game;
    std::unique_ptr<RandomDraw> _random;
    int _select = -1;
    bool _handler = false;
    bool _animing = false;
    bool _refilling = false;
    bool _touched = false;
    Cell _last = kNoCell;
    engine::Vector2 _touchScreen;
    engine::CancellationTokenSource _gameSteps;  // cancelled by the next game
};

}  // namespace games::block
