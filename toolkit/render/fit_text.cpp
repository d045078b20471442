#include "toolkit/render/style.h"
#include "toolkit/render/text_width.h"

std::string fit_text(const Style& style, const std::string& text, int max_width)
{
    if (max_width <= 0)
        return std::string();
    if (text_width(style.font, text) <= max_width)
        return text;
    std::string fitted = text;
    if (max_width < text_width(style.font, "...")) {
        while (!fitted.empty() && text_width(style.font, fitted) > max_width)
            fitted.pop_back();
        return fitted;
    }
    while (!fitted.empty() && text_width(style.font, fitted + "...") > max_width)
        fitted.pop_back();
    return fitted + "...";
}
