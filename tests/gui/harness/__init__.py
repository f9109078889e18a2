"""Window and web tests: the real program under Xvfb and openbox or a headless sway, observed
from outside."""

from harness.cases import case, registered_case
from harness.session import Session

__all__ = ["Session", "case", "registered_case"]
