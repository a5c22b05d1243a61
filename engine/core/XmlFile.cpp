/*
 * Loads XML under size, element-count and depth limits: a file is read whole through
 * ReadWholeFile, given maxBytes, a buffer is screened by counting '<' before pugixml parses it,
 * and the parsed tree is then walked to check the exact limits; every refusal leaves the document
 * empty.
 */
#include "engine/core/XmlFile.h"

#include "engine/core/Diag.h"
#include "engine/core/Files.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Empties the document so a refusal never leaves a partial tree, and builds a result whose only
// set field is the status.
pugi::xml_parse_result Refused(pugi::xml_document& doc, pugi::xml_parse_status status, const std::string& reason,
                               std::string* why) {
    doc.reset();
    if (why) *why = reason;
    pugi::xml_parse_result r;
    r.status = status;
    return r;
}

// Depth and element count of what was parsed, walked without recursion; stops counting once a
// limit is passed.
bool WithinLimits(const pugi::xml_document& doc, const XmlLimits& limits, std::string& reason) {
    std::size_t elements = 0;
    int depth = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            if (++elements > limits.maxElements) {
                reason = "more than " + std::to_string(limits.maxElements) + " elements";
                return false;
            }
        }
        // Depth counts steps down from a top-level node: a top-level element with one child is one
        // step, and text inside an element also counts as a child.
        if (n.first_child()) {
            if (++depth > limits.maxDepth) {
                reason = "nested deeper than " + std::to_string(limits.maxDepth);
                return false;
            }
            n = n.first_child();
            continue;
        }
        // Climbs until a node with a next sibling turns up; reaching the document itself means
        // every node was visited.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == doc) return true;
        }
        if (n) n = n.next_sibling();
    }
    return true;
}

}  // namespace

pugi::xml_parse_result LoadXmlBuffer(pugi::xml_document& doc, const void* data, std::size_t size, unsigned options,
                                     const XmlLimits& limits, std::string* why) {
    doc.reset();
    // A null pointer with size 0 passes on as an empty buffer.
    if (!data && size > 0) return Refused(doc, pugi::status_io_error, "no data", why);
    if (size > limits.maxBytes) return Refused(doc, pugi::status_out_of_memory, "too large", why);
    // Every element starts with a '<'; far more of them than elements allowed is refused before
    // the parser spends memory on them.
    const char* bytes = static_cast<const char*>(data);
    // Each element with a separate closing tag has two '<', hence twice the limit plus slack: with
    // 200000 elements, up to 400064 are let through.
    const std::size_t tags = static_cast<std::size_t>(std::count(bytes, bytes + size, '<'));
    if (tags > 2 * limits.maxElements + 64)
        return Refused(doc, pugi::status_out_of_memory, "more than " + std::to_string(limits.maxElements) + " elements",
                       why);
    const pugi::xml_parse_result r = doc.load_buffer(data, size, options);
    std::string reason;
    if (!WithinLimits(doc, limits, reason)) return Refused(doc, pugi::status_out_of_memory, reason, why);
    if (why) *why = r ? "" : r.description();
    return r;
}

pugi::xml_parse_result LoadXmlFile(pugi::xml_document& doc, const char* path, unsigned options, const XmlLimits& limits,
                                   std::string* why) {
    doc.reset();
    if (!path) return Refused(doc, pugi::status_file_not_found, kMissing, why);
    std::string reason;
    const std::optional<std::string> bytes = ReadWholeFile(path, limits.maxBytes, &reason);
    if (!bytes) {
        if (reason != kMissing) Diag(std::string(path) + " is not read: " + reason);
        return Refused(doc, reason == kMissing ? pugi::status_file_not_found : pugi::status_io_error, reason, why);
    }
    const pugi::xml_parse_result r = LoadXmlBuffer(doc, bytes->data(), bytes->size(), options, limits, &reason);
    // Only limit refusals are logged here; a parse error goes back through the status and why.
    if (r.status == pugi::status_out_of_memory) Diag(std::string(path) + " is refused: " + reason);
    if (why) *why = reason;
    return r;
}

}  // namespace engine
