"""Window and web tests: the real program under Xvfb and openbox or a headless sway, observed
from outside."""

from harness.cases import CaseSkipped, case, registered_case, require_root
from harness.session import Session

__all__ = ["CaseSkipped", "Session", "case", "registered_case", "require_root"]
