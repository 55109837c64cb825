/*
 * Lets minizip read an archive from a RandomAccessSource and unpacks one entry at a time. Io plays
 * the part of minizip's file and keeps an exception of the source until the ZipArchive method that
 * called minizip throws it on. open() selects an entry and sets its bound, read() counts the bytes
 * against it, and m_open tells whether minizip has an entry to close.
 */
#include "lots/zip_archive.h"

#include <minizip/unzip.h>

#include <exception>
#include <utility>

// minizip reads through these callbacks, which read the source at an offset
// of their own; an exception of the source cannot cross minizip's C frames,
// so it is kept and thrown again once minizip returns.
struct ZipArchive::Io
{
    RandomAccessSource& source;
    std::uint64_t offset = 0;
    std::exception_ptr failure;

    // The opaque pointer is the Io itself, handed back as the stream the other callbacks receive.
    static voidpf open(voidpf opaque, const void*, int) { return opaque; }
    static uLong read(voidpf, voidpf stream, void* data, uLong size)
    {
        Io& io = *static_cast<Io*>(stream);
        try {
            const std::size_t count =
                io.source.readAt(io.offset, static_cast<char*>(data), std::size_t(size));
            io.offset += count;
            return uLong(count);
        } catch (...) {
            io.failure = std::current_exception();
            // minizip sees a short read; the kept exception holds the real cause.
            return 0;
        }
    }
    static uLong write(voidpf, voidpf, const void*, uLong) { return 0; }
    static ZPOS64_T tell(voidpf, voidpf stream) { return static_cast<Io*>(stream)->offset; }
    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        Io& io = *static_cast<Io*>(stream);
        try {
            // Only the offset moves. Seeking to the end of a 1000-byte source with offset 0 makes
            // tell() return 1000, which is how minizip learns the length.
            const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
                : origin == ZLIB_FILEFUNC_SEEK_CUR                      ? io.offset
                                                                        : io.source.size();
            io.offset = base + offset;
            return 0;
        } catch (...) {
            io.failure = std::current_exception();
            return -1;
        }
    }
    static int close(voidpf, voidpf) { return 0; }
    static int error(voidpf, voidpf stream) { return static_cast<Io*>(stream)->failure ? 1 : 0; }

    void rethrow()
    {
        // Cleared as it is thrown, so a later call does not fail with an old exception.
        if (failure)
            std::rethrow_exception(std::exchange(failure, nullptr));
    }
};

ZipArchive::ZipArchive(RandomAccessSource& source) : m_io(new Io {source, 0, nullptr})
{
    zlib_filefunc64_def functions {};
    functions.zopen64_file = Io::open;
    functions.zread_file = Io::read;
    functions.zwrite_file = Io::write;
    functions.ztell64_file = Io::tell;
    functions.zseek64_file = Io::seek;
    functions.zclose_file = Io::close;
    functions.zerror_file = Io::error;
    functions.opaque = m_io.get();
    m_zip = unzOpen2_64("", &functions);
    // Before the null test, or a failed read of the source would pass for a damaged archive.
    m_io->rethrow();
    if (!m_zip)
        throw ZipError(ZipError::Kind::Damaged, "");
}

ZipArchive::~ZipArchive()
{
    close();
    unzClose(m_zip);
}

bool ZipArchive::has(const std::string& name)
{
    // Locating moves minizip's current entry, so asking has() ends a read in progress.
    close();
    const int found = unzLocateFile(m_zip, name.c_str(), 1);
    m_io->rethrow();
    return found == UNZ_OK;
}

void ZipArchive::open(const std::string& name, std::uint64_t limit)
{
    // Set first, because damaged() names m_entry in its error.
    m_entry = name;
    if (!has(name))
        damaged();
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        damaged();
    m_limit = limit;
    m_unpacked = 0;
    // Refuses by the declared size before unpacking anything; a size equal to the limit passes.
    if (info.uncompressed_size > limit)
        throw ZipError(ZipError::Kind::TooLarge, name);
    const int opened = unzOpenCurrentFile(m_zip);
    m_io->rethrow();
    if (opened != UNZ_OK)
        damaged();
    m_open = true;
}

// `size` must not be zero: a count of 0 is taken as the entry's end and closes it.
std::size_t ZipArchive::read(char* data, std::size_t size)
{
    const int count = unzReadCurrentFile(m_zip, data, unsigned(size));
    m_io->rethrow();
    if (count < 0)
        damaged();
    // With a limit of 100, two reads of 64 bytes make 128, and the second throws.
    m_unpacked += std::uint64_t(count);
    // The size an entry declares may lie: the bytes unpacked are counted.
    if (m_unpacked > m_limit)
        throw ZipError(ZipError::Kind::TooLarge, m_entry);
    if (count == 0) {
        // At its end the entry's checksum is checked.
        const int closed = unzCloseCurrentFile(m_zip);
        // Cleared before the result is tested, so that damaged() does not close the entry a second
        // time.
        m_open = false;
        if (closed != UNZ_OK)
            damaged();
    }
    return std::size_t(count);
}

void ZipArchive::close()
{
    if (m_open)
        unzCloseCurrentFile(m_zip);
    m_open = false;
}

void ZipArchive::damaged()
{
    close();
    throw ZipError(ZipError::Kind::Damaged, m_entry);
}
