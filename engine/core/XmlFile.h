#pragma once
// Reading an XML document safely: only a regular file of a sane size is read (a named pipe, a
// folder or a device in a file's place would otherwise hang the game or ask for an absurd
// buffer), and a document nested deeper or holding more elements than any of ours is refused,
// before it costs memory and after it is parsed.
#include <pugixml.hpp>

#include <cstddef>
#include <string>

namespace engine {

struct XmlLimits {
    std::size_t maxBytes = 8u << 20;  // tables, lists, fonts: a few megabytes at most
    std::size_t maxElements = 200000;
    int maxDepth = 32;  // ours nest four deep
};

// A refused document comes back empty, with status_io_error when the file could not be read
// (missing: status_file_not_found) and status_out_of_memory when it is beyond `limits`; `why`
// (when given) gets the reason in words. A damaged document within the limits comes back as
// pugixml parsed it, with its parse status.
pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const char* path, unsigned options = pugi::parse_default,
                                   const XmlLimits& limits = {}, std::string* why = nullptr);
// The same for a document in memory (a pack member, a file read already).
pugi::xml_parse_result LoadXmlBuffer(pugi::xml_document& doc, const void* data, std::size_t size,
                                     unsigned options = pugi::parse_default, const XmlLimits& limits = {},
                                     std::string* why = nullptr);

}  // namespace engine
