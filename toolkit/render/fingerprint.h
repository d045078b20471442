/*
 * Folds values into one running number, a byte at a time, through chained add calls. Order counts,
 * so digests compare only when the same fields are added in the same order.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "toolkit/render/rgb.h"

// A 64-bit FNV-1a digest of drawing inputs: two frames whose inputs digest
// alike draw alike.
struct Fingerprint {
    uint64_t value = 14695981039346656037ull;

    void bytes(const void* data, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    Fingerprint& add(const T& v)
    {
        bytes(&v, sizeof v);
        return *this;
    }
    Fingerprint& add(const std::string& s)
    {
        // The length goes in first, so "ab" then "c" feeds different bytes from "a" then "bc".
        add(s.size());
        bytes(s.data(), s.size());
        return *this;
    }
    Fingerprint& add(const Rgb& c) { return add(c.red).add(c.green).add(c.blue); }
    template <typename T>
    Fingerprint& add(const std::vector<T>& items)
    {
        add(items.size());
        for (const T& item : items)
            add(item);
        return *this;
    }
};
