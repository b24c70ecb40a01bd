"""Fixtures of the wrapped-object tests: managed test objects and their handles."""
import pytest

import standin
from support import collected
import tarnex.terrava  # noqa: F401  brings the stand-in up and hands the callbacks over


@pytest.fixture
def control():
    return standin.control()


@pytest.fixture
def new_handle(control):
    """Makes managed objects for one test; frees the handles the test did not hand to a wrapper."""
    made = []

    def make(type_name="Tarnex.Test.Thing", value=False):
        maker = control.standin_new_value if value else control.standin_new_object
        handle = maker(type_name.encode())
        made.append(handle)
        return handle

    with collected():
        yield make
    for handle in made:
        if control.standin_is_live(handle):
            control.standin_free_handle(handle)
