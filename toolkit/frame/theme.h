#pragma once

#include <cstdio>

#include "toolkit/render/rgb.h"

// Files that also see X headers include theme_with_x.h instead.
// The seven slots this program reads, then the rest.
// clang-format off
enum class ThemeSlot : int {
    Background, Text, Surface, Accent, Selection, Border, MutedText,
    Success, Warning, Danger, Blue, Green, Yellow, Red, Purple, Cyan, Orange, Extra,
};
// clang-format on

constexpr int theme_slot_count = 18;
constexpr int theme_count = 12;

struct ThemeColor {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

struct Theme {
    const char* id;
    const char* display_name;
    const char* description;
    bool dark;
    ThemeColor colors[theme_slot_count];
};

extern const Theme theme_catalogue[theme_count];

// The chosen theme, or null for the classic look; set only by the option parser.
extern const Theme* current_theme;

const Theme* find_theme(const char* name);
void print_theme_list(FILE* out);

// Switches the rounded look on from the theme unless QUILLON_ROUNDED is "0" or "off".
void apply_rounded_look(const Theme* theme);

// A theme slot widened to ints.
Rgb theme_rgb(const Theme& theme, ThemeSlot slot);
