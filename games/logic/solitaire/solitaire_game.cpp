/*
 * Holds the state and rules of one game, with no drawing or input. The piles hold card records,
 * while `m_List` holds the codes of stock and waste together: the first `m_ChanceIndex` of them
 * are the waste and are mirrored by the waste pile, so a change to one side must be made to the
 * other. MoveCard asks Accepts, changes the piles and leaves a record of that one step; Draw
 * leaves one too, and Undo consumes it. ToCache and FromCache turn the game into its stored form
 * and back, the latter checking it before handing out a game.
 */
#include "games/logic/solitaire/solitaire_game.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

namespace games::solitaire {
namespace {

// Pile returns a reference, so its answer for an invalid number must be an object that outlives
// the call.
const std::vector<Card> kNoCards;

// Same order as the array of cached foundations in FromCache, which pairs the two by position.
constexpr std::array<int, 4> kFoundations{kHeart, kDiamond, kSpade, kClub};

// Relies on the foundations being numbered consecutively from kHeart in suit order: suit 3 gives
// kHeart + 2.
int FoundationOfSuit(int suit) { return suit >= 1 && suit <= 4 ? kHeart + suit - 1 : -1; }

SolitaireInfo Info(const Card& card, int pile) { return {pile, card.code, card.hide, card.handler}; }

std::vector<SolitaireInfo> Infos(const std::vector<Card>& cards, int pile) {
    std::vector<SolitaireInfo> out;
    out.reserve(cards.size());
    for (const Card& card : cards) out.push_back(Info(card, pile));
    return out;
}

// Returns false so that a check can report and fail in one statement; where an optional is
// returned, callers write `Fail(...), std::nullopt`. A null `error` drops the text.
bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}

}  // namespace

// Goes rank by rank through the suits: 101, 201, 301, 401, 102 and on to 413.
std::vector<int> SolitaireGame::NewDeck() {
    std::vector<int> deck;
    deck.reserve(kDeckSize);
    for (int rank = 1; rank <= 13; ++rank) {
        for (int suit = 1; suit <= 4; ++suit) deck.push_back(suit * 100 + rank);
    }
    return deck;
}

std::vector<int> SolitaireGame::ShuffledDeck(RandomDraw& random) {
    std::vector<int> deck = NewDeck();
    random.Shuffle(deck);
    return deck;
}

// Column n takes the next n cards and only its last lies face up and can be picked up: column 3
// gets deck[3] to deck[5], with deck[5] open. From 52 cards the columns use 28 and the other 24
// become the stock in deck order. A shorter deck is not an error; the later columns stay short or
// empty.
SolitaireGame SolitaireGame::Deal(std::span<const int> deck) {
    SolitaireGame game;
    std::size_t next = 0;
    for (int column = 1; column <= kColumnCount; ++column) {
        std::vector<Card>& pile = game.MutablePile(column);
        for (int k = 0; k < column && next < deck.size(); ++k, ++next) {
            const bool last = k == column - 1;
            pile.push_back({deck[next], !last, last});
        }
    }
    for (; next < deck.size(); ++next) game.m_List.push_back(deck[next]);
    return game;
}

int SolitaireGame::DrawCount(hub::GameDifficulty difficulty) {
    switch (difficulty) {
    case hub::GameDifficulty::Hard: return 3;
    case hub::GameDifficulty::Medium: return 2;
    default: return 1;
    }
}

const std::vector<Card>& SolitaireGame::Pile(int pile) const {
    return IsPile(pile) ? m_Piles[static_cast<std::size_t>(pile)] : kNoCards;
}

// Walks the piles from 1 to kClub, so kClub must stay the highest pile number. A card still in the
// stock lies in no pile and gives nullopt.
std::optional<Place> SolitaireGame::Find(int code) const {
    for (int pile = 1; pile <= kClub; ++pile) {
        const std::vector<Card>& cards = Pile(pile);
        for (std::size_t k = 0; k < cards.size(); ++k) {
            if (cards[k].code == code) return Place{pile, static_cast<int>(k)};
        }
    }
    return std::nullopt;
}

std::optional<Card> SolitaireGame::At(Place place) const {
    const std::vector<Card>& cards = Pile(place.pile);
    if (place.position < 0 || place.position >= static_cast<int>(cards.size())) return std::nullopt;
    return cards[static_cast<std::size_t>(place.position)];
}

// True when the cards from `position` to the end step down by one rank in alternating colours:
// 313, 212, 411 passes, 313, 412 does not. The last card alone passes, and an empty column fails
// since no position is valid. Only codes are compared, not the face-down flags.
bool SolitaireGame::IsContinuous(int pile, int position) const {
    if (!IsColumn(pile)) return false;
    const std::vector<Card>& cards = Pile(pile);
    if (position < 0 || position >= static_cast<int>(cards.size())) return false;
    for (auto k = static_cast<std::size_t>(position); k + 1 < cards.size(); ++k) {
        const int above = cards[k].code;
        const int below = cards[k + 1].code;
        if (!IsOtherColor(above, below) || Rank(below) != Rank(above) - 1) return false;
    }
    return true;
}

// An empty foundation takes the ace of its suit, otherwise the next rank: with 105 on top, 106
// fits and 107 gives -1. Whether the card is free to move is for the caller to check.
int SolitaireGame::FoundationTarget(int code) const {
    const int foundation = FoundationOfSuit(Suit(code));
    if (foundation < 0) return -1;
    const std::vector<Card>& cards = Pile(foundation);
    if (cards.empty()) return Rank(code) == 1 ? foundation : -1;
    return Rank(code) == Rank(cards.back().code) + 1 ? foundation : -1;
}

// An empty column takes a king and no other card; otherwise the column's last card must be one
// rank higher and of the other colour, so 212 fits on 313 or 413 but not on 113. The card's own
// column is left out. What lies on top of the card is not looked at here.
std::vector<int> SolitaireGame::ColumnTargets(int code) const {
    const std::optional<Place> place = Find(code);
    const int own = place ? place->pile : -1;
    std::vector<int> targets;
    for (int column = 1; column <= kColumnCount; ++column) {
        if (column == own) continue;
        const std::vector<Card>& cards = Pile(column);
        const bool fits = cards.empty() ? Rank(code) == 13
                                        : IsOtherColor(code, cards.back().code) && Rank(cards.back().code) == Rank(code) + 1;
        if (fits) targets.push_back(column);
    }
    return targets;
}

// Among several fitting columns the lowest number wins.
int SolitaireGame::ColumnTarget(int code) const {
    const std::vector<int> targets = ColumnTargets(code);
    return targets.empty() ? -1 : targets.front();
}

// Picks where a tapped card goes, or -1. It does not ask CanPickUp; MoveCard does that through
// Accepts before anything changes.
int SolitaireGame::TapTarget(int code) const {
    const std::optional<Place> place = Find(code);
    if (!place) return -1;
    if (IsColumn(place->pile)) {
        const bool last = place->position + 1 == static_cast<int>(Pile(place->pile).size());
        // A card with others on it takes them along, so they must form a run, and a run can only
        // go to a column.
        if (!last) return IsContinuous(place->pile, place->position) ? ColumnTarget(code) : -1;
    } else if (IsFoundation(place->pile)) {
        // A card already on its foundation can only come back down.
        return ColumnTarget(code);
    }
    const int foundation = FoundationTarget(code);
    return foundation >= 0 ? foundation : ColumnTarget(code);
}

// A waste card needs both its flag and the top place, while a column card may have others on it;
// whether those form a run is checked in Accepts.
bool SolitaireGame::CanPickUp(int code) const {
    const std::optional<Place> place = Find(code);
    if (!place) return false;
    const std::vector<Card>& cards = Pile(place->pile);
    const Card& card = cards[static_cast<std::size_t>(place->position)];
    if (card.hide || !card.handler) return false;
    const bool top = place->position + 1 == static_cast<int>(cards.size());
    return place->pile != kWaste || top;
}

bool SolitaireGame::Accepts(int code, int target) const {
    if (!CanPickUp(code)) return false;
    // CanPickUp has already found the card, so the optional holds a value.
    const Place place = *Find(code);
    if (place.pile == target) return false;
    const bool top = place.position + 1 == static_cast<int>(Pile(place.pile).size());
    // Foundations grow one card at a time, so a card with others on it is refused even when its
    // rank fits.
    if (IsFoundation(target)) return top && FoundationTarget(code) == target;
    if (!IsColumn(target)) return false;
    if (IsColumn(place.pile) && !IsContinuous(place.pile, place.position)) return false;
    // Runs exist in columns only; from the waste or a foundation just the top card leaves.
    if (!IsColumn(place.pile) && !top) return false;
    const std::vector<int> targets = ColumnTargets(code);
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

// Moves the card at `from` and everything on it, in order and with their flags, without checking
// any rule. The two piles must differ, because pushing into the vector being walked would
// invalidate the iterators. The waste is handled as a source only; Undo returns a card to it by
// other code.
std::vector<int> SolitaireGame::Transfer(Place from, int target) {
    std::vector<Card>& source = MutablePile(from.pile);
    std::vector<Card>& destination = MutablePile(target);
    std::vector<int> moved;
    const auto begin = source.begin() + from.position;
    for (auto it = begin; it != source.end(); ++it) {
        moved.push_back(it->code);
        destination.push_back(*it);
    }
    source.erase(begin, source.end());
    if (from.pile == kWaste) {
        // The waste's cards are the front of the list: the one that left is its last entry.
        m_ChanceIndex -= static_cast<int>(moved.size());
        // With 5 waste cards and one leaving, the index drops to 4 and entry 4 is erased, so the
        // next stock card slides into that place and becomes the next one drawn.
        m_List.erase(m_List.begin() + m_ChanceIndex, m_List.begin() + m_ChanceIndex + static_cast<int>(moved.size()));
        SetWasteHandlers();
    }
    return moved;
}

std::optional<Move> SolitaireGame::MoveCard(int code, int target) {
    if (!Accepts(code, target)) return std::nullopt;
    const Place from = *Find(code);
    Move move;
    move.from = from.pile;
    move.to = target;
    // The record names the deepest card of the run; Undo finds that card and takes back all that
    // lies on it.
    m_LastCard = code;
    m_IsChance = false;
    m_LastIndex = from.pile;
    m_TurnCard = 0;
    if (IsColumn(from.pile) && from.position > 0) {
        Card& above = MutablePile(from.pile)[static_cast<std::size_t>(from.position - 1)];
        // Lifting a run can uncover a face-down card, which turns up and becomes playable; its
        // code is kept so that Undo can turn it down again. An already open card leaves the turn
        // record at 0.
        if (above.hide) {
            above.hide = false;
            above.handler = true;
            m_TurnCard = above.code;
            move.turned = above.code;
        }
    }
    move.run = Transfer(from, target);
    return move;
}

// Moves up to `count` cards from stock to waste and returns how many came: asking for 3 with 2
// left draws 2. The codes stay in `m_List` and only the index advances. An empty stock returns 0
// and leaves the previous undo record untouched.
int SolitaireGame::Draw(int count) {
    if (StockEmpty()) return 0;
    m_IsChance = true;
    m_LastChanceCount = 0;
    std::vector<Card>& waste = MutablePile(kWaste);
    while (m_LastChanceCount < count && !StockEmpty()) {
        waste.push_back({m_List[static_cast<std::size_t>(m_ChanceIndex)], false, false});
        ++m_ChanceIndex;
        ++m_LastChanceCount;
    }
    // Needed after the loop: the drawn cards were added unplayable, and the former top card must
    // lose its flag.
    SetWasteHandlers();
    return m_LastChanceCount;
}

// Puts the whole waste back into the stock by setting the index to 0, so the cards come again in
// the same order, less those played. Clearing the record means a redeal cannot be undone, nor can
// the step before it.
bool SolitaireGame::Redeal() {
    if (m_List.empty()) return false;
    ClearRecord();
    MutablePile(kWaste).clear();
    m_ChanceIndex = 0;
    return true;
}

// `m_IsChance` selects which half of the record counts: the number of drawn cards or the pile the
// card came from. The undo count is not consulted.
bool SolitaireGame::CanUndo() const { return m_IsChance ? m_LastChanceCount > 0 : m_LastIndex > 0; }

// Takes back the one recorded step and tells the caller which cards went where. The count goes
// down only on success, and the record is cleared afterwards, so a second call in a row returns
// nullopt.
std::optional<Undone> SolitaireGame::Undo() {
    if (!CanUndo()) return std::nullopt;
    Undone undone;
    if (m_IsChance) {
        undone.kind = Undone::Kind::Draw;
        std::vector<Card>& waste = MutablePile(kWaste);
        // A restored record may claim more drawn cards than the waste holds; without the limit the
        // iterator below would run before the beginning.
        const int count = std::min(m_LastChanceCount, static_cast<int>(waste.size()));
        for (auto it = waste.end() - count; it != waste.end(); ++it) undone.cards.push_back(it->code);
        waste.erase(waste.end() - count, waste.end());
        m_ChanceIndex -= count;
        SetWasteHandlers();
    } else {
        const std::optional<Place> place = Find(m_LastCard);
        if (!place) {
            // A record that points at no card (it was checked when restored): nothing to take back.
            ClearRecord();
            return std::nullopt;
        }
        undone.from = place->pile;
        undone.to = m_LastIndex;
        if (m_LastIndex == kWaste) {
            undone.kind = Undone::Kind::Waste;
            std::vector<Card>& source = MutablePile(place->pile);
            Card card = source[static_cast<std::size_t>(place->position)];
            source.erase(source.begin() + place->position);
            card.hide = false;
            MutablePile(kWaste).push_back(card);
            // Mirrors the erase in Transfer: with the index at 4 the code returns to entry 4 and
            // the index becomes 5, so list and waste pile agree again.
            m_List.insert(m_List.begin() + m_ChanceIndex, card.code);
            ++m_ChanceIndex;
            SetWasteHandlers();
            undone.cards.push_back(card.code);
        } else {
            undone.kind = Undone::Kind::Move;
            // The turned card goes face down before the run comes back on it. Hiding moves no
            // card, so `place` still holds for the Transfer below.
            if (m_TurnCard != 0) {
                if (const std::optional<Place> turned = Find(m_TurnCard)) {
                    Card& card = MutablePile(turned->pile)[static_cast<std::size_t>(turned->position)];
                    card.hide = true;
                    card.handler = false;
                    undone.hidden = card.code;
                }
            }
            undone.cards = Transfer(*place, m_LastIndex);
        }
    }
    --m_UndoCount;
    ClearRecord();
    return undone;
}

// True once the rest can be played out without choices, not only when the foundations are full:
// stock and waste are empty and each column is one run from its first card. Columns of no or one
// card need no check.
bool SolitaireGame::IsWin() const {
    if (!m_List.empty()) return false;
    for (int column = 1; column <= kColumnCount; ++column) {
        if (Pile(column).size() >= 2 && !IsContinuous(column, 0)) return false;
    }
    return true;
}

// Sends at most one card per column to the foundations, left to right, and returns the moves; an
// empty result means nothing fitted. A card can open the way for a later column in the same pass:
// with 104 on the heart foundation, column 1 ending in 105 and column 2 in 106 both move, but in
// the reverse order 106 waits for the next pass. After IsWin every pass over non-empty columns
// moves something, since the lowest card left ends a column.
std::vector<Move> SolitaireGame::AutoCompletePass() {
    std::vector<Move> moves;
    for (int column = 1; column <= kColumnCount; ++column) {
        std::vector<Card>& cards = MutablePile(column);
        if (cards.empty()) continue;
        const int target = FoundationTarget(cards.back().code);
        if (target < 0) continue;
        // Copied before pop_back, which destroys the element.
        Card card = cards.back();
        cards.pop_back();
        card.hide = false;
        card.handler = true;
        MutablePile(target).push_back(card);
        moves.push_back({{card.code}, column, target, 0});
    }
    return moves;
}

bool SolitaireGame::ColumnsEmpty() const {
    for (int column = 1; column <= kColumnCount; ++column) {
        if (!Pile(column).empty()) return false;
    }
    return true;
}

// Has to run after each change to the waste pile: it opens all its cards and lets only the last be
// picked up.
void SolitaireGame::SetWasteHandlers() {
    std::vector<Card>& waste = MutablePile(kWaste);
    for (std::size_t k = 0; k < waste.size(); ++k) {
        waste[k].hide = false;
        waste[k].handler = k + 1 == waste.size();
    }
}

// 0 can mean no card because codes start at 101, and -1 means no pile. The undo count belongs to
// the game, not to the step, and stays.
void SolitaireGame::ClearRecord() {
    m_LastCard = 0;
    m_LastIndex = -1;
    m_TurnCard = 0;
    m_IsChance = false;
    m_LastChanceCount = 0;
}

SolitaireCache SolitaireGame::ToCache() const {
    SolitaireCache cache;
    cache.undo = m_UndoCount;
    cache.chance = m_ChanceIndex;
    cache.lastIndex = m_LastIndex;
    cache.lastChanceCount = m_LastChanceCount;
    cache.isChance = m_IsChance;
    cache.list = m_List;
    // Empty columns are written too, so all seven keys are present.
    for (int column = 1; column <= kColumnCount; ++column) cache.cards[std::to_string(column)] = Infos(Pile(column), column);
    cache.heartCards = Infos(Pile(kHeart), kHeart);
    cache.diamondCards = Infos(Pile(kDiamond), kDiamond);
    cache.spadeCards = Infos(Pile(kSpade), kSpade);
    cache.clubCards = Infos(Pile(kClub), kClub);
    // Saves a recorded card with the pile it lies in now, not the one it came from; FromCache
    // compares that pile with where it finds the card.
    const auto record = [this](int code) -> std::optional<SolitaireInfo> {
        if (code == 0) return std::nullopt;
        const std::optional<Place> place = Find(code);
        if (!place) return std::nullopt;
        return Info(*At(*place), place->pile);
    };
    cache.turnCard = record(m_TurnCard);
    cache.lastCard = record(m_LastCard);
    return cache;
}

// Rebuilds a game from stored data, or returns nullopt with the first problem in `error`. All work
// is done on a local game, so a rejected cache never yields a half-filled one.
std::optional<SolitaireGame> SolitaireGame::FromCache(const SolitaireCache& cache, std::string* error) {
    SolitaireGame game;
    std::set<int> seen;
    // One `seen` set serves columns, foundations and list alike, so a card listed in two places is
    // caught.
    const auto take = [&](int code) {
        if (!IsCode(code)) return Fail(error, "card code " + std::to_string(code) + " names no card");
        if (!seen.insert(code).second) return Fail(error, "card " + std::to_string(code) + " appears twice");
        return true;
    };
    const auto fill = [&](const std::vector<SolitaireInfo>& infos, int pile) {
        for (const SolitaireInfo& info : infos) {
            if (!take(info.number)) return false;
            if (info.index != pile) {
                return Fail(error, "card " + std::to_string(info.number) + " says pile " + std::to_string(info.index) +
                                       " but lies in pile " + std::to_string(pile));
            }
            game.MutablePile(pile).push_back({info.number, info.hide, info.handler});
        }
        return true;
    };
    for (const auto& [key, infos] : cache.cards) {
        // A one-character key is read as a digit, \"3\" giving 3; a longer one such as \"10\"
        // becomes -1 and is refused.
        const int column = key.size() == 1 ? key[0] - '0' : -1;
        if (!IsColumn(column)) return Fail(error, "column key \"" + key + "\" names no column"), std::nullopt;
        if (!fill(infos, column)) return std::nullopt;
    }
    const std::array<const std::vector<SolitaireInfo>*, 4> foundations{&cache.heartCards, &cache.diamondCards,
                                                                       &cache.spadeCards, &cache.clubCards};
    for (std::size_t f = 0; f < foundations.size(); ++f) {
        const int pile = kFoundations[f];
        if (!fill(*foundations[f], pile)) return std::nullopt;
        const std::vector<Card>& cards = game.Pile(pile);
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // Position k must hold rank k + 1 of the pile's suit, which FoundationTarget relies on
            // when it looks only at the top card.
            if (FoundationOfSuit(Suit(cards[k].code)) != pile || Rank(cards[k].code) != static_cast<int>(k) + 1) {
                return Fail(error, "foundation " + std::to_string(pile) + " does not run from the ace in its suit"),
                       std::nullopt;
            }
        }
    }
    for (const int code : cache.list) {
        if (!take(code)) return std::nullopt;
    }
    // Valid codes without repeats that also add up to a full deck mean that no card is missing.
    if (seen.size() != kDeckSize) {
        return Fail(error, "the game holds " + std::to_string(seen.size()) + " cards, not one deck"), std::nullopt;
    }
    if (cache.chance < 0 || cache.chance > static_cast<int>(cache.list.size())) {
        return Fail(error, "waste count " + std::to_string(cache.chance) + " lies outside the list"), std::nullopt;
    }
    if (cache.lastIndex != -1 && !IsPile(cache.lastIndex)) {
        return Fail(error, "last pile " + std::to_string(cache.lastIndex) + " names no pile"), std::nullopt;
    }
    game.m_List = cache.list;
    // The waste pile is built from the list and does not pass through `take`, where its codes are
    // already counted and would be seen as duplicates.
    for (int k = 0; k < cache.chance; ++k) game.MutablePile(kWaste).push_back({cache.list[static_cast<std::size_t>(k)], false, false});
    game.m_ChanceIndex = cache.chance;
    game.SetWasteHandlers();
    // A missing record is allowed and leaves 0. A present one must name a card lying in the pile
    // it states, or Undo would act on the wrong place.
    const auto locate = [&](const std::optional<SolitaireInfo>& info, const char* what, int& out) {
        out = 0;
        if (!info) return true;
        const std::optional<Place> place = game.Find(info->number);
        if (!place || place->pile != info->index) {
            return Fail(error, std::string(what) + " " + std::to_string(info->number) + " is not in pile " +
                                   std::to_string(info->index));
        }
        out = info->number;
        return true;
    };
    if (!locate(cache.lastCard, "last card", game.m_LastCard) || !locate(cache.turnCard, "turned card", game.m_TurnCard)) {
        return std::nullopt;
    }
    // A nonzero last card also guarantees that `cache.lastCard` holds a value, so reading its
    // index below is valid.
    if (game.m_LastCard != 0 && !IsColumn(cache.lastIndex)) {
        // A card that came from the waste or a foundation goes back alone: it must be its pile's top.
        const std::vector<Card>& pile = game.Pile(cache.lastCard->index);
        if (pile.empty() || pile.back().code != game.m_LastCard) {
            return Fail(error, "last card " + std::to_string(game.m_LastCard) + " is not the top of its pile"), std::nullopt;
        }
    }
    game.m_LastIndex = cache.lastIndex;
    game.m_IsChance = cache.isChance;
    // Negative counts become 0, which makes a recorded draw not undoable; the upper limit is
    // applied in Undo.
    game.m_LastChanceCount = std::max(0, cache.lastChanceCount);
    game.m_UndoCount = cache.undo;
    // A move's undo needs the card that moved.
    if (!game.m_IsChance && game.m_LastIndex > 0 && game.m_LastCard == 0) game.m_LastIndex = -1;
    return game;
}

}  // namespace games::solitaire
