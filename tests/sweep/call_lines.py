"""A batch's log without its call lines: a batch logs a line per managed call for its own sweep to read, and what
starts it reads the whole log back, where it looks at the error lines alone. A batch of many calls logs a
hundred megabytes and more of them."""

CALL = b"call\t"


def drop(path, chunk=1 << 20):
    """Removes the call lines from the log at `path` in place, keeping every other line and their order. The
    stand-in appends to the file (O_APPEND), so that what it writes later goes on at the new end. Read and written
    a chunk at a time: a call line carries its arguments, a text of any size among them."""
    with open(path, "rb") as source, open(path, "r+b") as kept:
        start = b""  # the start of a line too short yet to tell whether it is a call line
        keep = None  # whether the line being read is kept; None at the start of a line
        while True:
            data = source.read(chunk)
            if not data:
                break
            at = 0
            while at < len(data):
                end = data.find(b"\n", at)
                piece = data[at:] if end < 0 else data[at:end + 1]
                at += len(piece)
                if keep is None:
                    start += piece
                    if len(start) < len(CALL) and not start.endswith(b"\n"):
                        continue
                    keep = not start.startswith(CALL)
                    piece, start = start, b""
                if keep:
                    kept.write(piece)  # never ahead of what was read: lines are only left out
                if piece.endswith(b"\n"):
                    keep = None
        kept.write(start)
        kept.truncate()
