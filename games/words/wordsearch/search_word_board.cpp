/*
 * Builds the letter grid and runs the selection on it. InitBoard sizes and fills the cells, waits
 * for the layout, measures the hit areas and only then accepts input. Pointer events become points
 * of the stroke layer; DrawLineStart, DrawLineEnd and EndDrawLine carry a selection from its first
 * cell to the verdict, with the page's callbacks deciding what counts as a word. Hints and words
 * restored at build time skip the selection and go through MarkSpan. ResetBoard belongs before
 * InitBoard when a new game follows an old one, since InitBoard leaves the found strokes in place.
 */
#include "games/words/wordsearch/search_word_board.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/async/waits.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/utf16.h"
#include "engine/resources/template.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform_utility.h"
#include "framework/ui/ui_mgr.h"
#include "framework/ui/ui_tools.h"
#include "framework/ui/ui_root.h"
#include "framework/util/log.h"
#include "games/common/engine_random_draw.h"
#include "hub/vibrate_helper.h"

namespace games::wordsearch {
namespace {

constexpr int kLinePoolInitCount = 10;
constexpr int kLinePoolMaxCount = 100;
constexpr float kShakeStrength = 10;
constexpr int kShakeVibrato = 20;
constexpr float kShakeRandomness = 90;

// A copy of `original` inside `parent`, on the parent's layer (the panel shows its layer), active,
// its transform reset; null without a template or a parent.
engine::SceneObject* CopyInto(const std::shared_ptr<engine::Template>& original, engine::SceneObject* parent);

void ResetTrs(engine::Transform& t) {
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalRotation(engine::Quaternion::Identity());
}

engine::SceneObject* CopyInto(const std::shared_ptr<engine::Template>& original, engine::SceneObject* parent) {
    engine::SceneObject* copy = original && parent ? original->Instantiate(parent, false) : nullptr;
    if (!copy) return nullptr;
    fw::UITools::SetSceneObjectLayer(*copy, parent->Layer());
    copy->SetActive(true);
    ResetTrs(copy->GetTransform());
    return copy;
}

}  // namespace

const engine::TypeInfo& SearchWordBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SearchWordBoard>("SearchWordBoard", &engine::Behaviour::StaticType())
                                             .Field("lineGo", &SearchWordBoard::lineGo)
                                             .Field("inputGo", &SearchWordBoard::inputGo)
                                             .Field("inputBg_Image", &SearchWordBoard::inputBg_Image)
                                             .Field("inputWord", &SearchWordBoard::inputWord)
                                             .Field("wordBoard", &SearchWordBoard::wordBoard)
                                             .Field("BoardContent", &SearchWordBoard::BoardContent)
                                             .Field("BoardPanel", &SearchWordBoard::BoardPanel);
    return info;
}

void SearchWordBoard::SetTemplates(std::shared_ptr<engine::Template> item, std::shared_ptr<engine::Template> line) {
    _itemTemplate = std::move(item);
    _lineTemplate = std::move(line);
}

// ---- Building ----

void SearchWordBoard::InitBoard(const SearchGrid& board, const std::vector<std::string>& findWords) {
    if (board.Rows() == 0) return;
    _lastFindWords = findWords;
    _board = board;
    // A selection still open belongs to the old grid: its stroke returns to the pool and its cells
    // are forgotten before the new build.
    if (_curLine) RecycleLine(_curLine.Get());
    _curLine.Reset();
    _clickItems.clear();
    EndDrawWord();
    _colors.Reset();
    // Needs the new _board for the column count, and must precede InitWordItem, which derives the
    // letter size from _cellSize.
    SetCellWithAndSpacing();
    // The old source is cancelled before it is replaced, because the waiting routine holds a token
    // of that one; left running, it could measure and restore words for a build already
    // superseded.
    _build.Cancel();
    _build = engine::CancellationTokenSource();
    InitBoardRoutine(_build.Token()).Forget();
}

// The fixed column count makes the layout wrap after each grid row, which matches InitWordItem
// creating the cells row by row. Cell size and spacing both come from the grid node's current
// width.
void SearchWordBoard::SetCellWithAndSpacing() {
    engine::GridLayoutGroup* grid = wordBoard.Get();
    if (!grid) return;
    const CellMetrics m = GetCellWithAndSpacing(grid->GetRectTransform().GetRect().width, _board.Columns());
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(_board.Columns());
    grid->SetSpacing({m.spacing, m.spacing});
    grid->SetCellSize({m.cellSize, m.cellSize});
    _cellSize = m.cellSize;
}

// The order matters: cells must exist before they are measured, and MarkSpan needs the measured
// centres to place the strokes of restored words. The fit to the screen comes last.
engine::Task<> SearchWordBoard::InitBoardRoutine(engine::CancellationToken token) {
    InitWordItem();
    co_await InitWordPosRange(token);
    // Words found before the build are drawn again, not reported again.
    for (const std::string& word : _lastFindWords) {
        if (const std::optional<WordRect> span = _board.FindWord(engine::ToUtf16(word))) MarkSpan(*span);
    }
    AutoScreen(kFitFrames).Forget();
}

// Lowers the ready flag, then fills the cells in two views: _wordItems is the flat store kept from
// game to game, _searchWorMap the rows of the current grid that CellAt reads.
void SearchWordBoard::InitWordItem() {
    _isCanDrawLine = false;
    EnsureLinePool();
    _searchWorMap.clear();
    engine::SceneObject* parent = wordBoard ? &wordBoard->Owner() : nullptr;
    const float fontSize = LetterFontSize(_cellSize);
    std::size_t k = 0;
    for (int r = 0; r < _board.Rows(); ++r) {
        std::vector<engine::Ref<SearchWordItem>> row;
        for (int c = 0; c < _board.RowLength(r); ++c, ++k) {
            // k counts cells across the whole grid, not within a row: with rows of 6, cell (2, 1)
            // takes _wordItems[13]. A destroyed cell is replaced in its slot.
            SearchWordItem* item = k < _wordItems.size() ? _wordItems[k].Get() : nullptr;
            if (item) {
                item->Owner().SetActive(true);
            } else {
                engine::SceneObject* copy = CopyInto(_itemTemplate, parent);
                item = copy ? copy->GetComponent<SearchWordItem>() : nullptr;
                if (!item) {
                    engine::log::Error("SearchWordBoard: no cell template: the grid stays without cells");
                    // Dropped as a whole, so that CellAt finds nothing rather than part of a grid.
                    _searchWorMap.clear();
                    return;
                }
                if (k < _wordItems.size()) _wordItems[k] = item;
                else _wordItems.emplace_back(item);
            }
            item->Owner().SetName(fmt::format("{}-{}", r, c));
            item->Init(_board.Letter({r, c}), fontSize);
            row.emplace_back(item);
        }
        if (!row.empty()) _searchWorMap.push_back(std::move(row));
    }
    // Hides the cells a larger grid left over: 5 by 5 after 6 by 6 hides items 25 to 35.
    for (; k < _wordItems.size(); ++k) {
        if (SearchWordItem* item = _wordItems[k].Get()) item->Owner().SetActive(false);
    }
}

engine::Task<> SearchWordBoard::InitWordPosRange(engine::CancellationToken token) {
    co_await engine::DelayFrames(kLayoutFrames, token);
    const engine::GridLayoutGroup* grid = wordBoard.Get();
    const engine::RectTransform* layer = lineGo.Get();
    // Cleared before the checks, so no hit area of the previous grid outlives an early return; the
    // ready flag stays down in that case too.
    _wordPosRanges.clear();
    if (!grid || !layer) {
        engine::log::Error("SearchWordBoard: no grid node or stroke layer: the board takes no input");
        co_return;
    }
    const engine::Rect rect = grid->GetRectTransform().GetRect();
    std::vector<std::vector<engine::Vector2>> centres;
    for (const auto& row : _searchWorMap) {
        std::vector<engine::Vector2>& out = centres.emplace_back();
        for (const auto& ref : row) {
            // Centres are moved into the stroke layer's space, the one that pointer positions and
            // stroke points use as well.
            if (const SearchWordItem* item = ref.Get()) out.push_back(layer->InverseTransformPoint(item->GetTransform().Position()).xy());
        }
    }
    _wordPosRanges = BuildWordPosRanges(centres, rect.width, rect.height, grid->Spacing().x);
    // Raised last, once the hit areas match the cells on show.
    _isCanDrawLine = true;
}

engine::Task<> SearchWordBoard::AutoScreen(int frames) {
    co_await engine::DelayFrames(frames);
    engine::RectTransform* panel = BoardPanel.Get();
    const engine::RectTransform* content = BoardContent.Get();
    if (!panel || !content) co_return;
    const float panelHeight = panel->GetRect().height, contentHeight = content->GetRect().height;
    fw::Log::logGreen(fmt::format("{} {}", panelHeight, contentHeight));
    // Only scales down: a panel 1200 high in an area of 900 gets 0.75, while a shorter panel keeps
    // its scale. The test for a positive height keeps the division from dividing by zero.
    if (panelHeight >= contentHeight && panelHeight > 0) {
        const float s = contentHeight / panelHeight;
        panel->SetLocalScale({s, s, 1});
        fw::Log::logRed(s);
    }
}

// ---- Strokes ----

void SearchWordBoard::EnsureLinePool() {
    if (_linePool) return;
    // Reads _lineTemplate and lineGo whenever a stroke is made, and gives an empty reference when
    // no stroke can be made. The pool can therefore hand out empty references, which TakeLine has
    // to deal with.
    auto factory = [this]() -> engine::Ref<SearchWordLine> {
        engine::SceneObject* parent = lineGo ? &lineGo->Owner() : nullptr;
        engine::SceneObject* copy = CopyInto(_lineTemplate, parent);
        SearchWordLine* line = copy ? copy->GetComponent<SearchWordLine>() : nullptr;
        if (!line) return {};
        line->ResetLine();
        return line;
    };
    auto reset = [](engine::Ref<SearchWordLine>& line) {
        if (SearchWordLine* l = line.Get()) l->ResetLine();
    };
    _linePool = std::make_unique<fw::CustomPool<engine::Ref<SearchWordLine>>>(factory, reset, kLinePoolInitCount, kLinePoolMaxCount);
}

SearchWordLine* SearchWordBoard::TakeLine() {
    EnsureLinePool();
    // A stroke destroyed with its layer's children meanwhile is dropped.
    for (;;) {
        engine::Ref<SearchWordLine> line = _linePool->Allocate();
        if (line) return line.Get();
        // Without this exit the loop would not end when the factory has no template, as it would
        // yield empty references forever. The Allocate below is the one last try.
        if (_linePool->CurCount() == 0) break;
    }
    engine::Ref<SearchWordLine> fresh = _linePool->Allocate();
    if (!fresh) engine::log::Error("SearchWordBoard: no stroke template: the selection draws no stroke");
    return fresh.Get();
}

void SearchWordBoard::RecycleLine(SearchWordLine* line) {
    if (line && _linePool) _linePool->Recycle(engine::Ref<SearchWordLine>(line));
}

// The stroke is wider than a cell by kStrokeOverhang: cells of 80 give a stroke of 100. The input
// bar's background takes the same colour.
void SearchWordBoard::InitLine(SearchWordLine& line, engine::Color color) {
    line.GetTransform().SetAsLastSibling();  // over the earlier strokes
    line.InitLine(_cellSize + kStrokeOverhang, color);
    if (engine::Image* bg = inputBg_Image.Get()) bg->SetColor(color);
}

// Strokes destroyed in the meantime are left out, so the result can be shorter than _findLines.
std::vector<SearchWordLine*> SearchWordBoard::FoundLines() const {
    std::vector<SearchWordLine*> lines;
    for (const auto& ref : _findLines) {
        if (SearchWordLine* line = ref.Get()) lines.push_back(line);
    }
    return lines;
}

void SearchWordBoard::ResetBoard() {
    // Strokes come only from TakeLine, which makes the pool first, so without a pool there is none
    // to remove.
    if (!_linePool) return;
    for (const auto& ref : _findLines) {
        if (SearchWordLine* line = ref.Get()) {
            line->ResetLine();
            // Found strokes were never handed back to the pool, so destroying them leaves no
            // pooled reference to a dead node. The stroke of an open selection is recycled
            // instead.
            engine::Destroy(&line->Owner());
        }
    }
    _findLines.clear();
    if (_curLine) RecycleLine(_curLine.Get());
    _curLine.Reset();
    _clickItems.clear();
    RefreshAllColors();
    EndDrawWord();
}

// ---- Cells and points ----

SearchWordItem* SearchWordBoard::CellAt(WordIndex index) const {
    // A WordIndex holds the row in x and the column in y.
    if (index.x < 0 || index.x >= static_cast<int>(_searchWorMap.size())) return nullptr;
    const auto& row = _searchWorMap[static_cast<std::size_t>(index.x)];
    if (index.y < 0 || index.y >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<std::size_t>(index.y)].Get();
}

// Reads the measured hit areas, not the cells, so it is meaningful only after InitWordPosRange; an
// index outside them gives the zero point.
engine::Vector2 SearchWordBoard::CentreOf(WordIndex cell) const {
    if (cell.x < 0 || cell.x >= static_cast<int>(_wordPosRanges.size())) return {};
    const auto& row = _wordPosRanges[static_cast<std::size_t>(cell.x)];
    if (cell.y < 0 || cell.y >= static_cast<int>(row.size())) return {};
    return row[static_cast<std::size_t>(cell.y)].centerPos;
}

engine::Vector2 SearchWordBoard::GetLocalPosOfLineGo(engine::Vector2 screen) const {
    const engine::RectTransform* layer = lineGo.Get();
    if (!layer) return {};
    // Stays null when there is no UI manager or root, and the conversion then gets no camera.
    const engine::Camera* camera = nullptr;
    if (const fw::UIMgr* ui = fw::UIMgr::S()) {
        if (const fw::UIRoot* root = ui->uiRoot()) camera = root->uiCamera();
    }
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*layer, screen, camera, local);
    return local;
}

std::optional<CellHit> SearchWordBoard::CellOf(engine::Vector2 local) const {
    return GetWordPosByLocalPos(_wordPosRanges, local);
}

void SearchWordBoard::RefreshAllColors() {
    for (const auto& row : _searchWorMap) {
        for (const auto& ref : row) {
            if (SearchWordItem* item = ref.Get()) item->ResetColor();
        }
    }
}

// Choosing does not mark the colour as used. Callers do that through _colors.Use once a word keeps
// it, so a selection that fails does not use up a colour.
engine::Color SearchWordBoard::ChooseColor() {
    if (!_random) _random = std::make_unique<EngineRandomDraw>();
    return _colors.Choose(*_random);
}

// ---- Selecting ----

void SearchWordBoard::OnPointerDown(engine::PointerEventData& e) {
    // A second finger pressed during a selection is ignored, so one pointer owns the stroke from
    // press to release.
    if (_curLine || !_isCanDrawLine) return;
    DrawLineStart(GetLocalPosOfLineGo(e.position));
    // DrawLineStart may refuse, for instance on a press between cells; the pointer is recorded
    // only when a stroke was really begun.
    if (_curLine) _pointerId = e.pointerId;
}

void SearchWordBoard::OnPointerMove(engine::PointerEventData& e) {
    if (_curLine && e.pointerId == _pointerId) DrawLineEnd(GetLocalPosOfLineGo(e.position));
}

void SearchWordBoard::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId == _pointerId) EndDrawLine();
}

// Leaving the area settles the selection just as a release does. The release that follows finds
// either no stroke or another pointer's id, and does nothing.
void SearchWordBoard::OnPointerExit(engine::PointerEventData& e) {
    if (e.pointerId == _pointerId) EndDrawLine();
}

void SearchWordBoard::DrawLineStart(engine::Vector2 local) {
    if (_curLine || !_isCanDrawLine) return;
    const std::optional<CellHit> hit = CellOf(local);
    if (!hit) return;
    _curColor = ChooseColor();
    SearchWordLine* line = TakeLine();
    if (!line) return;
    _curLine = line;
    InitLine(*line, _curColor);
    // A shake left from the previous selection would hide the bar when it completes, in the middle
    // of this one, so it is stopped before TryAddDrawWord shows the bar.
    StopInputBar();
    _wordDrawIndex.clear();
    TryAddDrawWord(hit->index);
    // The second point lies one unit to the right, so the stroke has a length before the pointer
    // reaches another cell.
    line->SetPoints({hit->centre, hit->centre + engine::Vector2{1, 0}});
    line->wordIndexs = {};
    line->wordIndexs.SetStartIndex(hit->index.x, hit->index.y);
}

void SearchWordBoard::DrawLineEnd(engine::Vector2 local) {
    SearchWordLine* line = _curLine.Get();
    if (!line) return;
    const std::optional<CellHit> hit = CellOf(local);
    // A point off the cells, or an end that IsLegalEnd refuses, changes nothing: stroke and
    // letters stay at the last accepted end.
    if (!hit || !IsLegalEnd(_wordDrawIndex.empty() ? std::nullopt : std::optional(_wordDrawIndex.front()), hit->index)) return;
    TryAddDrawWord(hit->index);
    const std::vector<engine::Vector2>& points = line->Points();
    const engine::Vector2 first = points.empty() ? hit->centre : points.front();
    line->SetPoints({first, hit->centre});
    line->wordIndexs.SetEndIndex(hit->index.x, hit->index.y);
}

// _wordDrawIndex never exceeds two entries: the start, then the current end, which later moves
// overwrite. Start (2, 1) followed by (2, 3) and (2, 4) leaves (2, 1) and (2, 4).
void SearchWordBoard::TryAddDrawWord(WordIndex cell) {
    ShowInputBar(true);
    if (_wordDrawIndex.size() == 2) _wordDrawIndex[1] = cell;
    else _wordDrawIndex.push_back(cell);
    RefreshDrawWord();
}

// Rebuilds the letters and the highlighted cells from the two ends on each change instead of
// adding to them. Colours are reset first, so cells the selection has moved off lose their
// highlight when it shrinks or turns.
void SearchWordBoard::RefreshDrawWord() {
    _curWord.clear();
    RefreshAllColors();
    _clickItems.clear();
    std::vector<WordIndex> path;
    if (_wordDrawIndex.size() == 1) path = {_wordDrawIndex.front()};
    else if (_wordDrawIndex.size() == 2) path = PathBetween(_wordDrawIndex[0], _wordDrawIndex[1]);
    for (WordIndex cell : path) {
        if (!_board.Contains(cell)) continue;
        _curWord.push_back(_board.Unit(cell));
        if (SearchWordItem* item = CellAt(cell)) {
            item->SetClick();
            _clickItems.emplace_back(item);
        }
    }
    if (engine::Text* text = inputWord.Get()) {
        // The bar's old text serves as the previous length: going from 3 letters to 4 vibrates,
        // while turning to another path of 3 does not. It must be compared before SetText replaces
        // it.
        if (static_cast<int>(_curWord.size()) != engine::Utf16Length(text->GetText())) hub::VibrateHelper::Vibrate(0.5f, 0.5f, 0.01f);
        text->SetText(engine::ToUtf8(_curWord));
    }
}

bool SearchWordBoard::IsCorrect() {
    // Tries the letters as dragged, then backwards. The reversal happens in _curWord itself, so
    // after a match it holds the spelling the page accepted: dragging "TAC" where "CAT" is a word
    // leaves "CAT".
    if (!_judgeWordCall) return false;
    if (_judgeWordCall(engine::ToUtf8(_curWord))) return true;
    std::reverse(_curWord.begin(), _curWord.end());
    return _judgeWordCall(engine::ToUtf8(_curWord));
}

void SearchWordBoard::EndDrawLine() {
    SearchWordLine* line = _curLine.Get();
    if (!line) return;
    const bool correct = IsCorrect();
    // Taken after IsCorrect, which may have reversed _curWord, and copied because EndDrawWord
    // clears it before the page is told.
    const std::string word = engine::ToUtf8(_curWord);
    if (correct && _isFundWordCall && _isFundWordCall(word)) {
        // Found before: the bar shakes and hides; nothing is recorded.
        ShakeInputBar();
        // The cleanup is spelled out here because EndDrawWord would hide the bar at once; the
        // shake hides it when it completes.
        RefreshAllColors();
        RecycleLine(line);
        _curLine.Reset();
        _clickItems.clear();
        _wordDrawIndex.clear();
        _curWord.clear();
        return;
    }
    const engine::Color color = _curColor;
    if (correct) {
        for (const auto& ref : _clickItems) {
            if (SearchWordItem* item = ref.Get()) item->SetFind();
        }
        _colors.Use(color);
        // The stroke passes from the selection to the found list and stays out of the pool until
        // ResetBoard destroys it.
        _findLines.emplace_back(line);
    } else {
        RecycleLine(line);
    }
    RefreshAllColors();
    _clickItems.clear();
    _curLine.Reset();
    EndDrawWord();
    // Last: the page may end the game here.
    if (correct && _findWordCall) _findWordCall(word, color);
}

// Closes only the bar, the letters and the pointer's claim. The stroke and the highlighted cells
// are for the caller to settle, as InitBoard, ResetBoard and EndDrawLine do.
void SearchWordBoard::EndDrawWord() {
    ShowInputBar(false);
    _wordDrawIndex.clear();
    _curWord.clear();
    _pointerId = kNoPointer;
}

// ---- The input bar ----

void SearchWordBoard::ShowInputBar(bool show) {
    if (engine::RectTransform* bar = inputGo.Get()) bar->Owner().SetActive(show);
}

void SearchWordBoard::StopInputBar() {
    engine::RectTransform* bar = inputGo.Get();
    if (!bar) return;
    engine::Tweens::KillTweensOf(bar);
    // A shake cut short leaves the bar off its place, so the position saved at its start is
    // restored. _inputRest is empty when no shake is running.
    if (_inputRest) bar->SetLocalPosition(*_inputRest);
    _inputRest.reset();
}

void SearchWordBoard::ShakeInputBar() {
    engine::RectTransform* bar = inputGo.Get();
    if (!bar) return;
    // Must come before the position is read: during an earlier shake the bar is displaced, and
    // saving that point would shift its resting place for good.
    StopInputBar();
    _inputRest = bar->LocalPosition();
    engine::DoShakePosition(*bar, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, false, true)
        .OnComplete([this, self = engine::Ref<SearchWordBoard>(this)] {
            // The shake can complete after the board is gone, so the reference is checked before
            // any member is touched.
            if (!self) return;
            _inputRest.reset();
            ShowInputBar(false);
        });
}

// ---- Marking a word ----

engine::Color SearchWordBoard::MarkSpan(const WordRect& span) {
    // Shared by restored words and hints; it does not call the page, which DrawLineByWord does
    // itself. The cells count as found and the colour as used even when no stroke can be had.
    for (WordIndex cell : PathBetween(span.StartIndex(), span.EndIndex())) {
        if (SearchWordItem* item = CellAt(cell)) item->SetFind();
    }
    const engine::Color color = ChooseColor();
    _colors.Use(color);
    if (SearchWordLine* line = TakeLine()) {
        InitLine(*line, color);
        line->SetPoints({CentreOf(span.StartIndex()), CentreOf(span.EndIndex())});
        line->wordIndexs = span;
        _findLines.emplace_back(line);
    }
    return color;
}

bool SearchWordBoard::DrawLineByWord(const std::string& word) {
    if (!_isCanDrawLine) return false;
    // The word is searched as UTF-16 because one unit fills one cell of the grid.
    const std::optional<WordRect> span = _board.FindWord(engine::ToUtf16(word));
    if (!span) {
        engine::log::Error("SearchWordBoard: \"{}\" lies nowhere in the grid: it cannot be marked", word);
        return false;
    }
    const engine::Color color = MarkSpan(*span);
    // Told last, when cells, colour and stroke are already recorded, as at the end of EndDrawLine.
    if (_findWordCall) _findWordCall(word, color);
    return true;
}

}  // namespace games::wordsearch
