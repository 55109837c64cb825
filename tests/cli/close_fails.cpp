// Preloaded into zhongbiaofei-calc by a test: the close of standard output
// fails with EIO once the descriptor is closed, as on a file system that
// reports a failed write only at the close (NFS, a full quota).
#include <cerrno>
#include <dlfcn.h>

extern "C" int close(int fd)
{
    using Close = int (*)(int);
    static const auto realClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));
    const int result = realClose(fd);
    if (fd == 1 && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}
