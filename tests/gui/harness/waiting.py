"""Waiting for conditions instead of sleeping, with every bound scaled for slow machines."""

import os
import time

# Multiplies every timeout of the window and web tests (the CTest timeouts too, when set at
# configure time): QUILLMERE_TEST_TIMEOUT_SCALE=3 on a machine three times slower.
SCALE_VARIABLE = "QUILLMERE_TEST_TIMEOUT_SCALE"


def _scale():
    text = os.environ.get(SCALE_VARIABLE, "1")
    try:
        value = float(text)
    except ValueError:
        value = 0
    if not value > 0:
        raise SystemExit(f"{SCALE_VARIABLE} must be a positive number, not {text!r}")
    return value


TIMEOUT_SCALE = _scale()


def scaled(seconds):
    """`seconds` on this machine."""
    return seconds * TIMEOUT_SCALE


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout=10, what="condition", interval=0.05):
    """Polls `condition` until it returns a truthy value, which is returned. `timeout` is in
    seconds on a machine of the usual speed."""
    limit = scaled(timeout)
    deadline = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {limit:g} s waiting for {what}")
        time.sleep(interval)
