#pragma once
// The draw-in-one-line stroke on a figure's graph: it starts at a junction, follows the edge under
// the finger, completes an edge when the finger reaches its far junction, never takes an edge
// twice, and reports when it is stuck at a used-up junction. Points are in the drawing
// rectangle's local space (the board converts the finger). Free of the engine's scene.
//
// The stroke is a list of node keys: a junction, then per completed edge its interior points in
// travel order and its far junction, and perhaps at the end a partial run along the edge in
// progress.

#include <cstdint>
#include <optional>
#include <vector>

#include "games/levels/drawoneline/svg_utility.h"

namespace games::drawoneline {

class StrokeTracker {
public:
    enum class Step { Unchanged, Moved, Stuck };

    StrokeTracker() = default;
    explicit StrokeTracker(Figure figure);

    // A press: the stroke restarts at the junction nearest the figure point nearest `p`; the
    // edges completed so far stay completed. False (nothing changes) when there is none.
    bool DrawLineStart(Point p);
    // A move to `m` while a stroke is on: Stuck when the stroke now ends at a junction whose
    // edges are all used.
    Step DrawLineEnd(Point m);
    // Forgets the stroke and the completed edges.
    void Clear();
    bool IsWin() const;

    const Figure& figure() const { return _figure; }
    const std::vector<std::int32_t>& stroke() const { return _curLinePosKey; }
    const std::vector<std::int32_t>& completed() const { return _drawLineGroupId; }
    bool IsJunction(std::int32_t key) const;
    const PosNode* Node(std::int32_t key) const;

    // The stroke's pieces, exposed for tests.
    std::vector<std::int32_t> GetGroupFirstKeyByKey(std::int32_t key, Point movePos);
    float GetNearKeyDis(Point movePos, float detectionRange) const;
    std::vector<std::int32_t> GetGroupIdByKey(std::int32_t key) const;
    const NodeGroup* GetNodeGroup(std::int32_t key, std::int32_t nodeKey) const;
    std::int32_t GetCurLineEndPosKey() const;
    std::int32_t GetWordPosByLocalPosKey(Point localPos) const;
    std::int32_t GetNearKeyByPosKey(std::int32_t nodeKey) const;

private:
    const NodeGroup* Group(std::int32_t id) const;
    bool InStroke(std::int32_t key) const;

    Figure _figure;
    std::vector<std::int32_t> _curLinePosKey;
    std::vector<std::int32_t> _drawLineGroupId;
};

}  // namespace games::drawoneline
