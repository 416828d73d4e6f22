#pragma once
// The plain records of checkers: one piece (CheckersChessCache), one single step or jump
// (CheckersHistory) and the unfinished game against the computer as the preference store keeps it
// (CheckersCache, JSON through hub::SaveData, one per difficulty). "isWhite" means the red side.

#include <vector>

#include "framework/runtime/json_mapping.h"

namespace games::checkers {

struct CheckersChessCache {
    int x = 0;
    int y = 0;
    bool isWhite = false;
    bool isKing = false;

    CheckersChessCache Copy() const { return *this; }

    static void DescribeJson(fw::JsonFields<CheckersChessCache>& f) {
        f.Add("x", &CheckersChessCache::x)
            .Add("y", &CheckersChessCache::y)
            .Add("isWhite", &CheckersChessCache::isWhite)
            .Add("isKing", &CheckersChessCache::isKing);
    }
    friend bool operator==(const CheckersChessCache&, const CheckersChessCache&) = default;
};

struct CheckersHistory {
    bool isWhite = false;  // side of the mover
    bool isKing = false;   // the mover was a king before this move
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    bool isEat = false;      // the move captured
    bool isEatKing = false;  // the captured piece was a king
    int eatX = 0;            // the captured cell; 0 when nothing was captured
    int eatY = 0;
    bool isEatMore = false;  // made while continuing a capture

    static void DescribeJson(fw::JsonFields<CheckersHistory>& f) {
        f.Add("isWhite", &CheckersHistory::isWhite)
            .Add("isKing", &CheckersHistory::isKing)
            .Add("fromX", &CheckersHistory::fromX)
            .Add("fromY", &CheckersHistory::fromY)
            .Add("toX", &CheckersHistory::toX)
            .Add("toY", &CheckersHistory::toY)
            .Add("isEat", &CheckersHistory::isEat)
            .Add("isEatKing", &CheckersHistory::isEatKing)
            .Add("eatX", &CheckersHistory::eatX)
            .Add("eatY", &CheckersHistory::eatY)
            .Add("isEatMore", &CheckersHistory::isEatMore);
    }
    friend bool operator==(const CheckersHistory&, const CheckersHistory&) = default;
};

struct CheckersCache {
    int turnCount = 0;
    bool isWhite = false;  // red to move
    bool isPlayed = false;
    int red = 0;
    int blue = 0;
    std::vector<CheckersChessCache> chesses;
    std::vector<CheckersHistory> histories;

    static void DescribeJson(fw::JsonFields<CheckersCache>& f) {
        f.Add("turnCount", &CheckersCache::turnCount)
            .Add("isWhite", &CheckersCache::isWhite)
            .Add("isPlayed", &CheckersCache::isPlayed)
            .Add("red", &CheckersCache::red)
            .Add("blue", &CheckersCache::blue)
            .Add("chesses", &CheckersCache::chesses)
            .Add("histories", &CheckersCache::histories);
    }
};

}  // namespace games::checkers
