// The name a window proposes for a sheet's answer.
#include "lots/answer_name.h"

#include <gtest/gtest.h>

namespace {

TEST(ProposedAnswerName, BesideTheSheetInItsFormat)
{
    const struct
    {
        const char* sheet;
        const char* answer;
    } cases[] = {
        {"/home/会计/台账/三月.xlsx", "/home/会计/台账/三月（服务费）.xlsx"},
        {"D:\\台账\\lots.csv", "D:\\台账\\lots（服务费）.csv"},
        {"C:\\a.b\\lots", "C:\\a.b\\lots（服务费）"}, // a dot in a folder's name is no extension
        {"lots.TXT", "lots（服务费）.csv"},
        {"lots.tar.csv", "lots.tar（服务费）.csv"},
        {".lots", ".lots（服务费）"},
        {"lots.", "lots（服务费）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedAnswerName(c.sheet), c.answer) << c.sheet;
}

} // namespace
