// A part of a workbook read as XML with expat, a block at a time, so that a
// sheet of any length is read in the same memory.
#pragma once

#include "lots/zip_archive.h"

#include <cstdint>
#include <string>
#include <string_view>

// What a part's elements come to. Names are local: without their namespace.
class XmlHandler
{
public:
    virtual ~XmlHandler() = default;
    // `attributes` holds names and values in turn, ended by null.
    virtual void start(std::string_view name, const char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
};

// The value of the attribute `name` (local) among `attributes`, or null.
const char* XmlAttribute(const char** attributes, std::string_view name);

class XmlStream
{
public:
    // Reads the entry `entry` of `archive`, which may unpack to at most
    // `limit` bytes, into `handler`. Throws ZipError.
    XmlStream(ZipArchive& archive, const std::string& entry, std::uint64_t limit,
              XmlHandler& handler);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Parses the next block; false once the whole part is parsed. A part
    // that is not well-formed XML throws ZipError (Damaged, naming it), and
    // what the handler throws goes through.
    bool parseSome();
    // Parses the whole part.
    void parseAll()
    {
        while (parseSome()) { }
    }

private:
    ZipArchive& m_archive;
    std::string m_entry;
    void* m_parser = nullptr; // XML_Parser
    bool m_done = false;
};
