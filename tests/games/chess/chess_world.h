#pragma once
// A chess board built in code as the board controller builds it: the cells of a level (each a
// BoardViewItem with its face, second face, shadow, dot and move marks) at 128-unit steps, and its
// pieces (PiecesViewItem with picture, outline and movable rectangle) registered with the chess
// state and listed in View_Items; beside them the move history companion and the computer
// opponent, wired to a recording board host with two capture trays. Sprites come from a source
// that makes one named sprite per image name. Frames are 1/60 s of the virtual clock.

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_types.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/secure_settings.h"
#include "framework/ui/outline.h"
#include "framework/ui/ui_framework_types.h"
#include "games/chess/chess_ai.h"
#include "games/chess/chess_board_host.h"
#include "games/chess/game_handle.h"
#include "games/chess/views/board_view_item.h"
#include "games/chess/views/pieces_view_item.h"
#include "tests/games/chess/chess_fixture.h"
#include "tests/games/scripted_random_draw.h"

#include "engine/time/time.h"

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace games::chess::test {

// The board controller's side of the move history and the opponent, recorded.
class RecordingHost : public engine::Behaviour, public ChessBoardHost {
    TOVEX_COMPONENT_TYPE()

public:
    RecordingHost() : engine::Behaviour(engine::kHookNone) {}

    struct Played {
        PieceId piece;
        int x;
        int y;
        float time;  // scaled seconds since start-up
    };

    void GiveBackMove() override { ++givenBack; }
    bool IsStalemate() const override { return stalemate; }
    void ClearStalemate() override { stalemate = false; }
    engine::Transform* CaptureTray(bool white) override { return white ? whiteTray : blackTray; }
    void PlayComputerMove(PieceId piece, int x, int y) override { played.push_back({piece, x, y, engine::Time::TimeSinceStart()}); }
    void FailState() override { ++fails; }

    int givenBack = 0;
    bool stalemate = false;
    int fails = 0;
    std::vector<Played> played;
    engine::Transform* whiteTray = nullptr;
    engine::Transform* blackTray = nullptr;
};

inline const engine::TypeInfo& RecordingHost::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<RecordingHost>("ChessRecordingHost", &engine::Behaviour::StaticType());
    return info;
}

constexpr float kCell = 128.0f;

class ChessWorld : public ChessFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    ChessWorld() : m_Store(m_Dir / "prefs.db") {
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        fw::RegisterUiFrameworkTypes();
        m_Saved = fw::SecureSettings::Current();
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
        fw::CSecurePrefs::UseStore(&m_Store);
        Chess().dataHandle.SetSpriteSource([this](const std::string& name) -> engine::SpritePtr {
            if (missing.count(name) != 0) return nullptr;
            auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(10, 20));
            sprite->SetName(name);
            return sprite;
        });
        engine::SceneObject& rootObject = engine::SceneObject::CreateWith<engine::RectTransform>("Board");
        root = &rootObject;
        host = &rootObject.AddComponent<RecordingHost>();
        handle = &rootObject.AddComponent<GameHandle>();
        handle->SetBoard(*host, *host);
        ai = &rootObject.AddComponent<ChessAI>();
        ai->_GameHandle = handle;
        cells = &engine::SceneObject::CreateWith<engine::RectTransform>("Cells", root);
        pieces = &engine::SceneObject::CreateWith<engine::RectTransform>("Pieces", root);
        host->whiteTray = &engine::SceneObject::CreateWith<engine::RectTransform>("white_View", root).GetTransform();
        host->blackTray = &engine::SceneObject::CreateWith<engine::RectTransform>("black_View", root).GetTransform();
    }
    ~ChessWorld() override {
        engine::DestroyImmediate(root);
        fw::CSecurePrefs::UseStore(nullptr);
        fw::SecureSettings::Install(m_Saved);
    }

    // Lays the level out: the chess state, then every cell (from the last listed to the first, as
    // the board does) and every piece with side mode -1.
    void Build(const ChessGameData& level) {
        State().InitData(level);
        Chess().ClearPieceViews();
        Chess().BoardViewItemList.clear();
        for (auto it = level.Board.rbegin(); it != level.Board.rend(); ++it) AddCell(it->x, it->y, it->y == 0);
        for (const PiecesItem& item : level.Pieces) AddPiece(item);
    }
    // A full game against the computer from a FEN placement (the player white).
    void BuildGame(std::string_view fen, hub::GameDifficulty difficulty = hub::GameDifficulty::Hard) {
        State().PlayMachineBattleGame(difficulty);
        Build(LevelFromFen(fen));
    }
    // A puzzle from a FEN placement.
    void BuildPuzzle(std::string_view fen, bool isPlayerWhite = true, hub::GameDifficulty difficulty = hub::GameDifficulty::Hard) {
        State().PlayGame(difficulty);
        Build(LevelFromFen(fen, isPlayerWhite));
    }

    BoardViewItem& AddCell(int x, int y, bool bottom) {
        engine::SceneObject& object = engine::SceneObject::CreateWith<engine::RectTransform>("Cell", cells);
        auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform());
        rect->SetAnchoredPosition({x * kCell, y * kCell});
        auto& face = object.AddComponent<engine::Image>();
        auto child = [&](const char* name) -> engine::SceneObject& {
            return engine::SceneObject::CreateWith<engine::RectTransform>(name, &object);
        };
        engine::SceneObject& down = child("DownImage");
        auto& downImage = down.AddComponent<engine::Image>();
        engine::SceneObject& extra = child("NewState");
        auto& extraImage = extra.AddComponent<engine::Image>();
        auto& cell = object.AddComponent<BoardViewItem>();
        cell.m_RectTransform = rect;
        cell.MainBackTexture = &face;
        cell.DownImage = &downImage;
        cell.NewState = &extraImage;
        cell.shadown = &child("Shadow");
        cell.MoveStateImage = &child("Dot");
        cell.MoveOld = &child("MoveOld");
        cell.MoveNew = &child("MoveNew");
        cell.InitView(x, y, bottom);
        Chess().BoardViewItemList.emplace_back(&cell);
        return cell;
    }

    PiecesViewItem& AddPiece(const PiecesItem& item, int sideMode = -1) {
        engine::SceneObject& object = engine::SceneObject::CreateWith<engine::RectTransform>("Piece", pieces);
        engine::SceneObject& picture = engine::SceneObject::CreateWith<engine::RectTransform>("Picture", &object);
        auto& image = picture.AddComponent<engine::Image>();
        picture.AddComponent<fw::Outline>();
        auto& view = object.AddComponent<PiecesViewItem>();
        view.ChessPiece = &image;
        view.rect = dynamic_cast<engine::RectTransform*>(&picture.GetTransform());
        view.bottom = dynamic_cast<engine::RectTransform*>(&object.GetTransform());
        view.Init(item, {item.Pos.x * kCell, item.Pos.y * kCell}, sideMode);
        Chess().View_Items.emplace_back(&view);
        return view;
    }

    BoardViewItem& Cell(int x, int y) { return *Chess().CellView(x, y); }
    PieceId At(int x, int y) { return State().Board().At(x, y); }
    PiecesViewItem& ViewAt(int x, int y) { return *Chess().PieceView(At(x, y)); }
    const Chessman& Piece(PieceId id) { return State().Board().Piece(id); }
    // The name of the sprite the picture shows, "" for none.
    static std::string Picture(const PiecesViewItem& view) {
        const engine::SpritePtr& sprite = view.ChessPiece->GetSprite();
        return sprite ? sprite->Name() : "";
    }

    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) m_Runtime.Step(kFrame);
    }
    void Frame() { m_Runtime.Step(kFrame); }

    engine::PreferenceStore m_Store;
    fw::SecureSettings m_Saved;
    engine::Runtime m_Runtime;
    engine::LogCapture m_Capture;
    std::set<std::string> missing;  // image names the sprite source lacks
    engine::SceneObject* root = nullptr;
    engine::SceneObject* cells = nullptr;
    engine::SceneObject* pieces = nullptr;
    RecordingHost* host = nullptr;
    GameHandle* handle = nullptr;
    ChessAI* ai = nullptr;
};

// Script indices for a shuffle of n items that leaves their order as it is.
inline std::vector<int> KeepOrder(int n) {
    std::vector<int> indices;
    for (int k = n - 1; k >= 1; --k) indices.push_back(k);
    return indices;
}

}  // namespace games::chess::test
