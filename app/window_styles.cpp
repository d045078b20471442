/*
 * Fills a style context with two looks that share one font: "default" gets its colours through
 * pick_colour, while "dark" uses fixed ones.
 */
#include "app/window_styles.h"

#include "toolkit/frame/theme_with_x.h"
#include "toolkit/widgets/widget.h"

UiContext ui_context;

namespace {

constexpr const char* style_font = "-misc-fixed-medium-r-normal--13-*";

} // namespace

void register_styles(UiContext& ui)
{
    add_style(ui, "default", pick_colour(ThemeSlot::Surface, Rgb{225, 225, 225}),
              pick_colour(ThemeSlot::Border, Rgb{120, 120, 120}), pick_colour(ThemeSlot::Text, Rgb{60, 60, 60}),
              pick_colour(ThemeSlot::Text, Rgb{20, 20, 20}), 6, 1, style_font);
    add_style(ui, "dark", Rgb{45, 45, 48}, Rgb{20, 20, 22}, Rgb{200, 200, 200}, Rgb{240, 240, 240}, 6, 1, style_font);
    // current_style is an index, so the style is looked up by name instead of relying on the order
    // of registration.
    for (size_t i = 0; i < ui.styles.size(); ++i)
        if (ui.styles[i].name == "default") {
            ui.current_style = static_cast<int>(i);
            break;
        }
}
