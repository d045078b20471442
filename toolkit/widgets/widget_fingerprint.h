#pragma once

#include <cstdint>

class Label;
class Button;
class TextEntry;
class ListView;
class Graph;

// Digests of everything a widget's draw reads: its fields, its resolved style
// and whether the rounded look is on. Equal digests on two frames mean the widget draws the same
// pixels, so a frame may leave it as it is. The digest is built in steps:
// first what its shaded boxes are made of (and what it draws under them),
// then everything but a table's shown rows, then those; boxes and
// all_but_texts are the first steps' values, all the whole. all_but_pointer
// leaves out where a graph's pointer is (its marks tell that); the whole for
// the other kinds.
struct WidgetDigest {
    uint64_t boxes = 0;
    uint64_t all_but_texts = 0;
    uint64_t all = 0;
    uint64_t all_but_pointer = 0;
};

WidgetDigest widget_digest(const Label& w);
WidgetDigest widget_digest(const Button& w);
WidgetDigest widget_digest(const TextEntry& w);
WidgetDigest widget_digest(const ListView& w);
WidgetDigest widget_digest(const Graph& w);

template <typename W>
uint64_t widget_fingerprint(const W& w)
{
    return widget_digest(w).all;
}
