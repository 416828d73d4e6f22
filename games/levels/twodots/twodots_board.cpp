/*
 * Judges the drawing of lines between dots of one colour, without any view. Press picks the start
 * dot, Drag adds points and tests them, and reaching a dot ends in Finish or Fail; each step
 * answers with an Outcome. m_Start is the state they share: below 0 no line is under way, and Drag
 * and Release do nothing. DrawDotColors stands apart and picks the colours the dots are shown in.
 */
#include "games/levels/twodots/twodots_board.h"

#include <cmath>
#include <map>

#include "games/common/random_draw.h"
#include "games/levels/twodots/twodots_crossing.h"

namespace games::twodots {

using engine::Vector2;

TwodotsBoard::TwodotsBoard(const TwodotsLevelData& level, float circleRadius) : m_Radius(circleRadius) {
    m_Dots.reserve(level.towDotNodeDatas.size());
    for (const TwodotsNodeData& dot : level.towDotNodeDatas) m_Dots.push_back({dot.colorId, dot.pos.Point()});
    m_Outline.reserve(level.towDotBoardData.boardPos.size());
    for (const TwodotsPosData& corner : level.towDotBoardData.boardPos) m_Outline.push_back(corner.Point());
}

// The rim counts as inside. Where circles overlap, the dot listed first in the level wins.
int TwodotsBoard::DotAt(Vector2 p) const {
    for (std::size_t i = 0; i < m_Dots.size(); ++i) {
        if (Vector2::Distance(m_Dots[i].pos, p) <= m_Radius) return static_cast<int>(i);
    }
    return -1;
}

// The point of b's circle that faces a: with a (10,0), b (0,0) and radius 2 it is (2,0). Points
// that nearly coincide give no direction and would divide by about zero, so b itself is returned.
Vector2 TwodotsBoard::RimPoint(Vector2 a, Vector2 b) const {
    const Vector2 d = a - b;
    const float length = d.Magnitude();
    if (length <= 1e-5f) return b;
    return b + d / length * m_Radius;
}

// One line per colour is enough; a level without dots counts as won.
bool TwodotsBoard::IsWon() const {
    for (const TwodotsDot& dot : m_Dots) {
        if (!m_Lines.ContainsKey(dot.colorId)) return false;
    }
    return true;
}

TwodotsBoard::Outcome TwodotsBoard::Press(Vector2 p) {
    const int dot = DotAt(p);
    if (dot < 0 || HasLine(m_Dots[static_cast<std::size_t>(dot)].colorId)) return {};
    m_Start = dot;
    m_Points.clear();
    m_Tested = 0;
    return {Step::Started, m_Dots[static_cast<std::size_t>(dot)].colorId, p};
}

// Needs a line under way, as m_Start indexes the dots. `at` is written only when the answer is
// true.
bool TwodotsBoard::Crossing(std::span<const Vector2> piece, Vector2& at) const {
    if (piece.size() < 2) return false;
    const int own = m_Dots[static_cast<std::size_t>(m_Start)].colorId;
    engine::Vector3 hit;
    for (const auto& [colorId, line] : m_Lines) {
        if (colorId != own && FindIntersection(piece, line, hit)) {
            at = Vector2(hit);
            return true;
        }
    }
    if (FindOutlineIntersection(piece, m_Outline, hit)) {
        at = Vector2(hit);
        return true;
    }
    return false;
}

TwodotsBoard::Outcome TwodotsBoard::Drag(Vector2 p) {
    if (m_Start < 0) return {};
    if (m_Points.size() >= 2 && Vector2::Distance(p, m_Points.back()) <= kMinMove) return {};
    if (m_Points.size() >= kMaxLinePoints) return Fail(m_Points.back());
    const int dot = DotAt(p);
    // Inside the start dot nothing is added, even when the finger comes back to it later.
    if (dot == m_Start) return {};
    // Only the segments added since the last test: the older ones have passed already.
    const std::size_t from = m_Tested > 0 ? m_Tested - 1 : 0;
    Vector2 at;
    // Tests the points of earlier calls; p's own segment waits for the next Drag. With m_Tested 3
    // and four points, `from` is 2: the last tested point opens the new segment, so no gap is
    // left.
    if (Crossing(std::span<const Vector2>(m_Points).subspan(from), at)) return Fail(at);
    m_Tested = m_Points.size();
    const TwodotsDot& start = m_Dots[static_cast<std::size_t>(m_Start)];
    if (dot < 0) {
        if (m_Points.empty()) {
            // Two points lead up to the first one: from (0,0) to p (8,0) they are (4,0) and (6,0).
            const Vector2 a = (start.pos + p) * 0.5f;
            m_Points.push_back(a);
            m_Points.push_back((p + a) * 0.5f);
        }
        m_Points.push_back(p);
        return {Step::Extended, start.colorId, p};
    }
    const TwodotsDot& end = m_Dots[static_cast<std::size_t>(dot)];
    const Vector2 last = m_Points.empty() ? start.pos : m_Points.back();
    const Vector2 rim = RimPoint(last, end.pos);
    if (end.colorId != start.colorId) return Fail(rim);
    const Vector2 toRim[2] = {last, rim};
    // The closing segment is not in m_Points yet, so it gets its own test, up to the rim.
    if (Crossing(toRim, at)) return Fail(at);
    return Finish(dot);
}

TwodotsBoard::Outcome TwodotsBoard::Finish(int endDot) {
    const TwodotsDot& end = m_Dots[static_cast<std::size_t>(endDot)];
    const Vector2 last = m_Points.empty() ? m_Dots[static_cast<std::size_t>(m_Start)].pos : m_Points.back();
    const Vector2 rim = RimPoint(last, end.pos);
    // Steps inward from the rim by sixths of the way to the centre: rim (6,0) and centre (0,0)
    // give (6,0), (5,0), (4,0) and so on.
    for (int i = 0; i < kEndPoints; ++i) m_Points.push_back(rim + (end.pos - rim) / 6.0f * static_cast<float>(i));
    m_Lines.Add(end.colorId, std::move(m_Points));
    m_Points = {};
    m_Start = -1;
    m_Tested = 0;
    return {Step::Finished, end.colorId, end.pos};
}

TwodotsBoard::Outcome TwodotsBoard::Fail(Vector2 at) {
    // Read before CancelLine, which sets m_Start to -1.
    const int colorId = m_Dots[static_cast<std::size_t>(m_Start)].colorId;
    CancelLine();
    return {Step::Failed, colorId, at};
}

// A line finishes in Drag on reaching its end dot, so a release with one still under way is a
// failure.
TwodotsBoard::Outcome TwodotsBoard::Release(Vector2 p) {
    if (m_Start < 0) return {};
    return Fail(p);
}

void TwodotsBoard::CancelLine() {
    m_Start = -1;
    m_Points.clear();
    m_Tested = 0;
}

int TwodotsBoard::Undo() {
    if (m_Lines.Empty()) return -1;
    const int colorId = m_Lines.Back().first;
    m_Lines.Remove(colorId);
    return colorId;
}

// Gives each colour id its own index, drawn without repeats, and answers one entry per dot in
// level order. Ids 7, 3, 7 with draws 2 and 2 give 2, 3, 2, as index 2 has left the list by the
// second draw. Once the list is empty, further ids get -1.
std::vector<int> DrawDotColors(const TwodotsLevelData& level, RandomDraw& random) {
    std::vector<int> left;
    for (int i = 0; i < kMaxColorIds; ++i) left.push_back(i);
    std::map<int, int> byColorId;
    std::vector<int> colors;
    colors.reserve(level.towDotNodeDatas.size());
    for (const TwodotsNodeData& dot : level.towDotNodeDatas) {
        auto [it, fresh] = byColorId.try_emplace(dot.colorId, -1);
        if (fresh && !left.empty()) {
            const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(left.size())));
            it->second = left[k];
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
        }
        colors.push_back(it->second);
    }
    return colors;
}

}  // namespace games::twodots
