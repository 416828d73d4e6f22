#pragma once
// EffectLinks: what the effect panel's dialogs and prompts ask of the services around them:
// analytics, sounds, the rewarded advertisement, the way home, the toast and the saved scores and
// levels. Every such call goes through EffectServices(), so the services stay in one place and
// tests can put a recording stand-in in their stead.
//
// The default links forward to the hub's services; SetEffectLinks replaces them for the process
// (tests), SetEffectLinks(nullptr) restores the default. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hub/game_difficulty.h"
#include "hub/game_type.h"

namespace hub {

// The scores a score dialog shows, for one game and difficulty.
struct ScoreBoard {
    int score = 0;  // the last game's
    int todayMax = 0;
    int weekMax = 0;
    int allTimeMax = 0;
};

class EffectLinks {
public:
    virtual ~EffectLinks() = default;

    // Analytics: an event by name alone, or with one text parameter.
    virtual void LogEvent(const std::string& evt) = 0;
    virtual void LogEvent(const std::string& evt, const std::string& argName, const std::string& argValue) = 0;
    virtual void PlaySound(std::string_view clip) = 0;
    // False when no rewarded advertisement could be shown; `callback` then never runs.
    virtual bool ShowReward(std::function<void(bool earned)> callback) = 0;
    // Reopens the home page for the game left, under the self-closing transition.
    virtual void ToHome(GameType type) = 0;
    virtual void ShowMessage(const std::string& text, float seconds) = 0;
    // The stored next level of a level game at a difficulty; 0 for games without stored levels.
    virtual int GetGameLevel(GameType type, GameDifficulty difficulty) = 0;
    // Stores the last score as today's, this week's and the all-time best where strictly greater,
    // for the games whose bests the score dialog updates (fruit merging, 2048, sound memory).
    virtual void UpdateScore(GameType type, GameDifficulty difficulty) = 0;
    virtual ScoreBoard GetScores(GameType type, GameDifficulty difficulty) = 0;
    // The localised text of a key name ("no_" + name when missing).
    virtual std::string GetText(std::string_view keyName) = 0;
};

EffectLinks& EffectServices();
void SetEffectLinks(std::unique_ptr<EffectLinks> links);

// The analytics value of a difficulty: its name in lower case ("none" for None).
std::string DifficultyParam(GameDifficulty difficulty);

}  // namespace hub
