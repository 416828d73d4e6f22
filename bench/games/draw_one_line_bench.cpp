// Draw in one line: a level's figure built from the longest shipped row (parse, sample, link and
// the point graph), and one stroke step on it (the finger partway along an edge).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/log.h"
#include "games/levels/drawoneline/one_line_data.h"
#include "games/levels/drawoneline/stroke_tracker.h"
#include "games/levels/drawoneline/svg_utility.h"

namespace {

using namespace games::drawoneline;

const std::string& LongestRow() {
    const OneLineDataMap& rows = OneLineDataMgr::Instance().configs();
    const std::string* longest = &rows.Front().second.pathData;
    for (const auto& [id, row] : rows) {
        if (row.pathData.size() > longest->size()) longest = &row.pathData;
    }
    return *longest;
}

void BM_DrawOneLineBuildFigure(benchmark::State& state) {
    engine::log::SetQuiet(true);
    const std::string& row = LongestRow();
    for (auto _ : state) benchmark::DoNotOptimize(SvgUtility::BuildFigure(row));
    state.SetLabel(std::to_string(row.size()) + " characters");
}
BENCHMARK(BM_DrawOneLineBuildFigure)->Unit(benchmark::kMicrosecond);

void BM_DrawOneLineStrokeStep(benchmark::State& state) {
    engine::log::SetQuiet(true);
    StrokeTracker tracker(*SvgUtility::BuildFigure(LongestRow()));
    const NodeGroup& edge = tracker.figure().groups.front();
    tracker.DrawLineStart(edge.firstPosKey->pos);
    const Point finger = tracker.Node(edge.posKey[edge.posKey.size() / 3])->pos;
    for (auto _ : state) benchmark::DoNotOptimize(tracker.DrawLineEnd(finger));
}
BENCHMARK(BM_DrawOneLineStrokeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
