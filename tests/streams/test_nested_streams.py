"""A stream made over a stream over ...: each level is one nested call, so a chain deeper than a managed stack
holds is refused with the managed runtime's exception instead of being followed as deep as it goes."""
import standin

CHAIN = """
import io, tarnex.terrava as tt
cio = tt.common.io
s = cio.BufferingReadStream(io.BytesIO(b"abc"))
for _ in range(%d):
    s = cio.BufferingReadStream(s)
try:
    print(s.read(3))
except RuntimeError as e:
    print(str(e).split(":")[0])
"""


def test_a_chain_of_streams_reads_through_or_is_refused_past_the_stack_a_managed_runtime_has():
    shallow = standin.run(CHAIN % 200, log=False, timeout=120)
    deep = standin.run(CHAIN % 200000, log=False, timeout=300)
    assert (shallow.returncode, shallow.stdout.splitlines()) == (0, ["b'abc'"]), shallow.stderr
    assert (deep.returncode, deep.stdout.splitlines()) == (0, ["Proxy error(InsufficientExecutionStackException)"]), \
        deep.stderr
