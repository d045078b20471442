# print_skip_reasons BUILD_DIR: every test the last ctest run there skipped,
# with the first line of the reason it gave (ctest itself only says it did
# not run).
print_skip_reasons() {
    awk '/^[0-9]+\/[0-9]+ Testing: / { name = $3 }
         reason_next {
             print "skipped: " name ": " ($0 ~ /^\[  SKIPPED \]/ ? "(no reason given)" : $0)
             reason_next = 0
         }
         /: Skipped$/ { reason_next = 1 }' "$1/Testing/Temporary/LastTest.log"
}
