# What the README tells a new user to do, done as it says: the hardening
# choice kept across configures, the install and uninstall recipe, and
# script/run's hint for a display that cannot be reached.

# check_hardening_kept: a tree configured twice, the second time with
# CXXFLAGS=-O1, keeps Debian's hardening flags both times.
check_hardening_kept() {
    local tree count
    tree=$(mktemp -d)
    for flags in "" "-O1"; do
        if [ -z "$flags" ]; then
            env -u CXXFLAGS cmake -S . -B "$tree" -DFAULTWATCH_CORE_ONLY=ON >/dev/null
        else
            CXXFLAGS=$flags cmake -S . -B "$tree" >/dev/null
        fi
        count=$(grep -c -- '-fstack-protector-strong' "$tree/CMakeFiles/core.dir/flags.make" || true)
        if [ "$count" -eq 0 ]; then
            echo "hardening: no -fstack-protector-strong after configuring with CXXFLAGS='$flags'" >&2
            rm -rf "$tree"
            return 1
        fi
    done
    rm -rf "$tree"
    echo "hardening: kept when a second configure sets CXXFLAGS=-O1"
}

# check_hardening_off_said: a first configure with CXXFLAGS set says, in one
# status line, that the hardening is off.
check_hardening_off_said() {
    local tree said
    tree=$(mktemp -d)
    said=$(CXXFLAGS=-O1 cmake -S . -B "$tree" -DFAULTWATCH_CORE_ONLY=ON | grep -c "built without Debian's hardening" || true)
    rm -rf "$tree"
    same_or_say "hardening: status lines at a first configure with CXXFLAGS=-O1" 1 "$said" || return 1
    echo "hardening: a first configure with CXXFLAGS set says the hardening is off"
}

# same_or_say WHAT EXPECTED GOT: true when they are the same; otherwise says
# both on standard error.
same_or_say() {
    [ "$2" = "$3" ] && return 0
    printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3" >&2
    return 1
}

# readme_block FIRST LAST: the README's indented lines from the one starting
# with FIRST to the one starting with LAST, unindented.
readme_block() {
    awk -v first="    $1" -v last="    $2" '
        index($0, first) == 1 { inside = 1 }
        inside { print substr($0, 5) }
        inside && index($0, last) == 1 { exit }' README.md
}

# check_uninstall_recipe: the README's install and removal into a temporary
# prefix instead of /usr/local, without sudo, in a temporary tree. The prefix
# starts with an empty share/man, as Debian ships /usr/local: afterwards it
# holds exactly what it held before.
check_uninstall_recipe() {
    local install remove work prefix before after
    install=$(readme_block "cmake -S . -B build-install" "find /usr/local -type d | sort | comm")
    remove=$(readme_block "sudo xargs -d" "sort -r build-install")
    if [ "$(wc -l <<<"$install")" -ne 6 ] || [ "$(wc -l <<<"$remove")" -ne 2 ]; then
        echo "uninstall recipe: the README's install and removal blocks were not found" >&2
        return 1
    fi
    work=$(mktemp -d)
    prefix=$work/prefix
    mkdir -p "$prefix/share/man"
    before=$(find "$prefix" | sort)
    local substitute="s|/usr/local|$prefix|g; s|sudo ||g; s|build-install|$work/tree|g"
    CMAKE_BUILD_PARALLEL_LEVEL=$(jobs) bash -euo pipefail -c "$(sed "$substitute" <<<"$install")" >/dev/null
    if [ ! -x "$prefix/bin/faultwatch" ]; then
        echo "uninstall recipe: the install put no bin/faultwatch under the prefix" >&2
        rm -rf "$work"
        return 1
    fi
    bash -euo pipefail -c "$(sed "$substitute" <<<"$remove")"
    after=$(find "$prefix" | sort)
    rm -rf "$work"
    same_or_say "uninstall recipe: the prefix's contents" "$before" "$after" || return 1
    echo "uninstall recipe: the prefix holds what it held before the install"
}

# check_run_hint: script/run, invoked by a relative path from another
# directory with a display that cannot be reached, prints that path and the
# arguments quoted as given.
check_run_hint() {
    local elsewhere relative hint
    elsewhere=$(mktemp -d)
    relative=$(realpath --relative-to="$elsewhere" "$PWD")/script/run
    hint=$(cd "$elsewhere" && DISPLAY=:59999 "$relative" --theme nord --logging "my log.csv" 2>&1 >/dev/null |
        grep 'cannot be reached' || true)
    rm -rf "$elsewhere"
    local expected="faultwatch: DISPLAY=:59999 cannot be reached; to run headless on a private X server:"
    expected+=" env -u DISPLAY $relative --theme nord --logging my\\ log.csv"
    same_or_say "script/run's hint" "$expected" "$hint" || return 1
    echo "script/run's hint names the command as invoked"
}
