// The draw-in-one-line shape generator: writes the game's table of 262 rows (the fixed rows as they
// stand, a generated drawing for every other id) and, for review, a contact sheet of any run of
// rows. Deterministic for a seed; its output is committed and CI runs the checker, not this.
//
//   tovex_drawoneline_shapes --seed 65 --out games/levels/drawoneline/one_line_rows.inc
//   tovex_drawoneline_shapes --sheet sheet.svg [--from 0 --to 261]   (then rsvg-convert it)

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>

#include "tools/drawoneline/contact_sheet.h"
#include "tools/drawoneline/shape_check.h"
#include "tools/drawoneline/shape_generator.h"

int main(int argc, char** argv) {
    CLI::App app{"Generates the draw-in-one-line shape table"};
    std::uint64_t seed = 65;
    std::string out, sheet;
    int from = 0, to = tools::kShapeRows - 1, columns = 15;
    app.add_option("--seed", seed);
    app.add_option("--out", out);
    app.add_option("--sheet", sheet);
    app.add_option("--from", from);
    app.add_option("--to", to);
    app.add_option("--columns", columns);
    CLI11_PARSE(app, argc, argv);

    const std::vector<std::pair<int, std::string>> rows = tools::GenerateShapeTable(seed);
    if (!out.empty()) {
        std::ofstream table(out, std::ios::binary);
        table << "// The draw-in-one-line shapes by row id, written by tools/drawoneline (tovex_drawoneline_shapes --seed " << seed
              << "); do not edit.\n";
        for (const auto& [id, text] : rows) table << "{" << id << ", \"" << text << "\"},\n";
    }
    if (!sheet.empty()) {
        std::vector<std::pair<int, std::string>> shown;
        for (const auto& row : rows) {
            if (row.first >= from && row.first <= to) shown.push_back(row);
        }
        std::ofstream(sheet, std::ios::binary) << tools::ShapeContactSheet(shown, columns);
    }
    const tools::ShapeTableCheck check = tools::CheckShapeTable(rows);
    for (const std::string& fault : check.faults) std::cerr << fault << "\n";
    std::cerr << rows.size() << " rows, " << check.faults.size() << " faults\n";
    return check.faults.empty() ? 0 : 1;
}
