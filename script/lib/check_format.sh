# Every C++ source and header is as .clang-format lays it out.
check_format() {
    local files
    mapfile -t files < <(find app toolkit tests bench -name '*.cpp' -o -name '*.h' | sort)
    if ! clang-format --dry-run --Werror "${files[@]}"; then
        echo "format: run clang-format -i on the files above" >&2
        return 1
    fi
    echo "format: ${#files[@]} files as .clang-format lays them out"
}
