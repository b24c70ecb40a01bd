// The check of the stand-in's hand-written entries against the descriptions, and the guard every entry is
// called through: verdicts on real described entries, and what the registration hands over or logs.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/entry.h"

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
    const char* managed;
    standin::check::Kind kind;
    int keyword;          // KeywordDiffers: the position
    const char* expected; // ... and the described keyword there
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, AgainstTheDescriptions)
{
    const VerdictCase& c = GetParam();
    Verdict v = verdict(c.cls, c.entry, c.letters, c.keywords, c.managed);
    EXPECT_EQ(v.kind, c.kind);
    if (c.kind == standin::check::KeywordDiffers) {
        EXPECT_EQ(v.keyword, c.keyword);
        EXPECT_EQ(described_keyword(v), c.expected);
    }
    if (c.kind == standin::check::SignatureDiffers) {
        EXPECT_STREQ(standin::described::SIGS[v.described], "h_hi");
    }
}

constexpr const char* AXIS = "Axis(Int32)";
constexpr const char* EXTENT = "WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Extent_FD1D736E";
constexpr const char* POLYGON = "WrpNs_Tarnex.WrpNs_Terrava.WrpNs_Geometries.WrpCs_Polygon_C5A02AE5";

INSTANTIATE_TEST_SUITE_P(Entries, Verdicts, ::testing::Values(
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "dimension", AXIS, standin::check::Agrees, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", " dimension ", AXIS, standin::check::Agrees, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hl", "dimension", AXIS, standin::check::SignatureDiffers, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_h", "", AXIS, standin::check::SignatureDiffers, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "axis", AXIS, standin::check::KeywordDiffers, 0, "dimension"},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "", AXIS, standin::check::KeywordDiffers, 0, "dimension"},
    // The letters leave the result's class and the parameter's width open: the managed types must be stated.
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "dimension", nullptr, standin::check::ManagedDiffers, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "dimension", "Unit(Int32)", standin::check::ManagedDiffers, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "dimension", "Axis(Int16)", standin::check::ManagedDiffers, 0, ""},
    VerdictCase{SRS, "call_000_GetAxis", "h_hi", "dimension", "Axis", standin::check::ManagedDiffers, 0, ""},
    VerdictCase{EXTENT, "get_IsValid", "i_h", "", "Boolean", standin::check::Agrees, 0, ""},
    VerdictCase{EXTENT, "get_IsValid", "i_h", "", "Int32", standin::check::ManagedDiffers, 0, ""},
    VerdictCase{POLYGON, "call_000_ToEditable", "h_h", "", "Polygon", standin::check::Agrees, 0, ""},
    VerdictCase{POLYGON, "call_000_ToEditable", "h_h", "", "Surface", standin::check::ManagedDiffers, 0, ""},
    // Where the letters say it all the managed types may go unstated, but what is stated is compared.
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x, y", nullptr, standin::check::Agrees, 0, ""},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x, y", "Void(Double, Double)", standin::check::Agrees, 0, ""},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x, y", "Void(Single, Double)", standin::check::ManagedDiffers, 0,
                ""},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "y, x", nullptr, standin::check::KeywordDiffers, 0, "x"},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x", nullptr, standin::check::KeywordDiffers, 1, "y"},
    VerdictCase{LINE, "call_001_AddPoint", "V_hdd", "x, y, z", nullptr, standin::check::KeywordDiffers, 2, "(none)"},
    VerdictCase{LINE, "get_StartPoint", "V_ho", "", "IPoint", standin::check::Agrees, 0, ""},
    VerdictCase{LINE, "call_009_AddPoint", "V_hdd", "x, y", nullptr, standin::check::NoSuchEntry, 0, ""},
    // A class no description gives: one of the runtime's own, or a fault (a mistyped name).
    VerdictCase{"Tarnex.WrpGen.Interop.ExchangeHost", "FreeInstance", "V_h", "", nullptr, standin::check::Agrees, 0,
                ""},
    VerdictCase{"WrpNs_Tarnex.WrpNs_Terrava.WrpCs_Extent_FD1D736F", "get_IsValid", "i_h", "", "Boolean",
                standin::check::Undescribed, 0, ""}));

// The same verdict when a list is compiled.
static_assert(verdict(SRS, "call_000_GetAxis", "h_hi", "dimension", "Axis(Int32)").kind == standin::check::Agrees);
static_assert(verdict(LINE, "call_001_AddPoint", "V_hdd", "y, x").kind == standin::check::KeywordDiffers);
static_assert(verdict(EXTENT, "get_IsValid", "i_h", "", "Int32").kind == standin::check::ManagedDiffers);

// Only a file in a folder `gen` named standin_* may list generated entries.
static_assert(standin::check::generated_file("./build/gen/standin_2F8326E4_geometries.cpp"));
static_assert(standin::check::generated_file("gen/standin_generic.cpp"));
static_assert(!standin::check::generated_file("./platform/assembly/extent.cpp"));
static_assert(!standin::check::generated_file("./platform/assembly/standin_extent.cpp"));
static_assert(!standin::check::generated_file("./build/legen/standin_x.cpp"));
static_assert(!standin::check::generated_file("./build/gen/extent.cpp"));

// ---- registration and the guard, through a services table of the test's own -------------------------

struct Seen {
    std::vector<std::string> entries, errors, raised, caught;
} seen;

void add_entry(const char* cls, const char* entry, void*) { seen.entries.push_back(std::string(cls) + " " + entry); }
void event(const char* kind, const char* text) {
    if (std::string(kind) == "error")
        seen.errors.push_back(text);
}
void raise_text(const char* first, const char* second, size_t length) {
    seen.raised.push_back(std::string(first) + ": " + std::string(second, length));
}
void guard_caught(const char* cls, const char* entry, const char* what) {
    seen.caught.push_back(std::string(cls) + " " + entry + " " + what);
}

void* GetAxis(void* h, int32_t) { return h; }
void* GetAxisWide(void* h, long long) { return h; }
void AddPoint(void*, double, double) {}
int32_t IsValid(void*) { return 0; }

// Made at run time, as a list registered from a hook: checked again at registration.
const std::string AXIS_ENTRY = "call_000_GetAxis";
const standin::EntryDef registered_defs[] = {
    {SRS, AXIS_ENTRY.c_str(), STANDIN_FN(GetAxis, dimension), "Axis(Int32)"},
    {SRS, "call_000_GetUnit", STANDIN_FN(GetAxisWide, dimension), "Unit(Int32)"},
    {LINE, "call_001_AddPoint", STANDIN_FN(AddPoint, y, x)},
    {EXTENT, "get_IsValid", STANDIN_FN(IsValid), "Int32"}};
const standin::EntryList registered(registered_defs, std::size(registered_defs));

int failures = 0;
void FailingHook() {
    if (failures++ == 0)
        throw std::runtime_error("no type table");
}
STANDIN_HAND_INIT(failing, FailingHook);

TEST(Registration, LeavesOutWhatDiffersWithAnErrorLine)
{
    StandinServices services{};
    services.add_entry = add_entry;
    services.event = event;
    standin_assembly_register(&services);
    EXPECT_EQ(seen.entries, (std::vector<std::string>{std::string(SRS) + " call_000_GetAxis",
                                                      std::string(EXTENT) + " get_IsValid",
                                                      std::string(EXTENT) + " get_IsValid",
                                                      std::string(EXTENT) + " get_Width",
                                                      std::string(EXTENT) + " get_IsValid"}));
    EXPECT_EQ(seen.errors, (std::vector<std::string>{
        "registration hook failed\tfailing\tno type table",
        std::string("entry left out, it differs from its description\t") + SRS +
            "\tcall_000_GetUnit\tGetAxisWide\tsignature h_hl, described h_hi",
        std::string("entry left out, it differs from its description\t") + LINE +
            "\tcall_001_AddPoint\tAddPoint\tkeywords (y, x), described (x, y)",
        std::string("entry left out, it differs from its description\t") + EXTENT +
            "\tget_IsValid\tIsValid\tmanaged types Int32, described Boolean"}));
    standin::rt = nullptr;
}

int32_t OutOfMemory(void*) { throw std::bad_alloc(); }
int32_t TooLong(void*) { throw std::length_error("vector::reserve"); }
int32_t Failing(void*) { throw std::runtime_error("no such format"); }
void* ThrowingNothing(void*) { throw 7; }
void* Returning(void* h) { return h; }

// A listed entry's guard names it when it catches; the others are named as unlisted.
const standin::EntryDef failing_defs[] = {{EXTENT, "get_IsValid", STANDIN_FN(Failing), "Boolean"}};
const standin::EntryList failing_listed(failing_defs, std::size(failing_defs));

// Entries with heads, registered as every list is: the head takes its names from the listing.
int32_t Valid(void*) { return 7; }
double Width(void*) { return 2.5; }
const standin::EntryDef head_defs[] = {{EXTENT, "get_IsValid", STANDIN_METHOD(Valid), "Boolean"},
                                       {EXTENT, "get_Width", STANDIN_CALL_FAILING(-1, Width)},
                                       {EXTENT, "get_IsValid", STANDIN_FN(Valid), "Boolean"}};
const standin::EntryList head_listed(head_defs, std::size(head_defs));

// The scope every guarded call opens, on the thread's head: how deep it is while the entry runs, and how
// many ended asking for their drops to run.
StandinScopeHead head{};
int scopes_run = 0;
int depth_seen = 0;
StandinScopeHead* thread_scope() { return &head; }
void end_scope() { ++scopes_run; }
void* Deep(void* h)
{
    depth_seen = head.depth;
    return h;
}

TEST(Guard, TurnsACxxExceptionIntoTheManagedOne)
{
    StandinServices services{};
    services.raise_text = raise_text;
    services.guard_caught = guard_caught;
    services.thread_scope = thread_scope;
    services.end_scope = end_scope;
    standin::rt = &services;
    head = StandinScopeHead{};
    head.due = 1;
    scopes_run = 0;
    seen.raised.clear();
    EXPECT_EQ(standin::Guarded<&OutOfMemory>::call(nullptr), -1);
    EXPECT_EQ(standin::Guarded<&TooLong>::call(nullptr), -1);
    // The listed entry, through the address its listing registers.
    EXPECT_EQ(reinterpret_cast<int32_t (*)(void*)>(failing_defs[0].fn.address())(nullptr), -1);
    EXPECT_EQ(standin::Guarded<&ThrowingNothing>::call(nullptr), nullptr);
    int x = 0;
    EXPECT_EQ(standin::Guarded<&Returning>::call(&x), &x);
    // Each call ran in a scope of its own, ended with its drops once the entry returned or had its exception.
    EXPECT_EQ(head.depth, 0);
    EXPECT_EQ(scopes_run, 5);
    // With nothing due, the end of the outermost scope calls nothing, and the account is the runtime's.
    head.due = 0;
    head.spent = 12345;
    head.refused = 3;
    EXPECT_EQ(standin::Guarded<&Deep>::call(&x), &x);
    EXPECT_EQ(depth_seen, 1);
    EXPECT_EQ(scopes_run, 5);
    EXPECT_EQ(head.spent, 12345);
    EXPECT_EQ(head.refused, 3);
    const std::string memory = "OutOfMemoryException: Insufficient memory to continue the execution of the program.";
    const std::string external = "SEHException: External component has thrown an exception.";
    EXPECT_EQ(seen.raised, (std::vector<std::string>{memory, memory, external, external}));
    // Each catch is logged as the fault it is, with what was thrown.
    const std::string unlisted = "(unlisted) (unlisted) ";
    EXPECT_EQ(seen.caught, (std::vector<std::string>{unlisted + "std::bad_alloc", unlisted + "vector::reserve",
                                                     std::string(EXTENT) + " get_IsValid no such format",
                                                     unlisted + "a thrown value of no exception class"}));
    standin::rt = nullptr;
}

// What a head asks of the runtime: the call lines written, the answer of an armed throw, the one invalid handle.
struct Heads {
    std::vector<std::string> lines;
    int armed = 0;
    int x = 0;
    void* invalid = &x;
} heads;
int call_line(const char* cls, const char* entry, const char* sig, ...) {
    heads.lines.push_back(std::string(cls) + " " + entry + " " + sig);
    return heads.armed;
}
int check(void* h) { return h == heads.invalid ? -1 : 0; }

/// The services a head calls: its call line, the receiver's check, the scope of the guard around it.
StandinServices head_services() {
    StandinServices services{};
    services.call = call_line;
    services.check = check;
    services.thread_scope = thread_scope;
    services.end_scope = end_scope;
    return services;
}

TEST(Head, WritesItsListingsCallLineAndStopsOnAnArmedThrowOrAnInvalidReceiver)
{
    StandinServices services = head_services();
    services.add_entry = add_entry;
    services.event = event;
    standin_assembly_register(&services);  // gives each listing's head its names
    using Entry = int32_t (*)(void*);
    auto method = reinterpret_cast<Entry>(head_defs[0].fn.address());
    auto failing = reinterpret_cast<double (*)(void*)>(head_defs[1].fn.address());
    auto plain = reinterpret_cast<Entry>(head_defs[2].fn.address());
    int other = 0;
    EXPECT_EQ(method(&other), 7);
    EXPECT_EQ(method(heads.invalid), 0);     // the receiver refused: the body never runs
    EXPECT_EQ(failing(heads.invalid), 2.5);  // no receiver checked
    EXPECT_EQ(plain(heads.invalid), 7);      // no head
    heads.armed = 1;
    EXPECT_EQ(method(&other), 0);
    EXPECT_EQ(failing(&other), -1.0);
    EXPECT_EQ(plain(&other), 7);
    const std::string valid = std::string(EXTENT) + " get_IsValid h", width = std::string(EXTENT) + " get_Width h";
    EXPECT_EQ(heads.lines, (std::vector<std::string>{valid, valid, width, valid, width}));
    standin::rt = nullptr;
}

// The listing's words: a head writing only its first arguments, an argument by its address, a stop's result.
int32_t Found(void*, const PyStringArg*, PyObject**) { return 5; }
using FirstTwo = standin::Guarded<&Found, 1, standin::heads::method.first(2).code()>;
using TextByAddress = standin::Guarded<&Found, 2, standin::heads::call.by_address(1).failing(-1).code()>;
using Every = standin::Guarded<&Found, 3, standin::heads::call.code()>;
using NoneWritten = standin::Guarded<&Found, 4, standin::heads::call.first(0).failing(2).code()>;

TEST(Head, WritesTheArgumentsItsListingsWordsSay)
{
    StandinServices services = head_services();
    standin::rt = &services;
    heads.lines.clear();
    heads.armed = 0;
    FirstTwo::site = {EXTENT, "a"};
    TextByAddress::site = {EXTENT, "b"};
    Every::site = {EXTENT, "c"};
    NoneWritten::site = {EXTENT, "d"};
    PyStringArg text{};
    PyObject* out = nullptr;
    int other = 0;
    EXPECT_EQ(FirstTwo::call(&other, &text, &out), 5);
    EXPECT_EQ(TextByAddress::call(&other, &text, &out), 5);
    EXPECT_EQ(Every::call(&other, &text, &out), 5);
    EXPECT_EQ(NoneWritten::call(&other, &text, &out), 5);
    EXPECT_EQ(FirstTwo::call(heads.invalid, &text, &out), 0);  // a method's receiver is checked, the rest not
    EXPECT_EQ(TextByAddress::call(heads.invalid, &text, &out), 5);
    heads.armed = 1;
    EXPECT_EQ(FirstTwo::call(&other, &text, &out), 0);
    EXPECT_EQ(TextByAddress::call(&other, &text, &out), -1);
    EXPECT_EQ(NoneWritten::call(&other, &text, &out), 2);
    heads.armed = 0;
    const std::string e = std::string(EXTENT) + " ";
    EXPECT_EQ(heads.lines, (std::vector<std::string>{e + "a hS", e + "b hPR", e + "c hSR", e + "d ", e + "a hS",
                                                     e + "b hPR", e + "a hS", e + "b hPR", e + "d "}));
    standin::rt = nullptr;
}

TEST(Head, KeepsItsWordsThroughItsNumber)
{
    using standin::Head;
    constexpr Head edges = standin::heads::method.first(254).by_address(0, 31).failing(-128);
    constexpr Head back = Head::of(edges.code());
    static_assert(back.logged() && back.receiver() && back.fail() == -128);
    EXPECT_EQ(back.written(300), 254u);
    EXPECT_TRUE(back.by_address_at(0));
    EXPECT_TRUE(back.by_address_at(31));
    EXPECT_FALSE(back.by_address_at(1));
    EXPECT_FALSE(back.by_address_at(32));
    EXPECT_TRUE(back.addresses_within(32));
    EXPECT_FALSE(back.addresses_within(31));  // position 31 is the 32nd argument
    constexpr Head high = Head::of(standin::heads::call.failing(127).first(0).code());
    EXPECT_EQ(high.fail(), 127);
    EXPECT_EQ(high.written(3), 0u);
    EXPECT_FALSE(high.receiver());
    EXPECT_EQ(Head::of(standin::heads::call.code()).written(3), 3u);  // every argument, unless it says otherwise
    EXPECT_EQ(standin::heads::none.code(), 0u);
    EXPECT_FALSE(Head::of(0).logged());
}

}  // namespace
