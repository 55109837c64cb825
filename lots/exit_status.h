// The exit statuses of zhongbiaofei-calc: the one table that the program,
// --help, the manual pages and docs/cli.md say them from.
#pragma once

#include <string_view>

// Statuses of one lot, as the window's outcomes are.
constexpr int kFeeStatus = 0; // a fee, also after a discount message
constexpr int kMessageStatus = 1; // a price or rate message, or a choice not known
constexpr int kOverflowStatus = 2; // "Floating point overflow."

// The others, with the values of BSD's <sysexits.h> (which Windows lacks).
constexpr int kUsageStatus = 64; // EX_USAGE
constexpr int kDataErrorStatus = 65; // EX_DATAERR
constexpr int kNoInputStatus = 66; // EX_NOINPUT
constexpr int kSoftwareStatus = 70; // EX_SOFTWARE
constexpr int kIoErrorStatus = 74; // EX_IOERR

struct ExitStatus
{
    int code;
    std::string_view meaning; // as --help says it
    std::string_view meaningInChinese; // as the Chinese --help says it
    int batchRank; // of the statuses of a batch, the highest rank is the one returned
};

inline constexpr ExitStatus kExitStatuses[] = {
    {kFeeStatus,
     "a fee (also after a discount message); with --csv, a fee and no message in every lot",
     "算出服务费（有折扣消息时也是）；用 --csv 时，每一笔都算出服务费且没有消息", 0},
    {kMessageStatus, "a price or rate message; with --csv, any message of a lot (a discount's too)",
     "价格或汇率的消息；用 --csv 时，任何一笔的任何消息（包括折扣的）", 1},
    {kOverflowStatus, "\"Floating point overflow.\"", "\"Floating point overflow.\"", 2},
    {kUsageStatus, "a command line that cannot be used", "无法使用的命令行", 0},
    {kDataErrorStatus,
     "with --csv, a line not valid as CSV or in the encoding (named and skipped), or a sheet "
     "refused",
     "用 --csv 时，有一行不是有效的 CSV 或不合编码（已指出并跳过），或表格不予计算", 3},
    {kNoInputStatus, "the file cannot be opened", "文件无法打开", 4},
    {kSoftwareStatus, "an internal error", "内部错误", 0},
    {kIoErrorStatus, "reading or writing failed", "读或写失败", 5},
};

constexpr int BatchRank(int status)
{
    for (const ExitStatus& entry : kExitStatuses) {
        if (entry.code == status)
            return entry.batchRank;
    }
    return 0;
}

// The status that tells more of a batch: the one of higher rank.
constexpr int WorseStatus(int a, int b)
{
    const int rankA = BatchRank(a);
    const int rankB = BatchRank(b);
    if (rankA != rankB)
        return rankA > rankB ? a : b;
    return a > b ? a : b;
}
