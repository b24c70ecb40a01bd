// The check of the stand-in's hand-written entries against the descriptions, and the guard every entry is
// called through: verdicts on real described entries, and what the registration hands over or logs.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "entry.h"

extern "C" void standin_assembly_register(const StandinServices* services);

namespace {

using standin::check::Verdict;
using standin::check::verdict;

constexpr const char* SRS = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_SpatialReferencing.WrpCs_SpatialR_DD21683A";
constexpr const char* LINE = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries.WrpCs_LineStri_D2951F4F";

std::string described_keyword(const Verdict& v) {
    return v.expected < 0 ? "(none)" : standin::described::KEYWORDS[v.expected];
}

struct VerdictCase {
    const char* cls;
    const char* entry;
    const char* letters;
    const char* keywords;
    standin::check::Kind kind;
    int keyword;          // KeywordDiffers: the position
    const char* expected; // ... and the described keyword there
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, AgainstTheDescriptions)
{
    const VerdictCase& c = GetParam();
    Verdict v = verdict(c.cls, c.entry, c.letters, c.keywords);
    EXPECT_EQ(v.kind, c.kind);
    if (c.kind == standin::check::KeywordDiffers) {
        EXPECT_EQ(v.keyword, c.keyword);
        EXPECT_EQ(described_keyword(v), c.expected);
    }
    if (c.kind == standin::check::SignatureDiffers) {
        EXPECT_STREQ(standin::described::SIGS[v.described], "h_hi");
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, Verdicts, ::testing::Values(
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "dimension", standin::check::Agrees, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", " dimension ", standin::check::Agrees, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hl", "dimension", standin::check::SignatureDiffers, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_h", "", standin::check::SignatureDiffers, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "axis", standin::check::KeywordDiffers, 0, "dimension"},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "", standin::check::KeywordDiffers, 0, "dimension"},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x, y", standin::check::Agrees, 0, ""},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "y, x", standin::check::KeywordDiffers, 0, "x"},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x", standin::check::KeywordDiffers, 1, "y"},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x, y, z", standin::check::KeywordDiffers, 2, "(none)"},
    VerdictCase{LINE, "get_StartPoint", "V_ho", "", standin::check::Agrees, 0, ""},
    VerdictCase{LINE, "call_009_AddPoint", "V_hdd", "x, y", standin::check::NoSuchEntry, 0, ""},
    VerdictCase{"Tarnex.WrpGen.Interop.ExchangeHost", "FreeInstance", "V_h", "", standin::check::Undescribed, 0, ""}));

// The same verdict when a list is compiled.
static_assert(verdict(SRS, "call_000_GetAxis", "h_hi", "dimension").kind == standin::check::Agrees);
static_assert(verdict(LINE, "call_001_AddPoint", "V_hdd", "y, x").kind == standin::check::KeywordDiffers);

// ---- registration and the guard, through a services table of the test's own -------------------------

struct Seen {
    std::vector<std::string> entries, errors, raised, caught;
} seen;

void add_entry(const char* cls, const char* entry, void*) { seen.entries.push_back(std::string(cls) + " " + entry); }
void event(const char* kind, const char* text) {
    if (std::string(kind) == "error")
        seen.errors.push_back(text);
}
void raise(const char* first, const char* second) { seen.raised.push_back(std::string(first) + ": " + second); }
void guard_caught(const char* what) { seen.caught.push_back(what); }

void* GetAxis(void* h, int32_t dimension) { return h; }
void* GetAxisWide(void* h, long long dimension) { return h; }
void AddPoint(void* h, double x, double y) {}

STANDIN_RUNTIME_ENTRIES(registered, {SRS, "call_000_GetAxis", STANDIN_FN(GetAxis, dimension)},
                        {SRS, "call_000_GetUnit", STANDIN_FN(GetAxisWide, dimension)},
                        {LINE, "call_001_AddPoint", STANDIN_FN(AddPoint, y, x)});

TEST(Registration, LeavesOutWhatDiffersWithAnErrorLine)
{
    StandinServices services{};
    services.add_entry = add_entry;
    services.event = event;
    standin_assembly_register(&services);
    EXPECT_EQ(seen.entries, std::vector<std::string>{std::string(SRS) + " call_000_GetAxis"});
    EXPECT_EQ(seen.errors, (std::vector<std::string>{
        std::string("entry left out, it differs from its description\t") + SRS +
            "\tcall_000_GetUnit\tGetAxisWide\tsignature h_hl, described h_hi",
        std::string("entry left out, it differs from its description\t") + LINE +
            "\tcall_001_AddPoint\tAddPoint\tkeywords (y, x), described (x, y)"}));
    standin::rt = nullptr;
}

int32_t OutOfMemory(void*) { throw std::bad_alloc(); }
int32_t TooLong(void*) { throw std::length_error("vector::reserve"); }
int32_t Failing(void*) { throw std::runtime_error("no such format"); }
void* ThrowingNothing(void*) { throw 7; }
void* Returning(void* h) { return h; }

TEST(Guard, TurnsACxxExceptionIntoTheManagedOne)
{
    StandinServices services{};
    services.raise = raise;
    services.guard_caught = guard_caught;
    standin::rt = &services;
    seen.raised.clear();
    EXPECT_EQ(standin::Guarded<&OutOfMemory>::call(nullptr), -1);
    EXPECT_EQ(standin::Guarded<&TooLong>::call(nullptr), -1);
    EXPECT_EQ(standin::Guarded<&Failing>::call(nullptr), -1);
    EXPECT_EQ(standin::Guarded<&ThrowingNothing>::call(nullptr), nullptr);
    int x = 0;
    EXPECT_EQ(standin::Guarded<&Returning>::call(&x), &x);
    const std::string memory = "OutOfMemoryException: Insufficient memory to continue the execution of the program.";
    const std::string external = "SEHException: External component has thrown an exception.";
    EXPECT_EQ(seen.raised, (std::vector<std::string>{memory, memory, external, external}));
    // Each catch is logged as the fault it is, with what was thrown.
    EXPECT_EQ(seen.caught, (std::vector<std::string>{"std::bad_alloc", "vector::reserve", "no such format",
                                                     "a thrown value of no exception class"}));
    standin::rt = nullptr;
}

}  // namespace
