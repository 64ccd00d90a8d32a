// The button grid of the menus: as few columns as the row limit needs, filled in reading order with
// even rows, each cell inside the given width.
#include <gtest/gtest.h>

#include "engine_interface/ui/WidgetBuild.h"

using eng::ui::GridCellOf;

TEST(GridCells, FillInReadingOrderWithEvenRowsInsideTheWidth) {
    // Five items with at most four rows need two columns, and those then fill three rows. A limit
    // of 0 with one item must still give one cell.
    struct Case {
        int count, maxRows;
        int columns, rows;
    } cases[] = {{3, 4, 1, 3}, {4, 4, 1, 4}, {6, 4, 2, 3}, {5, 4, 2, 3}, {9, 4, 3, 3}, {1, 0, 1, 1}};
    const float width = 340.f, height = 64.f, gap = 12.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.maxRows << " rows at most");
        const auto first = GridCellOf(0, c.count, c.maxRows, width, height, {gap, gap});
        // Three columns have two gaps between them: (340 - 24) / 3 is about 105.3. Matching this
        // width shows that the grid chose the expected number of columns.
        const float cellWidth =
            (width - gap * static_cast<float>(c.columns - 1)) / static_cast<float>(c.columns);
        EXPECT_FLOAT_EQ(first.size.x, cellWidth);
        int rowsSeen = 0;
        for (int i = 0; i < c.count; ++i) {
            const auto cell = GridCellOf(i, c.count, c.maxRows, width, height, {gap, gap});
            const int column = i % c.columns, row = i / c.columns;
            EXPECT_FLOAT_EQ(cell.pos.x, first.pos.x + static_cast<float>(column) * (cellWidth + gap)) << i;
            EXPECT_FLOAT_EQ(cell.pos.y, first.pos.y - static_cast<float>(row) * (height + gap)) << i;
            // The position is the cell's centre and x = 0 the middle of the grid; the small
            // allowance absorbs float rounding.
            EXPECT_LE(std::abs(cell.pos.x) + cell.size.x / 2.f, width / 2.f + 1e-3f) << i;
            rowsSeen = std::max(rowsSeen, row + 1);
        }
        EXPECT_EQ(rowsSeen, c.rows);
    }
}
