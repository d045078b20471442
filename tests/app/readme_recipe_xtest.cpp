/*
 * Takes shell recipes out of the README and runs them against the real program, so that the
 * documented commands are tested as written. readme_recipe cuts out the text, a TempDir holds the
 * script and its files, and the result is compared with figures worked out here or with the known
 * example data. In both tests the program has to end before its output file is read for the final
 * comparison.
 */
#include "tests/app/program_fixture.h"
#include "tests/app/window_points.h"
#include "tests/harness/temp_dir.h"

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using ReadmeRecipes = ProgramTest;

// The README's indented recipe from its line `first` to the line that ends
// with `last`, unindented, as a user copies it.
std::string readme_recipe(const std::string& first, const std::string& last)
{
    std::istringstream readme(read_file(README_PATH));
    std::string line;
    std::string recipe;
    bool inside = false;
    while (std::getline(readme, line)) {
        // Once the first line has matched, inside stays true, so later lines are copied whatever
        // they hold. Without a match the result is empty, which the callers check for; without an
        // end line the copy runs to the end of the README.
        inside = inside || line == "    " + first;
        if (inside)
            recipe += line.substr(std::min<size_t>(4, line.size())) + "\n";
        // This suffix test also applies to the first line, so a recipe of one line works. The
        // length check comes first because the subtraction would wrap around on a line shorter
        // than last.
        if (inside && line.size() >= last.size() && line.compare(line.size() - last.size(), last.size(), last) == 0)
            break;
    }
    return recipe;
}

std::string sqlite_recipe()
{
    // The four spaces in the end text are the README's indent. They keep the search from stopping
    // at a line that merely ends in SQL after other text, and once they are stripped the marker
    // stands at the start of its line, where the shell needs it to end the here-document.
    return readme_recipe("sqlite3 faultwatch.db <<'SQL'", "    SQL");
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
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
    // Six newlines are the header and at least five rows, which is what the count of 5 asserted
    // below relies on.
    ASSERT_TRUE(wait_until(20, [&] {
        const std::string text = read_file(dir.file("faultwatch.csv"));
        return std::count(text.begin(), text.end(), '\n') >= 6;
    }));
    // The program is stopped before the log is read, so the figures below and both runs of the
    // recipe see the same finished file.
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
        // The size check protects the read of fields[3], and rows of another kind, such as the
        // shutdown row, are left out.
        if (fields.size() < 4 || fields[2] != "sample")
            continue;
        const long available = std::stol(fields[3]);
        // The first sample sets both bounds. Starting from the initial 0 would leave lowest at 0
        // for good: 500 then 300 must give 300.
        lowest = count == 0 ? available : std::min(lowest, available);
        highest = count == 0 ? available : std::max(highest, available);
        ++count;
    }
    ASSERT_GE(count, 5);
    const std::string expected =
        std::to_string(count) + "|" + std::to_string(lowest) + "|" + std::to_string(highest) + "\n";

    // The temporary stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the shell reads it.
    std::ofstream(dir.file("recipe.sh")) << recipe;
    // The second run finds the database left by the first. A recipe that merely added its rows
    // again would turn a count of 5 into 10.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ChildProcess sh;
        ASSERT_TRUE(sh.start({"/bin/sh", "-c", "cd \"$0\" && sh recipe.sh", dir.path()}));
        ASSERT_TRUE(sh.wait(30));
        EXPECT_EQ(sh.exit_code(), 0) << sh.err();
        EXPECT_EQ(sh.out(), expected) << sh.err();
    }
}

// The README's filter of the report into timestamped rates, on the real
// program: rows arrive while it runs (each line flushed through the pipe), a
// live watch is watch 1, and Show example data starts watch 2 with exactly
// its eight mock lines; the summary's lines are dropped.
TEST_F(ReadmeRecipes, TimestampedRatesKeepSampleLinesPerWatch)
{
    std::string recipe = readme_recipe("faultwatch | awk -W interactive -v OFS=, '", "> rates.csv");
    ASSERT_EQ(recipe.rfind("faultwatch | awk", 0), 0u) << "the recipe is in the README";
    // Only the leading program name is replaced, so the pipeline runs the binary under test,
    // passed as $1, instead of one found on PATH.
    recipe.replace(0, std::string("faultwatch").size(), "\"$1\"");
    TempDir dir;
    std::ofstream(dir.file("recipe.sh")) << recipe;
    ChildProcess p;
    const Window w =
        start_command(p, {"/bin/sh", "-c", "cd \"$0\" && exec sh recipe.sh \"$1\"", dir.path(), FAULTWATCH_BINARY});
    ASSERT_NE(w, 0u);
    const std::string csv = dir.file("rates.csv");
    const auto rows = [&] { return lines_of(read_file(csv)); };
    // Three lines are the header and two live samples. They must be there before the click, since
    // the test later expects at least two rows of watch 1.
    ASSERT_TRUE(wait_until(20, [&] { return rows().size() >= 3; })) << read_file(csv);
    click(display, w, example_x, button_y);
    ASSERT_TRUE(wait_until(20, [&] {
        const auto r = rows();
        // The rates are written with a decimal point, so a bare 2 between commas can only be the
        // watch number.
        return std::count_if(r.begin(), r.end(), [](const std::string& l) { return l.find(",2,") != l.npos; }) >= 8;
    })) << read_file(csv);
    // A pipeline's status is that of its last command, so the zero checked here is awk's. Waiting
    // for the shell also means awk has finished writing rates.csv.
    close_and_expect_zero(p, w);

    const std::vector<std::string> lines = rows();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "time,watch,t_s,pgfault_s,pgmajfault_s,pgscan_kswapd_s,pgscan_direct_s,pgsteal_kswapd_s,"
                        "pgsteal_direct_s");
    const std::regex row(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d,([12]),(.*))");
    // Seven numbers with one decimal each: the time and six rates, as in
    // 1.0,1200.0,0.0,0.0,0.0,0.0,0.0.
    const std::regex rates(R"(\d+\.\d(,\d+\.\d){6})");
    std::vector<std::string> mock;
    size_t live = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, row)) << lines[i];
        EXPECT_TRUE(std::regex_match(m[2].str(), rates)) << lines[i];
        if (m[1] == "1")
            ++live;
        else
            mock.push_back(m[2]);
    }
    EXPECT_GE(live, 2u);
    const std::vector<std::string> expected = {"1.0,1200.0,0.0,0.0,0.0,0.0,0.0",
                                               "2.0,1500.0,4.0,0.0,0.0,0.0,0.0",
                                               "3.0,1100.0,0.0,0.0,0.0,0.0,0.0",
                                               "4.0,2400.0,32.0,500.0,80.0,480.0,75.0",
                                               "5.0,3200.0,48.0,1200.0,200.0,1150.0,190.0",
                                               "6.0,1800.0,16.0,400.0,60.0,380.0,55.0",
                                               "7.0,1400.0,6.0,100.0,10.0,95.0,8.0",
                                               "8.0,1300.0,2.0,0.0,0.0,0.0,0.0"};
    EXPECT_EQ(mock, expected);
}

} // namespace
