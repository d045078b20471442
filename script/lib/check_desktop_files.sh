# check_desktop_files BUILD_DIR: the man page, the menu entry, the AppStream
# metadata, what an install lays out, and the .deb, each checked by its own
# standard checker.
check_desktop_files() {
    local dir=$1
    mandoc -T lint -W warning "$dir/share/faultwatch.1"
    local complaints
    complaints=$(desktop-file-validate share/faultwatch.desktop 2>&1)
    if [ -n "$complaints" ]; then
        echo "$complaints" >&2
        return 1
    fi
    appstreamcli validate --no-net --pedantic "$dir"/share/*.metainfo.xml

    check_install_layout "$dir"

    rm -f "$dir"/faultwatch_*.deb
    (cd "$dir" && cpack -G DEB >/dev/null)
    local deb
    deb=$(ls "$dir"/faultwatch_*.deb)
    dpkg-deb --info "$deb"
    # Every tag, the informational and pedantic ones too, is a failure.
    local tags
    tags=$(lintian -I --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    if [ -n "$tags" ]; then
        echo "$tags" >&2
        return 1
    fi
    echo "package $(basename "$deb"): lintian -I --pedantic gave no tag"
}

# What cmake --install --strip lays out: every file, and no licence file beside
# the copyright file that already holds it.
check_install_layout() {
    local dir=$1 prefix file size
    prefix=$(mktemp -d)
    cmake --install "$dir" --prefix "$prefix" --strip >/dev/null
    local expected=(bin/faultwatch share/man/man1/faultwatch.1.gz share/applications/faultwatch.desktop
                    share/icons/hicolor/scalable/apps/faultwatch.svg share/doc/faultwatch/README.md.gz
                    share/doc/faultwatch/copyright share/doc/faultwatch/changelog.gz)
    for size in 16 22 24 32 48 64 128 256; do
        expected+=("share/icons/hicolor/${size}x${size}/apps/faultwatch.png")
    done
    expected+=("share/metainfo/$(basename "$dir"/share/*.metainfo.xml)")
    for file in "${expected[@]}"; do
        [ -f "$prefix/$file" ] || { echo "not installed: $file" >&2; rm -rf "$prefix"; return 1; }
    done
    local count
    count=$(find "$prefix" -type f | wc -l)
    if [ "$count" -ne "${#expected[@]}" ]; then
        echo "installed files other than these:" >&2
        find "$prefix" -type f >&2
        rm -rf "$prefix"
        return 1
    fi
    if readelf -S "$prefix/bin/faultwatch" | grep -qE '\.comment|\.debug_'; then
        echo "the installed binary keeps .comment or debug sections" >&2
        rm -rf "$prefix"
        return 1
    fi
    rm -rf "$prefix"
    echo "install: ${#expected[@]} files, the binary stripped"
}

# check_package_settings: with the four package settings given, no placeholder
# is left in what the package installs about its makers (the copyright file,
# the changelog, the AppStream data) or in the package's own fields.
check_package_settings() {
    local tree
    tree=$(mktemp -d)
    cmake -S . -B "$tree" -DFAULTWATCH_TESTS=OFF -DFAULTWATCH_MAINTAINER="Jo Doe <jo@example.net>" \
        -DFAULTWATCH_HOMEPAGE=https://faultwatch.example.net/ -DFAULTWATCH_APPSTREAM_ID=net.example.faultwatch \
        -DFAULTWATCH_DEVELOPER_NAME="Jo Doe" >/dev/null
    cmake --build "$tree" --target desktop_files -j "$(jobs)" >/dev/null
    local made=("$tree/share/copyright" "$tree/share/net.example.faultwatch.metainfo.xml" "$tree/CPackConfig.cmake")
    local left
    left=$( (cat "${made[@]}"; gzip -dc "$tree/share/changelog.gz") | grep -n 'example\.org\|faultwatch authors' || true)
    local contact
    contact=$(grep -c 'Jo Doe <jo@example.net>' "$tree/share/copyright"; gzip -dc "$tree/share/changelog.gz" | grep -c '^ -- Jo Doe <jo@example.net>  ')
    rm -rf "$tree"
    same_or_say "package settings: placeholders left" "" "$left" || return 1
    same_or_say "package settings: the contact in the copyright file and the changelog" "1
1" "$contact" || return 1
    echo "package settings: every placeholder follows FAULTWATCH_MAINTAINER, _HOMEPAGE, _APPSTREAM_ID and _DEVELOPER_NAME"
}
