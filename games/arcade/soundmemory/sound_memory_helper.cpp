/*
 * Generates sound memory sequences step by step, maps tile indices to clips, and formats a
 * sequence as text. GetSoundOrderList feeds the last step back into GetNextSoundOrder, which picks
 * the generator for the difficulty. The generators keep no state: the previous step and the
 * RandomDraw are passed in, so the order of draws decides the result.
 */
#include "games/arcade/soundmemory/sound_memory_helper.h"

#include <stdexcept>

#include "hub/constants.h"
#include "hub/save_data.h"

namespace games::soundmemory {
namespace {

// A null pointer and an empty step both mean the start of a round; callers test this before
// reading front().
bool IsFirst(const SoundStep* last) { return last == nullptr || last->empty(); }

int DrawTile(int sounds, RandomDraw& draw) { return draw.Range(0, sounds); }

// Redraws until the tile differs, so the number of draws varies: with other = 2, draws of 2, 2, 0
// return 0 after three.
int DrawOtherThan(int sounds, int other, RandomDraw& draw) {
    int tile = 0;
    do {
        tile = DrawTile(sounds, draw);
    } while (tile == other);
    return tile;
}

// Two tiles a then b, redrawn together until they differ, kept in that order.
SoundStep DrawPair(int sounds, RandomDraw& draw) {
    int a = 0;
    int b = 0;
    do {
        a = DrawTile(sounds, draw);
        b = DrawTile(sounds, draw);
    } while (a == b);
    return {a, b};
}

// The chance is drawn before the tile, and a first step draws no chance at all. With repeatChance
// 0.2, a value of 0.15 repeats the previous tile, while 0.5 goes on to draw a different one.
SoundStep OneTileNext(int sounds, const SoundStep* last, float repeatChance, RandomDraw& draw) {
    if (IsFirst(last)) return {DrawTile(sounds, draw)};
    const int previous = last->front();
    if (draw.Value() < repeatChance) return {previous};
    return {DrawOtherThan(sounds, previous, draw)};
}

// Three is the minimum because the step after a pair excludes two tiles; with two tiles that loop
// could never end.
void CheckTiles(int sounds) {
    if (sounds < SoundMemoryHelper::kMinTiles) {
        throw std::invalid_argument("sound memory needs at least 3 tiles, not " + std::to_string(sounds));
    }
}

}  // namespace

SoundOrder SoundMemoryHelper::GetSoundOrderList(hub::GameDifficulty difficulty, int sounds, int count,
                                                RandomDraw& draw) {
    CheckTiles(sounds);
    SoundOrder order;
    // A negative count would turn into a huge size_t, so it reserves nothing, and the loop then
    // returns an empty order.
    order.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int k = 0; k < count; ++k) {
        // The pointer into order is used up before push_back can move the elements, since the new
        // step is complete by then.
        order.push_back(GetNextSoundOrder(difficulty, sounds, order.empty() ? nullptr : &order.back(), draw));
    }
    return order;
}

SoundStep SoundMemoryHelper::GetNextSoundOrder(hub::GameDifficulty difficulty, int sounds, const SoundStep* lastOrder,
                                               RandomDraw& draw) {
    CheckTiles(sounds);
    switch (difficulty) {
        case hub::GameDifficulty::Hard: return GetHardNextSoundOrder(sounds, lastOrder, draw);
        case hub::GameDifficulty::Medium: return GetMediumNextSoundOrder(sounds, lastOrder, draw);
        default: return GetEasyNextSoundOrder(sounds, lastOrder, draw);
    }
}

SoundStep SoundMemoryHelper::GetEasyNextSoundOrder(int sounds, const SoundStep* lastOrder, RandomDraw& draw) {
    return OneTileNext(sounds, lastOrder, kEasyRepeatChance, draw);
}

SoundStep SoundMemoryHelper::GetMediumNextSoundOrder(int sounds, const SoundStep* lastOrder, RandomDraw& draw) {
    return OneTileNext(sounds, lastOrder, kMediumRepeatChance, draw);
}

// After a single tile, a value of 0.3 gives a different single and 0.7 gives a pair. That pair is
// drawn without regard to the previous tile, so it may contain it.
SoundStep SoundMemoryHelper::GetHardNextSoundOrder(int sounds, const SoundStep* lastOrder, RandomDraw& draw) {
    if (IsFirst(lastOrder)) {
        if (draw.Value() < kHardFirstSingleChance) return {DrawTile(sounds, draw)};
        return DrawPair(sounds, draw);
    }
    // No chance is drawn after a pair. After [0, 3] on four tiles, the loop ends on 1 or 2.
    if (lastOrder->size() >= 2) {
        const int c = (*lastOrder)[0];
        const int d = (*lastOrder)[1];
        int tile = 0;
        do {
            tile = DrawTile(sounds, draw);
        } while (tile == c || tile == d);
        return {tile};
    }
    const int c = lastOrder->front();
    if (draw.Value() < kHardSingleAfterSingle) return {DrawOtherThan(sounds, c, draw)};
    return DrawPair(sounds, draw);
}

std::string_view SoundMemoryHelper::TileSound(hub::GameDifficulty difficulty, int index) {
    using C = hub::Constants;
    if (difficulty == hub::GameDifficulty::Easy) {
        switch (index) {
            case 0: return C::SoundSoundMemoryBlue;
            case 1: return C::SoundSoundMemoryGreen;
            case 2: return C::SoundSoundMemoryRed;
            default: return {};
        }
    }
    switch (index) {
        case 0: return C::SoundSoundMemoryBlue;
        case 1: return C::SoundSoundMemoryGreen;
        case 2: return C::SoundSoundMemoryYellow;
        case 3: return C::SoundSoundMemoryRed;
        default: return {};
    }
}

std::string SoundMemoryHelper::FormatSoundOrder(const SoundOrder& order) {
    std::string text;
    for (const SoundStep& step : order) {
        for (int index : step) text += std::to_string(index) + " ";
        text += ",";
    }
    return text;
}

// Takes no score, so the new score must already be stored through SaveData.
void SoundMemoryHelper::UpdateScore(hub::GameDifficulty difficulty) { hub::SaveData::UpdateSoundMemoryBestScores(difficulty); }

}  // namespace games::soundmemory
