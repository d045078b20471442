#pragma once

#include "app/window_layout.h"
#include "toolkit/widgets/widget.h"
#include "toolkit/widgets/widget_fingerprint.h"

// A key press as the widgets are offered it. The rows entry is given every
// key first (by the event loop), so its answer at its place in the order is
// entry_consumed; repeat marks a press the server repeats for a held key.
struct KeyOffer {
    unsigned sym;
    bool entry_consumed;
    bool repeat;
};

// What the frame and the event loop do with a widget of one kind, without
// knowing the kind.
struct WidgetKindOps {
    WidgetDigest (*digest)(const Widget&);
    DrawnExtent (*extent)(Widget&);
    // Draws it, starting from a solid line of width 1.
    void (*draw)(Widget&);
    bool (*press)(Widget&, int x, int y, int button);
    bool (*release)(Widget&, int x, int y, int button);
    bool (*key)(Widget&, const KeyOffer&);
};

const WidgetKindOps& kind_ops(WidgetKind kind);

// The line the graph and the outlines leave, made solid and 1 wide again.
void start_line(const Widget& w);
