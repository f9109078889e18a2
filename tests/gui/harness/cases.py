"""The @case registry: a case is a function taking one Session."""

import os

_CASES = {}


class CaseSkipped(Exception):
    """The case cannot run here; its reason is the message."""


def require_root(what):
    """Skips the case unless the harness runs as root, which `what` needs."""
    if os.geteuid() != 0:
        raise CaseSkipped(f"{what} needs root")


def case(function):
    _CASES[(function.__module__.rsplit(".", 1)[-1], function.__name__)] = function
    return function


def registered_case(module, name):
    return _CASES.get((module, name))
