"""Rules the sources of the stand-in (platform/) and of the module (runtime/) keep, read from the files
themselves: each names the file and line that breaks it.

- A UTF-16 text reaches bytes through the runtime's text road (platform/runtime/text.*) only: no unit narrowed
  to a byte by a cast, by an assignment or by building a byte string from its units (a unit held by `auto`
  too).
- A number is read or written through the one number file (platform/runtime/numbers.h) only: no
  from_chars, to_chars, strtod and its kin, stod and its kin, atof, a printf or scanf of a floating value, a
  string stream, or to_string of a floating value elsewhere, with or without `std::`.
- A file is opened by the bytes os_bytes_of gives for its name (os.fsencode's rule): every call that hands a
  name to the system (the C and POSIX calls, the file streams and their buffers) takes it from a call of
  os_bytes_of as its first argument; std::filesystem names files by its own rule and is not used.
- A character is classified and its case folded by ASCII (platform/runtime/ascii.h) only, whatever the locale:
  no classification or case call of <cctype> or <cwctype> (isalpha, isdigit, isspace, toupper, tolower, their
  wide, `_l` and `_` forms), no strcasecmp, strncasecmp, strcasestr or their wide forms, with `std::`, `::` or
  nothing, none of their headers, no std::ctype facet (whose tolower and toupper fold by its locale) and no
  regular expression that ignores case (icase folds by the expression's locale)."""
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
    ("platform/runtime/domain.cpp", "::access(path.c_str(), R_OK)", "file",
     "the runtime looks for its assemblies by names the environment gives as bytes"),
    ("runtime/host/pal.cpp", 'realpath("/proc/self/exe", nullptr)', "file",
     "the host finds its own program by a name of the system's"),
]

# A call of the C library's classification or case functions, an include of their headers, a ctype facet named,
# or a regular expression's flag that ignores case.
CASE_CALLS = re.compile(r"(?<![\w.>:])(?:std::|::)?(?:isw?(?:alnum|alpha|blank|cntrl|digit|graph|lower|print|punct|"
                        r"space|upper|xdigit)|_?tow?(?:lower|upper)|(?:str|wcs)n?casecmp|strcasestr)(?:_l)?\s*\(|"
                        r"^\s*#\s*include\s*<(?:cctype|ctype\.h|cwctype|wctype\.h|strings\.h)>|"
                        r"(?<![\w.>])(?:std::)?ctype(?:_byname)?\s*<|\bicase\b")

BYTE_TYPE = r"(?:(?:unsigned |signed )?char|u?int8_t|std::u?int8_t)"
# Declarations, which tell whether a name holds UTF-16 data from where it is declared on (the latest wins).
UTF16_DECL = re.compile(r"(?:std::)?u16string(?:_view)?\s*(?:const\s*)?[&*]*\s*(\w+)|"
                        r"char16_t\s*(?:const\s*)?[&*]*\s*(?:const\s*)?(\w+)")
OTHER_DECL = re.compile(r"(?:\bstd::string(?:_view)?|\bChargedString|(?<![\w:])(?:unsigned\s+)?char|\bu?int(?:8|16|32|64)_t|"
                        r"\bchar32_t|\bsize_t|\bint|\bauto)\s*(?:const\s*)?[&*]*\s*(\w+)\s*(?=[=;:,)({\[])")
FLOATING_FORMAT = re.compile(r'"[^"\n]*%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?[lL]?[fFeEgGaA][^"\n]*"')
# A name called free, qualified by std:: or by nothing: not a member (after "." or "->"), not another name's tail.
FREE = r"(?<![\w.>:])(?:std::)?"
NUMBER_CALLS = re.compile(FREE + r"(?:from_chars|to_chars)\b|" + FREE + r"(?:(?:strto|wcsto)(?:d|f|ld)(?:_l)?|sto(?:d|f|ld)|atof)\s*\(|"
                          + FREE + r"(?:basic_)?w?(?:i|o)?stringstream\b")
PRINTF = re.compile(FREE + r"v?(?:s|f)?n?(?:printf|scanf)\s*\(")
FLOAT_DECL = re.compile(r"\b(?:long\s+)?(?:double|float)\s*(?:const\s*)?[&*]*\s*(\w+)\s*(?=[=;:,)({\[])")
# A name of the system's file calls, or of the file streams: followed by the name handed over. `remove` and
# `truncate`, which members are named too, are the system's with "::" or "std::".
FILE_NAMES = re.compile(FREE + r"(?:fopen|fopen64|freopen)\s*\(|"
                        r"(?<![\w.>:])(?:::)?(?:open|openat|creat|opendir|stat|lstat|unlink|mkdir|rmdir|rename|"
                        r"access|chmod|chown|mkfifo|symlink|readlink|realpath|chdir)\s*\(|"
                        r"(?<![\w.>:])::(?:remove|truncate)\s*\(|"
                        + FREE + r"(?:basic_)?(?:(?:i|o)?fstream|filebuf)\b|std::(?:remove|rename)\s*\(")
FILESYSTEM = re.compile(r"\bstd::filesystem\b|(?<![\w.>])filesystem::")
# What the name handed over must be: a call of os_bytes_of, the first argument (after a stream's own name).
BY_OS_BYTES = re.compile(r"\s*(?:\w+\s*)?[({]?\s*(?:(?:standin)?::)?os_bytes_of\s*\(")


STATEMENT_END = re.compile(r"[;{}]")


def file_faults(line, after=""):
    """Whether the line hands the system a file name that is not a call of os_bytes_of (`after`: the text after
    the line up to the end of its statement, where a call's arguments go on)."""
    if FILESYSTEM.search(line):
        return True
    for m in FILE_NAMES.finditer(line):
        rest = line[m.end():] + "\n" + after
        # A function of that name that is not POSIX's open (a member's own open) hands it no flags.
        if re.fullmatch(r"(?:::)?open\s*\(", m.group(0)) and not re.match(r"[^;]*\bO_[A-Z]", rest):
            continue
        if not BY_OS_BYTES.match(rest):
            return True
    return False


def number_faults(line, floats):
    """Whether the line reads or writes a number another way than the number file (`floats`: the file's names
    of floating values)."""
    names = "|".join(sorted(map(re.escape, floats))) or r"(?!x)x"
    to_string = FREE + r"to_w?string\s*\(\s*(?:(?:%s)\b|static_cast<(?:long\s+)?(?:double|float)>|\d*\.\d|\d+\.)" % names
    return bool(NUMBER_CALLS.search(line) or (PRINTF.search(line) and FLOATING_FORMAT.search(line)) or
                re.search(to_string, line))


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


AUTO_DECL = re.compile(r"\bauto\s*(?:const\s*)?[&*]*\s*(\w+)\s*(?:=|:)\s*([^;]*)")


def faults(name, text):
    """The rules `text` (the file `name`, relative to the tree) breaks, as "name:line: rule" lines."""
    clean = without_comments(text)
    units, floats = set(), set()
    found = []
    end = -1  # where the line ends in `clean`
    for number, (line, raw) in enumerate(zip(clean.split("\n"), text.split("\n")), 1):
        end += len(line) + 1
        others = set(OTHER_DECL.findall(line))
        units -= others
        floats -= others
        wide = {a or b for a, b in UTF16_DECL.findall(line)}
        # A name `auto` declares from a unit or a UTF-16 text (`auto u = name[i]`, `for (auto u : name)`) holds one.
        wide |= {n for n, source in AUTO_DECL.findall(line) if text_faults("static_cast<char>(" + source, units)}
        units |= wide
        floats = (floats - wide) | set(FLOAT_DECL.findall(line))
        rules = []
        if name not in TEXT_ROAD and text_faults(line, units):
            rules.append("text")
        if name not in NUMBER_FILE and number_faults(line, floats):
            rules.append("number")
        # A call's arguments go on to the end of its statement, or of the line before a block opens or closes.
        stop = STATEMENT_END.search(clean, end)
        if file_faults(line, clean[end + 1:stop.end() if stop else len(clean)] if FILE_NAMES.search(line) else ""):
            rules.append("file")
        if CASE_CALLS.search(line):
            rules.append("case")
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
        assert rule in ("text", "file", "number", "case") and why


ENTRY = "platform/assembly/formats/planted.cpp"


def one_line(head, statement):
    """A function of one statement that the rule names: `head` its signature."""
    return "%s {\n    %s\n}\n" % (head, statement)


def text_of(name):
    return "std::string f(const std::u16string& %s) {" % name


PLANTED = {
    # the text rule: each pattern, each byte type, each spelling of a unit
    "a unit cast to a char": "void f(const std::u16string& name, std::string& out) {\n"
                             "    for (size_t i = 0; i < name.size(); ++i)\n"
                             "        out += static_cast<char>(name[i]);\n}\n",
    "a unit cast to an unsigned char": one_line("unsigned char f()", "return static_cast<unsigned char>(units[0]);"),
    "a unit cast to a signed char": one_line("signed char f()", "return static_cast<signed char>(u16text[0]);"),
    "a unit cast to a uint8_t": one_line("uint8_t f(char16_t c)", "return static_cast<uint8_t>(c);"),
    "a unit cast to an int8_t": one_line("int8_t f(char16_t c)", "return static_cast<int8_t>(c);"),
    "a unit cast to a std::uint8_t": one_line("std::uint8_t f(char16_t c)", "return static_cast<std::uint8_t>(c);"),
    "a unit cast to a std::int8_t": one_line("std::int8_t f()", "return static_cast<std::int8_t>(unit);"),
    "a unit cast to a byte, C style": "std::string f(char16_t c) { return std::string(1, (char)c); }\n",
    "a unit given to a byte": "void f(std::u16string_view text) {\n    char c = text[0];\n}\n",
    "a byte string built from units": "std::string f(const std::u16string& location) {\n"
                                      "    return std::string(location.begin(), location.end());\n}\n",
    "units walked as bytes": "std::string f(const std::u16string& s) {\n    std::string out;\n"
                             "    for (char c : s)\n        out += c;\n    return out;\n}\n",
    "a byte string as long as a text": "std::string f(const PyStringArg* name) { return std::string(name->length, '?'); }\n",
    "a unit read through a pointer cast to a char": one_line(
        "char f(const void* p)", "return static_cast<char>(*static_cast<const char16_t*>(p));"),
    "an auto unit cast to a char": "void f(const std::u16string& name, std::string& out) {\n    auto u = name[0];\n"
                                   "    out += static_cast<char>(u);\n}\n",
    "a unit of a loop held by auto cast to a char": "void f(const std::u16string& s, std::string& out) {\n"
                                                    "    for (const auto& u : s)\n"
                                                    "        out += static_cast<char>(u);\n}\n",
    # the number rule: each call, qualified and not
    "std::from_chars in an entry file": "double f(const std::string& d) {\n    double v = 0;\n"
                                        "    std::from_chars(d.data(), d.data() + d.size(), v);\n    return v;\n}\n",
    "from_chars after using namespace std": one_line("void f(const char* d, double& v)", "from_chars(d, d + 3, v);"),
    "std::to_chars": "void f(char* b, double v) { std::to_chars(b, b + 32, v); }\n",
    "strtod": "double f(const char* t) { return strtod(t, nullptr); }\n",
    "std::strtod": one_line("double f(const char* t)", "return std::strtod(t, nullptr);"),
    "strtof": one_line("float f(const char* t)", "return strtof(t, nullptr);"),
    "strtold": one_line("long double f(const char* t)", "return std::strtold(t, nullptr);"),
    "std::stod": one_line("double f(const std::string& t)", "return std::stod(t);"),
    "stod after using namespace std": one_line("double f(const std::string& t)", "return stod(t);"),
    "std::stof": one_line("float f(const std::string& t)", "return std::stof(t);"),
    "stold": one_line("long double f(const std::string& t)", "return stold(t);"),
    "atof": one_line("double f(const char* t)", "return atof(t);"),
    "std::atof": one_line("double f(const char* t)", "return std::atof(t);"),
    "a printf of a floating value": "void f(char* b, double v) { std::snprintf(b, 32, \"%.17g\", v); }\n",
    "printf of a floating value": one_line("void f(double v)", 'printf("%e", v);'),
    "fprintf of a floating value": one_line("void f(FILE* o, double v)", 'std::fprintf(o, "%a", v);'),
    "sprintf of a floating value": one_line("void f(char* b, double v)", 'sprintf(b, "%f", v);'),
    "vsnprintf of a floating format": one_line("void f(char* b, va_list a)", 'std::vsnprintf(b, 9, "%G", a);'),
    "sscanf of a double": one_line("void f(const char* t, double* v)", 'sscanf(t, "%lf", v);'),
    "fscanf of a float": one_line("void f(FILE* i, float* v)", 'std::fscanf(i, "%e", v);'),
    "a printf of a floating value in a width": one_line("void f(char* b, double v)", 'std::snprintf(b, 32, "%12.6f", v);'),
    "a printf of a floating value in a width given": one_line("void f(double v)", 'printf("%*f", 9, v);'),
    "a printf of a floating value to a precision given": one_line("void f(double v)", 'printf("%.*e", 3, v);'),
    "a string stream of a double": "std::string f(double v) {\n    std::ostringstream s;\n    s << v;\n"
                                   "    return s.str();\n}\n",
    "an input string stream": one_line("void f(const std::string& t, double& v)", "std::istringstream(t) >> v;"),
    "a string stream after using namespace std": one_line("void f(double v)", "stringstream s;"),
    "a wide output string stream": one_line("std::wstring f(double v)", "std::wostringstream s;"),
    "strtod_l": one_line("double f(const char* t, locale_t c)", "return strtod_l(t, nullptr, c);"),
    "wcstod": one_line("double f(const wchar_t* t)", "return std::wcstod(t, nullptr);"),
    "std::to_string of a double": one_line("std::string f(double v)", "return std::to_string(v);"),
    "to_string of a float cast": one_line("std::string f(int n)", "return std::to_string(static_cast<double>(n));"),
    "to_string of a floating literal": one_line("std::string f()", "return to_string(2.5);"),
    "to_wstring of a long double": one_line("std::wstring f(long double v)", "return std::to_wstring(v);"),
    "to_string of a float": one_line("std::string f(float v)", "return std::to_string(v);"),
    "to_string of a cast to float": one_line("std::string f(int n)", "return std::to_string(static_cast<float>(n));"),
    "to_string of a fraction without its whole part": one_line("std::string f()", "return std::to_string(.5);"),
    "to_string of a whole number with its point": one_line("std::string f()", "return std::to_string(2.);"),
    # the file rule: each call and stream, and a line that names os_bytes_of without handing its bytes over
    "a file opened by utf8_of": "FILE* f(const std::u16string& n) { return std::fopen(standin::utf8_of(n).c_str(), \"rb\"); }\n",
    "fopen without std::": one_line("FILE* f(const std::string& n)", 'return fopen(n.c_str(), "rb");'),
    "fopen64": one_line("FILE* f(const std::string& n)", 'return fopen64(n.c_str(), "rb");'),
    "freopen": one_line("FILE* f(const std::string& n, FILE* o)", 'return std::freopen(n.c_str(), "rb", o);'),
    "a file stream by a UTF-8 name": "bool f(const std::string& n) { return bool(std::ifstream(n)); }\n",
    "ifstream without std::": one_line("bool f(const std::string& n)", "ifstream in(n);"),
    "std::ofstream": one_line("void f(const std::string& n)", "std::ofstream out(n);"),
    "std::fstream": one_line("void f(const std::string& n)", "std::fstream io(n);"),
    "std::basic_ofstream": one_line("void f(const std::string& n)", "std::basic_ofstream<char> out(n);"),
    "std::filebuf::open": one_line("bool f(const std::string& n)", "return std::filebuf().open(n, std::ios::in);"),
    "std::filesystem": one_line("bool f(const std::string& n)", "return std::filesystem::exists(n);"),
    "a name for std::filesystem": "namespace fs = std::filesystem;\n",
    "filesystem:: after using namespace std": one_line("void f(const std::string& n)", "filesystem::remove(n);"),
    "a file's existence by a UTF-8 name": "bool f(const std::string& n) {\n    struct stat st;\n"
                                          "    return ::stat(n.c_str(), &st) == 0;\n}\n",
    "stat without ::": one_line("bool f(const std::string& n, struct stat* st)", "return stat(n.c_str(), st) == 0;"),
    "lstat": one_line("bool f(const std::string& n, struct stat* st)", "return lstat(n.c_str(), st) == 0;"),
    "a POSIX open by a UTF-8 name": "int f(const std::string& n) { return ::open(n.c_str(), O_RDONLY); }\n",
    "a POSIX open whose flags stand on the next line": "int f(const std::string& n) {\n    return ::open(n.c_str(),\n"
                                                       "                  O_RDONLY | O_CLOEXEC);\n}\n",
    "a POSIX open without ::": one_line("int f(const std::string& n)", "return open(n.c_str(), O_WRONLY | O_CREAT, 0644);"),
    "openat": one_line("int f(const std::string& n)", "return openat(AT_FDCWD, n.c_str(), O_RDONLY);"),
    "creat": one_line("int f(const std::string& n)", "return creat(n.c_str(), 0644);"),
    "opendir": one_line("DIR* f(const std::string& n)", "return opendir(n.c_str());"),
    "unlink": one_line("void f(const std::string& n)", "unlink(n.c_str());"),
    "mkdir": one_line("void f(const std::string& n)", "::mkdir(n.c_str(), 0777);"),
    "rmdir": one_line("void f(const std::string& n)", "rmdir(n.c_str());"),
    "rename": one_line("void f(const std::string& a, const std::string& b)", "rename(a.c_str(), b.c_str());"),
    "std::rename": one_line("void f(const std::string& a, const std::string& b)", "std::rename(a.c_str(), b.c_str());"),
    "std::remove": one_line("void f(const std::string& n)", "std::remove(n.c_str());"),
    "::remove": one_line("void f(const std::string& n)", "::remove(n.c_str());"),
    "::truncate": one_line("void f(const std::string& n)", "::truncate(n.c_str(), 0);"),
    "access": one_line("bool f(const std::string& n)", "return access(n.c_str(), R_OK) == 0;"),
    "chmod": one_line("void f(const std::string& n)", "chmod(n.c_str(), 0644);"),
    "chown": one_line("void f(const std::string& n)", "chown(n.c_str(), 0, 0);"),
    "mkfifo": one_line("void f(const std::string& n)", "mkfifo(n.c_str(), 0644);"),
    "symlink": one_line("void f(const std::string& a, const std::string& b)", "symlink(a.c_str(), b.c_str());"),
    "readlink": one_line("void f(const std::string& n, char* b)", "readlink(n.c_str(), b, 64);"),
    "realpath": one_line("char* f(const std::string& n)", "return realpath(n.c_str(), nullptr);"),
    "chdir": one_line("void f(const std::string& n)", "chdir(n.c_str());"),
    "os_bytes_of on the line, another name opened": one_line(
        "FILE* f(const std::u16string& n, const std::string& other)",
        'return os_bytes_of(n).empty() ? nullptr : std::fopen(other.c_str(), "rb");'),
    "os_bytes_of named in a text on the line": one_line("FILE* f()", 'return std::fopen("os_bytes_of(n)", "rb");'),
    # the case rule: each classification and case call, narrow and wide, each qualification, each header
    **{"std::%s" % name: one_line("bool f(char c)", "return std::%s(static_cast<unsigned char>(c));" % name)
       for name in ("isalnum", "isalpha", "isblank", "iscntrl", "isdigit", "isgraph", "islower", "isprint",
                    "ispunct", "isspace", "isupper", "isxdigit", "tolower", "toupper")},
    "iswalpha without std::": one_line("bool f(wchar_t c)", "return iswalpha(c);"),
    "towupper": one_line("wchar_t f(wchar_t c)", "return std::towupper(c);"),
    "::tolower": one_line("char f(char c)", "return static_cast<char>(::tolower(c));"),
    "a byte lowered in place": "void f(std::string& k) {\n    for (char& c : k)\n"
                               "        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));\n}\n",
    "tolower_l": one_line("int f(int c, locale_t l)", "return tolower_l(c, l);"),
    "strcasecmp": one_line("bool f(const char* a, const char* b)", "return strcasecmp(a, b) == 0;"),
    "strncasecmp": one_line("bool f(const char* a, const char* b)", "return ::strncasecmp(a, b, 4) == 0;"),
    "wcscasecmp": one_line("bool f(const wchar_t* a, const wchar_t* b)", "return wcscasecmp(a, b) == 0;"),
    "wcsncasecmp": one_line("bool f(const wchar_t* a, const wchar_t* b)", "return ::wcsncasecmp(a, b, 4) == 0;"),
    "strcasestr": one_line("bool f(const char* a, const char* b)", "return strcasestr(a, b) != nullptr;"),
    "_tolower": one_line("char f(char c)", "return static_cast<char>(_tolower(c));"),
    "_toupper": one_line("char f(char c)", "return static_cast<char>(::_toupper(c));"),
    "a ctype facet's tolower": one_line("char f(char c, const std::locale& l)",
                                        "return std::use_facet<std::ctype<char>>(l).tolower(c);"),
    "a ctype facet's toupper, the facet held": "char f(char c, const std::locale& l) {\n"
                                               "    const auto& facet = std::use_facet< ctype<char> >(l);\n"
                                               "    return facet.toupper(c);\n}\n",
    "a ctype_byname facet": one_line("char f(char c)", "return std::ctype_byname<char>(\"tr_TR.UTF-8\").toupper(c);"),
    "std::regex::icase": one_line("bool f(const std::string& k)",
                                  "return std::regex_match(k, std::regex(\"point\", std::regex::icase));"),
    "std::regex_constants::icase": one_line("std::regex f()", "return std::regex(\"kml\", std::regex_constants::icase);"),
    "<cctype>": "#include <cctype>\n",
    "<ctype.h>": "#include <ctype.h>\n",
    "<cwctype>": "#  include <cwctype>\n",
    "<wctype.h>": "#include <wctype.h>\n",
    "<strings.h>": "#include<strings.h>\n",
    "a second call on the line by another name": one_line(
        "bool f(const std::u16string& n, const std::string& other, struct stat* st)",
        "return stat(os_bytes_of(n).c_str(), st) == 0 && unlink(other.c_str()) == 0;"),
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
    "a byte lowered": "void f(std::string& k) { for (char& c : k) c = static_cast<char>(ascii::lower(c)); }\n",
    "ASCII's own words": one_line("bool f(std::string_view a, std::string_view b)",
                                  "return ascii::is_alpha(a[0]) && ascii::equal_nocase(a, b) && ascii::is_space(b[0]);"),
    "a member named tolower": one_line("char f(const Facet& facet, char c)", "return facet.tolower(c);"),
    "a function whose name ends in a classification's": one_line("bool f(char c)", "return my_isdigit(c);"),
    "a header of the C library's named in a comment": "// <cctype> folds by the locale: ascii.h does not\n",
    "a number through the number file": "double f(std::string_view t) { double v; numbers::read_all(t, &v); return v; }\n",
    "an integer printed": "void f(char* b, int v) { std::snprintf(b, 16, \"%d\", v); }\n",
    "a comment that names the calls": "// std::from_chars, strtod and fopen(name) are the number and file rules' own\n",
    "a file opened by its name's bytes": "FILE* f(const std::u16string& n) { return std::fopen(os_bytes_of(n).c_str(), \"rb\"); }\n",
    "a unit widened": "std::u16string f(const std::string& b) { return std::u16string(1, static_cast<char16_t>(b[0])); }\n",
    "a struct stat": "bool f(int fd) {\n    struct stat st;\n    return fstat(fd, &st) == 0;\n}\n",
    "a file stream by its name's bytes": one_line("void f(const std::u16string& n)", "std::ifstream in(os_bytes_of(n));"),
    "a POSIX open by its name's bytes": one_line("int f(const std::u16string& n)",
                                                 "return ::open(standin::os_bytes_of(n).c_str(), O_RDONLY);"),
    "a POSIX open by its name's bytes on the next line": "int f(const std::u16string& n) {\n    return ::open(\n"
                                                         "        os_bytes_of(n).c_str(), O_RDONLY);\n}\n",
    "a member named open, a POSIX open in its block": "static bool open(Stream& s)\n{\n"
                                                      "    return ::open(os_bytes_of(s.name).c_str(), O_RDONLY) >= 0;\n}\n",
    "two calls by their names' bytes": one_line(
        "bool f(const std::u16string& a, const std::u16string& b)",
        "return rename(os_bytes_of(a).c_str(), os_bytes_of(b).c_str()) == 0;"),
    "a member named open": one_line("static bool open(const VariantArg* arg, Stream& out)", "return arg != nullptr;"),
    "a member's open called": one_line("bool f(Stream& s, const VariantArg* a)", "return s.open(a, s);"),
    "a member named remove": "int32_t remove(void* h, int category, const Arg& a);\n",
    "an integer's to_string": one_line("std::string f(int64_t n)", "return std::to_string(n);"),
    "a byte of a byte string held by auto": "void f(const std::string& bytes, std::string& out) {\n"
                                            "    auto c = bytes[0];\n    out += static_cast<char>(c);\n}\n",
    "a double's name taken again by an integer": "void f(double v) {}\n"
                                                 "std::string g(int v) { return std::to_string(v); }\n",
    "a double's name taken again by auto": "void f(double v) {}\n"
                                           "std::string g(int n) {\n    auto v = n;\n    return std::to_string(v);\n}\n",
    # a UTF-16 name taken again by each other type: its bytes are no units
    **{"a UTF-16 name taken again by a %s" % kind: "void f(const std::u16string& name) {}\n"
                                                  "char g(%s name) { return static_cast<char>(name%s); }\n" % (kind, at)
       for kind, at in (("std::string", "[0]"), ("std::string_view", "[0]"), ("ChargedString", "[0]"),
                        ("const char*", "[0]"), ("unsigned char", ""), ("uint8_t", ""), ("int16_t", ""),
                        ("uint32_t", ""), ("int64_t", ""), ("char32_t", ""), ("size_t", ""))},
    "a UTF-16 name taken again by auto": "void f(const std::u16string& name) {}\n"
                                         "char g(const std::string& bytes) {\n    auto name = bytes[0];\n"
                                         "    return static_cast<char>(name);\n}\n",
}


@pytest.mark.parametrize("kept", list(KEPT))
def test_what_keeps_the_rules_is_not_named(kept):
    assert faults(ENTRY, KEPT[kept]) == []


def test_the_text_road_and_the_number_file_keep_their_own_patterns():
    assert faults("platform/runtime/text.h", PLANTED["a unit cast to a char"]) == []
    assert faults("platform/runtime/numbers.h", PLANTED["std::from_chars in an entry file"]) == []
    assert faults("platform/runtime/numbers.h", PLANTED["a unit cast to a char"]) != []
