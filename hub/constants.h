/*
 * Gathers compile-time constants in a type that cannot be instantiated; the pass phrase is the one
 * value fetched at run time. The texts are views of string literals, so they exist for the whole
 * program and depend on no initialisation order. A key that ends in an underscore is an open
 * prefix and needs a suffix, while the others are complete, apart from the two day-0 event keys,
 * whose suffix brings its own underscore. Constant names and texts do not always correspond, so
 * look up a stored value or clip by its text.
 */
#pragma once
// The hub's named values: preference keys and key prefixes of every stored value of the hub and
// the games, sound clip names, and a few game defaults. Stored values on players' devices are read
// back under these keys, so their texts (misspellings included) never change.

#include <string>
#include <string_view>

namespace hub {

// The static constexpr members are implicitly inline, so the header can be included in many source
// files without separate definitions. A std::string_view converts to std::string only explicitly,
// so composing a key starts from std::string(prefix) before the suffix is appended.
struct Constants {
    Constants() = delete;

    // Every caller of the encrypted preference store passes this as its crypto flag, so every value
    // written through the store is encrypted.
    static constexpr bool EncryptionPrefs = true;
    // The 16-character pass phrase of the preference cipher. It is a setting of the build
    // ("Config/SecureSettings"), installed at start-up; empty until then. Never log it.
    static std::string CryptoKey();

    // Game defaults.
    static constexpr int MinesweeperStateNone = 0;
    // The three states are consecutive numbers, not bits to combine: opened and flagged together
    // would be 3, which has no constant here.
    static constexpr int MinesweeperStateOpened = 1;
    static constexpr int MinesweeperStateFlag = 2;
    static constexpr int WaterSortUndoCount = 5;
    static constexpr int NumberPuzzleDifficultyEasy = 3;  // side of the sliding puzzle
    // A side of 4 gives 16 places, so 15 tiles and one gap; the easy side of 3 gives 8 tiles and
    // the hard side of 5 gives 24.
    static constexpr int NumberPuzzleDifficultyMedium = 4;
    static constexpr int NumberPuzzleDifficultyHard = 5;
    static constexpr int ColorConnectHintCount = 3;
    static constexpr int Game2048UndoCount = 1;
    static constexpr int MinesweeperHintCount = 1;
    static constexpr int WordSearchHintCount = 3;

    // Hub values (settings and bookkeeping).
    static constexpr std::string_view KEY_GAME_VOLUME = "game_volume";
    static constexpr std::string_view KEY_GAME_DARK_MODE = "game_dark_mode";
    static constexpr std::string_view KEY_GAME_VIBRATION = "game_vibration";
    static constexpr std::string_view KEY_GAME_MAX_FPS = "game_max_fps";
    static constexpr std::string_view KEY_GAME_HOME_SCROLLVIEW_CACHE = "game_home_scrollview_cache";
    // The text ends in "_code", which the constant's name does not show.
    static constexpr std::string_view KEY_GAME_APP_VERSION = "game_app_version_code";
    static constexpr std::string_view KEY_GAME_APP_INSTALL_DATE = "game_app_install_date";
    // This text is also the beginning of "game_list_use_rank_param" below, so the two are told
    // apart only by comparing whole keys; a match by prefix would catch both.
    static constexpr std::string_view KEY_GAME_GAME_LIST = "game_list";
    static constexpr std::string_view KEY_GAME_COLLECT_ID = "game_collect_id";
    static constexpr std::string_view KEY_GAME_SHOWED_INTERSTITIAL_COUNT = "game_showed_interstitial_count";
    static constexpr std::string_view KEY_GAME_NEED_SEND_ENTER_HOME = "game_need_send_enter_home";
    static constexpr std::string_view KEY_GAME_USER_GAME_LIST_USE_RANK_PARAM = "game_list_use_rank_param";
    static constexpr std::string_view KEY_GAME_NEED_SHOW_SURVEY = "game_need_show_survey";
    // The day-0 values start with "game_user_day0_" and the event keys below with
    // "game_send_day0_", so no single prefix covers the whole group.
    static constexpr std::string_view KEY_GAME_USER_DAY0_NO_ADS = "game_user_day0_no_ads";
    static constexpr std::string_view KEY_GAME_USER_DAY0_PLAYED_TIME = "game_user_day0_played_time";
    static constexpr std::string_view KEY_GAME_USER_DAY0_PLAYED_GAMES = "game_user_day0_played_games";
    // + "_" + the milestone (10, 20, 25, 30, 40, 50 minutes; 3, 5, 7, 10 games).
    static constexpr std::string_view KEY_GAME_SEND_DAY0_PLAYED_TIME_EVENT = "game_send_day0_played_time_event";
    // The milestone 5 gives "game_send_day0_played_games_event_5". The number 10 is a milestone in
    // both lists, and only the differing prefixes keep 10 minutes and 10 games apart. Whoever
    // builds the key adds the underscore, unlike with the "_with_" prefixes.
    static constexpr std::string_view KEY_GAME_SEND_DAY0_PLAYED_GAMES_EVENT = "game_send_day0_played_games_event";

    // Game values. "_with_" prefixes take the difficulty digit; week and today forms add the
    // period after it.
    static constexpr std::string_view KEY_BLOCK_SCORE = "block_socre";
    // Difficulty digit 1 gives "block_all_time_max_score_with_1". This form carries no period, so
    // its entry outlives weeks and days.
    static constexpr std::string_view KEY_BLOCK_ALL_TIME_MAX_SCORE = "block_all_time_max_score_with_";
    // Because the period is part of the finished key, a new week or day reads an entry that has
    // not been written yet. The best score therefore starts afresh without anything being erased,
    // and entries of earlier periods stay under their own keys.
    static constexpr std::string_view KEY_BLOCK_WEEK_MAX_SCORE = "block_week_max_score_with_";
    static constexpr std::string_view KEY_BLOCK_TODAY_MAX_SCORE = "block_today_max_score_with_";
    // An open prefix without "with_", like the Solitaire and Watermelon game caches below. Used
    // bare, it would name a different entry from the one stored with its suffix.
    static constexpr std::string_view KEY_BLOCK_GAME_CACHE = "block_game_cache_";
    // A complete key with no difficulty digit, so one count serves all difficulties. The same
    // holds for the Color Connect and Word Search hint counts, whereas Minesweeper's hint count
    // and 2048's undo count are kept per difficulty.
    static constexpr std::string_view KEY_CHECKERS_HINT_COUNT = "checkers_hint_count";
    static constexpr std::string_view KEY_CHECKERS_CACHE = "checkers_cache_with_";
    static constexpr std::string_view KEY_CHESS_LEVEL = "chess_level_with_";
    static constexpr std::string_view KEY_COLOR_CONNECT_LEVEL = "color_connect_level_with_";
    static constexpr std::string_view KEY_COLOR_CONNECT_HINT_COUNT = "color_connect_hint_count";
    static constexpr std::string_view KEY_DRAW_ONE_LINE_LEVEL = "draw_one_line_level_with_";
    static constexpr std::string_view KEY_GAME_2048_CACHE = "game_2048_cache_with_";
    static constexpr std::string_view KEY_GAME_2048_ALL_TIME_MAX_SCORE = "game_2048_all_time_max_score_with_";
    static constexpr std::string_view KEY_GAME_2048_WEEK_MAX_SCORE = "game_2048_week_max_score_with_";
    static constexpr std::string_view KEY_GAME_2048_TODAY_MAX_SCORE = "game_2048_today_max_score_with_";
    // The current-score keys of Block, 2048, Hidden Ghosts, Snake, Sound Memory and Watermelon all
    // end in "_socre", while the maximum-score keys say "score", so a text search for one spelling
    // misses the other. They take no suffix: each game has one current score whatever the
    // difficulty.
    static constexpr std::string_view KEY_GAME_2048_SCORE = "game_2048_socre";
    static constexpr std::string_view KEY_GAME_2048_UNDO_COUNT = "game_2048_undo_count_with_";
    // The texts of this group write "hiddenghosts" as one word after "game_", so they cannot be
    // derived from the constant names.
    static constexpr std::string_view KEY_HIDDEN_GHOSTS_ALL_TIME_MAX_SCORE = "game_hiddenghosts_all_time_max_score_with_";
    static constexpr std::string_view KEY_HIDDEN_GHOSTS_WEEK_MAX_SCORE = "game_hiddenghosts_week_max_score_with_";
    static constexpr std::string_view KEY_HIDDEN_GHOSTS_TODAY_MAX_SCORE = "game_hiddenghosts_today_max_score_with_";
    static constexpr std::string_view KEY_HIDDEN_GHOSTS_SCORE = "game_hiddenghosts_socre";
    static constexpr std::string_view KEY_LUDO_CACHE = "ludo_cache_with_";
    static constexpr std::string_view KEY_MINESWEEPER_HINT_COUNT = "minesweeper_hint_count_with_";
    // The maximum and current streaks are separate entries for each difficulty, so updating one
    // leaves the other as it was.
    static constexpr std::string_view KEY_MINESWEEPER_MAX_STREAK_COUNT = "minesweeper_max_streak_count_with_";
    static constexpr std::string_view KEY_MINESWEEPER_CURRENT_STREAK_COUNT = "minesweeper_current_streak_count_with_";
    static constexpr std::string_view KEY_MINESWEEPER_GAMING = "minesweeper_gaming_with_";
    static constexpr std::string_view KEY_MINESWEEPER_MAP = "minesweeper_map_with_";
    static constexpr std::string_view KEY_NUMBER_PUZZLE_CACHE = "number_puzzle_cache_with_";
    static constexpr std::string_view KEY_SNAKE_SCORE = "snake_socre";
    static constexpr std::string_view KEY_SNAKE_ALL_TIME_MAX_SCORE = "snake_all_time_max_score_with_";
    static constexpr std::string_view KEY_SNAKE_WEEK_MAX_SCORE = "snake_week_max_score_with_";
    static constexpr std::string_view KEY_SNAKE_TODAY_MAX_SCORE = "snake_today_max_score_with_";
    static constexpr std::string_view KEY_SOLITAIRE_GAME_CACHE = "solitaire_game_cache_";
    static constexpr std::string_view KEY_SOUND_MEMORY_SCORE = "sound_memory_socre";
    static constexpr std::string_view KEY_SOUND_MEMORY_ALL_TIME_MAX_SCORE = "sound_memory_all_time_max_score_with_";
    static constexpr std::string_view KEY_SOUND_MEMORY_WEEK_MAX_SCORE = "sound_memory_week_max_score_with_";
    static constexpr std::string_view KEY_SOUND_MEMORY_TODAY_MAX_SCORE = "sound_memory_today_max_score_with_";
    static constexpr std::string_view KEY_SUDOKU_CACHE = "sudoku_cache_with_";
    // From here to the map key the texts match Minesweeper's with only the game's name changed.
    // Sudoku has a cache key besides, and Minesweeper a hint count.
    static constexpr std::string_view KEY_SUDOKU_MAX_STREAK_COUNT = "sudoku_max_streak_count_with_";
    static constexpr std::string_view KEY_SUDOKU_CURRENT_STREAK_COUNT = "sudoku_current_streak_count_with_";
    static constexpr std::string_view KEY_SUDOKU_GAMING = "sudoku_gaming_with_";
    static constexpr std::string_view KEY_SUDOKU_MAP = "sudoku_map_with_";
    // This level prefix lacks the word "level" and starts with "color_", so a search for
    // "two_dots_level" does not find it.
    static constexpr std::string_view KEY_TWO_DOTS_LEVEL = "color_two_dots_with_";
    static constexpr std::string_view KEY_WATERMELON_SCORE = "watermelon_socre";
    static constexpr std::string_view KEY_WATERMELON_ALL_TIME_MAX_SCORE = "watermelon_all_time_max_score_with_";
    static constexpr std::string_view KEY_WATERMELON_WEEK_MAX_SCORE = "watermelon_week_max_score_with_";
    static constexpr std::string_view KEY_WATERMELON_TODAY_MAX_SCORE = "watermelon_today_max_score_with_";
    static constexpr std::string_view KEY_WATERMELON_GAME_CACHE = "watermelon_game_cache_";
    // The text says "dots" although the key belongs to Water Sort; it is distinct from the Two
    // Dots prefix "color_two_dots_with_", and the two must stay different so that the games'
    // levels do not overwrite each other.
    static constexpr std::string_view KEY_WATER_SORT_LEVEL = "water_sort_dots_with_";
    static constexpr std::string_view KEY_WORD_GUESS_CACHE = "word_guess_cache_with_";
    // The level takes the difficulty digit but the hint count below does not, so progress is
    // separate per difficulty while hints are shared.
    static constexpr std::string_view KEY_WORD_SEARCH_LEVEL = "word_search_level_with_";
    static constexpr std::string_view KEY_WORD_SEARCH_HINT_COUNT = "word_search_hint_count";

    // Sound clip names.
    static constexpr std::string_view SoundButton = "button";
    static constexpr std::string_view SoundLevelPassed = "level_passed";
    static constexpr std::string_view SoundGameFailed = "game_failed";
    // A different clip from "game_failed" above: the text is "game_fail_1", without the "ed".
    static constexpr std::string_view SoundGameFailed1 = "game_fail_1";
    static constexpr std::string_view SoundGameSucceed1 = "game_suc_1";
    static constexpr std::string_view SoundGameSucceed2 = "game_suc_2";
    // The third success clip does not follow the numbering of the first two, so building the name
    // from "game_suc_" and a number works for 1 and 2 but not for 3.
    static constexpr std::string_view SoundGameSucceed3 = "game_success";
    static constexpr std::string_view SoundGameFinished = "game_finished";
    static constexpr std::string_view SoundBlockFailed = "block_failed";
    static constexpr std::string_view SoundBlockTouch = "block_touch";
    // Texts here may name another moment than the constant does: touch-up plays "block_to_map",
    // and the checkers king below plays "checkers_win".
    static constexpr std::string_view SoundBlockTouchUp = "block_to_map";
    static constexpr std::string_view SoundBlockSingle = "block_single";
    static constexpr std::string_view SoundBlockMulti = "block_multi";
    static constexpr std::string_view SoundBlockCombo = "block_combo";
    static constexpr std::string_view SoundCheckersKing = "checkers_win";
    // This constant and the next two are spelled "Checkes", while their texts say "checkers"; a
    // search for one spelling finds only half of the uses.
    static constexpr std::string_view SoundCheckesSelect = "checkers_select";
    static constexpr std::string_view SoundCheckesMove = "checkers_move";
    static constexpr std::string_view SoundCheckesEat = "checkers_eat";
    static constexpr std::string_view SoundChessPlayerMove = "chess_player_move";
    static constexpr std::string_view SoundChessAiMove = "chess_ai_move";
    // The text puts the colour last, whereas the constant's name puts it before "Line".
    static constexpr std::string_view SoundDotBoxDrawRedLine = "dot_box_draw_line_red";
    static constexpr std::string_view SoundDotBoxDrawBlueLine = "dot_box_draw_line_blue";
    static constexpr std::string_view SoundDotBoxCardRed = "dot_box_red";
    static constexpr std::string_view SoundDotBoxCardBlue = "dot_box_blue";
    static constexpr std::string_view Sound2048CreateNew = "game_2048_create";
    static constexpr std::string_view Sound2048MergeNew = "game_2048_merge_new";
    // This text is the beginning of the "merge_new" clip's name, so clips must be matched by their
    // whole name. The knife countdown and ludo dice pairs overlap in the same way.
    static constexpr std::string_view Sound2048Merge = "game_2048_merge";
    static constexpr std::string_view Sound2048Undo = "game_2048_undo";
    static constexpr std::string_view SoundRowLine = "row_line";
    static constexpr std::string_view SoundRowDrop = "row_drop";
    static constexpr std::string_view SoundRowUp = "row_up";
    static constexpr std::string_view SoundKnifeCountdown = "knife_countdown";
    static constexpr std::string_view SoundKnifeCountdownFinished = "knife_countdown_over";
    static constexpr std::string_view SoundKnifeSend = "knife_send";
    static constexpr std::string_view SoundKnifeHit = "knife_hit";
    static constexpr std::string_view SoundKnifeFly = "knife_fly";
    static constexpr std::string_view SoundKnifeStump = "knife_stump";
    static constexpr std::string_view SoundLudoOver = "ludo_over";
    static constexpr std::string_view SoundLudoEat = "ludo_eat";
    static constexpr std::string_view SoundLudoMove = "ludo_move";
    static constexpr std::string_view SoundLudoEnter = "ludo_enter";
    static constexpr std::string_view SoundLudoDice6 = "ludo_dice_6";
    static constexpr std::string_view SoundLudoDice = "ludo_dice";
    static constexpr std::string_view SoundMemoryStart = "memory_start";
    // The text begins with "mermory", unlike its two neighbours. It has to equal the clip's name,
    // so changing it here alone would ask for a different clip.
    static constexpr std::string_view SoundMemoryTurn = "mermory_turn";
    static constexpr std::string_view SoundMemoryMatch = "memory_match";
    static constexpr std::string_view SoundMinesweeperFlag = "minesweeper_flag";
    static constexpr std::string_view SoundMinesweeperShovel = "minesweeper_shovel";
    static constexpr std::string_view SoundMinesweeperBomb = "minesweeper_bom";
    static constexpr std::string_view SoundMinesweeperOpen = "minesweeper_open";
    static constexpr std::string_view SoundSeaBattleWater = "sea_battle_water";
    static constexpr std::string_view SoundSeaBattleTouch = "sea_battle_touch";
    static constexpr std::string_view SoundSeaBattleRoate = "sea_battle_roate";
    // Of the three hint sounds only the water one has "hint" in its text; ship and cannon use
    // "sea_battle_bomb" and "sea_battle_cannon".
    static constexpr std::string_view SoundSeaBattleHintShip = "sea_battle_bomb";
    static constexpr std::string_view SoundSeaBattleHintWater = "sea_battle_hint_water";
    static constexpr std::string_view SoundSeaBattleHintCannon = "sea_battle_cannon";
    static constexpr std::string_view SoundSnakeEat = "snake_eat";
    static constexpr std::string_view SoundSnakeDie = "snake_die";
    static constexpr std::string_view SoundSnakeTurn = "snake_turn";
    static constexpr std::string_view SoundSolitaireCard = "solitaire_card";
    static constexpr std::string_view SoundSolitaireOpen = "solitaire_open";
    static constexpr std::string_view SoundSolitaireReturn = "solitaire_return";
    static constexpr std::string_view SoundSoundMemoryRed = "sound_memory_red";
    static constexpr std::string_view SoundSoundMemoryBlue = "sound_memory_blue";
    static constexpr std::string_view SoundSoundMemoryGreen = "sound_memory_green";
    static constexpr std::string_view SoundSoundMemoryYellow = "sound_memory_yellow";
    static constexpr std::string_view SoundSoundMemoryFailed = "sound_memory_failed";
    // Here the constant is spelled "Earse" and the text "erase"; "Roate" in the sea battle group
    // is spelled alike in both.
    static constexpr std::string_view SoundSudokuEarse = "sudoku_erase";
    static constexpr std::string_view SoundSudokuHeart = "sudoku_heart";
    static constexpr std::string_view SoundSudokuInputFailed = "sudoku_input_failed";
    static constexpr std::string_view SoundSudokuInputSuc = "sudoku_input_suc";
    static constexpr std::string_view SoundSudokuLine = "sudoku_line";
    static constexpr std::string_view SoundSudokuNote = "sudoku_note";
    static constexpr std::string_view SoundSudokuSwitch = "sudoku_switch";
    static constexpr std::string_view SoundTicTacToeBlue = "tictactoe_blue";
    static constexpr std::string_view SoundTicTacToeRed = "tictactoe_red";
    static constexpr std::string_view SoundTicTacToeLine = "tictactoe_line";
    // This constant and the three after it do not start with "Sound", so a search by that prefix
    // misses them. The two Watermelon texts also carry no game name.
    static constexpr std::string_view WatermelonGroundSound = "luodi";
    static constexpr std::string_view WatermelonSound = "newbom";
    static constexpr std::string_view WaterSound = "pour_water";
    static constexpr std::string_view WaterSortFull = "water_full";
    static constexpr std::string_view SoundWordGuessFailed = "word_guess_failed";
    static constexpr std::string_view SoundYazyRoll = "yazy_dice";
    static constexpr std::string_view SoundYazyLock = "yazy_lock";
    // The constant says "Kinds" but the clip is "yazy_same".
    static constexpr std::string_view SoundYazyKinds = "yazy_same";
};

}  // namespace hub
