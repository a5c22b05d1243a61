// Documents read from files the player can change: a damaged one is read as far as it goes, one
// beyond the limits of any document of the game is refused whole.
#include "engine/core/XmlFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

std::string Nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<e>";
        close += "</e>";
    }
    return open + close;
}

std::string Flat(int elements) {
    std::string xml = "<root>";
    for (int i = 0; i < elements; ++i) xml += "<e a=\"1\"/>";
    return xml + "</root>";
}

TEST(XmlFile, DocumentsBeyondTheLimitsAreRefusedWhole) {
    const engine::XmlLimits limits{16u << 20, 100, 8};
    struct Case {
        const char* what;
        std::string xml;
        bool accepted;
    } cases[] = {
        {"nested as deep as allowed", Nested(9), true}, {"nested one deeper", Nested(10), false},
        {"a million deep", Nested(1000000), false},     {"as many elements as allowed", Flat(99), true},
        {"one element more", Flat(100), false},         {"a hundred thousand elements", Flat(100000), false},
    };
    TempDir d;
    for (const Case& c : cases) {
        WriteFile(d / "doc.xml", c.xml);
        pugi::xml_document doc;
        std::string why;
        const pugi::xml_parse_result r =
            engine::LoadXmlFile(doc, (d / "doc.xml").c_str(), pugi::parse_default, limits, &why);
        EXPECT_EQ(static_cast<bool>(r), c.accepted) << c.what << ": " << why;
        if (!c.accepted) {
            EXPECT_EQ(r.status, pugi::status_out_of_memory) << c.what;
            EXPECT_FALSE(doc.first_child()) << c.what << ": nothing of it is kept";
            EXPECT_FALSE(why.empty()) << c.what;
        }
    }
}

TEST(XmlFile, DamageWithinTheLimitsIsReadAsFarAsItGoesAndFilesMustBeRegular) {
    TempDir d;
    WriteFile(d / "cut.xml", "<root><a/><b/><c");
    pugi::xml_document doc;
    const pugi::xml_parse_result r = engine::LoadXmlFile(doc, (d / "cut.xml").c_str());
    EXPECT_FALSE(r);
    EXPECT_NE(r.status, pugi::status_out_of_memory);
    EXPECT_TRUE(doc.child("root").child("b"));

    EXPECT_EQ(engine::LoadXmlFile(doc, (d / "none.xml").c_str()).status, pugi::status_file_not_found);
    for (const testsupport::Special kind : {testsupport::Special::Fifo, testsupport::Special::LinkToZero,
                                            testsupport::Special::Folder, testsupport::Special::Huge}) {
        testsupport::PutSpecial(d / "odd.xml", kind);
        testsupport::FifoGuard guard(d / "odd.xml", 3.0);
        EXPECT_EQ(engine::LoadXmlFile(doc, (d / "odd.xml").c_str()).status, pugi::status_io_error)
            << testsupport::SpecialName(kind);
        EXPECT_FALSE(guard.Released()) << testsupport::SpecialName(kind);
    }
}

}  // namespace
