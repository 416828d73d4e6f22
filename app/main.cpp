// The tovex-games program: flags, back end and frame loop are the engine's application shell; the
// first scene holds the hub's loader, which starts the game layer.
#include "engine/app/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_types.h"
#include "framework/net/curl_web_transport.h"
#include "framework/resources/web_request.h"
#include "framework/ui/ui_framework_types.h"
#include "framework/util/process_random.h"
#include "framework/util/random_helper.h"
#include "games/arcade/empty/empty_panels.h"
#include "games/arcade/knife/knife_thrower_panel.h"
#include "games/arcade/watermelon/watermelon_panel.h"
#include "games/arcade/snake/snake_panel.h"
#include "games/arcade/soundmemory/sound_memory_panel.h"
#include "games/board/checkers/checkers_panel.h"
#include "games/board/ludo/ludo_panel.h"
#include "games/board/dotsandboxes/dots_and_boxs_panel.h"
#include "games/board/fourinrow/game_4_in_row_panel.h"
#include "games/board/mancala/mancala_panel.h"
#include "games/board/tictactoe/tic_tac_toe_panel.h"
#include "games/chess/chess_panel.h"
#include "games/levels/colorconnect/color_connect_panel.h"
#include "games/levels/drawoneline/draw_one_line_panel.h"
#include "games/levels/twodots/two_dots_panel.h"
#include "games/levels/watersort/water_sort_panel.h"
#include "games/levels/hiddenghosts/hidden_ghosts_panel.h"
#include "games/logic/block/block_panel.h"
#include "games/logic/game2048/game2048_panel.h"
#include "games/logic/minesweeper/minesweeper_panel.h"
#include "games/logic/sudoku/sudoku_panel.h"
#include "games/logic/numberpuzzle/number_puzzle_panel.h"
#include "games/versus/fivedice/yazy_panel.h"
#include "games/logic/solitaire/solitaire_panel.h"
#include "games/versus/memory/memory_panel.h"
#include "games/words/wordguess/word_guess_panel.h"
#include "games/versus/seabattle/sea_battle_panel.h"
#include "games/words/wordsearch/word_search_panel.h"
#include "hub/app_loader.h"
#include "hub/effect/effect_types.h"
#include "hub/nav/hub_pages.h"
#include "hub/settings/side_pages.h"

namespace {

// Sets up the program for its first frame, run by the engine shell rather than called directly:
// main only passes this function to RunApplication. It needs a current Runtime holding the launch
// settings, because it reads the seed from there. Random sources come first, then the web
// transport, then the interface, hub and game registrations, and the object that starts the hub
// comes last. Keep that order, so the loader never exists before the things registered here.
void CreateFirstScene() {
    // Service hands back a reference, so this reads the settings held by the runtime and makes no
    // copy.
    const auto& options = engine::Runtime::Current().Service<engine::LaunchSettings>().options;
    // --seed N: the engine's source takes N, the framework's RandomHelper N + 1 and its
    // process-wide generator N + 2.
    if (options.seed) {
        // With --seed 7 this source gets 8 and the next one 9. The sum is taken first and then
        // narrowed to 32 bits, so only its low 32 bits reach RandomHelper. Without the flag,
        // neither source is seeded here.
        fw::RandomHelper::Seed(static_cast<std::int32_t>(*options.seed + 1));
        fw::ProcessRandom::Seed(*options.seed + 2);
    }
    fw::WebRequests::Install(std::make_shared<fw::CurlWebTransport>());
    // A further game needs its header included above and its own call in this list, ahead of the
    // loader's creation.
    engine::RegisterUiTypes();
    fw::RegisterUiFrameworkTypes();
    hub::RegisterEffectPanel();
    hub::RegisterHubPages();
    hub::RegisterSidePages();
    games::tictactoe::RegisterTicTacToe();
    games::hiddenghosts::RegisterHiddenGhosts();
    games::colorconnect::RegisterColorConnect();
    games::watersort::RegisterWaterSort();
    games::drawoneline::RegisterDrawOneLine();
    games::wordsearch::RegisterWordSearch();
    games::game2048::RegisterGame2048();
    games::fourinrow::RegisterFourInRow();
    games::minesweeper::RegisterMinesweeper();
    games::soundmemory::RegisterSoundMemory();
    games::snake::RegisterSnake();
    games::numberpuzzle::RegisterNumberPuzzle();
    games::memory::RegisterMemory();
    games::seabattle::RegisterSeaBattle();
    games::sudoku::RegisterSudoku();
    games::fivedice::RegisterFiveDice();
    games::chess::RegisterChess();
    games::checkers::RegisterCheckers();
    games::solitaire::RegisterSolitaire();
    games::wordguess::RegisterWordGuess();
    games::block::RegisterBlock();
    games::dotsandboxes::RegisterDotsAndBoxes();
    games::mancala::RegisterMancala();
    games::twodots::RegisterTwoDots();
    games::knife::RegisterKnifeThrower();
    games::watermelon::RegisterWatermelon();
    games::empty::RegisterEmptyGames();
    games::ludo::RegisterLudo();
    // The returned component is not kept: the object belongs to the scene and goes on living after
    // this function returns.
    engine::SceneObject::Create("AppLoader").AddComponent<hub::AppLoader>();
}

}  // namespace

// CreateFirstScene goes in as a function, not as a result, since Runtime::Current has to be usable
// by the time it runs. The value of RunApplication becomes the process's exit code.
int main(int argc, char** argv) { return engine::RunApplication(argc, argv, CreateFirstScene); }
