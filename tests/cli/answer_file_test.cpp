// The file that --output names, on every platform (under wine for Windows):
// the answer written beside it takes its place only once installed, and a
// sheet read at offsets from a file as a workbook is.
#include "cli/answer_file.h"
#include "cli/file_source.h"
#include "cli/output.h"
#include "cli/system.h"
#include "lots/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// A folder of this test's own, removed with what it holds at its end.
class AnswerFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        folder = std::filesystem::temp_directory_path() /
            ("zhongbiaofei-answer-" + std::to_string(random()) + std::to_string(random()));
        ASSERT_TRUE(std::filesystem::create_directory(folder));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string text(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void writeText(const std::string& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(AnswerFileTest, TheAnswerTakesThePlaceOfTheFileOnlyOnceInstalled)
{
    const std::string answer = path("answer.csv");
    writeText(answer, "the last answer\n");
    {
        AnswerFile file(answer);
        Output out(file.takeDescriptor());
        out.write("the new answer\n");
        out.close();
        EXPECT_EQ(text(answer), "the last answer\n");
        EXPECT_EQ(files().size(), 2u); // the new file beside it
        file.install();
    }
    EXPECT_EQ(text(answer), "the new answer\n");
    EXPECT_EQ(files(), std::vector<std::string> {"answer.csv"});
}

TEST_F(AnswerFileTest, AnAnswerNotInstalledLeavesNothingBehind)
{
    const std::string answer = path("answer.csv");
    writeText(answer, "the last answer\n");
    {
        AnswerFile file(answer);
        Output out(file.takeDescriptor());
        out.write("half an answer");
        out.close();
    }
    EXPECT_EQ(text(answer), "the last answer\n");
    EXPECT_EQ(files(), std::vector<std::string> {"answer.csv"});
    // A new file where none was.
    {
        AnswerFile file(path("new.csv"));
    }
    EXPECT_EQ(files(), std::vector<std::string> {"answer.csv"});
}

TEST_F(AnswerFileTest, AFolderThatIsNotThereIsSaidWhole)
{
    const std::string answer = path("missing") + "/answer.csv";
    try {
        AnswerFile file(answer);
        FAIL() << "made a file in a folder that is not there";
    } catch (const AnswerFileError& error) {
        EXPECT_EQ(std::string(error.what()),
                  Say(SheetMessage::CannotWriteFile, {answer, SystemErrorText(ENOENT)}));
    }
}

// A file is read in order and at offsets alike (a pipe is not: see the
// command line's tests of a workbook on standard input).
TEST_F(AnswerFileTest, AFileIsReadAtOffsets)
{
    const std::string sheet = path("sheet.bin");
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += char('a' + i % 26);
    writeText(sheet, bytes);
    FileSource source(OpenInput(sheet), sheet, true);
    ASSERT_NE(source.randomAccess(), nullptr);
    EXPECT_EQ(source.size(), bytes.size());
    char block[10];
    ASSERT_EQ(source.readAt(70000, block, sizeof block), sizeof block);
    EXPECT_EQ(std::string(block, sizeof block), bytes.substr(70000, 10));
    ASSERT_EQ(source.read(block, 3), 3u); // its own order is untouched
    EXPECT_EQ(std::string(block, 3), "abc");
    EXPECT_EQ(source.readAt(bytes.size(), block, sizeof block), 0u);
}
