// The input-method rule of the edit boxes, over made-up sets of installed
// layouts (wine has one layout and no input method), and its code-page
// condition on the system it runs on.
#include "windows/input_method.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace input_method;

constexpr Layout kUs = 0x04090409;
constexpr Layout kPinyin = 0xE0200804;
constexpr Layout kWubi = 0xE0210804;
const std::wstring kName = L"最强五笔输入法";

const std::vector<InstalledLayout> kWithWubi = {
    {kUs, L""}, {kPinyin, L"微软拼音输入法"}, {kWubi, L"最强五笔输入法"}};
const std::vector<InstalledLayout> kWithoutWubi = {{kUs, L""}, {kPinyin, L"微软拼音输入法"}};

TEST(InputMethod, EnteringSwitchesToTheNamedMethodOrTheDefaultLayout)
{
    struct Case
    {
        const char* what;
        unsigned codePage;
        Layout defaultLayout;
        const std::vector<InstalledLayout>* installed;
        std::optional<Layout> expected;
    };
    const Case cases[] = {
        {"installed, default US", 936, kUs, &kWithWubi, kWubi},
        {"installed, default pinyin", 936, kPinyin, &kWithWubi, kWubi},
        {"it is the default already", 936, kWubi, &kWithWubi, std::nullopt},
        {"not installed: the default layout", 936, kPinyin, &kWithoutWubi, kPinyin},
        {"Japanese code page", 932, kUs, &kWithWubi, kWubi},
        {"Traditional Chinese code page", 950, kUs, &kWithWubi, kWubi},
        {"Korean code page", 949, kUs, &kWithWubi, kWubi},
        {"Western code page: nothing", 1252, kUs, &kWithWubi, std::nullopt},
        {"UTF-8 as the ANSI code page: nothing", 65001, kUs, &kWithWubi, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutOnEntering(kName, c.codePage, c.defaultLayout, *c.installed), c.expected)
            << c.what;
}

TEST(InputMethod, NamesCompareIgnoringCase)
{
    const std::vector<InstalledLayout> installed = {{kUs, L""}, {kWubi, L"Wubi IME"}};
    EXPECT_EQ(LayoutOnEntering(L"WUBI ime", 936, kUs, installed), kWubi);
    EXPECT_EQ(LayoutOnEntering(L"wubi ime", 936, kWubi, installed), std::nullopt);
}

TEST(InputMethod, AnEditWithoutANameSwitchesNothing)
{
    EXPECT_EQ(LayoutOnEntering(L"", 936, kUs, kWithWubi), std::nullopt);
    EXPECT_EQ(LayoutOnLeaving(L"", 936, kUs), std::nullopt);
}

TEST(InputMethod, LeavingBringsBackTheDefaultLayoutWhereTheRuleApplies)
{
    EXPECT_EQ(LayoutOnLeaving(kName, 936, kPinyin), kPinyin);
    EXPECT_EQ(LayoutOnLeaving(kName, 1252, kPinyin), std::nullopt);
}

// The system's ANSI code page decides: run with LANG=zh_CN.UTF-8 (936) and
// LANG=C (1252) under wine, ZHONGBIAOFEI_EXPECTED_ACP naming the one expected.
TEST(InputMethod, TheSystemCodePageDecides)
{
    const char* expected = std::getenv("ZHONGBIAOFEI_EXPECTED_ACP");
    if (!expected)
        GTEST_SKIP() << "ZHONGBIAOFEI_EXPECTED_ACP is not set";
    const unsigned codePage = GetACP();
    EXPECT_EQ(codePage, unsigned(std::atoi(expected)));
    EXPECT_EQ(IsDoubleByteEastAsian(codePage), codePage == 936);
    EXPECT_EQ(LayoutOnEntering(kName, codePage, kUs, kWithWubi).has_value(), codePage == 936);
}

} // namespace
