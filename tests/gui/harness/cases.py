"""The @case registry: a case is a function taking one Session."""

_CASES = {}


def case(function):
    _CASES[(function.__module__.rsplit(".", 1)[-1], function.__name__)] = function
    return function


def registered_case(module, name):
    return _CASES.get((module, name))
