/*
 * Builds named styles, keeps them in the UiContext and hands out copies by name. add_style turns
 * the colours into pixels and finds a font once, so drawing code needs no further lookup; it keeps
 * the RGB values too, because shaded faces are computed from them.
 */
#include "toolkit/render/style.h"

#include <cstdio>

#include "toolkit/render/colour_cache.h"
#include "toolkit/render/font_cache.h"

unsigned long style_pixel(Display* display, int screen, const Rgb& colour)
{
    return pixel_for_rgb(display, screen, colour.red, colour.green, colour.blue);
}

int font_height(const XFontStruct* font)
{
    return font ? font->ascent + font->descent : 0;
}

void add_style(UiContext& ctx, const std::string& name, const Rgb& fill, const Rgb& alt_fill, const Rgb& border,
               const Rgb& text, int radius, int border_width, const std::string& font_name)
{
    Style s;
    s.fill_pixel = style_pixel(ctx.display, ctx.screen, fill);
    s.alt_fill_pixel = style_pixel(ctx.display, ctx.screen, alt_fill);
    s.border_pixel = style_pixel(ctx.display, ctx.screen, border);
    s.text_pixel = style_pixel(ctx.display, ctx.screen, text);
    s.fill = fill;
    s.alt_fill = alt_fill;
    s.border = border;
    s.text = text;
    s.smooth = true;
    s.radius = radius;
    s.border_width = border_width;
    s.name = name;
    if (!font_name.empty())
        s.font = load_font_cached(ctx.display, font_name);
    // Each fallback is tried only while no font is loaded, so an empty font_name starts directly
    // with "fixed".
    for (const char* fallback : {"fixed", "helvetica"})
        if (!s.font)
            s.font = load_font_cached(ctx.display, fallback);
    if (!s.font) {
        std::printf("Failed to load any font (tried: %s%sfixed, helvetica)\n", font_name.c_str(),
                    font_name.empty() ? "" : ", ");
        // A failed write stays marked on stdout: the report's next line says so.
        std::fflush(stdout);
        return;
    }
    // Names are not checked for duplicates: get_style finds the earliest, and a later one is
    // reached only through current_style.
    ctx.styles.push_back(s);
}

Style get_style(UiContext& ctx, const std::string& name)
{
    if (!name.empty())
        for (const Style& s : ctx.styles)
            if (s.name == name)
                return s;
    // The empty style has a null font, with which font_height gives 0 and draw_box_label draws
    // nothing.
    if (ctx.styles.empty())
        return Style{};
    if (ctx.current_style < 0 || ctx.current_style >= static_cast<int>(ctx.styles.size())) {
        ctx.current_style = 0;
        return ctx.styles[0];
    }
    return ctx.styles[static_cast<size_t>(ctx.current_style)];
}

void destroy_styles(UiContext& ctx)
{
    // Swapping with an empty vector also releases the storage, which clear() would keep.
    std::vector<Style>().swap(ctx.styles);
}
