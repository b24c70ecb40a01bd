"""Rules the sources of the stand-in (platform/) and of the module (runtime/) keep, read from the files
themselves: each names the file and line that breaks it.

- A UTF-16 text reaches bytes through the runtime's text road (platform/runtime/text.*) only: no unit narrowed
  to a byte by a cast, by an assignment or by building a byte string from its units.
- A number is read or written through the one number file (platform/runtime/numbers.h) only: no
  std::from_chars, std::to_chars, strtod or printf of a floating value elsewhere.
- A file is opened by the bytes os_bytes_of gives for its name (os.fsencode's rule): every call that hands a
  name to the system takes it from os_bytes_of on that line."""
import pathlib
import re

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = ("platform", "runtime")

TEXT_ROAD = {"platform/runtime/text.h", "platform/runtime/text.cpp"}
NUMBER_FILE = {"platform/runtime/numbers.h"}

# Lines that look like a rule's pattern but keep it, each with why: (file, text on the line, rule).
ALLOWED = [
    ("platform/assembly/commonformats/common_formats_files.cpp", "raw += static_cast<char>(units[i]);", "text",
     "a byte array is held one byte a unit: each unit is a byte by construction"),
    ("platform/probe/values.cpp", "static_cast<char>(static_cast<const char16_t*>(v.ptr)[i])", "text",
     "the probe reads a byte array held one byte a unit"),
    ("runtime/marshal/guid_version_char.cpp", "static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)", "text",
     "a unit written whole, as its two little-endian bytes, for the UTF-16 decoder"),
    ("runtime/host/pal.cpp", "fopen(path.c_str(), \"r\")", "file",
     "the host looks for its runtime's files by names the environment gives as bytes"),
    ("runtime/host/pal.cpp", "opendir(root.c_str())", "file",
     "the host lists its runtime's folders by names the environment gives as bytes"),
    ("runtime/host/pal.cpp", "lstat(path.c_str(), &st)", "file",
     "the host tells its runtime's folders by names the environment gives as bytes"),
    ("platform/runtime/event_log.cpp", "::open(path, O_WRONLY", "file",
     "the log's own file, named by the environment as bytes"),
    ("platform/runtime/text.cpp", 'std::fopen("/proc/self/cmdline", "rb")', "file",
     "the interpreter's own command line, which says how it encodes file names, named by the system"),
]

BYTE_TYPE = r"(?:(?:unsigned |signed )?char|u?int8_t|std::u?int8_t)"
# Declarations, which tell whether a name holds UTF-16 data from where it is declared on (the latest wins).
UTF16_DECL = re.compile(r"(?:std::)?u16string(?:_view)?\s*(?:const\s*)?[&*]*\s*(\w+)|"
                        r"char16_t\s*(?:const\s*)?[&*]*\s*(?:const\s*)?(\w+)")
OTHER_DECL = re.compile(r"(?:\bstd::string(?:_view)?|\bChargedString|(?<![\w:])(?:unsigned\s+)?char|\bu?int(?:8|16|32|64)_t|"
                        r"\bchar32_t|\bsize_t|\bint|\bauto)\s*(?:const\s*)?[&*]*\s*(\w+)\s*(?=[=;:,)({\[])")
FLOATING_FORMAT = re.compile(r'"[^"\n]*%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?[lL]?[fFeEgGaA][^"\n]*"')
NUMBER_CALLS = re.compile(r"std::from_chars\b|std::to_chars\b|\bstrto(?:d|f|ld)\s*\(|\bstd::sto(?:d|f|ld)\s*\(|"
                          r"\batof\s*\(")
PRINTF = re.compile(r"\b(?:std::)?v?s?n?f?printf\s*\(")
FILE_CALLS = re.compile(r"(?<![\w.>])(?:std::)?(?:fopen|freopen)\s*\(|std::(?:i|o)?fstream\b|(?<![\w.>:])::open\s*\(|"
                        r"(?<![\w.>:])(?:::)?(?:opendir|stat|lstat|unlink|mkdir|rmdir|creat|rename)\s*\(|"
                        r"std::remove\s*\(")


def without_comments(text):
    """The text with its comments blanked, line breaks kept (string literals are kept as they are)."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def text_faults(line, units):
    """Whether the line narrows a UTF-16 unit to a byte (`units`: the file's names of UTF-16 data)."""
    names = "|".join(sorted(map(re.escape, units))) or r"(?!x)x"
    wide = r"(?:\b(?:%s)\b|char16_t|\bu16\w*|\bunits?\b)" % names
    patterns = [
        r"static_cast<%s>\s*\([^;]*?%s" % (BYTE_TYPE, wide),        # a unit cast to a byte
        r"\(\s*%s\s*\)\s*%s" % (BYTE_TYPE, wide),                    # a C cast of one
        r"\b%s\s+\w+\s*=\s*%s" % (BYTE_TYPE, wide),                  # a byte given a unit
        r"for\s*\(\s*(?:const\s+)?%s\s*&?\s*\w+\s*:\s*%s" % (BYTE_TYPE, wide),  # a byte a unit, unit by unit
        r"std::string\s*\w*\s*[({]\s*%s[\w.]*\.c?begin\s*\(" % wide,  # a byte string built from units
        r"std::string\s*\(\s*\w+\s*->\s*length\b",                    # a byte string as long as a text
    ]
    return any(re.search(p, line) for p in patterns)


def faults(name, text):
    """The rules `text` (the file `name`, relative to the tree) breaks, as "name:line: rule" lines."""
    clean = without_comments(text)
    units = set()
    found = []
    for number, (line, raw) in enumerate(zip(clean.split("\n"), text.split("\n")), 1):
        units -= set(OTHER_DECL.findall(line))
        units |= {a or b for a, b in UTF16_DECL.findall(line)}
        rules = []
        if name not in TEXT_ROAD and text_faults(line, units):
            rules.append("text")
        if name not in NUMBER_FILE and (NUMBER_CALLS.search(line) or
                                        (PRINTF.search(line) and FLOATING_FORMAT.search(line))):
            rules.append("number")
        if FILE_CALLS.search(line) and "os_bytes_of(" not in line:
            rules.append("file")
        for rule in rules:
            if not any(name == f and snippet in raw and rule == r for f, snippet, r, _ in ALLOWED):
                found.append("%s:%d: %s rule: %s" % (name, number, rule, raw.strip()))
    return found


def tree_sources():
    for top in SOURCES:
        for path in sorted((ROOT / top).rglob("*")):
            if path.suffix in (".cpp", ".h", ".hpp", ".cc", ".c") and path.is_file():
                yield path.relative_to(ROOT).as_posix(), path.read_text(encoding="utf-8", errors="replace")


def test_the_tree_keeps_every_rule():
    found = [f for name, text in tree_sources() for f in faults(name, text)]
    assert found == []


def test_every_allowed_line_is_still_there():
    sources = dict(tree_sources())
    for name, snippet, rule, why in ALLOWED:
        assert name in sources and snippet in sources[name], (name, snippet, why)
        assert rule in ("text", "file", "number") and why


ENTRY = "platform/assembly/formats/planted.cpp"
PLANTED = {
    "a unit cast to a char": "void f(const std::u16string& name, std::string& out) {\n"
                             "    for (size_t i = 0; i < name.size(); ++i)\n"
                             "        out += static_cast<char>(name[i]);\n}\n",
    "a unit cast to a byte, C style": "std::string f(char16_t c) { return std::string(1, (char)c); }\n",
    "a unit given to a byte": "void f(std::u16string_view text) {\n    char c = text[0];\n}\n",
    "a byte string built from units": "std::string f(const std::u16string& location) {\n"
                                      "    return std::string(location.begin(), location.end());\n}\n",
    "units walked as bytes": "std::string f(const std::u16string& s) {\n    std::string out;\n"
                             "    for (char c : s)\n        out += c;\n    return out;\n}\n",
    "a byte string as long as a text": "std::string f(const PyStringArg* name) { return std::string(name->length, '?'); }\n",
    "std::from_chars in an entry file": "double f(const std::string& d) {\n    double v = 0;\n"
                                        "    std::from_chars(d.data(), d.data() + d.size(), v);\n    return v;\n}\n",
    "std::to_chars": "void f(char* b, double v) { std::to_chars(b, b + 32, v); }\n",
    "strtod": "double f(const char* t) { return strtod(t, nullptr); }\n",
    "a printf of a floating value": "void f(char* b, double v) { std::snprintf(b, 32, \"%.17g\", v); }\n",
    "a file opened by utf8_of": "FILE* f(const std::u16string& n) { return std::fopen(standin::utf8_of(n).c_str(), \"rb\"); }\n",
    "a file stream by a UTF-8 name": "bool f(const std::string& n) { return bool(std::ifstream(n)); }\n",
    "a file's existence by a UTF-8 name": "bool f(const std::string& n) {\n    struct stat st;\n"
                                          "    return ::stat(n.c_str(), &st) == 0;\n}\n",
    "a POSIX open by a UTF-8 name": "int f(const std::string& n) { return ::open(n.c_str(), O_RDONLY); }\n",
}


@pytest.mark.parametrize("pattern", list(PLANTED))
def test_each_pattern_planted_alone_is_named_by_file_and_line(pattern):
    text = PLANTED[pattern]
    found = faults(ENTRY, text)
    assert len(found) == 1, found
    where, rule, line = re.match(r"^(.*?:\d+): (\w+) rule: (.*)$", found[0]).groups()
    number = int(where.rsplit(":", 1)[1])
    assert where == "%s:%d" % (ENTRY, number) and text.split("\n")[number - 1].strip() == line


@pytest.mark.parametrize("pattern", list(PLANTED))
def test_each_pattern_planted_in_a_copy_of_a_tree_file_fails_it(tmp_path, pattern):
    name = "platform/assembly/formats/formats.cpp"
    original = (ROOT / name).read_text(encoding="utf-8")
    planted = original + "\nnamespace {\n" + PLANTED[pattern] + "}  // namespace\n"
    (tmp_path / "formats.cpp").write_text(planted, encoding="utf-8")
    assert faults(name, original) == []
    found = faults(name, (tmp_path / "formats.cpp").read_text(encoding="utf-8"))
    assert len(found) == 1 and found[0].startswith(name + ":"), found


KEPT = {
    "a byte lowered": "void f(std::string& k) { for (char& c : k) c = static_cast<char>(std::tolower(c)); }\n",
    "a number through the number file": "double f(std::string_view t) { double v; numbers::read_all(t, &v); return v; }\n",
    "an integer printed": "void f(char* b, int v) { std::snprintf(b, 16, \"%d\", v); }\n",
    "a comment that names the calls": "// std::from_chars, strtod and fopen(name) are the number and file rules' own\n",
    "a file opened by its name's bytes": "FILE* f(const std::u16string& n) { return std::fopen(os_bytes_of(n).c_str(), \"rb\"); }\n",
    "a unit widened": "std::u16string f(const std::string& b) { return std::u16string(1, static_cast<char16_t>(b[0])); }\n",
    "a struct stat": "bool f(int fd) {\n    struct stat st;\n    return fstat(fd, &st) == 0;\n}\n",
}


@pytest.mark.parametrize("kept", list(KEPT))
def test_what_keeps_the_rules_is_not_named(kept):
    assert faults(ENTRY, KEPT[kept]) == []


def test_the_text_road_and_the_number_file_keep_their_own_patterns():
    assert faults("platform/runtime/text.h", PLANTED["a unit cast to a char"]) == []
    assert faults("platform/runtime/numbers.h", PLANTED["std::from_chars in an entry file"]) == []
    assert faults("platform/runtime/numbers.h", PLANTED["a unit cast to a char"]) != []
