// The command line's standard output: every write checked, short writes
// taken up where they stopped, a failed close a failed write.
#include "cli/output.h"
#include "cli/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

// What a writer that takes fewer bytes than it is given has taken.
std::string g_taken;
long takeAFew(int, const char* data, std::size_t size)
{
    const std::size_t count = std::min<std::size_t>(size, 1000 + g_taken.size() % 7);
    g_taken.append(data, count);
    return long(count);
}

TEST(Output, ShortWritesGoOnWhereTheyStopped)
{
    std::string bytes;
    for (int i = 0; bytes.size() < 300 * 1024; ++i)
        bytes += std::to_string(i) + ",";
    g_taken.clear();
    Output out(kStandardOutput, takeAFew, [](int) { return 0; });
    out.write(bytes.substr(0, 100)); // into the buffer
    out.write(bytes.substr(100)); // more than the buffer holds: straight out after it
    out.flush();
    EXPECT_TRUE(g_taken == bytes) << g_taken.size() << " bytes of " << bytes.size();
}

// A close that fails as a network file system's or a full quota's does.
int failingClose(int)
{
    errno = EIO;
    return -1;
}

TEST(Output, AFailedCloseIsAFailedWrite)
{
    Output out(
        kStandardOutput, [](int, const char*, std::size_t size) { return long(size); },
        failingClose);
    out.write("5.9\n");
    EXPECT_THROW(out.close(), WriteError);
}

} // namespace
