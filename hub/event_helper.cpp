/*
 * Sends the hub's analytics events and keeps the first-day play statistics behind the milestone
 * events. The LogEvent overloads forward to the report manager for Firebase, and LogAdjustEvent
 * forwards to it for Adjust. AddPlayTimes and AddPlayGames do nothing after the first day; until
 * then they update a total in encrypted preferences, save it, and compare it with the milestones.
 * A stored flag for each milestone keeps it from being sent again in later calls or sessions.
 */
#include "hub/event_helper.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/runtime/c_secure_prefs.h"
#include "framework/util/log.h"
#include "hub/adjust_event.h"
#include "hub/constants.h"
#include "hub/time_utilities.h"
#include "sdk/events/event_report_mgr.h"

namespace hub {
namespace {

using sdk::EventPlatform;

sdk::EventReportMgr& Reports() { return sdk::EventReportMgr::S(); }

// A once flag counts as set when its value reads as the integer 1.
bool FlagSet(const std::string& key) {
    // Checks for the key first, so a flag that was never written counts as unset.
    return fw::CSecurePrefs::HasKey(key) && fw::CSecurePrefs::GetInt(key, 0, Constants::EncryptionPrefs) == 1;
}

void SetFlag(const std::string& key) {
    // Written as text although FlagSet reads an integer; the two must keep agreeing on the value 1
    // and on the encryption argument.
    fw::CSecurePrefs::SetString(key, "1", Constants::EncryptionPrefs);
    fw::CSecurePrefs::Save();
}

// Sends a milestone to analytics under its name and to attribution as its token.
void SendMilestone(const std::string& name) {
    EventHelper::LogEvent(name);
    EventHelper::LogAdjustEvent(AdJustEvent::Token(name));
}

std::vector<std::string> PlayedGames() {
    const auto text =
        fw::CSecurePrefs::GetString(Constants::KEY_GAME_USER_DAY0_PLAYED_GAMES, "[]", Constants::EncryptionPrefs);
    // Parsing runs with exceptions off, so malformed text yields a discarded value that is not an
    // array, and the result is an empty list. Entries that are not strings are dropped one by one.
    const nlohmann::json list = nlohmann::json::parse(text.value_or("[]"), nullptr, false);
    std::vector<std::string> games;
    if (!list.is_array()) return games;
    for (const auto& item : list) {
        if (item.is_string()) games.push_back(item.get<std::string>());
    }
    return games;
}

}  // namespace

void EventHelper::LogEvent(std::string_view evt) { Reports().ReportEvent(evt, EventPlatform::Firebase); }

void EventHelper::LogEvent(std::string_view evt, std::string_view argName, std::int32_t argValue) {
    Reports().ReportEvent(evt, argName, argValue, EventPlatform::Firebase);
}

void EventHelper::LogEvent(std::string_view evt, std::string_view argName, std::int64_t argValue) {
    // Sent as a double, which holds whole numbers exactly up to 2^53.
    Reports().ReportEvent(evt, argName, static_cast<double>(argValue), EventPlatform::Firebase);
}

void EventHelper::LogEvent(std::string_view evt, std::string_view argName, float argValue) {
    Reports().ReportEvent(evt, argName, static_cast<double>(argValue), EventPlatform::Firebase);
}

void EventHelper::LogEvent(std::string_view evt, std::string_view argName, std::string_view argValue) {
    Reports().ReportEvent(evt, argName, argValue, EventPlatform::Firebase);
}

// Takes a flat list of alternating names and values: "game_type", "Ludo", "Time", 12 becomes two
// arguments. An empty list sends the plain event. An odd length sends the plain event too and then
// throws, so the event itself is still counted.
void EventHelper::LogEvent(std::string_view evt, const std::vector<sdk::EventValue>& args) {
    if (args.empty()) return LogEvent(evt);
    if (args.size() % 2 != 0) {
        LogEvent(evt);
        throw std::invalid_argument("LogEvent Params Length Error");
    }
    sdk::EventArgs map;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const auto* key = std::get_if<std::string>(&args[i]);
        // A name that is not a string gives up all arguments, including pairs already collected,
        // and sends the bare event.
        if (!key) return LogEvent(evt);
        map.Set(*key, args[i + 1]);
    }
    Reports().ReportEvent(evt, map, EventPlatform::Firebase);
}

void EventHelper::LogAdjustEvent(std::string_view evt) { Reports().ReportEvent(evt, EventPlatform::Adjust); }

// The prefixes are fixed analytics names and often differ from the type's own name, such as "Row"
// for Game4InRow or "NumberSlide" for Game2048, so they cannot be derived from the enum.
std::optional<std::string_view> EventHelper::AnalyticsPrefix(GameType type) {
    switch (type) {
        case GameType::ColorConnect: return "Connect";
        case GameType::TwoDots: return "Dots";
        case GameType::NumberPuzzle: return "Number";
        case GameType::WordSearch: return "Search";
        case GameType::WaterSort: return "WaterSort";
        case GameType::Watermelon: return "Watermelon";
        case GameType::Minesweeper: return "Minesweeper";
        case GameType::Sudoku: return "Sudoku";
        case GameType::TicTacToe: return "TICTACTOE";
        case GameType::Game2048: return "NumberSlide";
        case GameType::Solitaire: return "Solitaire";
        case GameType::Snake: return "Snake";
        case GameType::Memory: return "Memory";
        case GameType::HiddenGhosts: return "HiddenGhost";
        case GameType::Chess: return "Chess";
        case GameType::ChessPuzzle: return "ChessPuzzle";
        case GameType::Game4InRow: return "Row";
        case GameType::DotsAndBoxs: return "DotsAndBoxes";
        case GameType::WordGuess: return "Guess";
        case GameType::DrawOneLine: return "Line";
        case GameType::SoundMemory: return "Sound";
        case GameType::Block: return "BLOCK";
        case GameType::SeaBattle: return "SeaBattle";
        case GameType::Yazy: return "YAZY";
        case GameType::KnifeThrower: return "KnifeThrower";
        case GameType::Ludo: return "LUDO";
        case GameType::Checkers: return "CHECKERS";
        default: return std::nullopt;
    }
}

bool EventHelper::HasPlayTimeEvent(GameType type) {
    // Ludo and Checkers have a prefix but no play-time event of their own, so a prefix alone is
    // not enough.
    return AnalyticsPrefix(type) && type != GameType::Ludo && type != GameType::Checkers;
}

void EventHelper::SendGameTimes(GameType type, float times) {
    // The names are built as std::string because the list overload accepts a name only when it
    // holds that type.
    LogEvent("Game_Time", {std::string("game_type"), fw::EnumToString(type), std::string("Time"), times});
    // HasPlayTimeEvent is true only when a prefix exists, which makes the dereference valid.
    // Sudoku sends "Sudoku_Time"; Ludo sends just the general event above.
    if (HasPlayTimeEvent(type)) LogEvent(std::string(*AnalyticsPrefix(type)) + "_Time", "Time", times);
}

void EventHelper::AddPlayTimes(float time) {
    if (!TimeUtilities::IsFirstDay()) return;
    // The total is kept in seconds and the milestones are in minutes: 590 s stored plus 20 s
    // played gives 610 s, about 10.17 minutes.
    const float total =
        fw::CSecurePrefs::GetFloat(Constants::KEY_GAME_USER_DAY0_PLAYED_TIME, 0.0f, Constants::EncryptionPrefs) + time;
    fw::CSecurePrefs::SetFloat(Constants::KEY_GAME_USER_DAY0_PLAYED_TIME, total, Constants::EncryptionPrefs);
    fw::CSecurePrefs::Save();
    const float minutes = total / 60.0f;
    fw::Log::i(fmt::format("[AddPlayTimes] Played Time = {}秒, {}分钟", sdk::EventValueText(total),
                           sdk::EventValueText(minutes)));
    for (int threshold : kPlayTimeMilestones) {
        const std::string flag = fmt::format("{}_{}", Constants::KEY_GAME_SEND_DAY0_PLAYED_TIME_EVENT, threshold);
        // Compares with "reached or passed", since one long session can jump over several
        // thresholds; the loop then sends each one that is not yet flagged.
        if (minutes < static_cast<float>(threshold) || FlagSet(flag)) continue;
        // The flag is saved before sending, so an interruption between the two loses a milestone
        // rather than repeating it.
        SetFlag(flag);
        SendMilestone(fmt::format("User_Playtime_{}", threshold));
    }
}

void EventHelper::AddPlayGames(GameType type) {
    if (!TimeUtilities::IsFirstDay()) return;
    std::vector<std::string> games = PlayedGames();
    const std::string name = fw::EnumToString(type);
    // Counts distinct games: opening one again leaves the list unchanged and skips the milestone
    // check.
    if (std::find(games.begin(), games.end(), name) != games.end()) {
        fw::Log::i("[AddPlayGames] 打开过");
        return;
    }
    games.push_back(name);
    fw::CSecurePrefs::SetString(Constants::KEY_GAME_USER_DAY0_PLAYED_GAMES, nlohmann::json(games).dump(),
                                Constants::EncryptionPrefs);
    fw::CSecurePrefs::Save();
    const int count = static_cast<int>(games.size());
    fw::Log::i(fmt::format("[AddPlayGames] Played Game = {}", count));
    // Equality is enough here, unlike for play time, because each new game raises the count by
    // exactly one and no milestone can be jumped over.
    if (std::find(kPlayGamesMilestones.begin(), kPlayGamesMilestones.end(), count) == kPlayGamesMilestones.end()) return;
    const std::string flag = fmt::format("{}_{}", Constants::KEY_GAME_SEND_DAY0_PLAYED_GAMES_EVENT, count);
    // Still needed although counts normally rise: if the stored list became unreadable, counting
    // would start again from one and meet the same milestones.
    if (FlagSet(flag)) return;
    SetFlag(flag);
    SendMilestone(fmt::format("User_Playgames_{}", count));
}

}  // namespace hub
