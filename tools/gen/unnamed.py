"""Generated functions leave unnamed the parameters their body never names (a stub's arguments, a static
method's `self`), so that the compiler's unused-parameter warning names only what a hand-written file forgot."""
import re

# A definition as the writers lay it out: its signature on a line of its own, then "{" and "}" alone at its start.
SIGNATURE = re.compile(r"^(?P<head>[A-Za-z_][^#;{}=]*?\w\s*\()(?P<params>[^()]*)\)(?P<tail>\s*(?:noexcept)?)$")
NAMED = re.compile(r"^(?P<type>.*?[\w*&>\s])(?P<name>[A-Za-z_]\w*)$")


def parameter(text, body):
    """The parameter as the definition writes it: without its name when the body never names it."""
    m = NAMED.match(text.strip())
    if not m or not m.group("type").strip() or m.group("type").strip() in ("const", "unsigned", "signed"):
        return text
    if re.search(r"\b%s\b" % re.escape(m.group("name")), body):
        return text
    return m.group("type").rstrip()


def unnamed_unused(text):
    lines = text.split("\n")
    for i, line in enumerate(lines[:-1]):
        m = SIGNATURE.match(line)
        if not m or lines[i + 1] != "{" or not m.group("params").strip() or m.group("params").strip() == "void":
            continue
        end = next((j for j in range(i + 2, len(lines)) if lines[j] == "}"), None)
        if end is None:
            continue
        body = "\n".join(lines[i + 2:end])
        params = ", ".join(parameter(p, body) for p in m.group("params").split(","))
        lines[i] = m.group("head") + params + ")" + m.group("tail")
    return "\n".join(lines)
