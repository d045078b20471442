# The core includes no X header and links no X library: read from the compiler's
# dependency files (-MD) of the core and of its tests, and from the core tests'
# dynamic section.
check_core_seam() {
    local dir=$1
    local deps
    mapfile -t deps < <(find "$dir/CMakeFiles/core.dir" "$dir/tests/CMakeFiles/core_harness.dir" \
        "$dir"/tests/CMakeFiles/*_core_tests.dir -name '*.o.d')
    if [ -z "$(find "$dir/CMakeFiles/core.dir" -name '*.o.d' -print -quit)" ]; then
        echo "core seam: no dependency files of the core under $dir" >&2
        return 1
    fi
    local bad
    bad=$(grep -l 'X11/' "${deps[@]}" || true)
    if [ -n "$bad" ]; then
        echo "core seam: these core objects depend on an X header:" >&2
        echo "$bad" >&2
        return 1
    fi
    local binary
    for binary in "$dir"/tests/*_core_tests; do
        if readelf -d "$binary" | grep -E 'NEEDED.*lib(X11|Xtst|xcb)' >&2; then
            echo "core seam: $binary links an X library" >&2
            return 1
        fi
    done
    echo "core seam: ${#deps[@]} objects of the core and its tests include no X header; its tests link no X library"
}
