/*
 * Writes CSV logs into temporary directories and compares the whole file afterwards, with time
 * stamps replaced by a fixed letter. The cases follow a log from opening, where the header is
 * written, accepted or refused, through sample rows to the closing shutdown row. Others cover a
 * file that cannot be written or is emptied while in use, and the creation of parent directories.
 * One test uses the process-wide event_log; the rest that need a log make their own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "tests/harness/process.h"
#include "tests/harness/temp_dir.h"
#include "toolkit/frame/event_log.h"

namespace {

const std::vector<std::string> columns{"mem_available_kb", "mem_free_kb", "swap_free_kb"};
const std::string header = "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb\n";

void write_file(const std::string& path, const std::string& text)
{
    // The temporary stream is destroyed at the end of the statement, so the text is in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
}

bool is_dir(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Replaces each row's time stamp by T, after checking its format.
std::string without_times(const std::string& text)
{
    // With multiline, the anchor matches at the start of every row, so
    // 2024-01-01T00:00:00Z,faultwatch becomes T,faultwatch. A stamp in another format stays as it
    // is and makes the comparison fail.
    static const std::regex stamp("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ,", std::regex::multiline);
    return std::regex_replace(text, stamp, "T,");
}

TEST(EventLog, NewAndEmptyFilesGetTheHeader)
{
    TempDir dir;
    write_file(dir.file("empty.csv"), "");
    for (const char* name : {"new.csv", "empty.csv"}) {
        EventLog log;
        std::string error;
        ASSERT_TRUE(log.open(dir.file(name), "faultwatch", columns, error)) << error;
        log.append({"1", "2", "3"}, "sample");
        log.close_with_shutdown_row();
        // The shutdown row has no values, so its three columns appear as three bare commas.
        EXPECT_EQ(without_times(read_file(dir.file(name))),
                  header + "T,faultwatch,sample,1,2,3\nT,faultwatch,shutdown,,,\n");
    }
}

TEST(EventLog, RightHeaderIsAppendedTo)
{
    TempDir dir;
    // A header ending in a carriage return and newline still counts as the right one. The old
    // bytes stay untouched, while added rows end in a plain newline.
    for (const char* eol : {"\n", "\r\n"}) {
        std::string before = "timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb" + std::string(eol) +
                             "2024-01-01T00:00:00Z,faultwatch,shutdown,,,\n";
        write_file(dir.file("log.csv"), before);
        EventLog log;
        std::string error;
        ASSERT_TRUE(log.open(dir.file("log.csv"), "faultwatch", columns, error)) << error;
        log.append({"5"}, "sample");
        log.close_with_shutdown_row();
        EXPECT_EQ(without_times(read_file(dir.file("log.csv"))),
                  without_times(before) + "T,faultwatch,sample,5,,\nT,faultwatch,shutdown,,,\n");
    }
}

TEST(EventLog, OtherHeaderIsRefusedAndLeftAlone)
{
    TempDir dir;
    const std::string other = "timestamp,app,event,cpu\r\n2024-01-01T00:00:00Z,other,sample,3\n";
    write_file(dir.file("log.csv"), other);
    EventLog log;
    std::string error;
    EXPECT_FALSE(log.open(dir.file("log.csv"), "faultwatch", columns, error));
    // The file's header line ends in a carriage return, which must not show up in the message.
    EXPECT_EQ(error, "logging file " + dir.file("log.csv") +
                         " exists with different header 'timestamp,app,event,cpu', expected "
                         "'timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb'; refusing to "
                         "append/truncate");
    EXPECT_EQ(read_file(dir.file("log.csv")), other);
    EXPECT_EQ(log.fd, -1);
    EXPECT_TRUE(log.closed);
}

TEST(EventLog, UnopenablePathGivesSystemError)
{
    TempDir dir;
    // An ordinary file in the place of a directory makes the open fail whatever the user's rights
    // are.
    write_file(dir.file("plain"), "x");
    EventLog log;
    std::string error;
    EXPECT_FALSE(log.open(dir.file("plain/log.csv"), "faultwatch", columns, error));
    EXPECT_EQ(error, "cannot open logging file " + dir.file("plain/log.csv") + ": Not a directory");
}

TEST(EventLog, ValueListsAreCutOrPaddedToTheColumns)
{
    TempDir dir;
    EventLog log;
    std::string error;
    ASSERT_TRUE(log.open(dir.file("log.csv"), "app", {"a", "b"}, error));
    // With columns a and b, an empty list gives two empty fields, a single value is followed by
    // one empty field, and of four values the first two are kept.
    log.append({}, "sample");
    log.append({"1"}, "sample");
    log.append({"1", "2", "3", "4"}, "sample");
    log.append({"x,y", "z"}, "sample");
    EXPECT_EQ(without_times(read_file(dir.file("log.csv"))),
              "timestamp,app,event,a,b\nT,app,sample,,\nT,app,sample,1,\nT,app,sample,1,2\nT,app,sample,x,y,z\n");
    log.close_with_shutdown_row();
}

TEST(EventLog, NothingAfterShutdown)
{
    TempDir dir;
    std::string error;
    // log_shutdown acts on this global object. Its second call adds no further row, and the later
    // append is dropped without an error.
    ASSERT_TRUE(event_log.open(dir.file("log.csv"), "faultwatch", columns, error));
    event_log.append({"1", "2", "3"}, "sample");
    log_shutdown();
    log_shutdown();
    event_log.append({"4", "5", "6"}, "sample");
    EXPECT_EQ(without_times(read_file(dir.file("log.csv"))),
              header + "T,faultwatch,sample,1,2,3\nT,faultwatch,shutdown,,,\n");
    EXPECT_TRUE(event_log.closed);
    EXPECT_EQ(event_log.fd, -1);
}

TEST(EventLog, WriteFailureIsReportedOnce)
{
    EventLog log;
    std::string error;
    // Capturing starts before the open so that the message is caught whichever call prints it.
    // Opening /dev/full succeeds although writes to it fail, and the calls after the first failure
    // must stay silent.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(log.open("/dev/full", "faultwatch", columns, error)) << error;
    log.append({"1", "2", "3"}, "sample");
    log.append({"1", "2", "3"}, "sample");
    log.close_with_shutdown_row();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "error: cannot write logging file /dev/full: No space left on device\n");
    EXPECT_TRUE(log.closed);
    EXPECT_EQ(log.fd, -1);
}

// Emptied under the program (rotation by copy and truncate): the header comes
// back before the next row, also after a cut row that wanted a newline first.
TEST(EventLog, EmptiedFileGetsItsHeaderBack)
{
    const std::pair<const char*, std::string> cases[] = {
        {"whole rows", ""},
        {"a cut row", header + "2024-01-01T00:00:00Z,faultw"},
    };
    for (const auto& [name, before] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        write_file(dir.file("log.csv"), before);
        EventLog log;
        std::string error;
        ASSERT_TRUE(log.open(dir.file("log.csv"), "faultwatch", columns, error)) << error;
        log.append({"1", "2", "3"}, "sample");
        // Empties the file while the log is still open, so the row 1,2,3 is gone and the next
        // append has to begin with the header, with no blank line ahead of it.
        ASSERT_EQ(truncate(dir.file("log.csv").c_str(), 0), 0);
        log.append({"4", "5", "6"}, "sample");
        log.close_with_shutdown_row();
        EXPECT_EQ(without_times(read_file(dir.file("log.csv"))),
                  header + "T,faultwatch,sample,4,5,6\nT,faultwatch,shutdown,,,\n");
    }
}

TEST(MakeParentDirs, RelativeDotAndAbsolutePaths)
{
    TempDir dir;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The relative paths below need the temporary directory as working directory, which is shared
    // by the whole process. The checks up to the change back are non-fatal, so a failed one still
    // lets the old directory be restored.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    make_parent_dirs("logs/2024/run.csv");
    make_parent_dirs("./x/y.csv");
    make_parent_dirs("plain.csv");
    make_parent_dirs("/rootfile.csv");
    EXPECT_TRUE(is_dir("logs"));
    EXPECT_TRUE(is_dir("logs/2024"));
    EXPECT_FALSE(is_dir("logs/2024/run.csv"));
    EXPECT_TRUE(is_dir("x"));
    ASSERT_EQ(chdir(cwd), 0);

    make_parent_dirs(dir.path() + "/a/b/c/file.png");
    EXPECT_TRUE(is_dir(dir.path() + "/a/b/c"));
    // Directories that already exist are left in place, so the call can be repeated.
    make_parent_dirs(dir.path() + "/a/b/c/again.png");
    EXPECT_TRUE(is_dir(dir.path() + "/a/b/c"));
}

TEST(EventLog, TimestampFormat)
{
    EXPECT_TRUE(std::regex_match(utc_timestamp(), std::regex("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ")));
}

} // namespace
