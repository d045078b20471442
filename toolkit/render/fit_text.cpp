/*
 * Cuts text to a pixel width by dropping bytes from its end and measuring again, marker included,
 * after each one.
 */
#include "toolkit/render/style.h"
#include "toolkit/render/text_width.h"

std::string shorten_text(XFontStruct* font, const std::string& text, const std::string& marker,
                         const std::function<bool(int)>& fits)
{
    // The full text is not tried here, so the caller tests it first.
    std::string prefix = text;
    while (!prefix.empty()) {
        prefix.pop_back();
        if (fits(text_width(font, prefix + marker)))
            return prefix + marker;
    }
    // Reached when text is empty or even the marker alone does not fit.
    return marker;
}

std::string fit_text(const Style& style, const std::string& text, int max_width)
{
    if (max_width <= 0)
        return std::string();
    const auto fits = [max_width](int width) { return width <= max_width; };
    if (fits(text_width(style.font, text)))
        return text;
    // Narrower than the ellipsis: the longest prefix that fits, without one.
    const std::string marker = fits(text_width(style.font, "...")) ? "..." : "";
    return shorten_text(style.font, text, marker, fits);
}
