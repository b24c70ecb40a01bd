// The typed reads of an object's properties: what each answers for a value of its kind, of another kind,
// and for nothing kept, and that a read of a plain value keeps no handle it was given.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/properties.h"

namespace {

// One object's properties, kept by a fake runtime: a read of an object hands out its handle (as the runtime
// hands out a new one), whose release is recorded.
std::map<std::string, StandinValue> kept;
// Released handles in order, repeats included, so comparing the whole list also catches a handle
// released twice.
std::vector<void*> freed;
std::vector<std::string> made;

// Answers 0 for an absent name and leaves `out` untouched; otherwise copies the stored value and
// answers 1. The object asked is ignored, as there is only one set of properties.
int get_prop(void*, const char* name, StandinValue* out) {
    auto it = kept.find(name);
    if (it == kept.end())
        return 0;
    *out = it->second;
    return 1;
}

void free_handle(void* h) { freed.push_back(h); }

// Hands out one fixed address, different from `OBJECT`, so a test can tell a made object from a
// stored one.
void* new_object(const char* type) {
    made.push_back(type);
    return reinterpret_cast<void*>(uintptr_t{0x700});
}

// Made-up addresses that the fakes only compare or pass along; nothing here dereferences them.
void* const OBJECT = reinterpret_cast<void*>(uintptr_t{0x40});
void* const SELF = reinterpret_cast<void*>(uintptr_t{0x10});

StandinValue number(double f) {
    StandinValue v = standin::value_of(STANDIN_V_DOUBLE);
    v.f = f;
    return v;
}

// Serves integers and flags alike, since both keep their value in `i` and differ only in `kind`.
StandinValue integer(int kind, int64_t i) {
    StandinValue v = standin::value_of(kind);
    v.i = i;
    return v;
}

class Properties : public ::testing::Test {
protected:
    // The three records are globals that outlive each test, so they are emptied before the fake
    // services are installed.
    void SetUp() override {
        kept.clear();
        freed.clear();
        made.clear();
        services.get_prop = get_prop;
        services.free_handle = free_handle;
        services.new_object = new_object;
        standin::rt = &services;
    }
    // `services` dies with the fixture, so the global pointer must not outlast it.
    void TearDown() override { standin::rt = nullptr; }
    StandinServices services{};
};

TEST_F(Properties, ANumberReadWithItsMissingAnswerIsTheNumberKeptOnly) {
    kept["X"] = number(2.5);
    kept["N"] = integer(STANDIN_V_INT, 7);
    kept["O"] = standin::handle_value(OBJECT);
    EXPECT_EQ(standin::get_double(SELF, "X", INFINITY), 2.5);
    EXPECT_EQ(standin::get_double(SELF, "Absent", INFINITY), INFINITY);
    EXPECT_EQ(standin::get_double(SELF, "Absent", -INFINITY), -INFINITY);
    // No conversion takes place: the integer 7 read as a double gives the fallback, not 7.0.
    EXPECT_EQ(standin::get_double(SELF, "N", -1.5), -1.5);
    EXPECT_EQ(standin::get_double(SELF, "O", 9.0), 9.0);
    // Of the five reads only that of "O" received a handle, and it had to release it exactly once
    // even though it answered with the fallback.
    EXPECT_EQ(freed, std::vector<void*>{OBJECT});
}

TEST_F(Properties, AnIntegerReadWithItsMissingAnswerIsTheIntegerOrFlagKeptOnly) {
    kept["N"] = integer(STANDIN_V_INT, -3);
    kept["B"] = integer(STANDIN_V_BOOL, 1);
    kept["X"] = number(4.0);
    EXPECT_EQ(standin::get_long(SELF, "N", 8), -3);
    // A flag reads as 0 or 1 here, whereas the double 4.0 below gives the fallback 5 even though
    // it is whole.
    EXPECT_EQ(standin::get_long(SELF, "B", 0), 1);
    EXPECT_EQ(standin::get_long(SELF, "Absent", 8), 8);
    EXPECT_EQ(standin::get_long(SELF, "X", 5), 5);
}

TEST_F(Properties, TextUnitsAreACopyOfTheTextKeptAndSayWhetherOneWas) {
    // The last character lies outside the basic plane and takes two UTF-16 units, so these six
    // characters are seven units and a copy that counts characters would cut the text.
    std::u16string text = u"caf\u00e9 \U0001F600";
    kept["T"] = standin::text_value(text);
    kept["E"] = standin::text_value(u"");
    kept["O"] = standin::handle_value(OBJECT);
    bool was = false;
    EXPECT_EQ(standin::get_units(SELF, "T", &was), text);
    EXPECT_TRUE(was);
    EXPECT_EQ(standin::get_units(SELF, "Absent", &was), u"");
    EXPECT_FALSE(was);
    EXPECT_EQ(standin::get_units(SELF, "O", &was), u"");
    EXPECT_FALSE(was);
    EXPECT_EQ(freed, std::vector<void*>{OBJECT});
    // The flag pointer may be left out when the caller does not need to tell empty text from none.
    EXPECT_EQ(standin::get_units(SELF, "T"), text);
}

TEST_F(Properties, AHandleOrNothingIsEmptyForNullAndAReferenceOtherwise) {
    StandinValue none = standin::handle_or_empty(nullptr);
    StandinValue some = standin::handle_or_empty(OBJECT);
    // `handle_value` keeps the handle kind even for null, which is how a null reference stays
    // distinct from an empty value.
    StandinValue null_reference = standin::handle_value(nullptr);
    EXPECT_EQ(none.kind, STANDIN_V_EMPTY);
    EXPECT_EQ(some.kind, STANDIN_V_HANDLE);
    EXPECT_EQ(some.ptr, OBJECT);
    EXPECT_EQ(null_reference.kind, STANDIN_V_HANDLE);
    EXPECT_EQ(null_reference.ptr, nullptr);
}

TEST_F(Properties, AGetterOfAPropertyNothingStoredMakesItsObjectAndOtherwiseAnswersWhatWasStored) {
    kept["O"] = standin::handle_value(OBJECT);
    kept["N"] = integer(STANDIN_V_INT, 1);
    EXPECT_EQ(standin::get_or_new(SELF, "O", "Tarnex.Test.Thing"), OBJECT);
    // A stored value of another kind gives null and makes nothing: only an absent property leads
    // to a new object.
    EXPECT_EQ(standin::get_or_new(SELF, "N", "Tarnex.Test.Thing"), nullptr);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(standin::get_or_new(SELF, "Absent", "Tarnex.Test.Thing"), reinterpret_cast<void*>(uintptr_t{0x700}));
    EXPECT_EQ(made, std::vector<std::string>{"Tarnex.Test.Thing"});
    // The handle read for "O" was passed on to the caller, so unlike in the plain reads it must
    // not be released.
    EXPECT_TRUE(freed.empty());
}

}  // namespace
