// What a call refused at its bound is told: the member its outermost entry stands for, and what the call held
// when its first charge was refused, kept through what it gives back as it unwinds and set apart while Python
// code inside the call makes calls of its own.
#include <gtest/gtest.h>

#include <string>

#include "bound_text.h"
#include "costs.h"
#include "objects.h"

namespace {

using namespace standin;

constexpr int64_t MIB = int64_t(1) << 20;

TEST(BoundText, AnEntryNamesItsMemberWithoutThePrefixOfItsKind) {
    const std::pair<const char*, const char*> rows[] = {
        {"call_000_OpenLayer", "OpenLayer"}, {"call_012_Union", "Union"},
        {"ctor_001_LineString", "LineString"},  // a constructor's name is its type's
        {"get_Name", "Name"}, {"set_Name", "Name"}, {"getsa_GeoJson", "GeoJson"},
        {"btp_CastTo", "btp_CastTo"}, {"MoveNext", "MoveNext"},  // a helper's, an adapter's: as named
        {"call_00_Open", "call_00_Open"}, {"call_0a0_Open", "call_0a0_Open"}, {"call_000Open", "call_000Open"},
        {"call_000_", "call_000_"}, {"get_", "get_"}, {"", ""},
    };
    for (const auto& [entry, member] : rows)
        EXPECT_EQ(member_of(entry), member) << entry;
}

TEST(BoundText, WhatACallHeldIsInMibRoundedToTheNearest) {
    EXPECT_EQ(whole_mib(0), 0);
    EXPECT_EQ(whole_mib(-1), 0);
    EXPECT_EQ(whole_mib(MIB / 2 - 1), 0);
    EXPECT_EQ(whole_mib(MIB / 2), 1);
    EXPECT_EQ(whole_mib(3 * MIB / 2 - 1), 1);
    EXPECT_EQ(whole_mib(MOST_BYTES - 1), 256);
    EXPECT_EQ(whole_mib(MOST_BYTES), 256);
}

TEST(BoundText, TheRefusalSaysTheBoundThenWhoseCallItWasAndWhatItHeld) {
    StandinEntrySite site{"WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Formats.WrpNs_GeoJson.WrpCs_GeoJsonD_75329FB2",
                          "call_000_OpenAsGeoJsonLayer", "GeoJsonDriver"};
    const std::string first = "Insufficient memory to continue the execution of the program: "
                              "one call may make at most 256 MiB";
    EXPECT_EQ(bound_reached(&site, MOST_BYTES - MIB / 4),
              first + ": the call of GeoJsonDriver.OpenAsGeoJsonLayer held 256 MiB.");
    EXPECT_EQ(bound_reached(nullptr, 3 * MIB), first + ": the call held 3 MiB.");  // no entry: a service's own
}

TEST(BoundText, ACallKeepsWhatItHeldWhenItReachedTheBoundAndItsEntry) {
    const StandinScopeHead& head = *thread_scope();
    StandinEntrySite outer{"Outer", "call_000_Make", "Outer"}, inner{"Inner", "get_Text", "Inner"};
    {
        Scope call(&outer);
        {
            Scope nested(&inner);  // a scope inside the call's: the call's entry stays
            EXPECT_EQ(head.site, &outer);
        }
        uint64_t mark = charge(100 * MIB);
        {
            // Python code inside the call: its own calls have their entries, and the call's come back.
            PythonCall python;
            EXPECT_EQ(head.site, nullptr);
            Scope inner_call(&inner);
            EXPECT_EQ(head.site, &inner);
            charge(200 * MIB);
            EXPECT_THROW(charge(100 * MIB), Exhausted);
            EXPECT_EQ(head.held, 200 * MIB);
        }
        EXPECT_EQ(head.site, &outer);
        EXPECT_THROW(charge(200 * MIB), Exhausted);
        EXPECT_THROW(charge(1), Exhausted);  // refused again: what it held at the first refusal stays
        give_back(60 * MIB, mark);           // what its owners free as the call unwinds
        EXPECT_TRUE(refused_once());
        EXPECT_EQ(head.held, 100 * MIB);
        EXPECT_EQ(bound_reached_text(), std::string(BOUND_REACHED) + ": the call of Outer.Make held 100 MiB.");
    }
    {
        Scope next(&inner);
        EXPECT_NO_THROW(charge(MOST_BYTES - 1));
        EXPECT_FALSE(fits_account(2));
        EXPECT_TRUE(refused_once());  // refused by a count: what it held then
        EXPECT_EQ(head.held, MOST_BYTES - 1);
    }
}

}  // namespace
