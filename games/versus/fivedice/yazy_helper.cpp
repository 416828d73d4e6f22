/*
 * Scores dice for the card and makes the rolls, some of them weighted. RowScore sends each row to
 * its scoring function. GetBotRollNumbers picks a pattern by percentage, while
 * GetPlayerRollNumbers rolls plainly unless the scores and the held dice allow steering; then
 * GetRandomRule chooses a pattern the held dice can still reach and one of the value functions
 * completes it. In a request, 0 marks a free die, and every draw comes from the RandomDraw passed
 * in.
 */
#include "games/versus/fivedice/yazy_helper.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/util/log.h"
#include "framework/util/number_text.h"

namespace games::fivedice {
namespace {

// The upper end of Range is exclusive, so this gives 1 to 6.
int Face(RandomDraw& random) { return random.Range(1, 7); }

// A face drawn again until it is none of `others`.
int OtherFace(RandomDraw& random, std::initializer_list<int> others) {
    // Ends only if some face is left out of `others`; the callers here exclude one or two.
    for (;;) {
        const int face = Face(random);
        if (std::find(others.begin(), others.end(), face) == others.end()) return face;
    }
}

// How often each face 1 to 6 shows among the non-zero entries (index = face).
std::array<int, 7> Counts(std::span<const int> dice) {
    std::array<int, 7> counts{};
    for (int value : dice) {
        if (value >= 1 && value <= 6) ++counts[static_cast<std::size_t>(value)];
    }
    return counts;
}

// The non-zero entries in die order.
std::vector<int> Held(const Dice& request) {
    std::vector<int> held;
    for (int value : request) {
        if (value != 0) held.push_back(value);
    }
    return held;
}

// Writes `missing`, shuffled, into the zero entries from position 0 up. A request that leaves
// free entries over (never with three dice held and the completion possible) rolls them plainly.
Dice Fill(Dice request, std::vector<int> missing, RandomDraw& random) {
    // Shuffled so that the completing faces do not land in a fixed order on the free dice.
    random.Shuffle(missing);
    std::size_t next = 0;
    for (int& value : request) {
        if (value != 0) continue;
        value = next < missing.size() ? missing[next++] : Face(random);
    }
    return request;
}

std::string Text(bool value) { return fw::ToText(value); }

}  // namespace

int YazyHelper::RowScore(std::span<const int> dice, int row) {
    // Rows 0 to 5 count the faces 1 to 6, hence row + 1.
    if (row >= 0 && row <= 5) return GetDicesOnlyNumberValue(dice, row + 1);
    switch (row) {
        case 6: return GetDicesOfKind(dice, 3);
        case 7: return GetDicesOfKind(dice, 4);
        case 8: return GetRule9DicesValue(dice);
        case 9: return GetRule10DicesValue(dice);
        case 10: return GetRule11DicesValue(dice);
        default: return 0;
    }
}

int YazyHelper::GetDicesOnlyNumberValue(std::span<const int> dice, int face) {
    return face * static_cast<int>(std::count(dice.begin(), dice.end(), face));
}

int YazyHelper::GetDicesOfKind(std::span<const int> dice, int count) {
    const std::array<int, 7> counts = Counts(dice);
    // Index 0 is no face and is skipped. More than `count` equal dice also qualify, and the score
    // is the sum of all the dice: 3, 3, 3, 5, 6 with count 3 gives 20.
    const bool made = std::any_of(counts.begin() + 1, counts.end(), [count](int n) { return n >= count; });
    return made ? GetDicesValueSum(dice) : 0;
}

int YazyHelper::GetDicesValueSum(std::span<const int> dice) {
    int sum = 0;
    for (int value : dice) sum += value;
    return sum;
}

// Needs one face exactly three times and another exactly twice: 2, 2, 5, 5, 5 gives 25, while five
// equal dice show a single face and give 0.
int YazyHelper::GetRule9DicesValue(std::span<const int> dice) {
    const std::array<int, 7> counts = Counts(dice);
    int faces = 0;
    bool three = false, two = false;
    for (int face = 1; face <= 6; ++face) {
        const int n = counts[static_cast<std::size_t>(face)];
        if (n == 0) continue;
        ++faces;
        three = three || n == 3;
        two = two || n == 2;
    }
    return faces == 2 && three && two ? 25 : 0;
}

int YazyHelper::GetRule10DicesValue(std::span<const int> dice) {
    std::vector<int> sorted(dice.begin(), dice.end());
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        // A repeated face fails here as well as a gap, so five dice pass only as 1 to 5 or 2 to 6.
        if (sorted[i] != sorted[i - 1] + 1) return 0;
    }
    return 40;
}

int YazyHelper::GetRule11DicesValue(std::span<const int> dice) {
    const std::array<int, 7> counts = Counts(dice);
    return std::any_of(counts.begin() + 1, counts.end(), [](int n) { return n >= 5; }) ? 50 : 0;
}

Dice YazyHelper::GetRollNumbers(Dice request, RandomDraw& random) {
    // Held entries are overwritten too; this does no harm because YazyGame::Roll ignores the
    // values at held positions.
    for (int& value : request) value = Face(random);
    return request;
}

Dice YazyHelper::GetBotRollNumbers(RandomDraw& random) {
    // One draw from 1 to 100 picks the pattern: 1 five of a kind, 2 to 4 a straight, 5 to 9 three
    // and two, 10 to 14 four of a kind, 15 to 39 three of a kind, 40 and up a plain roll, which
    // may still form a pattern by chance.
    const int r = random.Range(1, 101);
    Dice dice{};
    if (r == 1) {
        dice.fill(Face(random));
        return dice;
    }
    if (r >= 40) return GetRollNumbers(dice, random);
    if (r <= 4) {
        // Starts at 1 or 2, as a run of five from 3 would pass 6.
        const int s = random.Range(1, 3);
        dice = {s, s + 1, s + 2, s + 3, s + 4};
    } else if (r <= 9) {
        const int a = Face(random);
        const int b = OtherFace(random, {a});
        dice = {a, a, a, b, b};
    } else if (r <= 14) {
        const int a = Face(random);
        const int b = OtherFace(random, {a});
        dice = {a, a, a, a, b};
    } else {
        const int a = Face(random);
        const int b = OtherFace(random, {a});
        // Must differ from both a and b, or the dice would become four of a kind or three and two.
        const int c = OtherFace(random, {a, b});
        dice = {a, a, a, b, c};
    }
    random.Shuffle(std::span<int>(dice));
    return dice;
}

// The lead in points blue needs before red's rolls may be steered; 0, for any other difficulty,
// switches the score test off.
int YazyHelper::SteerLead(hub::GameDifficulty difficulty) {
    switch (difficulty) {
        case hub::GameDifficulty::Easy: return 31;
        case hub::GameDifficulty::Medium: return 41;
        case hub::GameDifficulty::Hard: return 51;
        default: return 0;
    }
}

Dice YazyHelper::GetPlayerRollNumbers(hub::GameDifficulty difficulty, Dice request, int rollNumber, int redScore,
                                      int blueScore, RandomDraw& random) {
    const int threshold = SteerLead(difficulty);
    // On Medium, blue 101 against red 60 is a lead of 41 and just qualifies; 40 would not.
    const bool behind = threshold == 0 || blueScore - redScore >= threshold;
    // The first roll has nothing to build on, and with two or fewer dice held the roll stays
    // plain.
    if (rollNumber == 1 || !behind || Held(request).size() <= 2) return GetRollNumbers(request, random);
    const int rule = GetRandomRule(request, rollNumber, random);
    fw::Log::i("use rule = " + std::to_string(rule));
    switch (rule) {
        case 11: return GetRandomRule11Values(request);
        case 10: return GetRandomRule10Values(request, random);
        case 9: return GetRandomRule9Values(request, random);
        default: return GetRollNumbers(request, random);
    }
}

// Returns 9, 10 or 11, or 0 for a plain roll. It draws at most once, and not at all when no
// pattern fits, which matters to a scripted source. The chances rise from the second roll to the
// third.
int YazyHelper::GetRandomRule(const Dice& request, int rollNumber, RandomDraw& random) {
    const bool rule9 = CheckCanGroupRule9(request);
    const bool rule10 = CheckCanGroupRule10(request);
    const bool rule11 = CheckCanGroupRule11(request);
    fw::Log::i("[GetRandomRule] rule9 = " + Text(rule9) + " rule10 = " + Text(rule10) + " rule11 = " + Text(rule11));
    const bool second = rollNumber == 2, third = rollNumber == 3;
    auto draw = [&random](const char* text) {
        const float v = random.Value();
        fw::Log::i(std::string(text) + fw::ToText(v));
        return v;
    };
    // With three or more dice held this excludes the other two patterns, since it needs distinct
    // faces and they need a repeat.
    if (rule10) {
        const float v = draw("[GetRandomRule] rule10, random = ");
        return (second && v < 0.2f) || (third && v < 0.4f) ? 10 : 0;
    }
    if (rule9 && rule11) {
        const float v = draw("[GetRandomRule] rule9 && rule11, random = ");
        // The limits are cumulative over the same draw: on the second roll 0.25 gives 9, 0.35
        // gives 11 and 0.4 gives 0; on the third, 9 takes the range below 0.5 and 11 the range up
        // to 0.8.
        if ((second && v < 0.3f) || (third && v < 0.5f)) return 9;
        if ((second && v < 0.4f) || (third && v < 0.8f)) return 11;
        return 0;
    }
    if (rule9) {
        const float v = draw("[GetRandomRule] rule9, random = ");
        return (second && v < 0.3f) || (third && v < 0.5f) ? 9 : 0;
    }
    if (rule11) {
        const float v = draw("[GetRandomRule] rule11, random = ");
        return (second && v < 0.1f) || (third && v < 0.3f) ? 11 : 0;
    }
    return 0;
}

bool YazyHelper::CheckCanGroupRule9(const Dice& request) {
    const std::array<int, 7> counts = Counts(request);
    int faces = 0;
    for (int face = 1; face <= 6; ++face) {
        const int n = counts[static_cast<std::size_t>(face)];
        // Four of one face leave no room for three and two.
        if (n >= 4) return false;
        if (n > 0) ++faces;
    }
    return faces <= 2;
}

bool YazyHelper::CheckCanGroupRule10(const Dice& request) {
    const std::vector<int> held = Held(request);
    if (held.empty()) return true;
    const std::array<int, 7> counts = Counts(request);
    if (std::any_of(counts.begin(), counts.end(), [](int n) { return n > 1; })) return false;
    const auto [low, high] = std::minmax_element(held.begin(), held.end());
    // A run of five spans 4, so 2, 4, 5 can be completed but 1, 3, 6 cannot.
    return *high - *low < 5;
}

bool YazyHelper::CheckCanGroupRule11(const Dice& request) {
    const std::vector<int> held = Held(request);
    // True with nothing held: all_of never calls the lambda on an empty range, so front() is not
    // reached.
    return std::all_of(held.begin(), held.end(), [&held](int v) { return v == held.front(); });
}

Dice YazyHelper::GetRandomRule9Values(Dice request, RandomDraw& random) {
    const std::vector<int> held = Held(request);
    const std::array<int, 7> counts = Counts(request);
    std::vector<int> faces;  // the held faces in die order, each once
    for (int value : held) {
        if (std::find(faces.begin(), faces.end(), value) == faces.end()) faces.push_back(value);
    }
    if (faces.empty()) return GetRollNumbers(request, random);
    // A face held three times has to be the triple, as it is too many for the pair. Otherwise a
    // held face is drawn.
    int triple = 0;
    for (int face : faces) {
        if (counts[static_cast<std::size_t>(face)] == 3) triple = face;
    }
    if (triple == 0) triple = faces[static_cast<std::size_t>(random.Range(0, static_cast<int>(faces.size())))];
    std::vector<int> missing;
    // Held 2, 2, 5 with 5 drawn as the triple lacks 5, 5, and the pair of twos is already
    // complete; with 2 drawn it lacks 2 and 5.
    for (int n = counts[static_cast<std::size_t>(triple)]; n < 3; ++n) missing.push_back(triple);
    if (faces.size() == 1) {
        // With one face held the pair needs a new face, different from the triple so as not to
        // make five of a kind.
        const int pair = OtherFace(random, {triple});
        missing.insert(missing.end(), 2, pair);
    } else {
        const int pair = faces[0] == triple ? faces[1] : faces[0];
        for (int n = counts[static_cast<std::size_t>(pair)]; n < 2; ++n) missing.push_back(pair);
    }
    return Fill(request, std::move(missing), random);
}

Dice YazyHelper::GetRandomRule10Values(Dice request, RandomDraw& random) {
    const std::vector<int> held = Held(request);
    if (held.empty()) return GetRollNumbers(request, random);
    const auto [lowIt, highIt] = std::minmax_element(held.begin(), held.end());
    const int low = *lowIt, high = *highIt;
    int start;
    // A spread of 4 fixes both ends of the run. Otherwise a held 6 forces 2 to 6 and a held 1
    // forces 1 to 5.
    if (high - low == 4) {
        start = low;
    } else if (high == 6) {
        start = 2;
    } else if (low == 1) {
        start = 1;
    } else {
        // Either run fits: held 3, 4, 5 lacks 1, 2 from start 1 or 2, 6 from start 2.
        start = random.Range(1, 3);
    }
    std::vector<int> missing;
    for (int face = start; face < start + kDiceCount; ++face) {
        if (std::find(held.begin(), held.end(), face) == held.end()) missing.push_back(face);
    }
    return Fill(request, std::move(missing), random);
}

Dice YazyHelper::GetRandomRule11Values(Dice request) {
    const std::vector<int> held = Held(request);
    if (held.empty()) return request;
    // Relies on all held dice showing one face, as CheckCanGroupRule11 ensures, so copying the
    // first leaves the held ones unchanged.
    request.fill(held.front());
    return request;
}

}  // namespace games::fivedice
