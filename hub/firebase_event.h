/*
 * Fixes the spelling of the event names in one place, as compile-time string views that callers
 * can pass to EventHelper::LogEvent instead of writing literals. Hub-wide names come first, then a
 * Home_Click name per game, then one block per game whose names share that game's prefix. kAll
 * repeats the constants as an array that code can walk. There is no run-time state and no call
 * order, but the parts depend on each other: a new name needs its constant, an entry at the same
 * place in kAll and a larger array size.
 */
#pragma once
// The analytics event names of the hub and the games, each constant named like the name it holds.
// No name is longer than 40 characters.

#include <array>
#include <string_view>

namespace hub::FirebaseEvent {

// Being inline constexpr, each constant is one object for the whole program, however many sources
// include the header, and is ready before any code runs. The view points at a string literal,
// which lives until the program ends, so it can be stored or passed on without copying. This one
// is kAll[0].
inline constexpr std::string_view First_Loading_Page_Show = "First_Loading_Page_Show";
// The identifier and the literal are two separate spellings of one name, and the compiler checks
// only the identifier. A slip inside the quotes would still build and would send a different
// event, so compare both halves when adding or editing a line.
inline constexpr std::string_view First_Home_Page_Show = "First_Home_Page_Show";
// Seven Setting names: a show and a close around five names for single settings. None of them says
// what value a setting was given, so that value has to travel as an argument of LogEvent if
// reports are to show it.
inline constexpr std::string_view Setting_Page_Show = "Setting_Page_Show";
inline constexpr std::string_view Setting_Volume = "Setting_Volume";
inline constexpr std::string_view Setting_Music = "Setting_Music";
inline constexpr std::string_view Setting_Vibration = "Setting_Vibration";
// Letter case counts. Comparing string views is case-sensitive, and so are event names in Firebase
// Analytics, which means that "Setting_Fps" would be a separate event with its own counts.
inline constexpr std::string_view Setting_FPS = "Setting_FPS";
inline constexpr std::string_view Setting_Language = "Setting_Language";
inline constexpr std::string_view Setting_Page_Close = "Setting_Page_Close";
// These three User_Game names hold no game prefix, unlike the per-game blocks further down. One
// name therefore covers all the games together, and telling the games apart in a report takes an
// argument sent with the event.
inline constexpr std::string_view User_Game_Enter = "User_Game_Enter";
inline constexpr std::string_view User_Game_Start = "User_Game_Start";
inline constexpr std::string_view User_Game_Finish = "User_Game_Finish";
// One name for each entry of EventHelper::kPlayGamesMilestones (3, 5, 7, 10). On the install day
// the third distinct game reaches User_Playgames_3, the fourth reaches nothing, the fifth reaches
// User_Playgames_5, and opening a game again that day does not move the count. A new milestone
// needs a change in both places: the number in that table and a name here.
inline constexpr std::string_view User_Playgames_3 = "User_Playgames_3";
inline constexpr std::string_view User_Playgames_5 = "User_Playgames_5";
inline constexpr std::string_view User_Playgames_7 = "User_Playgames_7";
// The count in the name is not padded with zeros, so sorting these names as text puts
// User_Playgames_10 before User_Playgames_3, since '1' sorts before '3'. The declaration order,
// which kAll keeps, is the numeric one.
inline constexpr std::string_view User_Playgames_10 = "User_Playgames_10";
// One name for each entry of EventHelper::kPlayTimeMilestones. The names count minutes while
// AddPlayTimes is given seconds, so this one stands for 600 seconds of install-day play. If one
// call takes the total from 590 to 1250 seconds, it passes both 600 and 1200, which reaches this
// milestone and the 20-minute one, in that order.
inline constexpr std::string_view User_Playtime_10 = "User_Playtime_10";
inline constexpr std::string_view User_Playtime_20 = "User_Playtime_20";
// The steps between the play-time milestones are uneven: 10, 20, 25, 30, 40, 50. This one falls at
// 1500 seconds, halfway between its neighbours, so a loop that counts in tens would skip it. Take
// the minutes from the milestone table rather than from a formula.
inline constexpr std::string_view User_Playtime_25 = "User_Playtime_25";
inline constexpr std::string_view User_Playtime_30 = "User_Playtime_30";
inline constexpr std::string_view User_Playtime_40 = "User_Playtime_40";
// The last play-time milestone, at 3000 seconds. Play beyond it on the install day has no further
// name, so these events tell that a player reached 50 minutes but not how much longer the play
// went on.
inline constexpr std::string_view User_Playtime_50 = "User_Playtime_50";
// Three separate names for the feedback steps instead of one name with a step argument. Reports
// can then compare the counts of opening, submitting and closing directly, without reading any
// event argument.
inline constexpr std::string_view Feedback_Click = "Feedback_Click";
inline constexpr std::string_view Feedback_Submit = "Feedback_Submit";
inline constexpr std::string_view Feedback_Close = "Feedback_Close";
// The question number sits in the middle of the name, and each of the three questions has a Show
// and an Answer, which makes six names. A fourth question would need two more constants and two
// more kAll entries. The answer itself is not part of any name and has to go as an argument.
inline constexpr std::string_view Onbroading_Question_1_Show = "Onbroading_Question_1_Show";
inline constexpr std::string_view Onbroading_Question_1_Answer = "Onbroading_Question_1_Answer";
inline constexpr std::string_view Onbroading_Question_2_Show = "Onbroading_Question_2_Show";
inline constexpr std::string_view Onbroading_Question_2_Answer = "Onbroading_Question_2_Answer";
inline constexpr std::string_view Onbroading_Question_3_Show = "Onbroading_Question_3_Show";
inline constexpr std::string_view Onbroading_Question_3_Answer = "Onbroading_Question_3_Answer";
// Unlike the six names before it, this one has no question number. By itself it counts skips over
// the whole sequence, and the question at which the player skipped is known only if it is sent as
// an argument.
inline constexpr std::string_view Onbroading_Question_Skip = "Onbroading_Question_Skip";
// The time event shared by all game types: EventHelper::SendGameTimes sends it with game_type and
// Time. For a type that has its own time event, the same call also sends "<prefix>_Time". One
// closed ColorConnect panel thus gives both Game_Time and Connect_Time for the same stretch of
// play, and adding the two totals together would count it twice.
inline constexpr std::string_view Game_Time = "Game_Time";
// Begins 27 Home_Click names, one for each game that has a block below. The part after Home_Click_
// is the same text as the prefix of that block. BubbleShooter, Mancala, HammerHit and FruitDuel,
// which have no analytics prefix in EventHelper, have no name here either.
inline constexpr std::string_view Home_Click_Connect = "Home_Click_Connect";
// Home_Click_Dots is also the beginning of Home_Click_DotsAndBoxes. The same holds for Number with
// NumberSlide and for Chess with ChessPuzzle. Compare whole names: a starts-with test for the
// shorter one would take in clicks on the other game.
inline constexpr std::string_view Home_Click_Dots = "Home_Click_Dots";
inline constexpr std::string_view Home_Click_Number = "Home_Click_Number";
inline constexpr std::string_view Home_Click_Search = "Home_Click_Search";
inline constexpr std::string_view Home_Click_WaterSort = "Home_Click_WaterSort";
inline constexpr std::string_view Home_Click_Watermelon = "Home_Click_Watermelon";
inline constexpr std::string_view Home_Click_Minesweeper = "Home_Click_Minesweeper";
inline constexpr std::string_view Home_Click_Sudoku = "Home_Click_Sudoku";
// TICTACTOE, BLOCK, YAZY, CHECKERS and LUDO are written in capitals here and in their own blocks,
// while the other games use mixed case. Code that builds a name from a game's enum name or display
// name would get the case wrong for these.
inline constexpr std::string_view Home_Click_TICTACTOE = "Home_Click_TICTACTOE";
// From here the order of the click names departs from the order of the blocks: NumberSlide follows
// TICTACTOE in this list, but its block comes after the one for Row. Pair a click name with its
// block by the prefix text and never by position.
inline constexpr std::string_view Home_Click_NumberSlide = "Home_Click_NumberSlide";
inline constexpr std::string_view Home_Click_Solitaire = "Home_Click_Solitaire";
inline constexpr std::string_view Home_Click_Memory = "Home_Click_Memory";
inline constexpr std::string_view Home_Click_Snake = "Home_Click_Snake";
inline constexpr std::string_view Home_Click_DotsAndBoxes = "Home_Click_DotsAndBoxes";
inline constexpr std::string_view Home_Click_HiddenGhost = "Home_Click_HiddenGhost";
inline constexpr std::string_view Home_Click_Row = "Home_Click_Row";
inline constexpr std::string_view Home_Click_Guess = "Home_Click_Guess";
inline constexpr std::string_view Home_Click_Chess = "Home_Click_Chess";
inline constexpr std::string_view Home_Click_ChessPuzzle = "Home_Click_ChessPuzzle";
inline constexpr std::string_view Home_Click_Line = "Home_Click_Line";
inline constexpr std::string_view Home_Click_Sound = "Home_Click_Sound";
inline constexpr std::string_view Home_Click_BLOCK = "Home_Click_BLOCK";
inline constexpr std::string_view Home_Click_SeaBattle = "Home_Click_SeaBattle";
inline constexpr std::string_view Home_Click_KnifeThrower = "Home_Click_KnifeThrower";
inline constexpr std::string_view Home_Click_YAZY = "Home_Click_YAZY";
// CHECKERS and LUDO have a click name and a full block, yet no "_Time" name, in line with
// EventHelper::HasPlayTimeEvent, which leaves out these two. A count of click names (27) and a
// count of per-game time names (25) therefore differ by two.
inline constexpr std::string_view Home_Click_CHECKERS = "Home_Click_CHECKERS";
inline constexpr std::string_view Home_Click_LUDO = "Home_Click_LUDO";
// First of the 25 per-game time names, each of which opens its block. The prefix need not equal
// the name of the game type: ColorConnect uses "Connect". Ask EventHelper::AnalyticsPrefix for the
// prefix instead of deriving it from the enum. In kAll the 60 hub names fill indexes 0 to 59, so
// this one stands at index 60.
inline constexpr std::string_view Connect_Time = "Connect_Time";
// Seventeen games have this single Play name, while the ten with a friend mode and a computer mode
// have two. The difficulty that was picked is not part of the name, so it is lost unless it is
// sent as an argument.
inline constexpr std::string_view Connect_Difficulty_Play = "Connect_Difficulty_Play";
// Each of the 27 game blocks has this name and its _Cancel partner. Setting and clearing a
// favorite are separate events, so the net change is the count of one minus the count of the
// other. As this name is also the beginning of its partner, a filter must test for equality.
inline constexpr std::string_view Connect_Difficulty_Favorites = "Connect_Difficulty_Favorites";
inline constexpr std::string_view Connect_Difficulty_Favorites_Cancel = "Connect_Difficulty_Favorites_Cancel";
// Seven blocks have this entry to the Learn page: Connect, Dots, Number, Search, WaterSort, Guess
// and Line. HiddenGhost has the Learn page names as well but no such click name, so a report on
// how players reach that page cannot treat all eight alike.
inline constexpr std::string_view Connect_Difficulty_Click_Learn = "Connect_Difficulty_Click_Learn";
// Here an underscore stands between Difficulty and Click. Seventeen blocks use this form, and ten
// others write DifficultyClick as one word. A name put together from a prefix and a common ending
// would be wrong for one of the two groups, so use the constants.
inline constexpr std::string_view Connect_Difficulty_Click_Return = "Connect_Difficulty_Click_Return";
// These four Learn names come as a set, with the same endings in eight blocks. Page_Show and
// Finish differ from the two clicks in that they name a state of the page rather than a button, so
// their counts need not add up with those of the clicks.
inline constexpr std::string_view Connect_Learn_Page_Show = "Connect_Learn_Page_Show";
inline constexpr std::string_view Connect_Learn_Finish = "Connect_Learn_Finish";
inline constexpr std::string_view Connect_Learn_Click_Again = "Connect_Learn_Click_Again";
inline constexpr std::string_view Connect_Learn_Click_Close = "Connect_Learn_Click_Close";
// Connect, Dots, Search, WaterSort, Guess and Line have Level in their start and finish names.
// Other blocks write Gamepage_Start or Gamepage_Game_Start, so there is no single ending under
// which game starts can be collected over all the games. The level number is not in the name.
inline constexpr std::string_view Connect_Gamepage_Level_Start = "Connect_Gamepage_Level_Start";
inline constexpr std::string_view Connect_Gamepage_Click_Return = "Connect_Gamepage_Click_Return";
inline constexpr std::string_view Connect_Gamepage_Click_Restart = "Connect_Gamepage_Click_Restart";
// The hint button and the reward that belongs to it are two events, so clicks that led to no
// reward can be read from the difference. The same pair exists for Search, Minesweeper and Sudoku.
// The plain name is the beginning of the _Reward one, which again calls for an exact comparison.
inline constexpr std::string_view Connect_Gamepage_Click_Hint = "Connect_Gamepage_Click_Hint";
inline constexpr std::string_view Connect_Gamepage_Click_Hint_Reward = "Connect_Gamepage_Click_Hint_Reward";
// Easily confused with Connect_Level_Finished_Page_Show below. This one has Gamepage and Finish in
// it and is 29 characters long, the other has Finished_Page and is 32. The two are independent
// events, and swapping them would still compile.
inline constexpr std::string_view Connect_Gamepage_Level_Finish = "Connect_Gamepage_Level_Finish";
inline constexpr std::string_view Connect_Ending_Show = "Connect_Ending_Show";
// The Level_Finished_Page names form a pair of show and click. The blocks for Connect, Dots,
// Search, WaterSort, Line and ChessPuzzle have such a page. In other blocks the buttons after a
// game are Ending_Click names instead, so the ways of leaving a finished game have to be gathered
// from both families.
inline constexpr std::string_view Connect_Level_Finished_Page_Show = "Connect_Level_Finished_Page_Show";
inline constexpr std::string_view Connect_Level_Finished_Page_Click_Back = "Connect_Level_Finished_Page_Click_Back";
// The bare word "Dots" also begins every DotsAndBoxes name. To select this game, match on "Dots_"
// with the underscore: that gives the 20 names of this block, while "Dots" alone gives 35.
inline constexpr std::string_view Dots_Time = "Dots_Time";
inline constexpr std::string_view Dots_Difficulty_Play = "Dots_Difficulty_Play";
inline constexpr std::string_view Dots_Difficulty_Favorites = "Dots_Difficulty_Favorites";
inline constexpr std::string_view Dots_Difficulty_Favorites_Cancel = "Dots_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Dots_Difficulty_Click_Learn = "Dots_Difficulty_Click_Learn";
// Difficulty and Click are joined here, although the Learn click just above has an underscore
// between them. The two forms stand side by side within one block, so neither can be derived from
// the other.
inline constexpr std::string_view Dots_DifficultyClick_Return = "Dots_DifficultyClick_Return";
inline constexpr std::string_view Dots_Learn_Page_Show = "Dots_Learn_Page_Show";
inline constexpr std::string_view Dots_Learn_Finish = "Dots_Learn_Finish";
inline constexpr std::string_view Dots_Learn_Click_Again = "Dots_Learn_Click_Again";
inline constexpr std::string_view Dots_Learn_Click_Close = "Dots_Learn_Click_Close";
inline constexpr std::string_view Dots_Gamepage_Level_Start = "Dots_Gamepage_Level_Start";
inline constexpr std::string_view Dots_Gamepage_Click_Return = "Dots_Gamepage_Click_Return";
inline constexpr std::string_view Dots_Gamepage_Click_Restart = "Dots_Gamepage_Click_Restart";
// Undo has no _Reward partner in this block, while Skip has one. In WaterSort and Solitaire, Undo
// does have a partner. Whether a button has a reward event depends on the game and cannot be
// assumed from the button's name.
inline constexpr std::string_view Dots_Gamepage_Click_Undo = "Dots_Gamepage_Click_Undo";
inline constexpr std::string_view Dots_Gamepage_Click_Skip = "Dots_Gamepage_Click_Skip";
inline constexpr std::string_view Dots_Gamepage_Click_Skip_Reward = "Dots_Gamepage_Click_Skip_Reward";
inline constexpr std::string_view Dots_Gamepage_Level_Finish = "Dots_Gamepage_Level_Finish";
inline constexpr std::string_view Dots_Ending_Show = "Dots_Ending_Show";
inline constexpr std::string_view Dots_Level_Finished_Page_Show = "Dots_Level_Finished_Page_Show";
inline constexpr std::string_view Dots_Level_Finished_Page_Click_Back = "Dots_Level_Finished_Page_Click_Back";
// Another shared beginning: "Number" starts the 21 names of this block and the 18 of NumberSlide,
// 39 in all. The underscore in "Number_" separates the two games.
inline constexpr std::string_view Number_Time = "Number_Time";
inline constexpr std::string_view Number_Difficulty_Play = "Number_Difficulty_Play";
inline constexpr std::string_view Number_Difficulty_Favorites = "Number_Difficulty_Favorites";
inline constexpr std::string_view Number_Difficulty_Favorites_Cancel = "Number_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Number_Difficulty_Click_Learn = "Number_Difficulty_Click_Learn";
inline constexpr std::string_view Number_DifficultyClick_Return = "Number_DifficultyClick_Return";
inline constexpr std::string_view Number_Learn_Page_Show = "Number_Learn_Page_Show";
inline constexpr std::string_view Number_Learn_Finish = "Number_Learn_Finish";
inline constexpr std::string_view Number_Learn_Click_Again = "Number_Learn_Click_Again";
inline constexpr std::string_view Number_Learn_Click_Close = "Number_Learn_Click_Close";
// Start and Finish carry no Level in this block, unlike Connect and Dots. A query for
// "Gamepage_Level_Start" over all games would leave Number out without any error.
inline constexpr std::string_view Number_Gamepage_Start = "Number_Gamepage_Start";
inline constexpr std::string_view Number_Gamepage_Click_Return = "Number_Gamepage_Click_Return";
inline constexpr std::string_view Number_Gamepage_Click_Restart = "Number_Gamepage_Click_Restart";
inline constexpr std::string_view Number_Gamepage_Finish = "Number_Gamepage_Finish";
inline constexpr std::string_view Number_Ending_Show = "Number_Ending_Show";
// Home and Next are the two ways on from the ending of this game, each with its own name. The
// ending itself has a Show name, so views that led to neither click can be worked out by
// subtracting both clicks from the shows.
inline constexpr std::string_view Number_Ending_Click_Home = "Number_Ending_Click_Home";
inline constexpr std::string_view Number_Ending_Click_Next = "Number_Ending_Click_Next";
// Three names for the page that offers to go on with a game or begin a new one. Number,
// Watermelon, Minesweeper, Sudoku, Solitaire and Guess write Continue_Page with an underscore.
// NumberSlide, BLOCK, CHECKERS and LUDO write ContinuePage.
inline constexpr std::string_view Number_Continue_Page_Show = "Number_Continue_Page_Show";
inline constexpr std::string_view Number_Continue_Page_Click_Continue = "Number_Continue_Page_Click_Continue";
inline constexpr std::string_view Number_Continue_Page_Click_New = "Number_Continue_Page_Click_New";
// A Gamepage name that stands at the end of its block, after the continue page, instead of beside
// the other Gamepage names. kAll lists it in the same place, and the two orders have to stay
// equal. It ends in Reward_Show, unlike the Click names that end in just Reward, so a search for
// names ending in "_Reward" does not find it.
inline constexpr std::string_view Number_Gamepage_Undo_Reward_Show = "Number_Gamepage_Undo_Reward_Show";
// The 19 names of this block follow those of Connect one for one, in the same order. The single
// difference in the endings is the return from the difficulty page, which is
// DifficultyClick_Return here. Nothing in the code ties the two blocks together, so a change to
// one does not carry over to the other.
inline constexpr std::string_view Search_Time = "Search_Time";
inline constexpr std::string_view Search_Difficulty_Play = "Search_Difficulty_Play";
inline constexpr std::string_view Search_Difficulty_Favorites = "Search_Difficulty_Favorites";
inline constexpr std::string_view Search_Difficulty_Favorites_Cancel = "Search_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Search_Difficulty_Click_Learn = "Search_Difficulty_Click_Learn";
inline constexpr std::string_view Search_DifficultyClick_Return = "Search_DifficultyClick_Return";
inline constexpr std::string_view Search_Learn_Page_Show = "Search_Learn_Page_Show";
inline constexpr std::string_view Search_Learn_Finish = "Search_Learn_Finish";
inline constexpr std::string_view Search_Learn_Click_Again = "Search_Learn_Click_Again";
inline constexpr std::string_view Search_Learn_Click_Close = "Search_Learn_Click_Close";
inline constexpr std::string_view Search_Gamepage_Level_Start = "Search_Gamepage_Level_Start";
inline constexpr std::string_view Search_Gamepage_Click_Return = "Search_Gamepage_Click_Return";
inline constexpr std::string_view Search_Gamepage_Click_Restart = "Search_Gamepage_Click_Restart";
inline constexpr std::string_view Search_Gamepage_Click_Hint = "Search_Gamepage_Click_Hint";
inline constexpr std::string_view Search_Gamepage_Click_Hint_Reward = "Search_Gamepage_Click_Hint_Reward";
inline constexpr std::string_view Search_Gamepage_Level_Finish = "Search_Gamepage_Level_Finish";
inline constexpr std::string_view Search_Ending_Show = "Search_Ending_Show";
inline constexpr std::string_view Search_Level_Finished_Page_Show = "Search_Level_Finished_Page_Show";
inline constexpr std::string_view Search_Level_Finished_Page_Click_Back = "Search_Level_Finished_Page_Click_Back";
// "Water" begins both this block and the one for Watermelon, which differ from the sixth letter on
// and in its case: S against m. A case-sensitive match on "WaterSort_" selects the 21 names of
// this game.
inline constexpr std::string_view WaterSort_Time = "WaterSort_Time";
inline constexpr std::string_view WaterSort_Difficulty_Play = "WaterSort_Difficulty_Play";
inline constexpr std::string_view WaterSort_Difficulty_Favorites = "WaterSort_Difficulty_Favorites";
inline constexpr std::string_view WaterSort_Difficulty_Favorites_Cancel = "WaterSort_Difficulty_Favorites_Cancel";
inline constexpr std::string_view WaterSort_Difficulty_Click_Learn = "WaterSort_Difficulty_Click_Learn";
inline constexpr std::string_view WaterSort_DifficultyClick_Return = "WaterSort_DifficultyClick_Return";
inline constexpr std::string_view WaterSort_Learn_Page_Show = "WaterSort_Learn_Page_Show";
inline constexpr std::string_view WaterSort_Learn_Finish = "WaterSort_Learn_Finish";
inline constexpr std::string_view WaterSort_Learn_Click_Again = "WaterSort_Learn_Click_Again";
inline constexpr std::string_view WaterSort_Learn_Click_Close = "WaterSort_Learn_Click_Close";
inline constexpr std::string_view WaterSort_Gamepage_Level_Start = "WaterSort_Gamepage_Level_Start";
inline constexpr std::string_view WaterSort_Gamepage_Click_Return = "WaterSort_Gamepage_Click_Return";
inline constexpr std::string_view WaterSort_Gamepage_Click_Restart = "WaterSort_Gamepage_Click_Restart";
// Undo and Tube are two helpers with the same pattern: a click and a reward each. That makes four
// names, and a third helper of the same kind would add two more here and in kAll.
inline constexpr std::string_view WaterSort_Gamepage_Click_Undo = "WaterSort_Gamepage_Click_Undo";
inline constexpr std::string_view WaterSort_Gamepage_Click_Undo_Reward = "WaterSort_Gamepage_Click_Undo_Reward";
inline constexpr std::string_view WaterSort_Gamepage_Click_Tube = "WaterSort_Gamepage_Click_Tube";
inline constexpr std::string_view WaterSort_Gamepage_Click_Tube_Reward = "WaterSort_Gamepage_Click_Tube_Reward";
inline constexpr std::string_view WaterSort_Gamepage_Level_Finish = "WaterSort_Gamepage_Level_Finish";
inline constexpr std::string_view WaterSort_Ending_Show = "WaterSort_Ending_Show";
inline constexpr std::string_view WaterSort_Level_Finished_Page_Show = "WaterSort_Level_Finished_Page_Show";
// Exactly 40 characters: 9 for WaterSort, then 6, 9, 5, 6 and 5 for the parts with their
// underscores. 40 is also the longest event name that Firebase Analytics accepts, so nothing can
// be appended here, and a longer game prefix would not fit this ending.
inline constexpr std::string_view WaterSort_Level_Finished_Page_Click_Back = "WaterSort_Level_Finished_Page_Click_Back";
// The largest block, with 28 names. It has no Learn page, but it adds three helpers and the sets
// for revival, restart and continue. Those sets return in other blocks with small differences, so
// compare the endings before reusing a block as a pattern for a new game.
inline constexpr std::string_view Watermelon_Time = "Watermelon_Time";
inline constexpr std::string_view Watermelon_Difficulty_Play = "Watermelon_Difficulty_Play";
inline constexpr std::string_view Watermelon_Difficulty_Favorites = "Watermelon_Difficulty_Favorites";
inline constexpr std::string_view Watermelon_Difficulty_Favorites_Cancel = "Watermelon_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Watermelon_DifficultyClick_Return = "Watermelon_DifficultyClick_Return";
inline constexpr std::string_view Watermelon_Gamepage_Start = "Watermelon_Gamepage_Start";
inline constexpr std::string_view Watermelon_Gamepage_Click_Return = "Watermelon_Gamepage_Click_Return";
inline constexpr std::string_view Watermelon_Gamepage_Click_Restart = "Watermelon_Gamepage_Click_Restart";
// The hammer is the one helper in this block with three names: the click on the button, the use of
// the tool and the reward. Click and Use are counted apart, so a hammer that was picked but not
// used can show up as a difference between the two.
inline constexpr std::string_view Watermelon_Gamepage_Click_Hammer = "Watermelon_Gamepage_Click_Hammer";
inline constexpr std::string_view Watermelon_Gamepage_Use_Hammer = "Watermelon_Gamepage_Use_Hammer";
// At 39 characters this leaves a single one before the limit of 40. A longer word in place of
// Hammer would have to be at most seven letters to keep this pattern.
inline constexpr std::string_view Watermelon_Gamepage_Click_Hammer_Reward = "Watermelon_Gamepage_Click_Hammer_Reward";
inline constexpr std::string_view Watermelon_Gamepage_Click_Rain = "Watermelon_Gamepage_Click_Rain";
inline constexpr std::string_view Watermelon_Gamepage_Click_Rain_Reward = "Watermelon_Gamepage_Click_Rain_Reward";
// The bomb has no plain Click_Bomb name: its two names end in Suc and Reward. A query that takes
// Click_Hammer and Click_Rain as the clicks on helpers therefore finds no counterpart for the bomb
// under the same pattern.
inline constexpr std::string_view Watermelon_Gamepage_Click_Bomb_Suc = "Watermelon_Gamepage_Click_Bomb_Suc";
inline constexpr std::string_view Watermelon_Gamepage_Click_Bomb_Reward = "Watermelon_Gamepage_Click_Bomb_Reward";
// The revival offer takes four names, with the same endings in the Watermelon, Minesweeper,
// Sudoku, Sound and BLOCK blocks. Click_Save and Save_Reward_Show are separate, so accepting the
// offer and the reward being shown can be counted apart: 100 saves with 80 rewards would leave 20
// without one.
inline constexpr std::string_view Watermelon_Revival_Show = "Watermelon_Revival_Show";
inline constexpr std::string_view Watermelon_Revival_Click_Thanks = "Watermelon_Revival_Click_Thanks";
inline constexpr std::string_view Watermelon_Revival_Click_Save = "Watermelon_Revival_Click_Save";
inline constexpr std::string_view Watermelon_Revival_Save_Reward_Show = "Watermelon_Revival_Save_Reward_Show";
// The restart question has its own three names, apart from Watermelon_Gamepage_Click_Restart. The
// Gamepage name is the button in the game and Restart_Click_Restart the answer to the question.
// Only the second stands for a restart that was confirmed, so the two must not be swapped.
inline constexpr std::string_view Watermelon_Restart_Show = "Watermelon_Restart_Show";
inline constexpr std::string_view Watermelon_Restart_Click_Cancel = "Watermelon_Restart_Click_Cancel";
inline constexpr std::string_view Watermelon_Restart_Click_Restart = "Watermelon_Restart_Click_Restart";
inline constexpr std::string_view Watermelon_Ending_Show = "Watermelon_Ending_Show";
// The ending clicks have Next as their second button here, as in Number, Minesweeper and
// Solitaire. Other blocks end in PlayAgain, and Sound in Again, so counts of another round over
// all games have to gather three endings.
inline constexpr std::string_view Watermelon_Ending_Click_Home = "Watermelon_Ending_Click_Home";
inline constexpr std::string_view Watermelon_Ending_Click_Next = "Watermelon_Ending_Click_Next";
inline constexpr std::string_view Watermelon_Continue_Page_Show = "Watermelon_Continue_Page_Show";
inline constexpr std::string_view Watermelon_Continue_Page_Click_Continue = "Watermelon_Continue_Page_Click_Continue";
inline constexpr std::string_view Watermelon_Continue_Page_Click_New = "Watermelon_Continue_Page_Click_New";
// This prefix is 11 characters long, which leaves 29 for the rest of a name, counting the
// underscore after the prefix. Several endings in this block come close to that, so check the
// length before lengthening any of them.
inline constexpr std::string_view Minesweeper_Time = "Minesweeper_Time";
inline constexpr std::string_view Minesweeper_Difficulty_Play = "Minesweeper_Difficulty_Play";
inline constexpr std::string_view Minesweeper_Difficulty_Favorites = "Minesweeper_Difficulty_Favorites";
inline constexpr std::string_view Minesweeper_Difficulty_Favorites_Cancel = "Minesweeper_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Minesweeper_DifficultyClick_Return = "Minesweeper_DifficultyClick_Return";
inline constexpr std::string_view Minesweeper_Gamepage_Start = "Minesweeper_Gamepage_Start";
inline constexpr std::string_view Minesweeper_Gamepage_Click_Return = "Minesweeper_Gamepage_Click_Return";
inline constexpr std::string_view Minesweeper_Gamepage_Click_Restart = "Minesweeper_Gamepage_Click_Restart";
inline constexpr std::string_view Minesweeper_Gamepage_Click_Hint = "Minesweeper_Gamepage_Click_Hint";
inline constexpr std::string_view Minesweeper_Gamepage_Click_Hint_Reward = "Minesweeper_Gamepage_Click_Hint_Reward";
// A name with no counterpart in the other blocks. It marks an event in the game itself and has
// neither Click nor Show in it, so filters built on those two words pass it by.
inline constexpr std::string_view Minesweeper_Gamepage_Boom = "Minesweeper_Gamepage_Boom";
inline constexpr std::string_view Minesweeper_Revival_Show = "Minesweeper_Revival_Show";
inline constexpr std::string_view Minesweeper_Revival_Click_Thanks = "Minesweeper_Revival_Click_Thanks";
inline constexpr std::string_view Minesweeper_Revival_Click_Save = "Minesweeper_Revival_Click_Save";
inline constexpr std::string_view Minesweeper_Revival_Save_Reward_Show = "Minesweeper_Revival_Save_Reward_Show";
inline constexpr std::string_view Minesweeper_Restart_Show = "Minesweeper_Restart_Show";
inline constexpr std::string_view Minesweeper_Restart_Click_Cancel = "Minesweeper_Restart_Click_Cancel";
inline constexpr std::string_view Minesweeper_Restart_Click_Restart = "Minesweeper_Restart_Click_Restart";
// The plain Ending names stand beside a second set with Fail in it. The result is thus in the name
// for the failed ending only. To count all endings of this game, add Minesweeper_Ending_Show and
// Minesweeper_Ending_Fail_Show; the first is no total of both.
inline constexpr std::string_view Minesweeper_Ending_Show = "Minesweeper_Ending_Show";
inline constexpr std::string_view Minesweeper_Ending_Click_Home = "Minesweeper_Ending_Click_Home";
inline constexpr std::string_view Minesweeper_Ending_Click_Next = "Minesweeper_Ending_Click_Next";
inline constexpr std::string_view Minesweeper_Ending_Fail_Show = "Minesweeper_Ending_Fail_Show";
inline constexpr std::string_view Minesweeper_Ending_Fail_Click_Home = "Minesweeper_Ending_Fail_Click_Home";
inline constexpr std::string_view Minesweeper_Ending_Fail_Click_Next = "Minesweeper_Ending_Fail_Click_Next";
inline constexpr std::string_view Minesweeper_Continue_Page_Show = "Minesweeper_Continue_Page_Show";
// This name reaches the limit of 40 characters: 11 for the prefix, then 9, 5, 6 and 9. The same
// ending under a 12-letter prefix such as KnifeThrower would come to 41.
inline constexpr std::string_view Minesweeper_Continue_Page_Click_Continue = "Minesweeper_Continue_Page_Click_Continue";
inline constexpr std::string_view Minesweeper_Continue_Page_Click_New = "Minesweeper_Continue_Page_Click_New";
// Close to the Minesweeper block in its helpers, revival and continue names, but with differences
// in the restart and ending names further down. Check each ending against its own constant when
// code is carried over from one of these games to the other.
inline constexpr std::string_view Sudoku_Time = "Sudoku_Time";
inline constexpr std::string_view Sudoku_Difficulty_Play = "Sudoku_Difficulty_Play";
inline constexpr std::string_view Sudoku_Difficulty_Favorites = "Sudoku_Difficulty_Favorites";
inline constexpr std::string_view Sudoku_Difficulty_Favorites_Cancel = "Sudoku_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Sudoku_DifficultyClick_Return = "Sudoku_DifficultyClick_Return";
inline constexpr std::string_view Sudoku_Gamepage_Start = "Sudoku_Gamepage_Start";
inline constexpr std::string_view Sudoku_Gamepage_Click_Return = "Sudoku_Gamepage_Click_Return";
inline constexpr std::string_view Sudoku_Gamepage_Click_Restart = "Sudoku_Gamepage_Click_Restart";
inline constexpr std::string_view Sudoku_Gamepage_Click_Hint = "Sudoku_Gamepage_Click_Hint";
inline constexpr std::string_view Sudoku_Gamepage_Click_Hint_Reward = "Sudoku_Gamepage_Click_Hint_Reward";
inline constexpr std::string_view Sudoku_Revival_Show = "Sudoku_Revival_Show";
inline constexpr std::string_view Sudoku_Revival_Click_Thanks = "Sudoku_Revival_Click_Thanks";
inline constexpr std::string_view Sudoku_Revival_Click_Save = "Sudoku_Revival_Click_Save";
inline constexpr std::string_view Sudoku_Revival_Save_Reward_Show = "Sudoku_Revival_Save_Reward_Show";
inline constexpr std::string_view Sudoku_Restart_Show = "Sudoku_Restart_Show";
inline constexpr std::string_view Sudoku_Restart_Click_Cancel = "Sudoku_Restart_Click_Cancel";
// The confirming answer is called Click_New here, where Watermelon and Minesweeper have
// Restart_Click_Restart. A query over all the games for the confirmed restart has to include both
// endings.
inline constexpr std::string_view Sudoku_Restart_Click_New = "Sudoku_Restart_Click_New";
// Both results are named in this block: Suc and Fail each have a Show, a Home and a Next, six
// names in all. Unlike Minesweeper there is no plain Sudoku_Ending_Show, so the total of endings
// is the sum of the two Show names.
inline constexpr std::string_view Sudoku_Ending_Suc_Show = "Sudoku_Ending_Suc_Show";
inline constexpr std::string_view Sudoku_Ending_Suc_Click_Home = "Sudoku_Ending_Suc_Click_Home";
inline constexpr std::string_view Sudoku_Ending_Suc_Click_Next = "Sudoku_Ending_Suc_Click_Next";
inline constexpr std::string_view Sudoku_Ending_Fail_Show = "Sudoku_Ending_Fail_Show";
inline constexpr std::string_view Sudoku_Ending_Fail_Click_Home = "Sudoku_Ending_Fail_Click_Home";
inline constexpr std::string_view Sudoku_Ending_Fail_Click_Next = "Sudoku_Ending_Fail_Click_Next";
inline constexpr std::string_view Sudoku_Continue_Page_Show = "Sudoku_Continue_Page_Show";
inline constexpr std::string_view Sudoku_Continue_Page_Click_Continue = "Sudoku_Continue_Page_Click_Continue";
inline constexpr std::string_view Sudoku_Continue_Page_Click_New = "Sudoku_Continue_Page_Click_New";
// The first of four blocks with the same 15 endings in the same order; Memory, DotsAndBoxes and
// KnifeThrower are the others. Row has these 15 as well and adds three. A new name that is meant
// for this whole family has to be written out in each block.
inline constexpr std::string_view TICTACTOE_Time = "TICTACTOE_Time";
// Two Play names, one per mode, take the place of the single Difficulty_Play of other games. The
// mode can be read from the name without an argument, but the total of plays for such a game is
// the sum of both.
inline constexpr std::string_view TICTACTOE_Difficulty_WithFriends_Play = "TICTACTOE_Difficulty_WithFriends_Play";
inline constexpr std::string_view TICTACTOE_Difficulty_WtihBot_Play = "TICTACTOE_Difficulty_WtihBot_Play";
inline constexpr std::string_view TICTACTOE_Difficulty_Favorites = "TICTACTOE_Difficulty_Favorites";
inline constexpr std::string_view TICTACTOE_Difficulty_Favorites_Cancel = "TICTACTOE_Difficulty_Favorites_Cancel";
inline constexpr std::string_view TICTACTOE_Difficulty_Click_Return = "TICTACTOE_Difficulty_Click_Return";
// The start has a name for each mode, while the return click between them has one name for both.
// Leaving a game against the computer and leaving one against a friend look the same in that event
// unless an argument tells them apart.
inline constexpr std::string_view TICTACTOE_Gamepage_Computer_Start = "TICTACTOE_Gamepage_Computer_Start";
inline constexpr std::string_view TICTACTOE_Gamepage_Click_Return = "TICTACTOE_Gamepage_Click_Return";
inline constexpr std::string_view TICTACTOE_Gamepage_Friend_Start = "TICTACTOE_Gamepage_Friend_Start";
// Four result names follow one another in two pairs: Suc and Fail under Ending, then Red and Blue,
// with the two button clicks between them. The clicks on Home and PlayAgain hold no result, so
// they cannot be split by winner from the name alone.
inline constexpr std::string_view TICTACTOE_Ending_Suc_Show = "TICTACTOE_Ending_Suc_Show";
inline constexpr std::string_view TICTACTOE_Ending_Fail_Show = "TICTACTOE_Ending_Fail_Show";
inline constexpr std::string_view TICTACTOE_Ending_Click_Home = "TICTACTOE_Ending_Click_Home";
inline constexpr std::string_view TICTACTOE_Ending_Click_PlayAgain = "TICTACTOE_Ending_Click_PlayAgain";
inline constexpr std::string_view TICTACTOE_Red_Suc_Show = "TICTACTOE_Red_Suc_Show";
inline constexpr std::string_view TICTACTOE_Blue_Suc_Show = "TICTACTOE_Blue_Suc_Show";
// Although its endings equal those of TICTACTOE, this block is written out in full instead of
// being built by a macro or a function. Each name can be found by a plain text search, and the
// price is that a change to the common pattern must be repeated by hand.
inline constexpr std::string_view Memory_Time = "Memory_Time";
inline constexpr std::string_view Memory_Difficulty_WithFriends_Play = "Memory_Difficulty_WithFriends_Play";
inline constexpr std::string_view Memory_Difficulty_WtihBot_Play = "Memory_Difficulty_WtihBot_Play";
inline constexpr std::string_view Memory_Difficulty_Favorites = "Memory_Difficulty_Favorites";
inline constexpr std::string_view Memory_Difficulty_Favorites_Cancel = "Memory_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Memory_Difficulty_Click_Return = "Memory_Difficulty_Click_Return";
inline constexpr std::string_view Memory_Gamepage_Computer_Start = "Memory_Gamepage_Computer_Start";
inline constexpr std::string_view Memory_Gamepage_Click_Return = "Memory_Gamepage_Click_Return";
inline constexpr std::string_view Memory_Gamepage_Friend_Start = "Memory_Gamepage_Friend_Start";
inline constexpr std::string_view Memory_Ending_Suc_Show = "Memory_Ending_Suc_Show";
inline constexpr std::string_view Memory_Ending_Fail_Show = "Memory_Ending_Fail_Show";
inline constexpr std::string_view Memory_Ending_Click_Home = "Memory_Ending_Click_Home";
inline constexpr std::string_view Memory_Ending_Click_PlayAgain = "Memory_Ending_Click_PlayAgain";
inline constexpr std::string_view Memory_Red_Suc_Show = "Memory_Red_Suc_Show";
inline constexpr std::string_view Memory_Blue_Suc_Show = "Memory_Blue_Suc_Show";
// These names start with "Dots" but belong to a game of their own. With 12 letters the prefix is
// one of the two longest, beside KnifeThrower, and leaves 28 characters for the rest of a name.
inline constexpr std::string_view DotsAndBoxes_Time = "DotsAndBoxes_Time";
// Exactly 40 characters: 12 for the prefix, 11 for _Difficulty, 12 for _WithFriends and 5 for
// _Play. Even one more letter in any part would go over the limit stated at the top.
inline constexpr std::string_view DotsAndBoxes_Difficulty_WithFriends_Play = "DotsAndBoxes_Difficulty_WithFriends_Play";
inline constexpr std::string_view DotsAndBoxes_Difficulty_WtihBot_Play = "DotsAndBoxes_Difficulty_WtihBot_Play";
inline constexpr std::string_view DotsAndBoxes_Difficulty_Favorites = "DotsAndBoxes_Difficulty_Favorites";
// This one comes to 40 characters too: 12 and 11 as above, then 10 for _Favorites and 7 for
// _Cancel. As each game block has a Favorites_Cancel name, 12 letters is the longest prefix that a
// new game can have with this ending.
inline constexpr std::string_view DotsAndBoxes_Difficulty_Favorites_Cancel = "DotsAndBoxes_Difficulty_Favorites_Cancel";
inline constexpr std::string_view DotsAndBoxes_Difficulty_Click_Return = "DotsAndBoxes_Difficulty_Click_Return";
inline constexpr std::string_view DotsAndBoxes_Gamepage_Computer_Start = "DotsAndBoxes_Gamepage_Computer_Start";
inline constexpr std::string_view DotsAndBoxes_Gamepage_Click_Return = "DotsAndBoxes_Gamepage_Click_Return";
inline constexpr std::string_view DotsAndBoxes_Gamepage_Friend_Start = "DotsAndBoxes_Gamepage_Friend_Start";
inline constexpr std::string_view DotsAndBoxes_Ending_Suc_Show = "DotsAndBoxes_Ending_Suc_Show";
inline constexpr std::string_view DotsAndBoxes_Ending_Fail_Show = "DotsAndBoxes_Ending_Fail_Show";
inline constexpr std::string_view DotsAndBoxes_Ending_Click_Home = "DotsAndBoxes_Ending_Click_Home";
inline constexpr std::string_view DotsAndBoxes_Ending_Click_PlayAgain = "DotsAndBoxes_Ending_Click_PlayAgain";
inline constexpr std::string_view DotsAndBoxes_Red_Suc_Show = "DotsAndBoxes_Red_Suc_Show";
inline constexpr std::string_view DotsAndBoxes_Blue_Suc_Show = "DotsAndBoxes_Blue_Suc_Show";
// The second 12-letter prefix. Its WithFriends_Play and Favorites_Cancel names are 40 characters
// long as well, which leaves no room in either for a further word.
inline constexpr std::string_view KnifeThrower_Time = "KnifeThrower_Time";
inline constexpr std::string_view KnifeThrower_Difficulty_WithFriends_Play = "KnifeThrower_Difficulty_WithFriends_Play";
inline constexpr std::string_view KnifeThrower_Difficulty_WtihBot_Play = "KnifeThrower_Difficulty_WtihBot_Play";
inline constexpr std::string_view KnifeThrower_Difficulty_Favorites = "KnifeThrower_Difficulty_Favorites";
inline constexpr std::string_view KnifeThrower_Difficulty_Favorites_Cancel = "KnifeThrower_Difficulty_Favorites_Cancel";
inline constexpr std::string_view KnifeThrower_Difficulty_Click_Return = "KnifeThrower_Difficulty_Click_Return";
inline constexpr std::string_view KnifeThrower_Gamepage_Computer_Start = "KnifeThrower_Gamepage_Computer_Start";
inline constexpr std::string_view KnifeThrower_Gamepage_Click_Return = "KnifeThrower_Gamepage_Click_Return";
inline constexpr std::string_view KnifeThrower_Gamepage_Friend_Start = "KnifeThrower_Gamepage_Friend_Start";
inline constexpr std::string_view KnifeThrower_Ending_Suc_Show = "KnifeThrower_Ending_Suc_Show";
inline constexpr std::string_view KnifeThrower_Ending_Fail_Show = "KnifeThrower_Ending_Fail_Show";
inline constexpr std::string_view KnifeThrower_Ending_Click_Home = "KnifeThrower_Ending_Click_Home";
inline constexpr std::string_view KnifeThrower_Ending_Click_PlayAgain = "KnifeThrower_Ending_Click_PlayAgain";
inline constexpr std::string_view KnifeThrower_Red_Suc_Show = "KnifeThrower_Red_Suc_Show";
inline constexpr std::string_view KnifeThrower_Blue_Suc_Show = "KnifeThrower_Blue_Suc_Show";
// The shortest prefix, with three letters. The endings here have far more room than in other
// blocks, so a name that fits for Row can still be too long elsewhere: a new ending for all games
// must be measured against DotsAndBoxes and KnifeThrower.
inline constexpr std::string_view Row_Time = "Row_Time";
inline constexpr std::string_view Row_Difficulty_WithFriends_Play = "Row_Difficulty_WithFriends_Play";
inline constexpr std::string_view Row_Difficulty_WtihBot_Play = "Row_Difficulty_WtihBot_Play";
inline constexpr std::string_view Row_Difficulty_Favorites = "Row_Difficulty_Favorites";
inline constexpr std::string_view Row_Difficulty_Favorites_Cancel = "Row_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Row_Difficulty_Click_Return = "Row_Difficulty_Click_Return";
inline constexpr std::string_view Row_Gamepage_Computer_Start = "Row_Gamepage_Computer_Start";
inline constexpr std::string_view Row_Gamepage_Click_Return = "Row_Gamepage_Click_Return";
inline constexpr std::string_view Row_Gamepage_Friend_Start = "Row_Gamepage_Friend_Start";
inline constexpr std::string_view Row_Ending_Suc_Show = "Row_Ending_Suc_Show";
inline constexpr std::string_view Row_Ending_Fail_Show = "Row_Ending_Fail_Show";
inline constexpr std::string_view Row_Ending_Click_Home = "Row_Ending_Click_Home";
inline constexpr std::string_view Row_Ending_Click_PlayAgain = "Row_Ending_Click_PlayAgain";
inline constexpr std::string_view Row_Red_Suc_Show = "Row_Red_Suc_Show";
inline constexpr std::string_view Row_Blue_Suc_Show = "Row_Blue_Suc_Show";
// Three names for the question on leaving a game, with the answers Yes and No. SeaBattle has the
// same endings, while YAZY calls the page ReturnPage. The return click in the game is a separate
// name, so asking to leave and confirming it are counted apart.
inline constexpr std::string_view Row_Returnremind_Show = "Row_Returnremind_Show";
inline constexpr std::string_view Row_Returnremind_Click_Yes = "Row_Returnremind_Click_Yes";
inline constexpr std::string_view Row_Returnremind_Click_No = "Row_Returnremind_Click_No";
// NumberSlide shares its first word with Number but not its pattern: it has no Learn names, writes
// Difficulty_Click_Return with the underscore and has PlayAgain in place of Next. Do not take the
// Number block as its model.
inline constexpr std::string_view NumberSlide_Time = "NumberSlide_Time";
inline constexpr std::string_view NumberSlide_Difficulty_Play = "NumberSlide_Difficulty_Play";
inline constexpr std::string_view NumberSlide_Difficulty_Favorites = "NumberSlide_Difficulty_Favorites";
inline constexpr std::string_view NumberSlide_Difficulty_Favorites_Cancel = "NumberSlide_Difficulty_Favorites_Cancel";
inline constexpr std::string_view NumberSlide_Difficulty_Click_Return = "NumberSlide_Difficulty_Click_Return";
inline constexpr std::string_view NumberSlide_Gamepage_Start = "NumberSlide_Gamepage_Start";
// Restart comes before Return here, as it does in BLOCK, while other blocks have Return first. The
// order has no effect on what is sent, but kAll follows it, so an index offset within one block
// does not lead to the same ending in another.
inline constexpr std::string_view NumberSlide_Gamepage_Click_Restart = "NumberSlide_Gamepage_Click_Restart";
inline constexpr std::string_view NumberSlide_Gamepage_Click_Return = "NumberSlide_Gamepage_Click_Return";
inline constexpr std::string_view NumberSlide_Gamepage_Click_Undo = "NumberSlide_Gamepage_Click_Undo";
inline constexpr std::string_view NumberSlide_Restart_Show = "NumberSlide_Restart_Show";
inline constexpr std::string_view NumberSlide_Restart_Click_Cancel = "NumberSlide_Restart_Click_Cancel";
inline constexpr std::string_view NumberSlide_Restart_Click_Restart = "NumberSlide_Restart_Click_Restart";
inline constexpr std::string_view NumberSlide_Ending_Show = "NumberSlide_Ending_Show";
inline constexpr std::string_view NumberSlide_Ending_Click_Home = "NumberSlide_Ending_Click_Home";
inline constexpr std::string_view NumberSlide_Ending_Click_PlayAgain = "NumberSlide_Ending_Click_PlayAgain";
// ContinuePage is one word in this block. Number, which begins with the same word, has
// Continue_Page, and so replacing one prefix by the other in a name would give an event that is
// not declared.
inline constexpr std::string_view NumberSlide_ContinuePage_Show = "NumberSlide_ContinuePage_Show";
inline constexpr std::string_view NumberSlide_ContinuePage_Click_Continue = "NumberSlide_ContinuePage_Click_Continue";
inline constexpr std::string_view NumberSlide_ContinuePage_Click_New = "NumberSlide_ContinuePage_Click_New";
// Opens with the usual time and difficulty names and has no Learn set. The return from the
// difficulty page is in the joined form, DifficultyClick_Return, whereas NumberSlide just above
// has the form with the underscore.
inline constexpr std::string_view Solitaire_Time = "Solitaire_Time";
inline constexpr std::string_view Solitaire_Difficulty_Play = "Solitaire_Difficulty_Play";
inline constexpr std::string_view Solitaire_Difficulty_Favorites = "Solitaire_Difficulty_Favorites";
inline constexpr std::string_view Solitaire_Difficulty_Favorites_Cancel = "Solitaire_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Solitaire_DifficultyClick_Return = "Solitaire_DifficultyClick_Return";
inline constexpr std::string_view Solitaire_Gamepage_Start = "Solitaire_Gamepage_Start";
inline constexpr std::string_view Solitaire_Gamepage_Click_Return = "Solitaire_Gamepage_Click_Return";
inline constexpr std::string_view Solitaire_Gamepage_Click_Restart = "Solitaire_Gamepage_Click_Restart";
// Here Undo has a _Reward partner, as in WaterSort. NumberSlide and Dots have Undo without one, so
// the reward name has to be looked up per game.
inline constexpr std::string_view Solitaire_Gamepage_Click_Undo = "Solitaire_Gamepage_Click_Undo";
inline constexpr std::string_view Solitaire_Gamepage_Click_Undo_Reward = "Solitaire_Gamepage_Click_Undo_Reward";
inline constexpr std::string_view Solitaire_Restart_Show = "Solitaire_Restart_Show";
inline constexpr std::string_view Solitaire_Restart_Click_Cancel = "Solitaire_Restart_Click_Cancel";
inline constexpr std::string_view Solitaire_Restart_Click_Restart = "Solitaire_Restart_Click_Restart";
inline constexpr std::string_view Solitaire_Ending_Show = "Solitaire_Ending_Show";
inline constexpr std::string_view Solitaire_Ending_Click_Home = "Solitaire_Ending_Click_Home";
inline constexpr std::string_view Solitaire_Ending_Click_Next = "Solitaire_Ending_Click_Next";
inline constexpr std::string_view Solitaire_Continue_Page_Show = "Solitaire_Continue_Page_Show";
inline constexpr std::string_view Solitaire_Continue_Page_Click_Continue = "Solitaire_Continue_Page_Click_Continue";
inline constexpr std::string_view Solitaire_Continue_Page_Click_New = "Solitaire_Continue_Page_Click_New";
// The smallest block, with ten names. None of them ends in Show, Start or Finish, so for this game
// reports have clicks and play time to go by but no event name for a page being shown. How often
// its ending was seen cannot be read from the names here.
inline constexpr std::string_view Snake_Time = "Snake_Time";
inline constexpr std::string_view Snake_Difficulty_Play = "Snake_Difficulty_Play";
inline constexpr std::string_view Snake_Difficulty_Favorites = "Snake_Difficulty_Favorites";
inline constexpr std::string_view Snake_Difficulty_Favorites_Cancel = "Snake_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Snake_Difficulty_Click_Return = "Snake_Difficulty_Click_Return";
// Game stands here where most blocks have Gamepage; ChessPuzzle does the same. A filter on
// "_Gamepage_" finds nothing for Snake.
inline constexpr std::string_view Snake_Game_Click_Return = "Snake_Game_Click_Return";
inline constexpr std::string_view Snake_Game_Click_Stop = "Snake_Game_Click_Stop";
// A click in the running game, the counterpart of Snake_Game_Click_Stop. It is not to be taken for
// the Click_Continue of the continue page in other blocks, which belongs to a saved game: a search
// for "Click_Continue" returns both kinds.
inline constexpr std::string_view Snake_Game_Click_Continue = "Snake_Game_Click_Continue";
inline constexpr std::string_view Snake_Ending_Click_Home = "Snake_Ending_Click_Home";
inline constexpr std::string_view Snake_Ending_Click_PlayAgain = "Snake_Ending_Click_PlayAgain";
// The last block but six others with DifficultyClick joined is not a guide to the rest of its
// pattern: the start name has no Level in it, although the block has the Learn set that Connect
// and Search combine with Level_Start.
inline constexpr std::string_view HiddenGhost_Time = "HiddenGhost_Time";
inline constexpr std::string_view HiddenGhost_Difficulty_Play = "HiddenGhost_Difficulty_Play";
inline constexpr std::string_view HiddenGhost_Difficulty_Favorites = "HiddenGhost_Difficulty_Favorites";
inline constexpr std::string_view HiddenGhost_Difficulty_Favorites_Cancel = "HiddenGhost_Difficulty_Favorites_Cancel";
inline constexpr std::string_view HiddenGhost_DifficultyClick_Return = "HiddenGhost_DifficultyClick_Return";
// The Learn set stands here without a Difficulty_Click_Learn name before it. Shows of this page
// therefore cannot be compared with clicks that lead to it, as they can for the seven other games
// with a Learn page.
inline constexpr std::string_view HiddenGhost_Learn_Page_Show = "HiddenGhost_Learn_Page_Show";
inline constexpr std::string_view HiddenGhost_Learn_Finish = "HiddenGhost_Learn_Finish";
inline constexpr std::string_view HiddenGhost_Learn_Click_Again = "HiddenGhost_Learn_Click_Again";
inline constexpr std::string_view HiddenGhost_Learn_Click_Close = "HiddenGhost_Learn_Click_Close";
inline constexpr std::string_view HiddenGhost_Gamepage_Start = "HiddenGhost_Gamepage_Start";
inline constexpr std::string_view HiddenGhost_Gamepage_Click_Return = "HiddenGhost_Gamepage_Click_Return";
inline constexpr std::string_view HiddenGhost_Gamepage_Click_Restart = "HiddenGhost_Gamepage_Click_Restart";
// The restart question follows the same three endings as in Watermelon, Minesweeper, NumberSlide,
// Solitaire, BLOCK and CHECKERS. As there, the button in the game is counted under a different
// name, so the difference between the two gives the questions that were opened in some other way
// or not at all.
inline constexpr std::string_view HiddenGhost_Restart_Show = "HiddenGhost_Restart_Show";
inline constexpr std::string_view HiddenGhost_Restart_Click_Cancel = "HiddenGhost_Restart_Click_Cancel";
inline constexpr std::string_view HiddenGhost_Restart_Click_Restart = "HiddenGhost_Restart_Click_Restart";
inline constexpr std::string_view HiddenGhost_Ending_Show = "HiddenGhost_Ending_Show";
inline constexpr std::string_view HiddenGhost_Ending_Click_Home = "HiddenGhost_Ending_Click_Home";
inline constexpr std::string_view HiddenGhost_Ending_Click_Next = "HiddenGhost_Ending_Click_Next";
// Guess is the one block that has both the Level form of start and finish and a continue page. A
// rule such as "games with levels have no continue page" would hold for the others but fail here.
inline constexpr std::string_view Guess_Time = "Guess_Time";
inline constexpr std::string_view Guess_Difficulty_Play = "Guess_Difficulty_Play";
inline constexpr std::string_view Guess_Difficulty_Favorites = "Guess_Difficulty_Favorites";
inline constexpr std::string_view Guess_Difficulty_Favorites_Cancel = "Guess_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Guess_Difficulty_Click_Learn = "Guess_Difficulty_Click_Learn";
inline constexpr std::string_view Guess_DifficultyClick_Return = "Guess_DifficultyClick_Return";
inline constexpr std::string_view Guess_Learn_Page_Show = "Guess_Learn_Page_Show";
inline constexpr std::string_view Guess_Learn_Finish = "Guess_Learn_Finish";
inline constexpr std::string_view Guess_Learn_Click_Again = "Guess_Learn_Click_Again";
inline constexpr std::string_view Guess_Learn_Click_Close = "Guess_Learn_Click_Close";
inline constexpr std::string_view Guess_Gamepage_Level_Start = "Guess_Gamepage_Level_Start";
inline constexpr std::string_view Guess_Gamepage_Click_Return = "Guess_Gamepage_Click_Return";
inline constexpr std::string_view Guess_Gamepage_Click_Restart = "Guess_Gamepage_Click_Restart";
inline constexpr std::string_view Guess_Gamepage_Level_Finish = "Guess_Gamepage_Level_Finish";
// Suc and Fail each get three names, as in Sudoku, so the button clicks are already split by
// result. Guess_Gamepage_Level_Finish above has no result in its name and is a separate event.
inline constexpr std::string_view Guess_Ending_Suc_Show = "Guess_Ending_Suc_Show";
inline constexpr std::string_view Guess_Ending_Suc_Click_Home = "Guess_Ending_Suc_Click_Home";
inline constexpr std::string_view Guess_Ending_Suc_Click_Next = "Guess_Ending_Suc_Click_Next";
inline constexpr std::string_view Guess_Ending_Fail_Show = "Guess_Ending_Fail_Show";
inline constexpr std::string_view Guess_Ending_Fail_Click_Home = "Guess_Ending_Fail_Click_Home";
inline constexpr std::string_view Guess_Ending_Fail_Click_Next = "Guess_Ending_Fail_Click_Next";
inline constexpr std::string_view Guess_Continue_Page_Show = "Guess_Continue_Page_Show";
inline constexpr std::string_view Guess_Continue_Page_Click_Continue = "Guess_Continue_Page_Click_Continue";
inline constexpr std::string_view Guess_Continue_Page_Click_New = "Guess_Continue_Page_Click_New";
// "Chess" begins 43 names: the 26 of this block and the 17 of ChessPuzzle. Match on "Chess_" to
// get this game alone. The block also departs from the other two-player games in most of its later
// names, so their endings cannot be assumed here.
inline constexpr std::string_view Chess_Time = "Chess_Time";
inline constexpr std::string_view Chess_Difficulty_WithFriends_Play = "Chess_Difficulty_WithFriends_Play";
inline constexpr std::string_view Chess_Difficulty_WtihBot_Play = "Chess_Difficulty_WtihBot_Play";
inline constexpr std::string_view Chess_Difficulty_Favorites = "Chess_Difficulty_Favorites";
inline constexpr std::string_view Chess_Difficulty_Favorites_Cancel = "Chess_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Chess_Difficulty_Click_Return = "Chess_Difficulty_Click_Return";
// Computer marks the names of the computer mode, and they stand in place of the Gamepage names of
// other blocks. There is a Chess_Friend_Start further down but no start name for this mode, so its
// games have to be counted by Chess_Difficulty_WtihBot_Play or by an event from outside this
// block.
inline constexpr std::string_view Chess_Computer_Click_Restart = "Chess_Computer_Click_Restart";
inline constexpr std::string_view Chess_Computer_Click_Return = "Chess_Computer_Click_Return";
inline constexpr std::string_view Chess_Computer_Click_Hint = "Chess_Computer_Click_Hint";
inline constexpr std::string_view Chess_Computer_Click_WithDraw = "Chess_Computer_Click_WithDraw";
// Three results (Suc, Def, Draw) with two buttons each give six names. The result is part of the
// click name, so no argument is needed to split the clicks. A further button would add three
// names, one for each result.
inline constexpr std::string_view Chess_Computer_Suc_Click_Home = "Chess_Computer_Suc_Click_Home";
inline constexpr std::string_view Chess_Computer_Suc_Click_PlayAgain = "Chess_Computer_Suc_Click_PlayAgain";
inline constexpr std::string_view Chess_Computer_Def_Click_Home = "Chess_Computer_Def_Click_Home";
inline constexpr std::string_view Chess_Computer_Def_Click_PlayAgain = "Chess_Computer_Def_Click_PlayAgain";
inline constexpr std::string_view Chess_Computer_Draw_Click_Home = "Chess_Computer_Draw_Click_Home";
inline constexpr std::string_view Chess_Computer_Draw_Click_PlayAgain = "Chess_Computer_Draw_Click_PlayAgain";
// These four names for restarting and continuing have no Click in them and no Show beside them. A
// filter on "_Click_" leaves them out, and how often the questions were shown has no name of its
// own.
inline constexpr std::string_view Chess_Restart_Cancel = "Chess_Restart_Cancel";
inline constexpr std::string_view Chess_Restart_Restart = "Chess_Restart_Restart";
inline constexpr std::string_view Chess_Continue_Restart = "Chess_Continue_Restart";
inline constexpr std::string_view Chess_Continue_Continue = "Chess_Continue_Continue";
// The friend mode has its own start and return names, so leaving a game is split by mode here,
// unlike in TICTACTOE and its family, where one return name serves both.
inline constexpr std::string_view Chess_Friend_Start = "Chess_Friend_Start";
inline constexpr std::string_view Chess_Friend_Click_Return = "Chess_Friend_Click_Return";
// White and Black take the place of the Red and Blue that the other two-player blocks use.
// Counting wins by side over all games has to treat Chess separately.
inline constexpr std::string_view Chess_White_Suc_Show = "Chess_White_Suc_Show";
inline constexpr std::string_view Chess_Black_Suc_Show = "Chess_Black_Suc_Show";
// A fourth Home click for this game, beside those for Suc, Def and Draw, and without a result in
// its name. The total of Home clicks is the sum of all four, and PlayAgain works the same way.
inline constexpr std::string_view Chess_Ending_Click_Home = "Chess_Ending_Click_Home";
inline constexpr std::string_view Chess_Ending_Click_PlayAgain = "Chess_Ending_Click_PlayAgain";
// A block of its own with its own time name: time in puzzles goes under ChessPuzzle_Time and is
// not part of Chess_Time. The 11-letter prefix leaves 29 characters for the rest.
inline constexpr std::string_view ChessPuzzle_Time = "ChessPuzzle_Time";
inline constexpr std::string_view ChessPuzzle_Difficulty_Play = "ChessPuzzle_Difficulty_Play";
inline constexpr std::string_view ChessPuzzle_Difficulty_Favorites = "ChessPuzzle_Difficulty_Favorites";
inline constexpr std::string_view ChessPuzzle_Difficulty_Favorites_Cancel = "ChessPuzzle_Difficulty_Favorites_Cancel";
inline constexpr std::string_view ChessPuzzle_Difficulty_Click_Return = "ChessPuzzle_Difficulty_Click_Return";
inline constexpr std::string_view ChessPuzzle_Game_Click_Return = "ChessPuzzle_Game_Click_Return";
inline constexpr std::string_view ChessPuzzle_Game_Click_Hint = "ChessPuzzle_Game_Click_Hint";
inline constexpr std::string_view ChessPuzzle_Game_Click_WithDraw = "ChessPuzzle_Game_Click_WithDraw";
// WrongMove and Stalemate follow one pattern, a Show with the clicks Back and TryAgain, which
// gives six names. Shows minus both clicks leaves the cases in which neither button was used.
inline constexpr std::string_view ChessPuzzle_WrongMove_Show = "ChessPuzzle_WrongMove_Show";
inline constexpr std::string_view ChessPuzzle_WrongMove_Click_Back = "ChessPuzzle_WrongMove_Click_Back";
inline constexpr std::string_view ChessPuzzle_WrongMove_Click_TryAgain = "ChessPuzzle_WrongMove_Click_TryAgain";
inline constexpr std::string_view ChessPuzzle_Stalemate_Show = "ChessPuzzle_Stalemate_Show";
inline constexpr std::string_view ChessPuzzle_Stalemate_Click_Back = "ChessPuzzle_Stalemate_Click_Back";
inline constexpr std::string_view ChessPuzzle_Stalemate_Click_TryAgain = "ChessPuzzle_Stalemate_Click_TryAgain";
inline constexpr std::string_view ChessPuzzle_Ending_Show = "ChessPuzzle_Ending_Show";
inline constexpr std::string_view ChessPuzzle_Level_Finished_Page_Show = "ChessPuzzle_Level_Finished_Page_Show";
// Shorter than the ending in the other blocks, which is Level_Finished_Page_Click_Back. With this
// prefix that form would take 42 characters (11, 6, 9, 5, 6 and 5) and go over the limit of 40.
// The name has no Click in it, so filters on that word do not find it.
inline constexpr std::string_view ChessPuzzle_Level_Finished_Back = "ChessPuzzle_Level_Finished_Back";
// Line has the Learn set and the Level form like Connect, but no names for restart, hint or undo.
// Its 16 names are those of Connect without the restart and the two for the hint.
inline constexpr std::string_view Line_Time = "Line_Time";
inline constexpr std::string_view Line_Difficulty_Play = "Line_Difficulty_Play";
inline constexpr std::string_view Line_Difficulty_Favorites = "Line_Difficulty_Favorites";
inline constexpr std::string_view Line_Difficulty_Favorites_Cancel = "Line_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Line_Difficulty_Click_Learn = "Line_Difficulty_Click_Learn";
inline constexpr std::string_view Line_Difficulty_Click_Return = "Line_Difficulty_Click_Return";
inline constexpr std::string_view Line_Learn_Page_Show = "Line_Learn_Page_Show";
inline constexpr std::string_view Line_Learn_Finish = "Line_Learn_Finish";
inline constexpr std::string_view Line_Learn_Click_Again = "Line_Learn_Click_Again";
inline constexpr std::string_view Line_Learn_Click_Close = "Line_Learn_Click_Close";
inline constexpr std::string_view Line_Gamepage_Level_Start = "Line_Gamepage_Level_Start";
inline constexpr std::string_view Line_Gamepage_Click_Return = "Line_Gamepage_Click_Return";
inline constexpr std::string_view Line_Gamepage_Level_Finish = "Line_Gamepage_Level_Finish";
inline constexpr std::string_view Line_Ending_Show = "Line_Ending_Show";
inline constexpr std::string_view Line_Level_Finished_Page_Show = "Line_Level_Finished_Page_Show";
inline constexpr std::string_view Line_Level_Finished_Page_Click_Back = "Line_Level_Finished_Page_Click_Back";
// No Learn set and no restart names here; what follows the difficulty page is the game, the
// revival offer and the ending.
inline constexpr std::string_view Sound_Time = "Sound_Time";
inline constexpr std::string_view Sound_Difficulty_Play = "Sound_Difficulty_Play";
inline constexpr std::string_view Sound_Difficulty_Favorites = "Sound_Difficulty_Favorites";
inline constexpr std::string_view Sound_Difficulty_Favorites_Cancel = "Sound_Difficulty_Favorites_Cancel";
inline constexpr std::string_view Sound_Difficulty_Click_Return = "Sound_Difficulty_Click_Return";
// The start and finish of this game are written Game_Start and Game_Finish after Gamepage.
// Together with Level_Start and plain Start, this is the third form that a query over all starts
// has to cover.
inline constexpr std::string_view Sound_Gamepage_Game_Start = "Sound_Gamepage_Game_Start";
inline constexpr std::string_view Sound_Gamepage_Click_Return = "Sound_Gamepage_Click_Return";
inline constexpr std::string_view Sound_Gamepage_Game_Finish = "Sound_Gamepage_Game_Finish";
inline constexpr std::string_view Sound_Revival_Show = "Sound_Revival_Show";
inline constexpr std::string_view Sound_Revival_Click_Thanks = "Sound_Revival_Click_Thanks";
inline constexpr std::string_view Sound_Revival_Click_Save = "Sound_Revival_Click_Save";
inline constexpr std::string_view Sound_Revival_Save_Reward_Show = "Sound_Revival_Save_Reward_Show";
inline constexpr std::string_view Sound_Ending_Show = "Sound_Ending_Show";
inline constexpr std::string_view Sound_Ending_Click_Home = "Sound_Ending_Click_Home";
// Again stands alone in this ending, where others have PlayAgain or Next. The Learn sets of other
// games end in Click_Again as well, so a search by that ending mixes a new round with a repeated
// lesson.
inline constexpr std::string_view Sound_Ending_Click_Again = "Sound_Ending_Click_Again";
// BLOCK is a prefix in capitals, and its 21 names keep that case throughout. A lookup with
// "Block_Time" in kAll would find nothing, because the comparison is exact.
inline constexpr std::string_view BLOCK_Time = "BLOCK_Time";
inline constexpr std::string_view BLOCK_Difficulty_Play = "BLOCK_Difficulty_Play";
inline constexpr std::string_view BLOCK_Difficulty_Favorites = "BLOCK_Difficulty_Favorites";
inline constexpr std::string_view BLOCK_Difficulty_Favorites_Cancel = "BLOCK_Difficulty_Favorites_Cancel";
inline constexpr std::string_view BLOCK_Difficulty_Click_Return = "BLOCK_Difficulty_Click_Return";
inline constexpr std::string_view BLOCK_Gamepage_Start = "BLOCK_Gamepage_Start";
inline constexpr std::string_view BLOCK_Gamepage_Click_Restart = "BLOCK_Gamepage_Click_Restart";
inline constexpr std::string_view BLOCK_Gamepage_Click_Return = "BLOCK_Gamepage_Click_Return";
// Restart and revival are two separate sets in this block, with three and four names. Cancel
// belongs to the first and Thanks to the second, so the two ways of declining are never counted
// under the same ending.
inline constexpr std::string_view BLOCK_Restart_Show = "BLOCK_Restart_Show";
inline constexpr std::string_view BLOCK_Restart_Click_Cancel = "BLOCK_Restart_Click_Cancel";
inline constexpr std::string_view BLOCK_Restart_Click_Restart = "BLOCK_Restart_Click_Restart";
inline constexpr std::string_view BLOCK_Revival_Show = "BLOCK_Revival_Show";
inline constexpr std::string_view BLOCK_Revival_Click_Thanks = "BLOCK_Revival_Click_Thanks";
inline constexpr std::string_view BLOCK_Revival_Click_Save = "BLOCK_Revival_Click_Save";
inline constexpr std::string_view BLOCK_Revival_Save_Reward_Show = "BLOCK_Revival_Save_Reward_Show";
inline constexpr std::string_view BLOCK_Ending_Show = "BLOCK_Ending_Show";
inline constexpr std::string_view BLOCK_Ending_Click_Home = "BLOCK_Ending_Click_Home";
inline constexpr std::string_view BLOCK_Ending_Click_PlayAgain = "BLOCK_Ending_Click_PlayAgain";
// The answers here are Continue and New, and the page is ContinuePage in one word, as in
// NumberSlide. Its Show is counted apart from the two answers, so the cases in which the page was
// left without an answer can be worked out.
inline constexpr std::string_view BLOCK_ContinuePage_Show = "BLOCK_ContinuePage_Show";
inline constexpr std::string_view BLOCK_ContinuePage_Click_Continue = "BLOCK_ContinuePage_Click_Continue";
inline constexpr std::string_view BLOCK_ContinuePage_Click_New = "BLOCK_ContinuePage_Click_New";
// With 23 names this is the largest block among the games that have a friend mode, after CHECKERS
// with 24 and Chess with 26.
inline constexpr std::string_view SeaBattle_Time = "SeaBattle_Time";
inline constexpr std::string_view SeaBattle_Difficulty_WithFriends_Play = "SeaBattle_Difficulty_WithFriends_Play";
inline constexpr std::string_view SeaBattle_Difficulty_WtihBot_Play = "SeaBattle_Difficulty_WtihBot_Play";
inline constexpr std::string_view SeaBattle_Difficulty_Favorites = "SeaBattle_Difficulty_Favorites";
inline constexpr std::string_view SeaBattle_Difficulty_Favorites_Cancel = "SeaBattle_Difficulty_Favorites_Cancel";
inline constexpr std::string_view SeaBattle_Difficulty_Click_Return = "SeaBattle_Difficulty_Click_Return";
inline constexpr std::string_view SeaBattle_Gamepage_Computer_Start = "SeaBattle_Gamepage_Computer_Start";
// Exit takes the place of Return in the names of the game page, while the difficulty page still
// has Click_Return. Both words have to be covered by a query for leaving a game.
inline constexpr std::string_view SeaBattle_Gamepage_Click_Exit = "SeaBattle_Gamepage_Click_Exit";
inline constexpr std::string_view SeaBattle_Gamepage_Click_Random = "SeaBattle_Gamepage_Click_Random";
inline constexpr std::string_view SeaBattle_Gamepage_Click_Save = "SeaBattle_Gamepage_Click_Save";
// The three clicks are repeated for the friend mode with Friend in the name. The set above has no
// word for its mode after its start name, so "SeaBattle_Gamepage_Click_Save" does not show from
// its text alone that it excludes friend games.
inline constexpr std::string_view SeaBattle_Gamepage_Friend_Start = "SeaBattle_Gamepage_Friend_Start";
inline constexpr std::string_view SeaBattle_Gamepage_Friend_Click_Exit = "SeaBattle_Gamepage_Friend_Click_Exit";
inline constexpr std::string_view SeaBattle_Gamepage_Friend_Click_Random = "SeaBattle_Gamepage_Friend_Click_Random";
inline constexpr std::string_view SeaBattle_Gamepage_Friend_Click_Save = "SeaBattle_Gamepage_Friend_Click_Save";
inline constexpr std::string_view SeaBattle_Ending_Suc_Show = "SeaBattle_Ending_Suc_Show";
inline constexpr std::string_view SeaBattle_Ending_Fail_Show = "SeaBattle_Ending_Fail_Show";
inline constexpr std::string_view SeaBattle_Ending_Click_Home = "SeaBattle_Ending_Click_Home";
inline constexpr std::string_view SeaBattle_Ending_Click_PlayAgain = "SeaBattle_Ending_Click_PlayAgain";
inline constexpr std::string_view SeaBattle_Red_Suc_Show = "SeaBattle_Red_Suc_Show";
inline constexpr std::string_view SeaBattle_Blue_Suc_Show = "SeaBattle_Blue_Suc_Show";
// The same three endings as in Row for the question on leaving. The clicks that can precede it are
// two here, Click_Exit and Friend_Click_Exit, and the question has one name for both modes.
inline constexpr std::string_view SeaBattle_Returnremind_Show = "SeaBattle_Returnremind_Show";
inline constexpr std::string_view SeaBattle_Returnremind_Click_Yes = "SeaBattle_Returnremind_Click_Yes";
inline constexpr std::string_view SeaBattle_Returnremind_Click_No = "SeaBattle_Returnremind_Click_No";
// YAZY has the 15 endings of the TICTACTOE family and five more: two for a draw and three for the
// question on leaving. The extra names stand between and after the common ones, so offsets within
// the block differ from that family.
inline constexpr std::string_view YAZY_Time = "YAZY_Time";
inline constexpr std::string_view YAZY_Difficulty_WithFriends_Play = "YAZY_Difficulty_WithFriends_Play";
inline constexpr std::string_view YAZY_Difficulty_WtihBot_Play = "YAZY_Difficulty_WtihBot_Play";
inline constexpr std::string_view YAZY_Difficulty_Favorites = "YAZY_Difficulty_Favorites";
inline constexpr std::string_view YAZY_Difficulty_Favorites_Cancel = "YAZY_Difficulty_Favorites_Cancel";
inline constexpr std::string_view YAZY_Difficulty_Click_Return = "YAZY_Difficulty_Click_Return";
inline constexpr std::string_view YAZY_Gamepage_Computer_Start = "YAZY_Gamepage_Computer_Start";
inline constexpr std::string_view YAZY_Gamepage_Click_Return = "YAZY_Gamepage_Click_Return";
inline constexpr std::string_view YAZY_Gamepage_Friend_Start = "YAZY_Gamepage_Friend_Start";
inline constexpr std::string_view YAZY_Ending_Suc_Show = "YAZY_Ending_Suc_Show";
inline constexpr std::string_view YAZY_Ending_Fail_Show = "YAZY_Ending_Fail_Show";
// A draw needs a name of its own because Suc and Fail cannot express it. Counting finished games
// from Suc and Fail alone would leave the draws out.
inline constexpr std::string_view YAZY_Ending_Draw_Show = "YAZY_Ending_Draw_Show";
inline constexpr std::string_view YAZY_Ending_Click_Home = "YAZY_Ending_Click_Home";
inline constexpr std::string_view YAZY_Ending_Click_PlayAgain = "YAZY_Ending_Click_PlayAgain";
inline constexpr std::string_view YAZY_Red_Suc_Show = "YAZY_Red_Suc_Show";
inline constexpr std::string_view YAZY_Blue_Suc_Show = "YAZY_Blue_Suc_Show";
// The second name for a draw, with Friend in it, listed with the Red and Blue results rather than
// with the Ending ones. Draws of this game are therefore the sum of two names, this one and
// YAZY_Ending_Draw_Show.
inline constexpr std::string_view YAZY_Friend_Draw_Show = "YAZY_Friend_Draw_Show";
inline constexpr std::string_view YAZY_ReturnPage_Show = "YAZY_ReturnPage_Show";
inline constexpr std::string_view YAZY_ReturnPage_Click_Yes = "YAZY_ReturnPage_Click_Yes";
inline constexpr std::string_view YAZY_ReturnPage_Click_No = "YAZY_ReturnPage_Click_No";
// This block opens with a Play name because the game sends no time event of its own. Its play time
// reaches the reports through Game_Time, with the game given in game_type. Code that takes the
// first name of each block as the time name fails here and for LUDO.
inline constexpr std::string_view CHECKERS_Difficulty_WithFriends_Play = "CHECKERS_Difficulty_WithFriends_Play";
inline constexpr std::string_view CHECKERS_Difficulty_WtihBot_Play = "CHECKERS_Difficulty_WtihBot_Play";
inline constexpr std::string_view CHECKERS_Difficulty_Favorites = "CHECKERS_Difficulty_Favorites";
inline constexpr std::string_view CHECKERS_Difficulty_Favorites_Cancel = "CHECKERS_Difficulty_Favorites_Cancel";
inline constexpr std::string_view CHECKERS_Difficulty_Click_Return = "CHECKERS_Difficulty_Click_Return";
inline constexpr std::string_view CHECKERS_Gamepage_Computer_Start = "CHECKERS_Gamepage_Computer_Start";
inline constexpr std::string_view CHECKERS_Gamepage_Click_Return = "CHECKERS_Gamepage_Click_Return";
inline constexpr std::string_view CHECKERS_Gamepage_Click_Restart = "CHECKERS_Gamepage_Click_Restart";
// Three names here contain Draw. Draw_Show and Click_Draw belong to the game page, and
// CHECKERS_Ending_Draw_Show further down belongs to the ending. Only the last has Ending in it, so
// a search for "Draw" gives more than the finished games.
inline constexpr std::string_view CHECKERS_Gamepage_Draw_Show = "CHECKERS_Gamepage_Draw_Show";
inline constexpr std::string_view CHECKERS_Gamepage_Click_Draw = "CHECKERS_Gamepage_Click_Draw";
inline constexpr std::string_view CHECKERS_Gamepage_Friend_Start = "CHECKERS_Gamepage_Friend_Start";
inline constexpr std::string_view CHECKERS_Ending_Suc_Show = "CHECKERS_Ending_Suc_Show";
inline constexpr std::string_view CHECKERS_Ending_Fail_Show = "CHECKERS_Ending_Fail_Show";
inline constexpr std::string_view CHECKERS_Ending_Draw_Show = "CHECKERS_Ending_Draw_Show";
inline constexpr std::string_view CHECKERS_Ending_Click_Home = "CHECKERS_Ending_Click_Home";
inline constexpr std::string_view CHECKERS_Ending_Click_PlayAgain = "CHECKERS_Ending_Click_PlayAgain";
inline constexpr std::string_view CHECKERS_Red_Suc_Show = "CHECKERS_Red_Suc_Show";
inline constexpr std::string_view CHECKERS_Blue_Suc_Show = "CHECKERS_Blue_Suc_Show";
// The restart question has Restart_Show here, whereas LUDO writes RestartPage_Show for it. The
// prefix is therefore not the only difference between the names of these two games.
inline constexpr std::string_view CHECKERS_Restart_Show = "CHECKERS_Restart_Show";
inline constexpr std::string_view CHECKERS_Restart_Click_Cancel = "CHECKERS_Restart_Click_Cancel";
inline constexpr std::string_view CHECKERS_Restart_Click_Restart = "CHECKERS_Restart_Click_Restart";
inline constexpr std::string_view CHECKERS_ContinuePage_Show = "CHECKERS_ContinuePage_Show";
inline constexpr std::string_view CHECKERS_ContinuePage_Click_Continue = "CHECKERS_ContinuePage_Click_Continue";
inline constexpr std::string_view CHECKERS_ContinuePage_Click_New = "CHECKERS_ContinuePage_Click_New";
// The second block without a time name, for the same reason as CHECKERS. Adding one would also
// mean changing EventHelper::HasPlayTimeEvent, since that method decides whether a game sends
// "<prefix>_Time".
inline constexpr std::string_view LUDO_Difficulty_WithFriends_Play = "LUDO_Difficulty_WithFriends_Play";
inline constexpr std::string_view LUDO_Difficulty_WtihBot_Play = "LUDO_Difficulty_WtihBot_Play";
inline constexpr std::string_view LUDO_Difficulty_Favorites = "LUDO_Difficulty_Favorites";
inline constexpr std::string_view LUDO_Difficulty_Favorites_Cancel = "LUDO_Difficulty_Favorites_Cancel";
inline constexpr std::string_view LUDO_Difficulty_Click_Return = "LUDO_Difficulty_Click_Return";
inline constexpr std::string_view LUDO_Gamepage_Computer_Start = "LUDO_Gamepage_Computer_Start";
inline constexpr std::string_view LUDO_Gamepage_Click_Return = "LUDO_Gamepage_Click_Return";
inline constexpr std::string_view LUDO_Gamepage_Click_Restart = "LUDO_Gamepage_Click_Restart";
inline constexpr std::string_view LUDO_Gamepage_Friend_Start = "LUDO_Gamepage_Friend_Start";
// There are names here for success and failure and for Red and Blue, but none for a draw, unlike
// YAZY and CHECKERS. A table of results over all games needs to allow for this column being empty.
inline constexpr std::string_view LUDO_Ending_Suc_Show = "LUDO_Ending_Suc_Show";
inline constexpr std::string_view LUDO_Ending_Fail_Show = "LUDO_Ending_Fail_Show";
inline constexpr std::string_view LUDO_Ending_Click_Home = "LUDO_Ending_Click_Home";
inline constexpr std::string_view LUDO_Ending_Click_PlayAgain = "LUDO_Ending_Click_PlayAgain";
inline constexpr std::string_view LUDO_Red_Suc_Show = "LUDO_Red_Suc_Show";
inline constexpr std::string_view LUDO_Blue_Suc_Show = "LUDO_Blue_Suc_Show";
inline constexpr std::string_view LUDO_ContinuePage_Show = "LUDO_ContinuePage_Show";
inline constexpr std::string_view LUDO_ContinuePage_Click_Continue = "LUDO_ContinuePage_Click_Continue";
inline constexpr std::string_view LUDO_ContinuePage_Click_New = "LUDO_ContinuePage_Click_New";
// RestartPage is written as one word, in line with ContinuePage just above, and no other block has
// this form. A query for "_Restart_Show" does not find it.
inline constexpr std::string_view LUDO_RestartPage_Show = "LUDO_RestartPage_Show";
inline constexpr std::string_view LUDO_RestartPage_Click_Cancel = "LUDO_RestartPage_Click_Cancel";
// The last name, at index 589 of kAll, whose size of 590 is written out by hand. With one entry
// too many the array does not compile. With one too few it does, and the last element becomes an
// empty view, so after adding a constant raise the size and add the entry in the same step. A name
// inserted earlier moves the indexes of all that follow, so an index is no lasting identifier.
inline constexpr std::string_view LUDO_RestartPage_Click_Restart = "LUDO_RestartPage_Click_Restart";

// Every name above, in declaration order.
inline constexpr std::array<std::string_view, 590> kAll{
    First_Loading_Page_Show,
    First_Home_Page_Show,
    Setting_Page_Show,
    Setting_Volume,
    Setting_Music,
    Setting_Vibration,
    Setting_FPS,
    Setting_Language,
    Setting_Page_Close,
    User_Game_Enter,
    User_Game_Start,
    User_Game_Finish,
    User_Playgames_3,
    User_Playgames_5,
    User_Playgames_7,
    User_Playgames_10,
    User_Playtime_10,
    User_Playtime_20,
    User_Playtime_25,
    User_Playtime_30,
    User_Playtime_40,
    User_Playtime_50,
    Feedback_Click,
    Feedback_Submit,
    Feedback_Close,
    Onbroading_Question_1_Show,
    Onbroading_Question_1_Answer,
    Onbroading_Question_2_Show,
    Onbroading_Question_2_Answer,
    Onbroading_Question_3_Show,
    Onbroading_Question_3_Answer,
    Onbroading_Question_Skip,
    Game_Time,
    Home_Click_Connect,
    Home_Click_Dots,
    Home_Click_Number,
    Home_Click_Search,
    Home_Click_WaterSort,
    Home_Click_Watermelon,
    Home_Click_Minesweeper,
    Home_Click_Sudoku,
    Home_Click_TICTACTOE,
    Home_Click_NumberSlide,
    Home_Click_Solitaire,
    Home_Click_Memory,
    Home_Click_Snake,
    Home_Click_DotsAndBoxes,
    Home_Click_HiddenGhost,
    Home_Click_Row,
    Home_Click_Guess,
    Home_Click_Chess,
    Home_Click_ChessPuzzle,
    Home_Click_Line,
    Home_Click_Sound,
    Home_Click_BLOCK,
    Home_Click_SeaBattle,
    Home_Click_KnifeThrower,
    Home_Click_YAZY,
    Home_Click_CHECKERS,
    Home_Click_LUDO,
    Connect_Time,
    Connect_Difficulty_Play,
    Connect_Difficulty_Favorites,
    Connect_Difficulty_Favorites_Cancel,
    Connect_Difficulty_Click_Learn,
    Connect_Difficulty_Click_Return,
    Connect_Learn_Page_Show,
    Connect_Learn_Finish,
    Connect_Learn_Click_Again,
    Connect_Learn_Click_Close,
    Connect_Gamepage_Level_Start,
    Connect_Gamepage_Click_Return,
    Connect_Gamepage_Click_Restart,
    Connect_Gamepage_Click_Hint,
    Connect_Gamepage_Click_Hint_Reward,
    Connect_Gamepage_Level_Finish,
    Connect_Ending_Show,
    Connect_Level_Finished_Page_Show,
    Connect_Level_Finished_Page_Click_Back,
    Dots_Time,
    Dots_Difficulty_Play,
    Dots_Difficulty_Favorites,
    Dots_Difficulty_Favorites_Cancel,
    Dots_Difficulty_Click_Learn,
    Dots_DifficultyClick_Return,
    Dots_Learn_Page_Show,
    Dots_Learn_Finish,
    Dots_Learn_Click_Again,
    Dots_Learn_Click_Close,
    Dots_Gamepage_Level_Start,
    Dots_Gamepage_Click_Return,
    Dots_Gamepage_Click_Restart,
    Dots_Gamepage_Click_Undo,
    Dots_Gamepage_Click_Skip,
    Dots_Gamepage_Click_Skip_Reward,
    Dots_Gamepage_Level_Finish,
    Dots_Ending_Show,
    Dots_Level_Finished_Page_Show,
    Dots_Level_Finished_Page_Click_Back,
    Number_Time,
    Number_Difficulty_Play,
    Number_Difficulty_Favorites,
    Number_Difficulty_Favorites_Cancel,
    Number_Difficulty_Click_Learn,
    Number_DifficultyClick_Return,
    Number_Learn_Page_Show,
    Number_Learn_Finish,
    Number_Learn_Click_Again,
    Number_Learn_Click_Close,
    Number_Gamepage_Start,
    Number_Gamepage_Click_Return,
    Number_Gamepage_Click_Restart,
    Number_Gamepage_Finish,
    Number_Ending_Show,
    Number_Ending_Click_Home,
    Number_Ending_Click_Next,
    Number_Continue_Page_Show,
    Number_Continue_Page_Click_Continue,
    Number_Continue_Page_Click_New,
    Number_Gamepage_Undo_Reward_Show,
    Search_Time,
    Search_Difficulty_Play,
    Search_Difficulty_Favorites,
    Search_Difficulty_Favorites_Cancel,
    Search_Difficulty_Click_Learn,
    Search_DifficultyClick_Return,
    Search_Learn_Page_Show,
    Search_Learn_Finish,
    Search_Learn_Click_Again,
    Search_Learn_Click_Close,
    Search_Gamepage_Level_Start,
    Search_Gamepage_Click_Return,
    Search_Gamepage_Click_Restart,
    Search_Gamepage_Click_Hint,
    Search_Gamepage_Click_Hint_Reward,
    Search_Gamepage_Level_Finish,
    Search_Ending_Show,
    Search_Level_Finished_Page_Show,
    Search_Level_Finished_Page_Click_Back,
    WaterSort_Time,
    WaterSort_Difficulty_Play,
    WaterSort_Difficulty_Favorites,
    WaterSort_Difficulty_Favorites_Cancel,
    WaterSort_Difficulty_Click_Learn,
    WaterSort_DifficultyClick_Return,
    WaterSort_Learn_Page_Show,
    WaterSort_Learn_Finish,
    WaterSort_Learn_Click_Again,
    WaterSort_Learn_Click_Close,
    WaterSort_Gamepage_Level_Start,
    WaterSort_Gamepage_Click_Return,
    WaterSort_Gamepage_Click_Restart,
    WaterSort_Gamepage_Click_Undo,
    WaterSort_Gamepage_Click_Undo_Reward,
    WaterSort_Gamepage_Click_Tube,
    WaterSort_Gamepage_Click_Tube_Reward,
    WaterSort_Gamepage_Level_Finish,
    WaterSort_Ending_Show,
    WaterSort_Level_Finished_Page_Show,
    WaterSort_Level_Finished_Page_Click_Back,
    Watermelon_Time,
    Watermelon_Difficulty_Play,
    Watermelon_Difficulty_Favorites,
    Watermelon_Difficulty_Favorites_Cancel,
    Watermelon_DifficultyClick_Return,
    Watermelon_Gamepage_Start,
    Watermelon_Gamepage_Click_Return,
    Watermelon_Gamepage_Click_Restart,
    Watermelon_Gamepage_Click_Hammer,
    Watermelon_Gamepage_Use_Hammer,
    Watermelon_Gamepage_Click_Hammer_Reward,
    Watermelon_Gamepage_Click_Rain,
    Watermelon_Gamepage_Click_Rain_Reward,
    Watermelon_Gamepage_Click_Bomb_Suc,
    Watermelon_Gamepage_Click_Bomb_Reward,
    Watermelon_Revival_Show,
    Watermelon_Revival_Click_Thanks,
    Watermelon_Revival_Click_Save,
    Watermelon_Revival_Save_Reward_Show,
    Watermelon_Restart_Show,
    Watermelon_Restart_Click_Cancel,
    Watermelon_Restart_Click_Restart,
    Watermelon_Ending_Show,
    Watermelon_Ending_Click_Home,
    Watermelon_Ending_Click_Next,
    Watermelon_Continue_Page_Show,
    Watermelon_Continue_Page_Click_Continue,
    Watermelon_Continue_Page_Click_New,
    Minesweeper_Time,
    Minesweeper_Difficulty_Play,
    Minesweeper_Difficulty_Favorites,
    Minesweeper_Difficulty_Favorites_Cancel,
    Minesweeper_DifficultyClick_Return,
    Minesweeper_Gamepage_Start,
    Minesweeper_Gamepage_Click_Return,
    Minesweeper_Gamepage_Click_Restart,
    Minesweeper_Gamepage_Click_Hint,
    Minesweeper_Gamepage_Click_Hint_Reward,
    Minesweeper_Gamepage_Boom,
    Minesweeper_Revival_Show,
    Minesweeper_Revival_Click_Thanks,
    Minesweeper_Revival_Click_Save,
    Minesweeper_Revival_Save_Reward_Show,
    Minesweeper_Restart_Show,
    Minesweeper_Restart_Click_Cancel,
    Minesweeper_Restart_Click_Restart,
    Minesweeper_Ending_Show,
    Minesweeper_Ending_Click_Home,
    Minesweeper_Ending_Click_Next,
    Minesweeper_Ending_Fail_Show,
    Minesweeper_Ending_Fail_Click_Home,
    Minesweeper_Ending_Fail_Click_Next,
    Minesweeper_Continue_Page_Show,
    Minesweeper_Continue_Page_Click_Continue,
    Minesweeper_Continue_Page_Click_New,
    Sudoku_Time,
    Sudoku_Difficulty_Play,
    Sudoku_Difficulty_Favorites,
    Sudoku_Difficulty_Favorites_Cancel,
    Sudoku_DifficultyClick_Return,
    Sudoku_Gamepage_Start,
    Sudoku_Gamepage_Click_Return,
    Sudoku_Gamepage_Click_Restart,
    Sudoku_Gamepage_Click_Hint,
    Sudoku_Gamepage_Click_Hint_Reward,
    Sudoku_Revival_Show,
    Sudoku_Revival_Click_Thanks,
    Sudoku_Revival_Click_Save,
    Sudoku_Revival_Save_Reward_Show,
    Sudoku_Restart_Show,
    Sudoku_Restart_Click_Cancel,
    Sudoku_Restart_Click_New,
    Sudoku_Ending_Suc_Show,
    Sudoku_Ending_Suc_Click_Home,
    Sudoku_Ending_Suc_Click_Next,
    Sudoku_Ending_Fail_Show,
    Sudoku_Ending_Fail_Click_Home,
    Sudoku_Ending_Fail_Click_Next,
    Sudoku_Continue_Page_Show,
    Sudoku_Continue_Page_Click_Continue,
    Sudoku_Continue_Page_Click_New,
    TICTACTOE_Time,
    TICTACTOE_Difficulty_WithFriends_Play,
    TICTACTOE_Difficulty_WtihBot_Play,
    TICTACTOE_Difficulty_Favorites,
    TICTACTOE_Difficulty_Favorites_Cancel,
    TICTACTOE_Difficulty_Click_Return,
    TICTACTOE_Gamepage_Computer_Start,
    TICTACTOE_Gamepage_Click_Return,
    TICTACTOE_Gamepage_Friend_Start,
    TICTACTOE_Ending_Suc_Show,
    TICTACTOE_Ending_Fail_Show,
    TICTACTOE_Ending_Click_Home,
    TICTACTOE_Ending_Click_PlayAgain,
    TICTACTOE_Red_Suc_Show,
    TICTACTOE_Blue_Suc_Show,
    Memory_Time,
    Memory_Difficulty_WithFriends_Play,
    Memory_Difficulty_WtihBot_Play,
    Memory_Difficulty_Favorites,
    Memory_Difficulty_Favorites_Cancel,
    Memory_Difficulty_Click_Return,
    Memory_Gamepage_Computer_Start,
    Memory_Gamepage_Click_Return,
    Memory_Gamepage_Friend_Start,
    Memory_Ending_Suc_Show,
    Memory_Ending_Fail_Show,
    Memory_Ending_Click_Home,
    Memory_Ending_Click_PlayAgain,
    Memory_Red_Suc_Show,
    Memory_Blue_Suc_Show,
    DotsAndBoxes_Time,
    DotsAndBoxes_Difficulty_WithFriends_Play,
    DotsAndBoxes_Difficulty_WtihBot_Play,
    DotsAndBoxes_Difficulty_Favorites,
    DotsAndBoxes_Difficulty_Favorites_Cancel,
    DotsAndBoxes_Difficulty_Click_Return,
    DotsAndBoxes_Gamepage_Computer_Start,
    DotsAndBoxes_Gamepage_Click_Return,
    DotsAndBoxes_Gamepage_Friend_Start,
    DotsAndBoxes_Ending_Suc_Show,
    DotsAndBoxes_Ending_Fail_Show,
    DotsAndBoxes_Ending_Click_Home,
    DotsAndBoxes_Ending_Click_PlayAgain,
    DotsAndBoxes_Red_Suc_Show,
    DotsAndBoxes_Blue_Suc_Show,
    KnifeThrower_Time,
    KnifeThrower_Difficulty_WithFriends_Play,
    KnifeThrower_Difficulty_WtihBot_Play,
    KnifeThrower_Difficulty_Favorites,
    KnifeThrower_Difficulty_Favorites_Cancel,
    KnifeThrower_Difficulty_Click_Return,
    KnifeThrower_Gamepage_Computer_Start,
    KnifeThrower_Gamepage_Click_Return,
    KnifeThrower_Gamepage_Friend_Start,
    KnifeThrower_Ending_Suc_Show,
    KnifeThrower_Ending_Fail_Show,
    KnifeThrower_Ending_Click_Home,
    KnifeThrower_Ending_Click_PlayAgain,
    KnifeThrower_Red_Suc_Show,
    KnifeThrower_Blue_Suc_Show,
    Row_Time,
    Row_Difficulty_WithFriends_Play,
    Row_Difficulty_WtihBot_Play,
    Row_Difficulty_Favorites,
    Row_Difficulty_Favorites_Cancel,
    Row_Difficulty_Click_Return,
    Row_Gamepage_Computer_Start,
    Row_Gamepage_Click_Return,
    Row_Gamepage_Friend_Start,
    Row_Ending_Suc_Show,
    Row_Ending_Fail_Show,
    Row_Ending_Click_Home,
    Row_Ending_Click_PlayAgain,
    Row_Red_Suc_Show,
    Row_Blue_Suc_Show,
    Row_Returnremind_Show,
    Row_Returnremind_Click_Yes,
    Row_Returnremind_Click_No,
    NumberSlide_Time,
    NumberSlide_Difficulty_Play,
    NumberSlide_Difficulty_Favorites,
    NumberSlide_Difficulty_Favorites_Cancel,
    NumberSlide_Difficulty_Click_Return,
    NumberSlide_Gamepage_Start,
    NumberSlide_Gamepage_Click_Restart,
    NumberSlide_Gamepage_Click_Return,
    NumberSlide_Gamepage_Click_Undo,
    NumberSlide_Restart_Show,
    NumberSlide_Restart_Click_Cancel,
    NumberSlide_Restart_Click_Restart,
    NumberSlide_Ending_Show,
    NumberSlide_Ending_Click_Home,
    NumberSlide_Ending_Click_PlayAgain,
    NumberSlide_ContinuePage_Show,
    NumberSlide_ContinuePage_Click_Continue,
    NumberSlide_ContinuePage_Click_New,
    Solitaire_Time,
    Solitaire_Difficulty_Play,
    Solitaire_Difficulty_Favorites,
    Solitaire_Difficulty_Favorites_Cancel,
    Solitaire_DifficultyClick_Return,
    Solitaire_Gamepage_Start,
    Solitaire_Gamepage_Click_Return,
    Solitaire_Gamepage_Click_Restart,
    Solitaire_Gamepage_Click_Undo,
    Solitaire_Gamepage_Click_Undo_Reward,
    Solitaire_Restart_Show,
    Solitaire_Restart_Click_Cancel,
    Solitaire_Restart_Click_Restart,
    Solitaire_Ending_Show,
    Solitaire_Ending_Click_Home,
    Solitaire_Ending_Click_Next,
    Solitaire_Continue_Page_Show,
    Solitaire_Continue_Page_Click_Continue,
    Solitaire_Continue_Page_Click_New,
    Snake_Time,
    Snake_Difficulty_Play,
    Snake_Difficulty_Favorites,
    Snake_Difficulty_Favorites_Cancel,
    Snake_Difficulty_Click_Return,
    Snake_Game_Click_Return,
    Snake_Game_Click_Stop,
    Snake_Game_Click_Continue,
    Snake_Ending_Click_Home,
    Snake_Ending_Click_PlayAgain,
    HiddenGhost_Time,
    HiddenGhost_Difficulty_Play,
    HiddenGhost_Difficulty_Favorites,
    HiddenGhost_Difficulty_Favorites_Cancel,
    HiddenGhost_DifficultyClick_Return,
    HiddenGhost_Learn_Page_Show,
    HiddenGhost_Learn_Finish,
    HiddenGhost_Learn_Click_Again,
    HiddenGhost_Learn_Click_Close,
    HiddenGhost_Gamepage_Start,
    HiddenGhost_Gamepage_Click_Return,
    HiddenGhost_Gamepage_Click_Restart,
    HiddenGhost_Restart_Show,
    HiddenGhost_Restart_Click_Cancel,
    HiddenGhost_Restart_Click_Restart,
    HiddenGhost_Ending_Show,
    HiddenGhost_Ending_Click_Home,
    HiddenGhost_Ending_Click_Next,
    Guess_Time,
    Guess_Difficulty_Play,
    Guess_Difficulty_Favorites,
    Guess_Difficulty_Favorites_Cancel,
    Guess_Difficulty_Click_Learn,
    Guess_DifficultyClick_Return,
    Guess_Learn_Page_Show,
    Guess_Learn_Finish,
    Guess_Learn_Click_Again,
    Guess_Learn_Click_Close,
    Guess_Gamepage_Level_Start,
    Guess_Gamepage_Click_Return,
    Guess_Gamepage_Click_Restart,
    Guess_Gamepage_Level_Finish,
    Guess_Ending_Suc_Show,
    Guess_Ending_Suc_Click_Home,
    Guess_Ending_Suc_Click_Next,
    Guess_Ending_Fail_Show,
    Guess_Ending_Fail_Click_Home,
    Guess_Ending_Fail_Click_Next,
    Guess_Continue_Page_Show,
    Guess_Continue_Page_Click_Continue,
    Guess_Continue_Page_Click_New,
    Chess_Time,
    Chess_Difficulty_WithFriends_Play,
    Chess_Difficulty_WtihBot_Play,
    Chess_Difficulty_Favorites,
    Chess_Difficulty_Favorites_Cancel,
    Chess_Difficulty_Click_Return,
    Chess_Computer_Click_Restart,
    Chess_Computer_Click_Return,
    Chess_Computer_Click_Hint,
    Chess_Computer_Click_WithDraw,
    Chess_Computer_Suc_Click_Home,
    Chess_Computer_Suc_Click_PlayAgain,
    Chess_Computer_Def_Click_Home,
    Chess_Computer_Def_Click_PlayAgain,
    Chess_Computer_Draw_Click_Home,
    Chess_Computer_Draw_Click_PlayAgain,
    Chess_Restart_Cancel,
    Chess_Restart_Restart,
    Chess_Continue_Restart,
    Chess_Continue_Continue,
    Chess_Friend_Start,
    Chess_Friend_Click_Return,
    Chess_White_Suc_Show,
    Chess_Black_Suc_Show,
    Chess_Ending_Click_Home,
    Chess_Ending_Click_PlayAgain,
    ChessPuzzle_Time,
    ChessPuzzle_Difficulty_Play,
    ChessPuzzle_Difficulty_Favorites,
    ChessPuzzle_Difficulty_Favorites_Cancel,
    ChessPuzzle_Difficulty_Click_Return,
    ChessPuzzle_Game_Click_Return,
    ChessPuzzle_Game_Click_Hint,
    ChessPuzzle_Game_Click_WithDraw,
    ChessPuzzle_WrongMove_Show,
    ChessPuzzle_WrongMove_Click_Back,
    ChessPuzzle_WrongMove_Click_TryAgain,
    ChessPuzzle_Stalemate_Show,
    ChessPuzzle_Stalemate_Click_Back,
    ChessPuzzle_Stalemate_Click_TryAgain,
    ChessPuzzle_Ending_Show,
    ChessPuzzle_Level_Finished_Page_Show,
    ChessPuzzle_Level_Finished_Back,
    Line_Time,
    Line_Difficulty_Play,
    Line_Difficulty_Favorites,
    Line_Difficulty_Favorites_Cancel,
    Line_Difficulty_Click_Learn,
    Line_Difficulty_Click_Return,
    Line_Learn_Page_Show,
    Line_Learn_Finish,
    Line_Learn_Click_Again,
    Line_Learn_Click_Close,
    Line_Gamepage_Level_Start,
    Line_Gamepage_Click_Return,
    Line_Gamepage_Level_Finish,
    Line_Ending_Show,
    Line_Level_Finished_Page_Show,
    Line_Level_Finished_Page_Click_Back,
    Sound_Time,
    Sound_Difficulty_Play,
    Sound_Difficulty_Favorites,
    Sound_Difficulty_Favorites_Cancel,
    Sound_Difficulty_Click_Return,
    Sound_Gamepage_Game_Start,
    Sound_Gamepage_Click_Return,
    Sound_Gamepage_Game_Finish,
    Sound_Revival_Show,
    Sound_Revival_Click_Thanks,
    Sound_Revival_Click_Save,
    Sound_Revival_Save_Reward_Show,
    Sound_Ending_Show,
    Sound_Ending_Click_Home,
    Sound_Ending_Click_Again,
    BLOCK_Time,
    BLOCK_Difficulty_Play,
    BLOCK_Difficulty_Favorites,
    BLOCK_Difficulty_Favorites_Cancel,
    BLOCK_Difficulty_Click_Return,
    BLOCK_Gamepage_Start,
    BLOCK_Gamepage_Click_Restart,
    BLOCK_Gamepage_Click_Return,
    BLOCK_Restart_Show,
    BLOCK_Restart_Click_Cancel,
    BLOCK_Restart_Click_Restart,
    BLOCK_Revival_Show,
    BLOCK_Revival_Click_Thanks,
    BLOCK_Revival_Click_Save,
    BLOCK_Revival_Save_Reward_Show,
    BLOCK_Ending_Show,
    BLOCK_Ending_Click_Home,
    BLOCK_Ending_Click_PlayAgain,
    BLOCK_ContinuePage_Show,
    BLOCK_ContinuePage_Click_Continue,
    BLOCK_ContinuePage_Click_New,
    SeaBattle_Time,
    SeaBattle_Difficulty_WithFriends_Play,
    SeaBattle_Difficulty_WtihBot_Play,
    SeaBattle_Difficulty_Favorites,
    SeaBattle_Difficulty_Favorites_Cancel,
    SeaBattle_Difficulty_Click_Return,
    SeaBattle_Gamepage_Computer_Start,
    SeaBattle_Gamepage_Click_Exit,
    SeaBattle_Gamepage_Click_Random,
    SeaBattle_Gamepage_Click_Save,
    SeaBattle_Gamepage_Friend_Start,
    SeaBattle_Gamepage_Friend_Click_Exit,
    SeaBattle_Gamepage_Friend_Click_Random,
    SeaBattle_Gamepage_Friend_Click_Save,
    SeaBattle_Ending_Suc_Show,
    SeaBattle_Ending_Fail_Show,
    SeaBattle_Ending_Click_Home,
    SeaBattle_Ending_Click_PlayAgain,
    SeaBattle_Red_Suc_Show,
    SeaBattle_Blue_Suc_Show,
    SeaBattle_Returnremind_Show,
    SeaBattle_Returnremind_Click_Yes,
    SeaBattle_Returnremind_Click_No,
    YAZY_Time,
    YAZY_Difficulty_WithFriends_Play,
    YAZY_Difficulty_WtihBot_Play,
    YAZY_Difficulty_Favorites,
    YAZY_Difficulty_Favorites_Cancel,
    YAZY_Difficulty_Click_Return,
    YAZY_Gamepage_Computer_Start,
    YAZY_Gamepage_Click_Return,
    YAZY_Gamepage_Friend_Start,
    YAZY_Ending_Suc_Show,
    YAZY_Ending_Fail_Show,
    YAZY_Ending_Draw_Show,
    YAZY_Ending_Click_Home,
    YAZY_Ending_Click_PlayAgain,
    YAZY_Red_Suc_Show,
    YAZY_Blue_Suc_Show,
    YAZY_Friend_Draw_Show,
    YAZY_ReturnPage_Show,
    YAZY_ReturnPage_Click_Yes,
    YAZY_ReturnPage_Click_No,
    CHECKERS_Difficulty_WithFriends_Play,
    CHECKERS_Difficulty_WtihBot_Play,
    CHECKERS_Difficulty_Favorites,
    CHECKERS_Difficulty_Favorites_Cancel,
    CHECKERS_Difficulty_Click_Return,
    CHECKERS_Gamepage_Computer_Start,
    CHECKERS_Gamepage_Click_Return,
    CHECKERS_Gamepage_Click_Restart,
    CHECKERS_Gamepage_Draw_Show,
    CHECKERS_Gamepage_Click_Draw,
    CHECKERS_Gamepage_Friend_Start,
    CHECKERS_Ending_Suc_Show,
    CHECKERS_Ending_Fail_Show,
    CHECKERS_Ending_Draw_Show,
    CHECKERS_Ending_Click_Home,
    CHECKERS_Ending_Click_PlayAgain,
    CHECKERS_Red_Suc_Show,
    CHECKERS_Blue_Suc_Show,
    CHECKERS_Restart_Show,
    CHECKERS_Restart_Click_Cancel,
    CHECKERS_Restart_Click_Restart,
    CHECKERS_ContinuePage_Show,
    CHECKERS_ContinuePage_Click_Continue,
    CHECKERS_ContinuePage_Click_New,
    LUDO_Difficulty_WithFriends_Play,
    LUDO_Difficulty_WtihBot_Play,
    LUDO_Difficulty_Favorites,
    LUDO_Difficulty_Favorites_Cancel,
    LUDO_Difficulty_Click_Return,
    LUDO_Gamepage_Computer_Start,
    LUDO_Gamepage_Click_Return,
    LUDO_Gamepage_Click_Restart,
    LUDO_Gamepage_Friend_Start,
    LUDO_Ending_Suc_Show,
    LUDO_Ending_Fail_Show,
    LUDO_Ending_Click_Home,
    LUDO_Ending_Click_PlayAgain,
    LUDO_Red_Suc_Show,
    LUDO_Blue_Suc_Show,
    LUDO_ContinuePage_Show,
    LUDO_ContinuePage_Click_Continue,
    LUDO_ContinuePage_Click_New,
    LUDO_RestartPage_Show,
    LUDO_RestartPage_Click_Cancel,
    LUDO_RestartPage_Click_Restart,
};

}  // namespace hub::FirebaseEvent
