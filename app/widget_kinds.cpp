#include "app/widget_kinds.h"

#include <iterator>

#include "toolkit/widgets/button.h"
#include "toolkit/widgets/graph.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/list_view.h"
#include "toolkit/widgets/text_entry.h"

namespace {

template <typename W>
WidgetDigest digest_of(const Widget& w)
{
    return widget_digest(static_cast<const W&>(w));
}

template <typename W>
DrawnExtent extent_of(Widget& w)
{
    return static_cast<const W&>(w).drawn_extent();
}

// The graph lays out its margin, as its draw will, before it says where it draws.
template <>
DrawnExtent extent_of<Graph>(Widget& w)
{
    Graph& g = static_cast<Graph&>(w);
    g.lay_out();
    return g.drawn_extent();
}

// Each widget starts from the same line, whichever widgets were drawn before it.
template <typename W>
void draw_of(Widget& w)
{
    start_line(w);
    static_cast<W&>(w).draw();
}

template <typename W>
bool press_of(Widget& w, int x, int y, int button)
{
    return static_cast<W&>(w).press(x, y, button);
}

bool button_release(Widget& w, int x, int y, int button)
{
    return static_cast<Button&>(w).release(x, y, button);
}

// The entry and the graph end a drag wherever the pointer is.
template <typename W>
bool release_of(Widget& w, int, int, int button)
{
    return static_cast<W&>(w).release(button);
}

// The graph and the table follow a held key; a button runs once a press.
template <typename W>
bool key_of(Widget& w, const KeyOffer& k)
{
    return static_cast<W&>(w).key(k.sym);
}

bool button_key(Widget& w, const KeyOffer& k)
{
    return static_cast<Button&>(w).key(k.sym, k.repeat);
}

bool entry_key(Widget&, const KeyOffer& k)
{
    return k.entry_consumed;
}

bool takes_no_button(Widget&, int, int, int)
{
    return false;
}

bool takes_no_key(Widget&, const KeyOffer&)
{
    return false;
}

// In WidgetKind's order. A label takes no input; the table no release.
const WidgetKindOps all_kinds[] = {
    {digest_of<Label>, extent_of<Label>, draw_of<Label>, takes_no_button, takes_no_button, takes_no_key},
    {digest_of<Button>, extent_of<Button>, draw_of<Button>, press_of<Button>, button_release, button_key},
    {digest_of<TextEntry>, extent_of<TextEntry>, draw_of<TextEntry>, press_of<TextEntry>, release_of<TextEntry>,
     entry_key},
    {digest_of<ListView>, extent_of<ListView>, draw_of<ListView>, press_of<ListView>, takes_no_button,
     key_of<ListView>},
    {digest_of<Graph>, extent_of<Graph>, draw_of<Graph>, press_of<Graph>, release_of<Graph>, key_of<Graph>},
};
static_assert(std::size(all_kinds) == widget_kind_count);

} // namespace

const WidgetKindOps& kind_ops(WidgetKind kind)
{
    return all_kinds[static_cast<int>(kind)];
}

void start_line(const Widget& w)
{
    XGCValues values;
    values.line_width = 1;
    values.line_style = LineSolid;
    XChangeGC(w.display, w.gc, GCLineWidth | GCLineStyle, &values);
}
