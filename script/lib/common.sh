# Shared by script/run, script/test and script/fuzz: package installation and the build.

# Installs the Debian packages that are missing: as root, through sudo, or
# by printing the exact apt-get line and stopping.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local line="apt-get install -y ${missing[*]}"
    echo "installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive $line
    elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive $line
    else
        echo "missing packages; run as root:" >&2
        echo "  apt-get update && $line" >&2
        exit 1
    fi
}

# Packages the program needs to build and run (dpkg-buildflags, from dpkg-dev,
# gives the hardening flags).
BUILD_PACKAGES=(g++ cmake make libx11-dev xfonts-base dpkg-dev)
# Packages the tests need on top: the test libraries, the private X server and
# window manager, the checkers of the man page, menu entry, AppStream metadata
# and package, the source formatter, sqlite3 for the README's recipe, and the
# X-Resource client library for counting the program's pixmaps and GCs, and
# xtrace for counting the round trips of its start-up.
TEST_PACKAGES=(libxtst-dev libgtest-dev googletest xvfb zlib1g-dev libpng-dev openbox
               mandoc desktop-file-utils appstream lintian dpkg-dev gzip clang-format sqlite3 libxres-dev xtrace)
# The fuzz targets and the ThreadSanitizer build: clang with its sanitizer and
# fuzzer runtime (a fresh machine has clang without the runtime).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

jobs() { nproc 2>/dev/null || echo 2; }

# build DIR [cmake options...]: configures quietly and builds everything.
build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$(jobs)"
}
