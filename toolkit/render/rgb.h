#pragma once

// A colour as three ints 0..255; theme bytes are widened into it.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline bool operator==(const Rgb& a, const Rgb& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

inline bool operator!=(const Rgb& a, const Rgb& b)
{
    return !(a == b);
}
