/*
 * Tests resource lookup through a packed archive, a file system root and ResourceLoader's ordered
 * list of locations. makePack builds archive images in memory, so lookups, truncated or lying
 * archives and re-reads can be checked without files, while the fixture's temporary directory
 * backs the file system tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "org/brenlo/tavix/TavixException.h"
#include "org/brenlo/tavix/util/ClasspathLocation.h"
#include "org/brenlo/tavix/util/FileSystemLocation.h"
#include "org/brenlo/tavix/util/PackedResources.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

// Builds an archive image in the pack tool's layout.
std::string makePack(const std::vector<std::pair<std::string, std::string>>& files) {
    // Both writers store little-endian, lowest byte first.
    auto put32 = [](std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i))); };
    auto put64 = [](std::string& s, uint64_t v) { for (int i = 0; i < 8; ++i) s.push_back(char(v >> (8 * i))); };
    // Layout: an 8-byte tag, a 32-bit entry count, then for each entry its name length, name,
    // 64-bit data offset and 64-bit size, then all data back to back.
    std::string head = "KXPACK01";
    put32(head, uint32_t(files.size()));
    // Offsets count from the start of the image, so the whole table's size is summed first: for
    // one entry named a the table ends at 12 + 4 + 1 + 16 = 33, where its data begins.
    uint64_t offset = head.size();
    for (auto& f : files) offset += 4 + f.first.size() + 16;
    std::string data;
    for (auto& f : files) {
        put32(head, uint32_t(f.first.size()));
        head += f.first;
        // Adding the data written so far places each entry directly after the previous one.
        put64(head, offset + data.size());
        put64(head, f.second.size());
        data += f.second;
    }
    return head + data;
}

std::string readAll(std::istream& in) {
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(PackedResources, LooksUpWithOrWithoutLeadingSlashAndBackslashes) {
    std::string image = makePack({{"kx/data/a.xml", "<a/>"}, {"resources/b.txt", "bee"}});
    PackedResources pack(reinterpret_cast<const unsigned char*>(image.data()), image.size());
    ClasspathLocation loc(&pack);
    for (const char* path : {"kx/data/a.xml", "/kx/data/a.xml", "kx\\data\\a.xml"}) {
        auto in = loc.getResourceAsStream(path);
        ASSERT_TRUE(in) << path;
        EXPECT_EQ(readAll(*in), "<a/>");
    }
    EXPECT_FALSE(loc.getResourceAsStream("kx/data/missing.xml"));
    // getResource returns the location as text, with the pack: prefix and a leading slash.
    EXPECT_EQ(*loc.getResource("resources/b.txt"), "pack:/resources/b.txt");
}

TEST(PackedResources, MalformedArchivesAreEmptyNotCrashes) {
    std::string good = makePack({{"a", "12345"}});
    // Every cut, from empty to one byte short, must give no entry; even a complete table with
    // short data is rejected.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        PackedResources pack(reinterpret_cast<const unsigned char*>(good.data()), cut);
        EXPECT_FALSE(pack.contains("a")) << cut;
    }
    std::string lying = good;
    // Byte 8 is the low byte of the count, just after the tag, so the count becomes 255 for a
    // table of one entry; the whole archive then shows no names.
    lying[8] = char(0xFF);  // a count far larger than the table
    PackedResources pack(reinterpret_cast<const unsigned char*>(lying.data()), lying.size());
    EXPECT_TRUE(pack.names().empty());
}

// A stream's end hands the archive's pages back; the bytes must read the same the next time, both for the
// program's embedded archive (its pages come back from the file) and for an archive in allocated memory
// (whose pages must never be dropped: they would come back as zeros).
TEST(PackedResources, EntriesReadTheSameAfterTheirStreamsEnd) {
    std::string big(256 * 1024, '\0');
    // Values run 1 to 251 and are never 0, so a page that came back as zeros cannot match.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(1 + i % 251);
    std::string image = makePack({{"a", "x"}, {"big.bin", big}});
    PackedResources heapPack(reinterpret_cast<const unsigned char*>(image.data()), image.size());
    ClasspathLocation heapLoc(&heapPack);
    // The second round reads after the first stream has ended and handed its pages back.
    for (int round = 0; round < 2; ++round) {
        auto in = heapLoc.getResourceAsStream("big.bin");
        ASSERT_TRUE(in);
        EXPECT_EQ(readAll(*in), big) << round;
    }

    PackedResources& embedded = PackedResources::embedded();
    std::string largest;
    std::size_t largestSize = 0;
    for (const std::string& name : embedded.names()) {
        std::size_t size = embedded.find(name)->size();
        if (size > largestSize) largest = name, largestSize = size;
    }
    // The largest embedded entry must exceed 64 KiB, so reading it covers whole pages.
    ASSERT_GT(largestSize, std::size_t(64 * 1024)) << "no entry spans whole pages";
    // Default-constructed, the location reads the program's embedded archive.
    ClasspathLocation packLoc;
    std::string first = readAll(*packLoc.getResourceAsStream(largest));
    std::string second = readAll(*packLoc.getResourceAsStream(largest));
    EXPECT_EQ(first.size(), largestSize);
    EXPECT_TRUE(first == second) << largest;
}

class ResourceLoaderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratch.path();
        scratch.write("sub/file.txt", "from disk");
    }
    kxtest::TempDir scratch{"kx_resource_loader"};
    std::filesystem::path dir;
};

TEST_F(ResourceLoaderFiles, FileSystemLocationJoinsRootThenTriesPathItself) {
    FileSystemLocation loc(dir);
    auto in = loc.getResourceAsStream("sub/file.txt");
    ASSERT_TRUE(in);
    EXPECT_EQ(readAll(*in), "from disk");
    auto absolute = (dir / "sub" / "file.txt").string();
    FileSystemLocation elsewhere("/nonexistent-root");
    // An absolute path is found even under a root that does not exist, because the path itself is
    // tried after the joined one.
    EXPECT_TRUE(elsewhere.getResourceAsStream(absolute));
    EXPECT_EQ(*elsewhere.getResource(absolute), "file:" + absolute);
    EXPECT_FALSE(loc.getResource("sub/none.txt"));
}

TEST_F(ResourceLoaderFiles, MissingResourceFailsWithItsMessageButExistsDoesNot) {
    // resourceExists answers false without throwing, while both getters throw.
    EXPECT_FALSE(ResourceLoader::resourceExists("no/such/thing.png"));
    try {
        ResourceLoader::getResourceAsStream("no/such/thing.png");
        FAIL() << "expected a failure";
    } catch (const TavixException& e) {
        EXPECT_STREQ(e.what(), "Resource not found: no/such/thing.png");
    }
    EXPECT_THROW(ResourceLoader::getResource("no/such/thing.png"), TavixException);
}

TEST_F(ResourceLoaderFiles, LaterLocationsAreTriedInOrder) {
    auto extra = std::make_shared<FileSystemLocation>(dir);
    ResourceLoader::addResourceLocation(extra);
    EXPECT_TRUE(ResourceLoader::resourceExists("sub/file.txt"));
    auto bytes = ResourceLoader::getResourceBytes("sub/file.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from disk");
    // With a second argument of 4, reading the 9-byte file is expected to throw.
    EXPECT_THROW(ResourceLoader::getResourceBytes("sub/file.txt", 4), TavixException);
    ResourceLoader::removeResourceLocation(extra);
    // Once removed, no remaining location holds the file, so it is not found.
    EXPECT_FALSE(ResourceLoader::resourceExists("sub/file.txt"));
}

}  // namespace
}  // namespace tavix
