// The check of a hand-written entry against the descriptions (gen/described_entries.h): its class must be one
// the descriptions give, and the entry one they give it, with the native signature the module calls, for a
// constructor or method the keywords the module parses, in order, and the managed types of its member where
// it states them (it must where the signature letters leave one open). The runtime's own classes
// (OWN_CLASSES) are described nowhere: their files assert their shapes from abi.h. Any other class name fails.
//
// `verdict` runs when a constant list is compiled (STANDIN_ENTRIES, STANDIN_ENTRY_LIST: a failure is a compile
// error whose template arguments name the class, the entry and what differs) and again when the assembly is
// registered (every hand-written list, so also one a hook lists at run time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "gen/described_entries.h"

namespace standin::check {

/// Unbounded: a text up to its terminating zero.
constexpr size_t WHOLE = static_cast<size_t>(-1);

/// Byte order of the first `an` bytes of `a` and the first `bn` of `b`, each stopping at a zero. (Lengths,
/// not end pointers: compilers that instrument pointers refuse to compare one with null in a constant
/// expression.)
constexpr int compare(const char* a, const char* b, size_t an = WHOLE, size_t bn = WHOLE) {
    if (!__builtin_is_constant_evaluated()) {
        // At registration (a thousand entries, each looked up in the tables) the library's comparison: the
        // same order, far fewer instructions than a byte at a time.
        if (an == WHOLE && bn == WHOLE)
            return std::strcmp(a, b);
        size_t la = an == WHOLE ? std::strlen(a) : strnlen(a, an);
        size_t lb = bn == WHOLE ? std::strlen(b) : strnlen(b, bn);
        int c = std::memcmp(a, b, la < lb ? la : lb);
        return c != 0 ? c : (la < lb ? -1 : la > lb ? 1 : 0);
    }
    for (size_t i = 0;; ++i) {
        int x = i < an ? static_cast<unsigned char>(a[i]) : 0;
        int y = i < bn ? static_cast<unsigned char>(b[i]) : 0;
        if (x == 0 || y == 0 || x != y)
            return x - y;
    }
}

/// The position of the first `n` bytes of `text` in a byte-ordered table, or -1.
template <size_t N>
constexpr int32_t position(const char* const (&table)[N], const char* text, size_t n = WHOLE) {
    size_t lo = 0, hi = N;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        int c = compare(table[mid], text, WHOLE, n);
        if (c == 0)
            return static_cast<int32_t>(mid);
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

/// The position in ROWS of a class and entry position, or -1 (a position, not a pointer, for the same reason).
constexpr int32_t row_of(int32_t cls, int32_t entry) {
    size_t lo = 0, hi = std::size(described::ROWS);
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        const described::Row& r = described::ROWS[mid];
        if (r.cls == cls && r.entry == entry)
            return static_cast<int32_t>(mid);
        if (r.cls < cls || (r.cls == cls && r.entry < entry))
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

/// Whether `path` (a `__FILE__`) is a generated entry-point file: `standin_*` in a folder `gen`.
constexpr bool generated_file(const char* path) {
    size_t folder = 0, name = 0;
    for (size_t n = 0; path[n]; ++n)
        if (path[n] == '/') {
            folder = name;
            name = n + 1;
        }
    return name - folder == 4 && compare(path + folder, "gen/", 4, 4) == 0 &&
           compare(path + name, "standin_", 8, 8) == 0;
}

constexpr const char* text_or_blank(const char* text) { return text ? text : ""; }

constexpr bool blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

/// A keyword of a comma-separated list (blanks around it ignored): its text and length, and where the next
/// one starts.
struct Keyword {
    const char* text;
    size_t length;
    const char* next;
};
constexpr Keyword keyword_at(const char* p) {
    while (blank(*p))
        ++p;
    size_t n = 0;
    while (p[n] && p[n] != ',' && !blank(p[n]))
        ++n;
    const char* rest = p + n;
    while (blank(*rest))
        ++rest;
    return {p, n, *rest == ',' ? rest + 1 : rest};
}

enum Kind { Agrees, Undescribed, NoSuchEntry, SignatureDiffers, KeywordDiffers, ManagedDiffers };

/// The classes of hand-written entries that no description gives: the runtime's own (the exchange and object
/// hosts, the predefined adapters, the stand-in's own collections and streams); the tests use these too.
/// Any other name a description must give.
inline constexpr const char* OWN_CLASSES[] = {
    "Tarnex.Standin.GenericCollections",
    "Tarnex.Standin.PyCollections",
    "Tarnex.Standin.Streams",
    "Tarnex.WrpGen.Interop.ExchangeHost",
    "Tarnex.WrpGen.Interop.ObjectHost",
    "Tarnex.WrpGen.Interop.SiApiArray",
    "Tarnex.WrpGen.Interop.SiApiArrayList",
    "Tarnex.WrpGen.Interop.SiApiCntCollection",
    "Tarnex.WrpGen.Interop.SiApiCntList",
    "Tarnex.WrpGen.Interop.SiApiCollectionBase",
    "Tarnex.WrpGen.Interop.SiApiDisposable",
    "Tarnex.WrpGen.Interop.SiApiEnumerable",
    "Tarnex.WrpGen.Interop.SiApiEnumerator",
    "Tarnex.WrpGen.Interop.SiApiReadOnlyCollectionBase",
    "Tarnex.WrpGen.Interop.SiApiStream",
};

constexpr bool own_class(const char* cls) {
    for (const char* c : OWN_CLASSES)
        if (compare(c, cls) == 0)
            return true;
    return false;
}

struct Verdict {
    Kind kind;
    int32_t cls, entry;         ///< positions in CLASSES and ENTRIES (entry -1: no described entry has the name)
    int32_t described, written; ///< signature positions in SIGS (-1: a signature none is described with)
    int32_t keyword;            ///< KeywordDiffers: the position in the parameter list
    int32_t expected;           ///< ... and the described keyword there (-1: none, the lists differ in length)
};

/// How a listed entry agrees with the descriptions: `managed` is the managed signature it states (or null).
constexpr Verdict verdict(const char* cls, const char* entry, const char* letters, const char* keywords,
                          const char* managed = nullptr) {
    Verdict v{Agrees, position(described::CLASSES, cls), position(described::ENTRIES, entry), -1, -1, -1, -1};
    if (v.cls < 0)
        return v.kind = own_class(cls) ? Agrees : Undescribed, v;
    int32_t row = v.entry < 0 ? -1 : row_of(v.cls, v.entry);
    if (row < 0)
        return v.kind = NoSuchEntry, v;
    const described::Row& r = described::ROWS[row];
    v.described = r.sig;
    v.written = position(described::SIGS, letters);
    if (v.written != v.described)
        return v.kind = SignatureDiffers, v;
    if ((managed || r.open) && compare(text_or_blank(managed), text_or_blank(r.managed)) != 0)
        return v.kind = ManagedDiffers, v;
    if (!r.keywords)
        return v;
    const char *want = r.keywords, *got = keywords;
    for (int32_t i = 0;; ++i) {
        Keyword a = keyword_at(want), b = keyword_at(got);
        if (!a.length && !b.length && !*a.next && !*b.next)
            break;
        if (compare(a.text, b.text, a.length, b.length) != 0) {
            v.kind = KeywordDiffers;
            v.keyword = i;
            v.expected = a.length ? position(described::KEYWORDS, a.text, a.length) : -1;
            return v;
        }
        want = a.next;
        got = b.next;
    }
    return v;
}

// Compile errors of a list whose entry differs; the template arguments say what differs.
/// A class name spelled out in a diagnostic.
template <char... Name> struct class_named {};
template <class Name> struct no_description_gives_this_class {
    static_assert(sizeof(Name) == 0, "the descriptions give no class of this name, and it is not one of the "
                                     "runtime's own (OWN_CLASSES)");
    static constexpr bool ok = true;
};
template <described::Class C, int Entry> struct no_described_entry_of_this_name {
    static_assert(Entry < 0, "the descriptions give this class no entry of this name (Entry: its place in the list)");
    static constexpr bool ok = true;
};
/// The signature letters of a written entry, spelled out in a diagnostic.
template <char... Letters> struct written {};
template <described::Class C, described::Entry E, described::Sig Described, class Written>
struct native_signature_differs_from_the_description {
    static_assert(sizeof(Written) == 0, "the entry's native signature is not the one its description gives");
    static constexpr bool ok = true;
};
/// A managed signature spelled out in a diagnostic: the described one, and the one the entry states.
template <char... Text> struct described_as {};
template <char... Text> struct stated_as {};
template <described::Class C, described::Entry E, class Described, class Stated>
struct managed_types_differ_from_the_description {
    static_assert(sizeof(Stated) == 0, "the managed types the entry states are not the ones its description "
                                       "gives (none stated where its signature letters leave a type open)");
    static constexpr bool ok = true;
};
template <described::Class C, described::Entry E, int Position, described::Keyword Described>
struct keyword_differs_from_the_description {
    static_assert(Position < 0, "the entry declares another keyword at this position than its description "
                                "(none: their numbers of keywords differ)");
    static constexpr bool ok = true;
};

constexpr size_t length(const char* text) {
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

template <const auto& Defs, size_t I, size_t... K>
constexpr written<Defs[I].fn.letters[K]...> written_letters(std::index_sequence<K...>) {
    return {};
}
template <const auto& Defs, size_t I, size_t... K>
constexpr class_named<Defs[I].cls[K]...> class_name(std::index_sequence<K...>) {
    return {};
}
template <const auto& Defs, size_t I, size_t... K>
constexpr stated_as<text_or_blank(Defs[I].managed)[K]...> stated(std::index_sequence<K...>) {
    return {};
}
template <int32_t Row, size_t... K>
constexpr described_as<text_or_blank(described::ROWS[Row].managed)[K]...> described_text(std::index_sequence<K...>) {
    return {};
}

template <const auto& Defs, size_t I> constexpr bool agrees() {
    constexpr const auto& d = Defs[I];
    constexpr Verdict v = verdict(d.cls, d.entry, d.fn.letters, d.fn.keywords, d.managed);
    if constexpr (v.kind == Undescribed) {
        return no_description_gives_this_class<decltype(class_name<Defs, I>(
            std::make_index_sequence<length(d.cls)>()))>::ok;
    } else if constexpr (v.kind == NoSuchEntry) {
        return no_described_entry_of_this_name<described::Class(v.cls), static_cast<int>(I)>::ok;
    } else if constexpr (v.kind == SignatureDiffers) {
        using Written = decltype(written_letters<Defs, I>(std::make_index_sequence<length(d.fn.letters)>()));
        return native_signature_differs_from_the_description<described::Class(v.cls), described::Entry(v.entry),
                                                             described::Sig(v.described), Written>::ok;
    } else if constexpr (v.kind == ManagedDiffers) {
        constexpr int32_t row = row_of(v.cls, v.entry);
        using Described = decltype(described_text<row>(
            std::make_index_sequence<length(text_or_blank(described::ROWS[row].managed))>()));
        using Stated = decltype(stated<Defs, I>(std::make_index_sequence<length(text_or_blank(d.managed))>()));
        return managed_types_differ_from_the_description<described::Class(v.cls), described::Entry(v.entry),
                                                         Described, Stated>::ok;
    } else if constexpr (v.kind == KeywordDiffers) {
        return keyword_differs_from_the_description<
            described::Class(v.cls), described::Entry(v.entry), v.keyword,
            v.expected < 0 ? described::Keyword::none : described::Keyword(v.expected)>::ok;
    } else {
        return true;
    }
}

template <const auto& Defs, size_t... I> constexpr bool all_agree(std::index_sequence<I...>) {
    return (agrees<Defs, I>() && ...);
}

/// True when every entry of a constant list agrees with the descriptions; a compile error otherwise.
template <const auto& Defs> constexpr bool all() {
    return all_agree<Defs>(std::make_index_sequence<std::size(Defs)>());
}

}  // namespace standin::check
