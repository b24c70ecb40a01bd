"""What the rows that hold the README's figures of one call share: the README's words on one line, what a row
makes and is refused, and the measure of the most items a call takes, bisected in a child that defines
`attempt(n)` (answering "made" or the refusal), which the modules of those rows run when run as programs."""
import concurrent.futures
import pathlib
import sys


def readme_words():
    text = (pathlib.Path(__file__).parents[1] / "README.md").read_text()
    return " ".join(text.split())  # one line, as the words wrap anywhere


# A figure holds for the writing the README names, and falls short of the most items one call takes by less
# than 2%: its row makes the figure and is refused 2% more.
def sizes(figure):
    """The items a figure's row makes, and the items it is refused."""
    return figure, figure * 102 // 100


# The most items one call takes: bisected between half the figure and twice it.
BISECT = """
lo, hi = %(n)d // 2, %(n)d * 2
while hi - lo > 1:
    mid = (lo + hi) // 2
    lo, hi = (mid, hi) if attempt(mid) == "made" else (lo, mid)
print(lo)
"""


def print_measures(figures, measured, workers):
    """Prints each figure's words beside `measured(words)`, the most items a call takes, measured side by side."""
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for said, most in zip(figures, pool.map(measured, figures)):
            print("%-12s %s" % (most, said))
        sys.stdout.flush()
