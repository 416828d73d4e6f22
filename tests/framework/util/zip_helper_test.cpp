/*
 * Tests gzip text compression wrapped in Base64, for strings and for files in place. Results are
 * checked by a round trip and against the command-line gzip and base64 tools, which also build
 * inputs that ZipStr does not make, such as joined members, cut data and byte order marks. The
 * tests need a POSIX shell and a writable temporary folder. Decoding errors must arrive as
 * ZipError, and a failed file operation must leave the folder as it was.
 */
#include "framework/util/zip_helper.h"
#include "framework/util/log.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using fw::ZipError;
using fw::ZipHelper;

// Runs a shell pipeline with `input` written to a temporary file on its standard input and
// returns its standard output.
std::string RunPipeline(const std::string& pipeline, const std::string& input) {
    // The process id keeps test programs that run at the same time from sharing one input file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zip_helper_test_" + std::to_string(::getpid()));
    {
        // The inner block closes the stream, so all bytes are on disk before the shell opens the
        // file.
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    // The redirection stands in front so that it feeds the first command of the pipeline, not the
    // last.
    const std::string command = "< '" + file.string() + "' " + pipeline;
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
            // The length is passed because the output may be binary, and a zero byte would
            // otherwise end the text early.
            output.append(chunk, n);
        }
        // The shell reports the status of the last command in the pipeline, so a failure of an
        // earlier one shows only through wrong output.
        EXPECT_EQ(::pclose(pipe), 0) << command;
    } else {
        ADD_FAILURE() << "cannot run " << command;
    }
    std::filesystem::remove(file);
    return output;
}

// The set covers empty text, characters of two, three and four bytes, and a long repetitive text
// that compresses strongly.
const std::string kTexts[] = {
    "",
    "hello",
    "Tovex \xE6\xB8\xB8\xE6\x88\x8F \xC3\xA9lan \xF0\x9F\x98\x80",  // CJK, Latin-1 and an emoji
    std::string(100000, 'a') + "end",
};

TEST(ZipHelper, RoundTripsTexts) {
    for (const std::string& text : kTexts) {
        const std::string zipped = ZipHelper::ZipStr(text);
        // No character outside the Base64 alphabet may occur, which also rules out line breaks.
        EXPECT_EQ(zipped.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(ZipHelper::DeZipStr(zipped), text);
    }
}

TEST(ZipHelper, ReadsAndIsReadByTheCommandLineTools) {
    for (const std::string& text : kTexts) {
        const std::string fromTools = RunPipeline("gzip -c | base64 -w0", text);
        EXPECT_EQ(ZipHelper::DeZipStr(fromTools), text);
        EXPECT_EQ(RunPipeline("base64 -d | gzip -dc", ZipHelper::ZipStr(text)), text);
    }
    // Two gzip members one after the other read as one text; line-wrapped Base64 is accepted.
    std::string twoMembers = RunPipeline("gzip -c", "ab");
    // The members are joined as raw gzip bytes before encoding. Joining two Base64 texts could put
    // padding in the middle.
    twoMembers += RunPipeline("gzip -c", "cd");
    EXPECT_EQ(ZipHelper::DeZipStr(RunPipeline("base64 -w 8", twoMembers)), "abcd");
}

TEST(ZipHelper, HonoursByteOrderMarks) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Explicit lengths keep the zero bytes in the strings. The last mark, FF FE 00 00, begins with
    // the shorter FF FE of the second case, so the longer one has to be tested first or the text
    // would be read as UTF-16.
    const Case cases[] = {
        {"\xEF\xBB\xBFok", "ok"},
        {std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
        {std::string("\xFE\xFF\0h\xD8\x3D\xDE\x00", 8), "h\xF0\x9F\x98\x80"},
        {std::string("\xFF\xFE\0\0h\0\0\0", 8), "h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZipHelper::DeZipStr(RunPipeline("gzip -c | base64 -w0", c.bytes)), c.text);
    }
}

TEST(ZipHelper, DamagedInputThrows) {
    // A gzip header without optional fields takes 10 bytes, so 12 bytes end inside the compressed
    // data.
    const std::string truncated = RunPipeline("gzip -c | head -c 12 | base64 -w0", "hello world");
    // The cases fail at different stages: a foreign character, missing padding, valid Base64 that
    // is not gzip, padding in front, and a cut stream.
    for (const std::string& input : {std::string("@@@@"), std::string("aGVsbG8"),
                                     std::string("aGVsbG8="),  // "hello": not gzip
                                     std::string("=aGV"), truncated}) {
        EXPECT_THROW(ZipHelper::DeZipStr(input), ZipError) << input;
    }
}

TEST(ZipHelper, LogsSizesAndCostOnTheirChannelsOnly) {
    // The flags are shared by the whole process, so they are saved here and put back at the end
    // for later tests.
    const fw::LogFlag saved = fw::Log::CurLogFlag;
    {
        // This capture ends with its block, before the second one starts.
        engine::LogCapture quiet;
        ZipHelper::DeZipStr(ZipHelper::ZipStr("hello"));
        EXPECT_TRUE(quiet.Lines().empty()) << "framework and game channels are off under the default flags";
    }
    fw::Log::CurLogFlag = fw::LogFlag::ALL;
    engine::LogCapture capture;
    const std::string zipped = ZipHelper::ZipStr("hello");
    EXPECT_TRUE(capture.Contains("zip before:5"));
    EXPECT_EQ(capture.Count("zip end:"), 1);
    ZipHelper::DeZipStr(zipped);
    EXPECT_EQ(capture.Count("dezip cost:"), 1);
    fw::Log::CurLogFlag = saved;
}

TEST(ZipHelper, ZipsAndUnzipsFilesInPlace) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zip_file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "data.txt").string();
    const std::string text = "line one\nline two \xE2\x9C\x93\n";
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    // The lambda opens the file anew on each call, so it sees what the last operation wrote.
    auto read = [&path] {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    ZipHelper::ZipFile(path);
    // This relies on ZipStr giving the same bytes each time for the same text.
    EXPECT_EQ(read(), ZipHelper::ZipStr(text));
    ZipHelper::DeZipFile(path);
    EXPECT_EQ(read(), text);

    // Text that is not compressed stays in the file.
    EXPECT_THROW(ZipHelper::DeZipFile(path), ZipError);
    EXPECT_EQ(read(), text);
    EXPECT_THROW(ZipHelper::ZipFile((folder / "missing.txt").string()), ZipError);
    // A single entry remains: no temporary file was left behind, and the failed call did not
    // create missing.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(folder);
}

}  // namespace
