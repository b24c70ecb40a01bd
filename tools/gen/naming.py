"""Names: managed names to Python names by the package's naming rule, C string literals, and the names and
declarations of entry signatures."""
from values import CTYPES


def words(name):
    """Managed name -> words, by the package's naming rule."""
    out, cur, i, n = [], "", 0, len(name)
    while i < n:
        c = name[i]
        if c.isdigit():
            j = i
            while j < n and name[j].isdigit():
                j += 1
            if j < n and name[j].isupper():  # digits followed by a capital: a word of their own
                if cur:
                    out.append(cur)
                    cur = ""
                out.append(name[i:j])
            else:
                cur += name[i:j]
            i = j
            continue
        if c.isupper() and cur:
            prev, nxt = name[i - 1], name[i + 1] if i + 1 < n else ""
            if prev.islower() or prev.isdigit() or (prev.isupper() and nxt.islower()):
                out.append(cur)
                cur = ""
        cur += c
        i += 1
    if cur:
        out.append(cur)
    return out


def py_name(name, upper=False):
    joined = "_".join(words(name))
    return joined.upper() if upper else joined.lower()


def c_str(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def sig_name(ret, args):
    return "TxEntry_%s_%s" % (ret, "".join(args))


def sig_decl(ret, args, name="(*%s)"):
    params = ", ".join(CTYPES[a] for a in args) or "void"
    return "%s %s(%s)" % (CTYPES[ret], name, params)
