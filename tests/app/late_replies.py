"""How the bus test drivers (accessibility_bus.py) take a question the window answers late: asked
again a bounded number of times on the library's time-out alone, counted as "not yet" inside a
wait, and a wait's message built only when it fails. No bus is needed: the errors are made here.
Exits 0 when all hold, 1 with those that did not, 77 without pyatspi."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_bus as bus  # noqa: E402  (exits 77 without pyatspi)
from gi.repository import GLib  # noqa: E402

LATE = "Did not receive a reply. Possible causes include: the remote application did not send a reply, " \
       "the message bus security policy blocked the reply, the reply timeout expired, or the network " \
       "connection was broken."


def error(domain, message):
    return GLib.GError.new_literal(GLib.quark_from_string(domain), message, 1)


def late():
    return error("atspi_error", LATE)


class Question:
    """Raises each of `errors` in turn, then answers 'answer'; counts how often it was asked."""

    def __init__(self, *errors):
        self.errors = list(errors)
        self.asked = 0

    def __call__(self):
        self.asked += 1
        if self.errors:
            raise self.errors.pop(0)
        return "answer"


def outcome(call):
    try:
        return call()
    except Exception as raised:  # what the caller would see
        return raised


failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: {got!r}, not {wanted!r}")


def raised(value):
    return type(value).__name__ if isinstance(value, Exception) else value


# (case, the errors before an answer, what patiently gives, how often it asks)
cases = [
    ("no error", [], "answer", 1),
    ("one late reply", [late()], "answer", 2),
    ("late replies up to the bound", [late()] * (bus.ASKS - 1), "answer", bus.ASKS),
    ("late replies past the bound", [late()] * bus.ASKS, "Error", bus.ASKS),
    ("another error of the library", [error("atspi_error", "The name :1.42 was not provided")], "Error", 1),
    ("the words in another domain", [error("g-io-error-quark", LATE)], "Error", 1),
    ("no error of the library", [LookupError("gone")], "LookupError", 1),
]
for case, errors, gives, asks in cases:
    question = Question(*errors)
    expect(f"patiently, {case}", raised(outcome(lambda: bus.patiently(question))), gives)
    expect(f"patiently, {case}: asked", question.asked, asks)


class Unanswered:
    """An object whose every question gets `error`."""

    def __init__(self, error):
        self.error = error

    def getRoleName(self):
        raise self.error


expect("describe, late replies past the bound", bus.describe(Unanswered(late())),
       "an object that answered too late to be described")
expect("describe, another error", raised(outcome(lambda: bus.describe(Unanswered(error("atspi_error", "gone"))))),
       "Error")

# A wait: a poll's late reply is "not yet", and its message is built only when it fails.
built = []


def message():
    built.append(1)
    return "a message"


expect("eventually, a late reply then an answer", bus.eventually(message, Question(late()), 5.0), "answer")
expect("eventually, its message built on success", len(built), 0)
failed = outcome(lambda: bus.eventually(message, lambda: None, 0.2))
expect("eventually, out of time", str(failed) if isinstance(failed, bus.Failed) else failed,
       "not within 0 s: a message")

if failures:
    print("\n".join(f"FAILED: {f}" for f in failures))
    sys.exit(1)
print("late replies: all hold")
