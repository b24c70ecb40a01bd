// Folder-name parsing, path helpers and folder listing of the CLR host's platform layer.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "runtime/host/pal.h"

namespace {

// A row of the parse table: a folder name, whether `try_parse` must accept it, and the two numbers
// it must then give. Rows for refused names leave `major` and `minor` out; aggregate
// initialisation sets them to zero and the test never compares them.
struct ParseCase {
    const char* name;
    bool ok;
    int major, minor;
};

class RuntimeFolderNames : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RuntimeFolderNames, Parse)
{
    const ParseCase& c = GetParam();
    NetcoreVersion version;
    // An assertion rather than an expectation: when the answer is wrong the test stops here, so
    // numbers from a failed parse are not compared.
    ASSERT_EQ(try_parse(c.name, version), c.ok) << c.name;
    if (c.ok) {
        EXPECT_EQ(version.major, c.major);
        EXPECT_EQ(version.minor, c.minor);
    }
}

// Exactly two numeric parts are wanted after the prefix, so one part, three parts, an empty part
// or a letter are all refused. 2147483647 is the largest 32-bit int and still passes, while
// 99999999999 does not fit and must be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(Names, RuntimeFolderNames,
                         ::testing::Values(ParseCase{"netcore6.0", true, 6, 0}, ParseCase{"netcore10.1", true, 10, 1},
                                           ParseCase{"netcore6", false}, ParseCase{"netcore6.0.1", false},
                                           ParseCase{"netcore6.x", false}, ParseCase{"core6.0", false},
                                           ParseCase{"netcore.0", false}, ParseCase{"netcore6.", false},
                                           ParseCase{"netcore99999999999.0", false},
                                           ParseCase{"netcore2147483647.0", true, 2147483647, 0}),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                             // gtest takes only letters, digits and underscores in these names, so
                             // the first row, "netcore6.0", becomes "netcore6_0_0". The cast in
                             // the loop matters because `isalnum` is undefined for a negative
                             // char.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = isalnum((unsigned char)c) ? c : '_';
                             // The index keeps two names apart even if they differ only in
                             // punctuation.
                             return name + "_" + std::to_string(info.index);
                         });

TEST(Pal, PathHelpers)
{
    std::string path;
    // Appending to an empty path adds no separator, otherwise "a" would turn into the absolute
    // "/a".
    pal::path_append(path, "a");
    EXPECT_EQ(path, "a");
    pal::path_append(path, "b");
    EXPECT_EQ(path, "a/b");
    EXPECT_EQ(pal::build_path("/r", "x", "y"), "/r/x/y");
    EXPECT_EQ(pal::path_get_directory("/usr/bin/python3"), "/usr/bin");
    EXPECT_EQ(pal::path_get_directory("python3"), "");
    EXPECT_TRUE(pal::path_is_relative(""));
    EXPECT_TRUE(pal::path_is_relative("a/b"));
    EXPECT_FALSE(pal::path_is_relative("/a"));
}

TEST(Pal, Join)
{
    EXPECT_EQ(pal::join({"a", "b", "a"}, ':', false), "a:b:a");
    // The first "a" keeps its place and the later one is dropped.
    EXPECT_EQ(pal::join_unique({"a", "b", "a"}, ':'), "a:b");
    EXPECT_EQ(pal::join({}, ':', false), "");
    // Only the relative entry is put under the base; "/abs" passes through unchanged.
    EXPECT_EQ(pal::join_to_full_path("/base", {"rel", "/abs"}, ':'), "/base/rel:/abs");
}

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A writable array, not a pointer to a literal, since `mkdtemp` replaces the X's in place.
        char tmpl[] = "/tmp/tarnex_pal_XXXXXX";
        root = mkdtemp(tmpl);
    }
    void TearDown() override { std::system(("rm -rf " + root).c_str()); }
    void folder(const std::string& name, bool with_shim)
    {
        mkdir((root + "/" + name).c_str(), 0755);
        if (with_shim)
            std::ofstream(root + "/" + name + "/shim.so") << "x";
    }
    std::string root;
};

TEST_F(Folders, HighestVersionHoldingTheShim)
{
    // The versions separate numeric order from text order: as text "netcore9.0" sorts after
    // "netcore10.0". Version 11.0 is higher still but holds no shim, so 10.0 must win.
    folder("netcore6.0", true);
    folder("netcore8.0", false);
    folder("netcore9.0", true);
    folder("netcore10.0", true);
    folder("netcore11.0", false);
    std::string found;
    ASSERT_TRUE(pal::get_major_netcore_path(root, "shim.so", found));
    EXPECT_EQ(found, root + "/netcore10.0");
    // A trailing slash on the root must not show up as a double slash in the answer.
    ASSERT_TRUE(pal::get_major_netcore_path(root + "/", "shim.so", found));
    EXPECT_EQ(found, root + "/netcore10.0");
    EXPECT_FALSE(pal::get_major_netcore_path(root + "/missing", "shim.so", found));
}

TEST_F(Folders, AppFoldersKeepKestrineLast)
{
    folder("kestrine", false);
    folder("a", false);
    std::vector<std::string> list;
    pal::get_app_folders(root, false, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back(), root + "/kestrine");
    // Cleared first, so that entries from the previous listing cannot be mistaken for results of
    // this one.
    list.clear();
    pal::get_app_folders(root, true, list); // no debug subfolders
    EXPECT_TRUE(list.empty());
}

} // namespace
