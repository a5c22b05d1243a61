/*
 * Builds real zip packs with the external builder at PACKBUILDER_PATH in a temporary folder, then
 * reads them through engine::PackReader. The checks cover lookup by exact name, repeated reads
 * from one open reader, and failures. These are a wrong or missing password, garbage, truncated
 * and corrupted files, a missing file and an impossible size. Every failure must yield no bytes
 * and must leave a good reader usable. The packs are also cross-checked with unzip and zip -P, and
 * a reader with no pack reads plain file paths.
 */
#include "engine/core/PackReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <fstream>
#include <stdexcept>

namespace {

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFile;

// The password the builder encrypts with; the readers are given it or a wrong one.
const char* kPass = "qelm7";

// A pack with three members made by our builder.
struct BuiltPack {
    TempDir dir;
    // Declared after dir, so the folder exists before this path is formed from it.
    std::string pack = dir / "menu";
    std::string big;
    BuiltPack(bool store = false) {
        WriteFile(dir / "first.png", "first member");
        // The length 19 is passed explicitly so the bytes after the embedded NUL are kept.
        WriteFile(dir / "up_panel.png", std::string("panel bytes\n\x00\x01 more", 19));
        // A fixed 20000-byte pattern, so the read-back can be compared byte for byte.
        for (int i = 0; i < 20000; ++i) big += static_cast<char>((i * 7) ^ (i >> 3));
        WriteFile(dir / "big.bin", big);
        // With --store the members are stored, not compressed. "renamed.bin=path" adds the third
        // file under another name.
        std::string cmd = Quote(PACKBUILDER_PATH) + " --password " + kPass + (store ? " --store " : " ") + Quote(pack) +
                          " " + Quote(dir / "first.png") + " " + Quote(dir / "up_panel.png") + " " +
                          Quote("renamed.bin=" + (dir / "big.bin"));
        if (RunCommand(cmd) != 0) throw std::runtime_error("packbuilder failed");
    }
};

// Opens a fresh reader for each call and returns "<failed>" when Read gives nothing.
std::string ReadMember(const std::string& pack, const char* name, const char* pass) {
    engine::PackReader reader(pack, pass);
    const std::optional<std::vector<char>> out = reader.Read(name);
    if (!out) return "<failed>";
    return std::string(out->begin(), out->end());
}

TEST(Pack, ReadsMembersTheBuilderWrote) {
    testsupport::DiagCapture quiet;
    BuiltPack p;
    engine::PackReader pack(p.pack, kPass);
    ASSERT_TRUE(pack.IsOpen());
    ASSERT_TRUE(pack.IsPack());
    const std::optional<engine::PackMemberInfo> first = pack.Find("first.png");
    ASSERT_TRUE(first.has_value());
    // Index 0 shows the first member sits first in the directory.
    EXPECT_EQ(first->index, 0u) << "the first member is found without stepping";
    const std::optional<engine::PackMemberInfo> big = pack.Find("renamed.bin");
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->uncompressedSize, p.big.size());
    // One open pack serves many reads, in any order and again.
    for (int round = 0; round < 2; ++round) {
        const std::optional<std::vector<char>> bytes = pack.Read("renamed.bin");
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), p.big);
        const std::optional<std::vector<char>> one = pack.Read("first.png");
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(std::string(one->begin(), one->end()), "first member");
    }

    EXPECT_EQ(ReadMember(p.pack, "up_panel.png", kPass), ReadFile(p.dir / "up_panel.png"));
}

TEST(Pack, FailuresGiveNoBytesAndLeaveThePackReadable) {
    testsupport::DiagCapture diag;
    BuiltPack p;
    TempDir other;
    WriteFile(other / "garbage", std::string(300, 'G'));
    const std::string truncated = other / "truncated";
    const std::string whole = ReadFile(p.pack);
    WriteFile(truncated, whole.substr(0, whole.size() / 2));
    // Corrupt the compressed bytes of the big member, leaving the directory intact.
    std::string flipped = whole;
    const auto at = flipped.find("renamed.bin");
    ASSERT_NE(at, std::string::npos);
    // The first match of the name is the local header. XOR-ing bytes 40 to 199 past it spoils the
    // member's data, while the central directory at the end stays intact.
    for (std::size_t i = at + 40; i < at + 200; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    const std::string corrupt = other / "corrupt";
    WriteFile(corrupt, flipped);

    struct Case {
        std::string pack;
        const char* member;
        const char* pass;
        bool opens;
    };
    const Case cases[] = {
        {p.pack, "UP_PANEL.PNG", kPass, true},  // names are compared exactly
        {p.pack, "missing.png", kPass, true},
        {p.pack, "up_panel.png", "qelm8", true},  // wrong password
        {p.pack, "up_panel.png", nullptr, true},  // encrypted member, no password
        {other / "garbage", "up_panel.png", kPass, false},
        {truncated, "up_panel.png", kPass, false},
        {corrupt, "renamed.bin", kPass, true},
        {other / "absent", "up_panel.png", kPass, false},
    };
    for (const Case& c : cases) {
        engine::PackReader pack(c.pack, c.pass);
        EXPECT_EQ(pack.IsOpen(), c.opens) << c.pack;
        EXPECT_FALSE(pack.Read(c.member).has_value()) << c.pack << " " << c.member;
        // A failed read spoils nothing for the next one.
        if (c.opens && c.pass && std::string(c.pass) == kPass) {
            EXPECT_TRUE(pack.Read("first.png").has_value()) << c.member;
        }
    }
    EXPECT_TRUE(diag.Contains("Zip not find UP_PANEL.PNG"));
    EXPECT_TRUE(diag.Contains("Error loading zip file named | "));
}

TEST(Pack, NoWrongPasswordEverYieldsBytes) {
    testsupport::DiagCapture quiet;
    // Stored members have no inflate step to trip over: only the checksum tells garbage apart.
    BuiltPack p(/*store=*/true);
    // Tries 600 wrong passwords, from "pw0" to "pw599", on a stored member; each must fail.
    for (int i = 0; i < 600; ++i) {
        const std::string pass = "pw" + std::to_string(i);
        ASSERT_EQ(ReadMember(p.pack, "up_panel.png", pass.c_str()), "<failed>") << pass;
    }
    EXPECT_EQ(ReadMember(p.pack, "up_panel.png", kPass), ReadFile(p.dir / "up_panel.png"));
}

TEST(Pack, ImpossibleMemberSizeIsRefusedBeforeAllocating) {
    testsupport::DiagCapture diag;
    BuiltPack p(/*store=*/true);
    std::string bytes = ReadFile(p.pack);
    // Central directory entry of renamed.bin: uncompressed size at offset 24 from "PK\1\2".
    const auto name = bytes.rfind("renamed.bin");
    const auto cd = bytes.rfind("PK\x01\x02", name);
    ASSERT_NE(cd, std::string::npos);
    const std::uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(&bytes[cd + 24], &huge, 4);
    TempDir d;
    WriteFile(d / "pack", bytes);
    EXPECT_EQ(ReadMember(d / "pack", "renamed.bin", kPass), "<failed>");
    // The oversized entry is refused with this diagnostic, and no bytes are returned.
    EXPECT_TRUE(diag.Contains("is beyond any member of ours"));
}

TEST(Pack, StandardToolsAgreeWithTheBuilderAndTheReader) {
    testsupport::DiagCapture quiet;
    BuiltPack p;
    TempDir out;
    // unzip must extract the same bytes with the password and exit with an error given a wrong
    // one.
    ASSERT_EQ(RunCommand("unzip -qq -P " + std::string(kPass) + " " + Quote(p.pack) + " -d " + Quote(out.path())), 0);
    EXPECT_EQ(ReadFile(out / "renamed.bin"), p.big);
    EXPECT_EQ(ReadFile(out / "up_panel.png"), ReadFile(p.dir / "up_panel.png"));
    EXPECT_NE(RunCommand("unzip -qq -o -P wrong " + Quote(p.pack) + " -d " + Quote(out / "w") + " 2>/dev/null"), 0);

    // And a pack made by zip -P reads in the engine.
    WriteFile(out / "hello.txt", "made by zip");
    const std::string zipped = out / "byzip.zip";
    // A pack encrypted by zip -P must read in the engine; "lumen.ogg" is used as a wrong password.
    ASSERT_EQ(RunCommand("cd " + Quote(out.path()) + " && zip -q -P " + kPass + " byzip.zip hello.txt renamed.bin"), 0);
    EXPECT_EQ(ReadMember(zipped, "hello.txt", kPass), "made by zip");
    EXPECT_EQ(ReadMember(zipped, "renamed.bin", kPass), p.big);
    EXPECT_EQ(ReadMember(zipped, "hello.txt", "lumen.ogg"), "<failed>");
}

TEST(Pack, AReaderWithoutAPackReadsPlainFiles) {
    testsupport::DiagCapture quiet;
    TempDir d;
    WriteFile(d / "resource.xml", "<x/>");
    // A default reader is open but not a pack, and Read takes plain file paths.
    engine::PackReader plain;
    EXPECT_TRUE(plain.IsOpen());
    EXPECT_FALSE(plain.IsPack());
    const std::optional<std::vector<char>> out = plain.Read(d / "resource.xml");
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(std::string(out->begin(), out->end()), "<x/>");
    EXPECT_FALSE(plain.Read(d / "nothing.xml").has_value());
    // A null name and an empty name both mean plain files, even when a password is given.
    for (const char* noPack : {static_cast<const char*>(nullptr), ""}) {
        engine::PackReader named(noPack, "qelm7");
        EXPECT_FALSE(named.IsPack()) << "a password without a pack still means plain files";
        EXPECT_TRUE(named.Read(d / "resource.xml").has_value());
    }
}

}  // namespace
