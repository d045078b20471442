#pragma once

#include <cstdint>

class Label;
class Button;
class TextEntry;
class ListView;
class Graph;

// Digests of everything a widget's draw reads: its fields, its resolved style
// and the look. Equal digests on two frames mean the widget draws the same
// pixels, so a frame may leave it as it is.
uint64_t widget_fingerprint(const Label& w);
uint64_t widget_fingerprint(const Button& w);
uint64_t widget_fingerprint(const TextEntry& w);
uint64_t widget_fingerprint(const ListView& w);
uint64_t widget_fingerprint(const Graph& w);

// What a list view draws besides its rows' texts: with the same digest, only
// the texts of the rows it draws can differ.
uint64_t table_frame_fingerprint(const ListView& w);
