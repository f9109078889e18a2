"""Waiting for conditions instead of sleeping."""

import time


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout=10, what="condition", interval=0.05):
    """Polls `condition` until it returns a truthy value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)
