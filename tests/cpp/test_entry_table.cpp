// The stand-in's table of an assembly's entries, against a std::map of the same registrations: every pair
// found with its last function, through the table's growth, and nothing else found.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "entry_table.h"

namespace {

using standin::EntryTable;

void* fn_of(size_t i) { return reinterpret_cast<void*>(0x1000 + i); }

/// What the table answers for a pair: found or not, and the function.
std::pair<bool, void*> look_up(const EntryTable& table, const std::string& cls, const std::string& entry) {
    void* fn = reinterpret_cast<void*>(1);
    bool found = table.find(cls, entry, &fn);
    return {found, found ? fn : nullptr};
}

TEST(EntryTable, EveryPairFoundWithItsLastFunctionThroughGrowth) {
    // Beyond the first size (some sixteen thousand slots) so that it grows twice, with names sharing long
    // beginnings as the interop assembly's do, every tenth pair registered twice.
    EntryTable table;
    std::map<std::pair<std::string, std::string>, void*> expected;
    size_t n = 0;
    for (int c = 0; c < 2000; ++c) {
        std::string cls = "Tarnex.WrpGen.Some.Long.Namespace.Class" + std::to_string(c);
        for (int e = 0; e < 20; ++e, ++n) {
            std::string entry = "call_" + std::to_string(e) + "_Method";
            table.put(cls, entry, fn_of(n));
            expected[{cls, entry}] = fn_of(n);
            if (n % 10 == 0) {
                table.put(cls, entry, fn_of(n + 1000000));
                expected[{cls, entry}] = fn_of(n + 1000000);
            }
        }
    }
    for (const auto& [key, fn] : expected)
        ASSERT_EQ(look_up(table, key.first, key.second), std::make_pair(true, fn)) << key.first << " " << key.second;
}

TEST(EntryTable, OnlyTheExactPairIsFound) {
    EntryTable table;
    table.put("A.B", "Run", fn_of(1));
    table.put("A.BC", "Go", fn_of(2));
    table.put("", "", fn_of(3));
    table.put("A.B", "Runs", fn_of(4));
    EXPECT_EQ(look_up(table, "A.B", "Run"), std::make_pair(true, fn_of(1)));
    EXPECT_EQ(look_up(table, "A.B", "Runs"), std::make_pair(true, fn_of(4)));
    EXPECT_EQ(look_up(table, "", ""), std::make_pair(true, fn_of(3)));
    for (auto [cls, entry] : {std::pair{"A.B", "Ru"}, {"A.B", "Go"}, {"A.BC", "Run"}, {"A.", "BRun"},
                              {"A.B", ""}, {"", "Run"}, {"a.B", "Run"}})
        EXPECT_EQ(look_up(table, cls, entry), std::make_pair(false, static_cast<void*>(nullptr))) << cls << entry;
}

TEST(EntryTable, ClassesAreThoseWithEntries) {
    EntryTable table;
    EXPECT_FALSE(table.has_class(""));
    EXPECT_EQ(look_up(table, "", ""), std::make_pair(false, static_cast<void*>(nullptr)));
    table.put("A.B", "Run", nullptr);  // a null function is registered all the same
    table.put("C", "Go", fn_of(1));
    table.put("A.B", "Stop", fn_of(2));  // a class met again after another
    EXPECT_TRUE(table.has_class("A.B"));
    EXPECT_TRUE(table.has_class("C"));
    EXPECT_EQ(look_up(table, "A.B", "Run"), std::make_pair(true, static_cast<void*>(nullptr)));
    EXPECT_EQ(look_up(table, "A.B", "Stop"), std::make_pair(true, fn_of(2)));
    for (const char* cls : {"A", "A.", "A.BC", "", "c"})
        EXPECT_FALSE(table.has_class(cls)) << cls;
}

}  // namespace
