"""Costs that grow with the work, seen without a clock: the stand-in counts the elementary steps the calling
thread takes (objects made, properties and items read and stored, items an insertion or an erasure moves, the
text a tokenizer scans), and for every maker and operation that bench/bench_growth.py times, on the same rows,
the steps per item at 8N stay within a small margin of those at N. A maker whose work grows with the square of
its items (a star emptied from its front, a reader that scans its text again for every token) takes ever more
steps per item and fails here by name, on every build; time and its growth are the benchmark's. A row that
searches a tree for each item (the benchmark's SEARCHES) may take more per item as the tree grows deeper: by
the logarithm of its items."""
import gc
import importlib.util
import math
import os

import pytest

import standin

BENCH = os.path.join(os.path.dirname(__file__), "..", "..", "bench", "bench_growth.py")
_spec = importlib.util.spec_from_file_location("bench_growth", BENCH)
growth = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(growth)


@pytest.fixture(scope="module", autouse=True)
def inputs_under_tmp_path(tmp_path_factory):
    """The benchmark's file inputs go under pytest's temporary folder, not a folder of their own till exit."""
    growth.Inputs.folder = str(tmp_path_factory.mktemp("inputs"))


N = 100
# What a linear maker may take more per item at 8N than at N: its fixed steps only lower the figure at 8N.
MARGIN = 1.1


def steps_of(make, source):
    gc.collect()
    standin.live_objects()  # what earlier calls left for a loop pass is freed before the count starts
    start = standin.steps()
    made = make(source)
    spent = standin.steps() - start
    del made
    return spent


def steps_per_item(prepare, make, n):
    source = prepare(n)
    return steps_of(make, source) / n


@pytest.mark.parametrize("name", list(growth.ROWS))
def test_the_steps_of_a_maker_per_item_stay_flat_from_n_to_8n_items(name, no_leak):
    _, prepare, make = growth.ROWS[name]
    n = growth.items(name, N)
    steps_of(make, prepare(2))  # binds the entries and makes the types: one-time steps are no item's
    small, large = steps_per_item(prepare, make, n), steps_per_item(prepare, make, 8 * n)
    assert small > 0, "no step counted"
    deeper = growth.work_growth(name, n, 8)
    assert large <= MARGIN * deeper * small, "steps per item grew from %.1f at %d items to %.1f at %d" % (
        small, n, large, 8 * n)


def items_of(n):
    import _standin_probe as probe
    import tarnex.terrava as tt
    return probe.wrap_collection(tt._wrpgen._generic._ListWrapper_A4A29720,
                                 probe.collection_new("Tarnex.Steps.Items", list(range(n))))


def test_an_erasure_counts_the_items_it_moves(no_leak):
    # An erasure moves the items behind it, as a list's does: the first of n moves n - 1, the last none. These
    # moves are what makes a loop of erasures from the front grow with the square of its items.
    n = 1000

    def erasing(at):
        return steps_of(lambda s: s.__delitem__(at), items_of(n))

    assert erasing(0) - erasing(n - 1) == n - 1
