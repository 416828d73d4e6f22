#pragma once
// The records of an unfinished solitaire game as the preference store keeps it (JSON through
// hub::SaveData, one per difficulty). SolitaireInfo is one card: its pile number, its code
// (suit × 100 + rank) and its face-down and pick-up flags. SolitaireCache is the game: the columns
// by their number ("1" to "7", deepest card first), the four foundations bottom to top, the codes
// of the stock and the waste in draw order (`chance` of them, from the front, form the waste),
// the last move's record and the game's undo count. The waste's cards have no records of their
// own: they are the first `chance` codes of `list`.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::solitaire {

struct SolitaireInfo {
    int index = 0;
    int number = 0;
    bool hide = false;
    bool handler = false;

    bool operator==(const SolitaireInfo&) const = default;

    static void DescribeJson(fw::JsonFields<SolitaireInfo>& f) {
        f.Add("index", &SolitaireInfo::index)
            .Add("number", &SolitaireInfo::number)
            .Add("hide", &SolitaireInfo::hide)
            .Add("handler", &SolitaireInfo::handler);
    }
};

struct SolitaireCache {
    std::map<std::string, std::vector<SolitaireInfo>> cards;
    std::vector<SolitaireInfo> heartCards;
    std::vector<SolitaireInfo> diamondCards;
    std::vector<SolitaireInfo> spadeCards;
    std::vector<SolitaireInfo> clubCards;
    std::vector<int> list;
    int lastIndex = -1;
    std::optional<SolitaireInfo> turnCard;
    std::optional<SolitaireInfo> lastCard;
    bool isChance = false;
    int lastChanceCount = 0;
    int chance = 0;
    int undo = 1;

    static void DescribeJson(fw::JsonFields<SolitaireCache>& f) {
        f.Add("cards", &SolitaireCache::cards)
            .Add("heartCards", &SolitaireCache::heartCards)
            .Add("diamondCards", &SolitaireCache::diamondCards)
            .Add("spadeCards", &SolitaireCache::spadeCards)
            .Add("clubCards", &SolitaireCache::clubCards)
            .Add("list", &SolitaireCache::list)
            .Add("lastIndex", &SolitaireCache::lastIndex)
            .Add("turnCard", &SolitaireCache::turnCard)
            .Add("lastCard", &SolitaireCache::lastCard)
            .Add("isChance", &SolitaireCache::isChance)
            .Add("lastChanceCount", &SolitaireCache::lastChanceCount)
            .Add("chance", &SolitaireCache::chance)
            .Add("undo", &SolitaireCache::undo);
    }
};

}  // namespace games::solitaire
