/*
 * Feeds one zip entry to expat block by block and passes the elements and text it finds to an
 * XmlHandler. An exception of the handler must not unwind through expat's C frames, so Callbacks
 * keeps it and parseSome() throws it on. The stream reads whichever entry the archive has open, so
 * one archive serves one unfinished stream at a time.
 */
#include "lots/xml_stream.h"

#include <expat.h>

#include <array>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <utility>

namespace {

// Names come as "namespace|local" (or "local" with none).
constexpr char kNamespaceSeparator = '|';

std::string_view localName(const char* name)
{
    const std::string_view whole(name);
    // The last separator counts: a namespace may contain the character, a local name cannot.
    // "urn:x|row" gives "row".
    const std::size_t separator = whole.rfind(kNamespaceSeparator);
    return separator == std::string_view::npos ? whole : whole.substr(separator + 1);
}

// The handler's calls, with an exception it throws kept until expat returns.
struct Callbacks
{
    XmlHandler& handler;
    XML_Parser parser;
    std::exception_ptr failure;

    template<typename Call> static void guarded(void* data, Call&& call)
    {
        Callbacks& self = *static_cast<Callbacks*>(data);
        // expat may still make a few calls after being stopped; the handler sees none of them.
        if (self.failure)
            return;
        try {
            call(self.handler);
        } catch (...) {
            self.failure = std::current_exception();
            XML_StopParser(self.parser, XML_FALSE);
        }
    }
    static void start(void* data, const char* name, const char** attributes)
    {
        guarded(data, [&](XmlHandler& h) { h.start(localName(name), attributes); });
    }
    static void end(void* data, const char* name)
    {
        guarded(data, [&](XmlHandler& h) { h.end(localName(name)); });
    }
    // expat may deliver one element's text in several pieces, so a handler has to join them.
    static void text(void* data, const char* text, int length)
    {
        guarded(data, [&](XmlHandler& h) { h.text(std::string_view(text, std::size_t(length))); });
    }
};

constexpr std::size_t kBlockSize = 64 * 1024;

} // namespace

const char* XmlAttribute(const char** attributes, std::string_view name)
{
    for (; *attributes; attributes += 2) {
        if (localName(attributes[0]) == name)
            return attributes[1];
    }
    return nullptr;
}

XmlStream::XmlStream(ZipArchive& archive, const std::string& entry, std::uint64_t limit,
                     XmlHandler& handler)
    : m_archive(archive), m_entry(entry)
{
    // The entry first: a part that cannot be opened leaves nothing to free.
    m_archive.open(entry, limit);
    auto callbacks = std::make_unique<Callbacks>(Callbacks {handler, nullptr, nullptr});
    XML_Parser parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    if (!parser)
        throw std::bad_alloc();
    callbacks->parser = parser;
    // From here the parser's user data is the only pointer to the callbacks, and the destructor
    // deletes them through it before freeing the parser.
    XML_SetUserData(parser, callbacks.release());
    XML_SetElementHandler(parser, Callbacks::start, Callbacks::end);
    XML_SetCharacterDataHandler(parser, Callbacks::text);
    m_parser = parser;
}

XmlStream::~XmlStream()
{
    auto* parser = static_cast<XML_Parser>(m_parser);
    delete static_cast<Callbacks*>(XML_GetUserData(parser));
    XML_ParserFree(parser);
}

bool XmlStream::parseSome()
{
    // The archive closes an entry at its end, and another read would throw Damaged.
    if (m_done)
        return false;
    auto* parser = static_cast<XML_Parser>(m_parser);
    void* block = XML_GetBuffer(parser, int(kBlockSize));
    if (!block)
        throw std::bad_alloc();
    const std::size_t count = m_archive.read(static_cast<char*>(block), kBlockSize);
    // The empty read is passed on as the final block, which lets expat report a document that
    // breaks off, such as one with an unclosed element.
    m_done = count == 0;
    const XML_Status status = XML_ParseBuffer(parser, int(count), m_done ? XML_TRUE : XML_FALSE);
    Callbacks& callbacks = *static_cast<Callbacks*>(XML_GetUserData(parser));
    // Checked before the status: stopping the parser also makes the status an error, and the
    // handler's exception would be reported as damage.
    if (callbacks.failure)
        std::rethrow_exception(std::exchange(callbacks.failure, nullptr));
    if (status != XML_STATUS_OK)
        throw ZipError(ZipError::Kind::Damaged, m_entry);
    return !m_done;
}
