/*
 * Unites the outline and shadow extents of each column's header box into one bounding rectangle,
 * gaps included.
 */
#pragma once

#include "toolkit/render/box_rect.h"
#include "toolkit/render/shapes.h"
#include "toolkit/widgets/list_view.h"

// Where a Details table's header boxes may paint, their shadows included.
inline BoxRect header_paint(const ListView& view)
{
    // With no columns, this default rectangle is returned unchanged.
    BoxRect area;
    for (size_t i = 0; i < view.columns.size(); ++i) {
        const int x = view.details_column_x(i);
        const int x2 = x + view.columns[i].width;
        const int y2 = view.y1 + view.header_height;
        area =
            unite(area, unite(box_outline_extent(x, view.y1 + 1, x2, y2), box_shadow_extent(x, view.y1 + 1, x2, y2)));
    }
    return area;
}
