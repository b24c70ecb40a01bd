"""Days and times of day at the calendar's edges, each text with what Python's own `datetime` reads it as (None
where it names none): the last day of every month, and the day after it, of the years whose Februaries differ
(1900 a century without a leap day, 2000 one with it, 2023 a common year, 2024 a leap year) and of the first and
last years a DateTime holds; the fields' own ends; the last second of a day and the first past it. The readers of
dates read a text as their fields say and answer `datetime` or refuse it."""
import calendar
import datetime

YEARS = (1, 1900, 2000, 2023, 2024, 9999)


def _day(y, m, d):
    try:
        return datetime.date(y, m, d)
    except ValueError:
        return None


def _time(h, m, s):
    try:
        return datetime.time(h, m, s)
    except ValueError:
        return None


def days():
    """("YYYY-MM-DD", the datetime.date it names or None)."""
    out = []
    for y in YEARS:
        for m in range(1, 13):
            last = calendar.monthrange(y, m)[1]
            out += [("%04d-%02d-%02d" % (y, m, d), _day(y, m, d)) for d in (last, last + 1)]
    for y, m, d in ((1, 1, 1), (0, 12, 31), (2024, 0, 10), (2024, 13, 1), (2024, 1, 0)):
        out.append(("%04d-%02d-%02d" % (y, m, d), _day(y, m, d)))
    return out


def times():
    """("HH:MM:SS", the datetime.time it names or None)."""
    return [("%02d:%02d:%02d" % t, _time(*t)) for t in ((0, 0, 0), (23, 59, 59), (24, 0, 0), (23, 60, 0),
                                                         (23, 59, 60), (99, 0, 0))]


def moment(day, time):
    """The datetime of a day and a time of `days` and `times`, or None where either is none."""
    return datetime.datetime.combine(day, time) if day and time else None


def ids(rows):
    """The ids of rows of a text and what it reads as: the text, and whether it reads."""
    return ["%s-%s" % (text, "read" if expected else "refused") for text, expected in rows]


def moments(between):
    """(a text of a day and a time of day with `between` between them, the datetime it names or None): every day
    of `days` at one time, and a leap day at every time of `times`."""
    noon = ("12:34:56", datetime.time(12, 34, 56))
    leap = ("2024-02-29", datetime.date(2024, 2, 29))
    pairs = [(day, noon) for day in days()] + [(leap, time) for time in times()]
    return [(d + between + t, moment(day, time)) for (d, day), (t, time) in pairs]
