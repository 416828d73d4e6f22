/*
 * Follows a finger along a figure's graph and turns its moves into a list of node keys. A press
 * picks the starting junction; each move then takes the last junction on the stroke, asks
 * GetGroupFirstKeyByKey for the run of keys from there towards the finger, and puts that run in
 * place of the old unfinished one. An edge is used up once its id is in _drawLineGroupId, which a
 * press leaves alone and Clear empties. A returned key of 0 means no node.
 */
#include "games/levels/drawoneline/stroke_tracker.h"

#include <algorithm>
#include <cmath>

namespace games::drawoneline {
namespace {

constexpr float kCandidateRange = 50.0f;  // interior points farther from the finger are not followed
constexpr float kDetectionRange = 26.0f;  // snap radius to a far junction, away from dense corners
// GetNearKeyDis can return a third of the distance to the nearest junction, and no junction lies
// closer than that, so among close junctions this floor is what lets an edge complete.
constexpr float kMinSnap = 4.0f;
constexpr float kTipReach = 20.0f;       // the tip this close to the far junction completes the edge
constexpr std::size_t kLockRun = 10;     // points along an edge after which it no longer switches
constexpr float kLockDistance = 30.0f;

float Distance(Point a, Point b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

StrokeTracker::StrokeTracker(Figure figure) : _figure(std::move(figure)) {}

void StrokeTracker::Clear() {
    _curLinePosKey.clear();
    _drawLineGroupId.clear();
}

bool StrokeTracker::IsJunction(std::int32_t key) const { return Contains(_figure.keyPos, key); }

bool StrokeTracker::InStroke(std::int32_t key) const { return Contains(_curLinePosKey, key); }

const PosNode* StrokeTracker::Node(std::int32_t key) const {
    const PosNodePtr* node = _figure.allPos.Find(key);
    return node ? node->get() : nullptr;
}

const NodeGroup* StrokeTracker::Group(std::int32_t id) const {
    for (const NodeGroup& g : _figure.groups) {
        if (g.id == id) return &g;
    }
    return nullptr;
}

// Goes from the finger to the nearest figure point, then from that point to its nearest junction
// in a straight line, which need not be an end of the touched edge.
bool StrokeTracker::DrawLineStart(Point p) {
    const std::int32_t junction = GetNearKeyByPosKey(GetWordPosByLocalPosKey(p));
    if (junction == 0) return false;
    _curLinePosKey.assign(1, junction);
    return true;
}

StrokeTracker::Step StrokeTracker::DrawLineEnd(Point m) {
    if (_curLinePosKey.empty()) return Step::Unchanged;
    // Runs before the old run is cut, as it reads that run for the lock and for the direction and
    // progress on a loop. It may record an edge as completed, so its keys must then go onto the
    // stroke.
    const std::vector<std::int32_t> keys = GetGroupFirstKeyByKey(GetCurLineEndPosKey(), m);
    if (keys.empty()) return Step::Unchanged;
    while (!_curLinePosKey.empty() && !IsJunction(_curLinePosKey.back())) _curLinePosKey.pop_back();
    _curLinePosKey.insert(_curLinePosKey.end(), keys.begin(), keys.end());
    const std::int32_t tip = _curLinePosKey.back();
    if (IsJunction(tip)) {
        const PosNode* node = Node(tip);
        // A junction's neighbours are the interior points next to it, one for each edge end that
        // meets there. The last junction of a finished figure gives Stuck too; IsWin tells the two
        // apart.
        if (node && std::all_of(node->connectNodesKey.begin(), node->connectNodesKey.end(),
                                [&](std::int32_t k) { return InStroke(k); })) {
            return Step::Stuck;
        }
    }
    return Step::Moved;
}

// Tests the interior points beside the junctions, at both ends of each edge, so an edge never
// entered fails. The junction keys themselves are not tested.
bool StrokeTracker::IsWin() const {
    for (std::int32_t key : _figure.keyPos) {
        const PosNode* node = Node(key);
        if (!node) continue;
        for (std::int32_t k : node->connectNodesKey) {
            if (!InStroke(k)) return false;
        }
    }
    return true;
}

std::vector<std::int32_t> StrokeTracker::GetGroupIdByKey(std::int32_t key) const {
    std::vector<std::int32_t> ids;
    for (const NodeGroup& g : _figure.groups) {
        if (g.firstPosKey->GetHashKey() == key || g.endPosKey->GetHashKey() == key) ids.push_back(g.id);
    }
    return ids;
}

const NodeGroup* StrokeTracker::GetNodeGroup(std::int32_t key, std::int32_t nodeKey) const {
    for (std::int32_t id : GetGroupIdByKey(key)) {
        const NodeGroup* g = Group(id);
        if (g && Contains(g->posKey, nodeKey)) return g;
    }
    return nullptr;
}

std::int32_t StrokeTracker::GetCurLineEndPosKey() const {
    for (auto it = _curLinePosKey.rbegin(); it != _curLinePosKey.rend(); ++it) {
        if (IsJunction(*it)) return *it;
    }
    return _curLinePosKey.empty() ? 0 : _curLinePosKey.front();
}

std::int32_t StrokeTracker::GetWordPosByLocalPosKey(Point localPos) const {
    std::int32_t best = 0;
    float bestDistance = 0;
    bool first = true;
    for (const auto& [key, node] : _figure.allPos) {
        const float d = Distance(node->pos, localPos);
        if (first || d < bestDistance) {
            best = key;
            bestDistance = d;
            first = false;
        }
    }
    return best;
}

std::int32_t StrokeTracker::GetNearKeyByPosKey(std::int32_t nodeKey) const {
    const PosNode* from = Node(nodeKey);
    if (!from) return 0;
    std::int32_t best = 0;
    float bestDistance = 10000.0f;
    for (std::int32_t key : _figure.keyPos) {
        const PosNode* junction = Node(key);
        if (!junction) continue;
        const float d = Distance(junction->pos, from->pos);
        if (d < bestDistance) {
            best = key;
            bestDistance = d;
        }
    }
    return best;
}

float StrokeTracker::GetNearKeyDis(Point movePos, float detectionRange) const {
    int within = 0;
    float nearest = 0;
    bool first = true;
    for (std::int32_t key : _figure.keyPos) {
        const PosNode* junction = Node(key);
        if (!junction) continue;
        const float d = Distance(junction->pos, movePos);
        if (d <= detectionRange) ++within;
        if (first || d < nearest) {
            nearest = d;
            first = false;
        }
    }
    // With junctions 12 and 21 from the finger and a range of 26 the result is 12 / 3 = 4; with
    // the second one at 30 it stays 26.
    return within < 2 ? detectionRange : nearest / 3.0f;
}

// Finds the nearest point of an edge that may be followed, then returns the keys from junction
// `key` to it, or the whole edge with its far junction when that is close enough. Empty leaves the
// stroke as it is.
std::vector<std::int32_t> StrokeTracker::GetGroupFirstKeyByKey(std::int32_t key, Point movePos) {
    std::vector<std::int32_t> none;
    if (_curLinePosKey.empty()) return none;
    const PosNode* junction = Node(key);
    const PosNode* tip = Node(_curLinePosKey.back());
    if (!junction || !tip) return none;
    const std::int32_t tipKey = _curLinePosKey.back();

    std::vector<std::int32_t> candidates = GetGroupIdByKey(key);
    const auto lastKey = std::find(_curLinePosKey.rbegin(), _curLinePosKey.rend(), key);
    const std::size_t run = lastKey == _curLinePosKey.rend() ? _curLinePosKey.size()
                                                              : static_cast<std::size_t>(lastKey - _curLinePosKey.rbegin());
    // Past both limits only the edge under the tip stays a candidate, so passing close to another
    // edge does not switch to it. An interior key belongs to one edge, so the first match is
    // enough.
    if (run > kLockRun && Distance(junction->pos, tip->pos) > kLockDistance && !IsJunction(tipKey)) {
        for (const NodeGroup& g : _figure.groups) {
            if (Contains(g.posKey, tipKey)) {
                candidates.assign(1, g.id);
                break;
            }
        }
    }
    std::erase_if(candidates, [&](std::int32_t id) { return Contains(_drawLineGroupId, id); });

    const NodeGroup* g = nullptr;
    std::int32_t nearKey = 0;
    // Starts at the limit, so a point 50 or more away, or a missing node, is never picked.
    float best = kCandidateRange;
    for (std::int32_t id : candidates) {
        const NodeGroup* candidate = Group(id);
        if (!candidate) continue;
        for (std::int32_t k : candidate->posKey) {
            const PosNode* node = Node(k);
            const float d = node ? Distance(node->pos, movePos) : kCandidateRange;
            if (d < best) {
                best = d;
                nearKey = k;
                g = candidate;
            }
        }
    }

    // This and completeBackwards also mark the edge used; the direction decides the key order and
    // which junction is the far one.
    const auto completeForwards = [&](const NodeGroup& edge) {
        std::vector<std::int32_t> keys = edge.posKey;
        keys.push_back(edge.endPosKey->GetHashKey());
        _drawLineGroupId.push_back(edge.id);
        return keys;
    };
    const auto completeBackwards = [&](const NodeGroup& edge) {
        std::vector<std::int32_t> keys(edge.posKey.rbegin(), edge.posKey.rend());
        keys.push_back(edge.firstPosKey->GetHashKey());
        _drawLineGroupId.push_back(edge.id);
        return keys;
    };
    const auto onStroke = [&](const NodeGroup& edge) {
        return static_cast<std::size_t>(std::count_if(edge.posKey.begin(), edge.posKey.end(),
                                                      [&](std::int32_t k) { return InStroke(k); }));
    };

    // The finger is too far from every candidate. The stroke can now only finish the edge it is
    // on, judged by its tip and not by the finger, as when a fast move overshoots the junction.
    if (!g) {
        if (IsJunction(tipKey)) return none;
        const NodeGroup* edge = GetNodeGroup(key, tipKey);
        if (!edge) return none;
        if (edge->IsClosed()) {
            const std::size_t count = edge->posKey.size();
            const std::size_t s = onStroke(*edge);
            // A loop's tip is near the junction at the start as well as at the end, so half of it
            // must be drawn first. The first interior point being on the stroke means it runs
            // forwards.
            if (InStroke(edge->posKey.front())) {
                if (s >= count / 2 && Distance(edge->endPosKey->pos, tip->pos) < kTipReach) return completeForwards(*edge);
                return none;
            }
            if (s >= count / 2 && Distance(edge->firstPosKey->pos, tip->pos) < kTipReach) return completeBackwards(*edge);
            return none;
        }
        if (edge->firstPosKey->GetHashKey() == key) {
            if (Distance(edge->endPosKey->pos, tip->pos) < kTipReach) return completeForwards(*edge);
            return none;
        }
        if (Distance(edge->firstPosKey->pos, tip->pos) < kTipReach) return completeBackwards(*edge);
        return none;
    }

    const float r = std::clamp(GetNearKeyDis(movePos, kDetectionRange), kMinSnap, kDetectionRange);
    const std::vector<std::int32_t>& path = g->posKey;
    const std::size_t at = static_cast<std::size_t>(std::find(path.begin(), path.end(), nearKey) - path.begin());
    // With 10 points and `at` 7, forwards gives points 0 to 7 and backwards gives 9, 8, 7.
    const auto partialForwards = [&] { return std::vector<std::int32_t>(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(at) + 1); };
    const auto partialBackwards = [&] {
        return std::vector<std::int32_t>(path.rbegin(), path.rbegin() + static_cast<std::ptrdiff_t>(path.size() - at));
    };
    if (g->IsClosed()) {
        const std::size_t count = path.size();
        const std::size_t s = onStroke(*g);
        // Until more than a third of the loop is drawn, the half the finger is in decides: with 30
        // points, `at` 14 goes forwards (14 < 16) and 15 backwards. From 11 drawn points on the
        // direction is kept, or crossing the middle would flip the stroke to the other way round.
        const bool forwards = s > count / 3 ? InStroke(path.front()) : at < count - at;
        if (forwards) {
            if (s >= count / 2 && Distance(g->endPosKey->pos, movePos) < r) return completeForwards(*g);
            return partialForwards();
        }
        if (s >= count / 2 && Distance(g->firstPosKey->pos, movePos) < r) return completeBackwards(*g);
        return partialBackwards();
    }
    if (g->firstPosKey->GetHashKey() == key) {
        if (Distance(g->endPosKey->pos, movePos) < r) return completeForwards(*g);
        return partialForwards();
    }
    if (Distance(g->firstPosKey->pos, movePos) < r) return completeBackwards(*g);
    return partialBackwards();
}

}  // namespace games::drawoneline
