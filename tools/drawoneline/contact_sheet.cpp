/*
 * Lays the rows out as labelled cells, left to right and then downwards in the order given, and
 * returns the SVG as one string; the path text goes in unchanged, so the caller supplies valid
 * path data.
 */
#include "tools/drawoneline/contact_sheet.h"

#include <algorithm>

namespace tools {

std::string ShapeContactSheet(const std::vector<std::pair<int, std::string>>& rows, int columns) {
    constexpr int kCellWidth = 330, kCellHeight = 460, kBoxWidth = 310, kBoxHeight = 410;
    columns = std::max(columns, 1);
    const int count = static_cast<int>(rows.size());
    // Rounds up: 31 rows in 15 columns give (31 + 14) / 15 = 3 lines.
    const int lines = (count + columns - 1) / columns;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(columns * kCellWidth) + "\" height=\"" +
                      std::to_string(std::max(lines, 1) * kCellHeight) + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff8f0\"/>\n";
    for (int i = 0; i < count; ++i) {
        // The 10 centres a 310 box in its 330 cell; the 40 leaves room above the box for the row
        // id.
        const int x = (i % columns) * kCellWidth + 10, y = (i / columns) * kCellHeight + 40;
        svg += "<g transform=\"translate(" + std::to_string(x) + "," + std::to_string(y) + ")\">";
        svg += "<rect width=\"" + std::to_string(kBoxWidth) + "\" height=\"" + std::to_string(kBoxHeight) +
               "\" fill=\"#ffffff\" stroke=\"#e0d6cc\"/>";
        svg += "<text x=\"0\" y=\"-10\" font-family=\"sans-serif\" font-size=\"26\" fill=\"#555\">" +
               std::to_string(rows[static_cast<std::size_t>(i)].first) + "</text>";
        svg += "<path d=\"" + rows[static_cast<std::size_t>(i)].second +
               "\" fill=\"none\" stroke=\"#3a3f58\" stroke-width=\"7\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

}  // namespace tools
