// A solitaire game at Easy left with Back one move from the win: the stock is empty, the waste
// holds the jack of diamonds, whose foundation waits at the ten, and the columns are ordered runs
// (the two top cards of columns 1 and 2 face down), so the auto-complete plays the rest.
#include <array>
#include <string>
#include <vector>

#include "games/logic/solitaire/solitaire_cache.h"
#include "hub/save_data.h"
#include "tests/e2e/setup/setup.h"

void e2e_setup::WriteSavedData() {
    using games::solitaire::SolitaireInfo;
    games::solitaire::SolitaireCache cache;
    // Codes: suit × 100 + rank; a negative code lies face down.
    const std::array<std::vector<int>, 4> columns{{{-413, -212, 311}, {-313, -112, 411}, {213, 412, 111}, {113, 312}}};
    for (int column = 1; column <= 7; ++column) {
        auto& cards = cache.cards[std::to_string(column)];
        if (column > 4) continue;
        for (const int code : columns[static_cast<std::size_t>(column - 1)]) {
            cards.push_back({column, code < 0 ? -code : code, code < 0, code > 0});
        }
    }
    for (int rank = 1; rank <= 10; ++rank) {
        cache.heartCards.push_back({11, 100 + rank, false, true});
        cache.diamondCards.push_back({12, 200 + rank, false, true});
        cache.spadeCards.push_back({13, 300 + rank, false, true});
        cache.clubCards.push_back({14, 400 + rank, false, true});
    }
    cache.list = {211};
    cache.chance = 1;
    hub::SaveData::UpdateSolitaireGameCache(hub::GameDifficulty::Easy, cache);
}
