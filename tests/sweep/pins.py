"""The sweep's pins per type: the fewest calls each step makes of the type's members and the managed entries
they reach, read from the stand-in log's call lines. A member that stops reaching its entry, whatever its
signature, fails the pin of its type by name.

The pins live in pins/<step>.json, one line per type. With TARNEX_SWEEP_WRITE_PINS=1 the tests write the pins
of the batches they run instead of checking them: pin again only what a change meant to change, and look at
what the diff loses."""
import json
import os
import sys

import pytest

import support

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pins")
WRITE = os.environ.get("TARNEX_SWEEP_WRITE_PINS") == "1"
# The pins are written with CPython 3.11; 3.8 and 3.9 make a few calls fewer of these keys, and reach no
# Seek of the stream wrapper.
FEWER_BEFORE_3_10 = {("odd_objects", "tarnex.terrava._wrpgen._interop:_StreamWrapper"): 8}
UNREACHED_BEFORE_3_10 = {("odd_objects", "tarnex.terrava._wrpgen._interop:_StreamWrapper"): {"SiApiStream Seek"}}


def _path(step):
    return os.path.join(FOLDER, step + ".json")


def _grouped(entries):
    """{class: "entry entry ..."} of "class entry" texts: each class written once."""
    grouped = {}
    for text in sorted(entries):
        cls, _, entry = text.partition(" ")
        grouped[cls] = grouped[cls] + " " + entry if cls in grouped else entry
    return grouped


def load(step):
    """{key: (calls, {"class entry", ...})} of the step; empty when it has none yet."""
    try:
        with open(_path(step)) as f:
            pins = json.load(f)
    except FileNotFoundError:
        return {}
    return {key: (calls, {"%s %s" % (cls, e) for cls, names in grouped.items() for e in names.split()})
            for key, (calls, grouped) in pins.items()}


def _write(step, pins):
    os.makedirs(FOLDER, exist_ok=True)
    lines = ["%s: %s" % (json.dumps(key), json.dumps([pins[key][0], _grouped(pins[key][1])], sort_keys=True))
             for key in sorted(pins)]
    with open(_path(step) + ".new", "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")
    os.replace(_path(step) + ".new", _path(step))


def check_pins(step, keys, result):
    """Compares the calls and the entries reached of each key of a batch (`result`: its "counts" and
    "reached") with the step's pins: fewer calls than pinned, or a pinned entry no longer reached, fails."""
    if support.SANITIZED:
        pytest.skip("the sweep's runs under the sanitizers log no calls: the plain runs check the pins")
    counts, reached = result["counts"], result["reached"]
    pins = load(step)
    if WRITE:
        pins.update({key: (counts.get(key, 0), reached.get(key, [])) for key in keys})
        _write(step, pins)
        return
    problems = []
    for key in keys:
        if key not in pins:
            problems.append("%s has no pin (TARNEX_SWEEP_WRITE_PINS=1 writes it)" % key)
            continue
        calls, entries = pins[key]
        if sys.version_info < (3, 10):
            calls -= FEWER_BEFORE_3_10.get((step, key), 0)
            entries = entries - UNREACHED_BEFORE_3_10.get((step, key), set())
        made = counts.get(key, 0)
        if made < calls:
            problems.append("%s: %d calls, pinned %d" % (key, made, calls))
        lost = sorted(entries - set(reached.get(key, [])))
        if lost:
            problems.append("%s no longer reaches %s" % (key, ", ".join(lost)))
    assert not problems, "\n".join(problems)
