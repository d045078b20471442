#include "tests/app/program_fixture.h"
#include "tests/harness/temp_dir.h"

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using ReadmeRecipes = ProgramTest;

// The lines of the README's sqlite3 recipe, as a user copies them.
std::string sqlite_recipe()
{
    std::istringstream readme(read_file(README_PATH));
    std::string line;
    std::string recipe;
    bool inside = false;
    while (std::getline(readme, line)) {
        inside = inside || line == "    sqlite3 faultwatch.db <<'SQL'";
        if (inside)
            recipe += line.substr(std::min<size_t>(4, line.size())) + "\n";
        if (inside && line == "    SQL")
            break;
    }
    return recipe;
}

// The README's sqlite3 recipe, run twice on a real log: the same numbers each
// time, compared as numbers, and only the sample rows counted.
TEST_F(ReadmeRecipes, SqliteRunTwiceGivesTheSameNumbers)
{
    const std::string recipe = sqlite_recipe();
    ASSERT_NE(recipe.find("SELECT"), std::string::npos) << "the recipe is in the README";
    TempDir dir;
    ChildProcess p;
    start(p, {"--logging", dir.file("faultwatch.csv"), "--interval", "0.1"});
    ASSERT_TRUE(wait_until(20, [&] {
        const std::string text = read_file(dir.file("faultwatch.csv"));
        return std::count(text.begin(), text.end(), '\n') >= 6;
    }));
    p.signal(SIGTERM);
    ASSERT_TRUE(p.wait(20));
    ASSERT_EQ(p.exit_code(), 0);

    // The expected figures, from the log itself.
    std::istringstream log(read_file(dir.file("faultwatch.csv")));
    std::string row;
    std::getline(log, row);
    long count = 0, lowest = 0, highest = 0;
    while (std::getline(log, row)) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        if (fields.size() < 4 || fields[2] != "sample")
            continue;
        const long available = std::stol(fields[3]);
        lowest = count == 0 ? available : std::min(lowest, available);
        highest = count == 0 ? available : std::max(highest, available);
        ++count;
    }
    ASSERT_GE(count, 5);
    const std::string expected =
        std::to_string(count) + "|" + std::to_string(lowest) + "|" + std::to_string(highest) + "\n";

    std::ofstream(dir.file("recipe.sh")) << recipe;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ChildProcess sh;
        ASSERT_TRUE(sh.start({"/bin/sh", "-c", "cd \"$0\" && sh recipe.sh", dir.path()}));
        ASSERT_TRUE(sh.wait(30));
        EXPECT_EQ(sh.exit_code(), 0) << sh.err();
        EXPECT_EQ(sh.out(), expected) << sh.err();
    }
}

} // namespace
