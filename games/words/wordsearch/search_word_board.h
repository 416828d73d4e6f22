#pragma once
// SearchWordBoard: the letter grid of the word-search page. It builds one cell per letter of a
// level's grid, sized to the grid node's width; turns pointer positions into cells; lets the
// player drag a straight selection in any of the eight directions while the input bar shows the
// letters; asks the page whether the letters (read either way) are a word of the level; leaves a
// coloured stroke over each word found; and marks a word by itself when the page gives a hint.
//
// Readiness: a build first drops the ready flag, then lays the cells out and, 20 frames later
// (when the grid layout has placed them), measures their hit areas and raises it again. Presses
// and hints wait for the flag; BeginBuild drops it at once when the page starts a game, a frame
// before the build itself. The build's waits and the fit to the screen are tasks of this
// component, so they end with it; a new build cancels the waits of the one before.
//
// Coordinates of points, centres and strokes are the stroke layer's (lineGo): its origin is the
// grid's top-left corner, x to the right, y up. Cells and strokes are children of the grid node
// and of the stroke layer; cells are reused from game to game, strokes come from a pool made once.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/runtime/custom_pool.h"
#include "games/common/random_draw.h"
#include "games/words/wordsearch/grid_geometry.h"
#include "games/words/wordsearch/search_grid.h"
#include "games/words/wordsearch/search_word_item.h"
#include "games/words/wordsearch/search_word_line.h"
#include "games/words/wordsearch/word_colors.h"

namespace engine {
class Template;
}

namespace games::wordsearch {

class SearchWordBoard : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerMoveHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr int kLayoutFrames = 20;  // frames the grid layout gets before cells are measured
    static constexpr int kFitFrames = 1;      // frames before the fit to the screen
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kStrokeOverhang = 20;  // a stroke's width beyond the cell size

    SearchWordBoard() : engine::Behaviour(engine::kHookNone) {}

    // Part of the page's layout, not owned.
    engine::Ref<engine::RectTransform> lineGo;      // the stroke layer, over the grid
    engine::Ref<engine::RectTransform> inputGo;     // the input bar, sized to its content
    engine::Ref<engine::Image> inputBg_Image;       // the bar's background
    engine::Ref<engine::Text> inputWord;            // the bar's letters
    engine::Ref<engine::GridLayoutGroup> wordBoard;  // the grid node
    engine::Ref<engine::RectTransform> BoardContent;  // the area the board has
    engine::Ref<engine::RectTransform> BoardPanel;    // the container scaled to fit into it

    // Whether the letters are a word of the level.
    using JudgeWordCall = std::function<bool(const std::string& word)>;
    // A word was found and drawn in `color`.
    using FindWordCall = std::function<void(const std::string& word, engine::Color color)>;

    // The cell's and the stroke's templates (the page loads them).
    void SetTemplates(std::shared_ptr<engine::Template> item, std::shared_ptr<engine::Template> line);
    void SetJudeWordCall(JudgeWordCall f) { _judgeWordCall = std::move(f); }
    void SetFindWordCall(FindWordCall f) { _findWordCall = std::move(f); }
    void SetIsFundWordCall(JudgeWordCall f) { _isFundWordCall = std::move(f); }
    // The source of the stroke colours (the engine's seeded source by default; tests script it).
    void SetRandomDraw(std::unique_ptr<RandomDraw> random) { _random = std::move(random); }

    // Not ready until the next build has measured its cells (the page starts a game).
    void BeginBuild() { _isCanDrawLine = false; }
    // Builds the board for a level's grid and starts a game on it (a task: the caller does not
    // wait). The words of `findWords` are drawn as found without being reported again. A grid
    // without rows changes nothing.
    void InitBoard(const SearchGrid& board, const std::vector<std::string>& findWords);
    // Removes the strokes of the previous game (their nodes are destroyed) and any selection.
    void ResetBoard();
    // Marks `word` found as if the player had selected it, reporting it to the page; false (one
    // logged error) when it lies nowhere in the grid, or when the board is not ready.
    bool DrawLineByWord(const std::string& word);

    // Pointer input over the board's area, screen positions.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerMove(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    // The same input as points of the stroke layer.
    void DrawLineStart(engine::Vector2 local);
    void DrawLineEnd(engine::Vector2 local);
    void EndDrawLine();

    bool IsReady() const { return _isCanDrawLine; }
    bool IsSelecting() const { return static_cast<bool>(_curLine); }
    float CellSize() const { return _cellSize; }
    const SearchGrid& Grid() const { return _board; }
    const WordPosRanges& PosRanges() const { return _wordPosRanges; }
    // The cell at (row, column) of the current grid, or null.
    SearchWordItem* CellAt(WordIndex index) const;
    // The strokes of found words, in the order found.
    std::vector<SearchWordLine*> FoundLines() const;
    SearchWordLine* CurrentLine() const { return _curLine.Get(); }
    engine::Color CurrentColor() const { return _curColor; }
    const WordColorPicker& Colors() const { return _colors; }
    // Every cell made so far, reused from game to game.
    std::size_t CellCount() const { return _wordItems.size(); }
    // A point of the stroke layer for a screen position.
    engine::Vector2 GetLocalPosOfLineGo(engine::Vector2 screen) const;

private:
    void SetCellWithAndSpacing();
    engine::Task<> InitBoardRoutine(engine::CancellationToken token);
    void InitWordItem();
    engine::Task<> InitWordPosRange(engine::CancellationToken token);
    engine::Task<> AutoScreen(int frames);
    void EnsureLinePool();
    SearchWordLine* TakeLine();
    void RecycleLine(SearchWordLine* line);
    void InitLine(SearchWordLine& line, engine::Color color);
    std::optional<CellHit> CellOf(engine::Vector2 local) const;
    void TryAddDrawWord(WordIndex cell);
    void RefreshDrawWord();
    void RefreshAllColors();
    bool IsCorrect();
    void EndDrawWord();
    void ShakeInputBar();
    void StopInputBar();
    void ShowInputBar(bool show);
    // The span's cells found and a stroke over it; the colour it was drawn in.
    engine::Color MarkSpan(const WordRect& span);
    engine::Color ChooseColor();
    engine::Vector2 CentreOf(WordIndex cell) const;

    SearchGrid _board;
    std::vector<std::string> _lastFindWords;
    std::vector<engine::Ref<SearchWordItem>> _wordItems;
    std::vector<std::vector<engine::Ref<SearchWordItem>>> _searchWorMap;
    WordPosRanges _wordPosRanges;
    float _cellSize = 0;
    bool _isCanDrawLine = false;
    std::unique_ptr<fw::CustomPool<engine::Ref<SearchWordLine>>> _linePool;
    std::vector<engine::Ref<SearchWordLine>> _findLines;
    engine::Ref<SearchWordLine> _curLine;
    engine::Color _curColor;
    WordColorPicker _colors;
    std::u16string _curWord;
    std::vector<WordIndex> _wordDrawIndex;  // the start and the current end
    std::vector<engine::Ref<SearchWordItem>> _clickItems;
    JudgeWordCall _judgeWordCall;
    FindWordCall _findWordCall;
    JudgeWordCall _isFundWordCall;
    std::unique_ptr<RandomDraw> _random;
    std::shared_ptr<engine::Template> _itemTemplate;
    std::shared_ptr<engine::Template> _lineTemplate;
    engine::CancellationTokenSource _build;  // cancelled by the next build
    std::optional<engine::Vector3> _inputRest;  // the bar's place while a shake runs
    static constexpr int kNoPointer = -1000;
    int _pointerId = kNoPointer;  // the pointer drawing the selection
};

}  // namespace games::wordsearch
