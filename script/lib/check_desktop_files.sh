# check_desktop_files BUILD_DIR: the man page, the menu entry, what an install
# lays out, and the .deb, each checked by its own standard checker.
check_desktop_files() {
    local dir=$1
    mandoc -T lint -W warning "$dir/share/faultwatch.1"
    local complaints
    complaints=$(desktop-file-validate share/faultwatch.desktop 2>&1)
    if [ -n "$complaints" ]; then
        echo "$complaints" >&2
        return 1
    fi

    local prefix
    prefix=$(mktemp -d)
    cmake --install "$dir" --prefix "$prefix" >/dev/null
    local file
    for file in bin/faultwatch share/man/man1/faultwatch.1.gz share/applications/faultwatch.desktop \
        share/icons/hicolor/scalable/apps/faultwatch.svg share/icons/hicolor/48x48/apps/faultwatch.png \
        share/doc/faultwatch/LICENSE share/doc/faultwatch/README.md share/doc/faultwatch/copyright \
        share/doc/faultwatch/changelog.gz; do
        [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; rm -rf "$prefix"; return 1; }
    done
    rm -rf "$prefix"

    rm -f "$dir"/faultwatch_*.deb
    (cd "$dir" && cpack -G DEB >/dev/null)
    local deb
    deb=$(ls "$dir"/faultwatch_*.deb)
    dpkg-deb --info "$deb"
    lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2)
    echo "package $(basename "$deb"): lintian found no errors"
}
