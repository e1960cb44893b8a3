"""Ends the tests that start a display, buses or a reader as a user, a runner or CTest ends them,
and counts what each run left running: nothing may be left, however it ended.

- the screen reader test (screen_reader.sh), once its Orca speaks: SIGTERM, SIGINT and SIGHUP;
  SIGHUP where no process namespace can be made (unshare refuses, a stand-in on PATH): Orca then
  runs as the user's own and is heard all the same;
- the same without a namespace while another Orca of the user runs (a stand-in named orca): it
  cannot run, and says why: skipped (77) elsewhere, failed (1) with CI=true;
- the accessibility bus test (accessibility_bus.sh), a lighter one with a display, two buses and
  a driver waited for, once its driver runs: SIGTERM, SIGINT and SIGHUP; the pipe of its output
  no longer read, as when CTest was killed first, with SIGTERM and without (its own next line
  then raises SIGPIPE); and once more out of time (TEST_TIME_LIMIT) before it is done.

Every process a run starts is this one's descendant (it is their subreaper, so orphans come back
to it): what runs of them 3 s after the test's end is what the run left. Each run has a temporary
folder of its own, which must be empty again too.
Usage: left_running.py SCREEN_READER_SH ACCESSIBILITY_BUS_SH DEMO EXIT_MARK_LIBRARY
Exits 0 when no run left anything, 1 with what was left, 77 (1 with CI=true) where the tests
cannot run here."""
import ctypes
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_CHILD_SUBREAPER = 36
# Generous: a loaded machine starts Xvfb, the buses, Orca and the demo under the sanitizers slowly.
REACH_LIMIT = 600
# A signalled test ends at once: ending what it started takes seconds; a driver it waited for in
# the foreground would hold it for minutes.
END_LIMIT = 30
SETTLE = 3.0


# The tests run and the stand-in: waited for by their own handles, never reaped or counted here.
OWN = set()


class Failed(Exception):
    pass


class CannotRun(Exception):
    pass


def processes():
    """pid: (parent, state) of every process."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            found[int(entry)] = (int(fields[1]), fields[0])
        except (OSError, IndexError, ValueError):
            continue
    return found


def descendants():
    """The live processes below this one, zombies reaped."""
    table = processes()
    below, mine = set(), {os.getpid()}
    changed = True
    while changed:
        changed = False
        for pid, (parent, _) in table.items():
            if parent in mine and pid not in mine:
                mine.add(pid)
                below.add(pid)
                changed = True
    below -= OWN
    for pid in [p for p in below if table[p][1] == "Z" and table[p][0] == os.getpid()]:
        try:
            os.waitpid(pid, os.WNOHANG)
        except ChildProcessError:
            pass
    return {p for p in below if table[p][1] != "Z"}


def describe(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as line:
            words = line.read().replace(b"\0", b" ").decode(errors="replace").strip()
        return f"{pid} {words}"
    except OSError:
        return f"{pid} (gone)"


def end_all():
    for pid in descendants():
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    time.sleep(0.2)
    descendants()


def runs_driver(name):
    def check(_tmp):
        for pid in descendants():
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as line:
                    if name.encode() in line.read():
                        return True
            except OSError:
                continue
        return False
    return check


def orca_speaks(tmp):
    for debug in glob.glob(os.path.join(tmp, "*", "orca.debug")):
        try:
            with open(debug, encoding="utf-8", errors="replace") as text:
                if "SPEECH OUTPUT" in text.read():
                    return True
        except OSError:
            continue
    return False


class Output:
    """The test's output: a file, or with `reader_gone` a pipe read until `reader_goes`, as a runner
    killed before the test leaves it writing to a pipe nobody reads."""

    def __init__(self, reader_gone):
        self.pipe = None
        self.kept = ""
        if reader_gone:
            self.pipe, self.target = os.pipe()
            os.set_blocking(self.pipe, False)
        else:
            # Outside the run's folder, which must be empty at its end, and gone with its handle.
            self.target = tempfile.TemporaryFile("w+", encoding="utf-8", errors="replace")

    def started(self):
        if self.pipe is not None:
            os.close(self.target)
            self.target = None

    def read(self):
        """What it said so far; with the reader gone, what it said before."""
        if self.pipe is None:
            self.target.seek(0)
            return self.target.read()
        if self.pipe < 0:
            return self.kept
        try:
            while chunk := os.read(self.pipe, 65536):
                self.kept += chunk.decode(errors="replace")
        except BlockingIOError:
            pass
        return self.kept

    def reader_goes(self):
        if self.pipe is not None:
            self.read()
            os.close(self.pipe)
            self.pipe = -1

    def close(self):
        if self.pipe is None:
            self.target.close()
            return
        if self.target is not None:
            os.close(self.target)
        if self.pipe >= 0:
            os.close(self.pipe)


def run_case(what, command, env, reached=None, sig=None, status=None, says=None, may_skip=True,
             reader_gone=False):
    """Runs `command`; once `reached` holds, takes its output's reader away with `reader_gone` and
    sends it `sig`, if any; checks its status and that it said `says`; then that nothing of it runs
    any more and its temporary folder is empty. A skip before `reached` is this test's too, unless
    `may_skip` is false: then it fails."""
    tmp = tempfile.mkdtemp(prefix="left-running-")
    test = None
    out = Output(reader_gone)
    try:
        test = subprocess.Popen(command, env=dict(env, TMPDIR=tmp), stdout=out.target, stderr=subprocess.STDOUT)
        out.started()
        OWN.add(test.pid)
        start = time.monotonic()
        if reached is not None:
            while not reached(tmp):
                if test.poll() is not None:
                    said = out.read()
                    if test.returncode == 77 and may_skip:
                        raise CannotRun(f"{what}: {said.strip().splitlines()[-1] if said.strip() else 'skipped'}")
                    raise Failed(f"{what}: ended with {test.returncode} before it was ready:\n{said}")
                if time.monotonic() - start > REACH_LIMIT:
                    raise Failed(f"{what}: not ready within {REACH_LIMIT} s")
                out.read()
                time.sleep(0.1)
            out.reader_goes()
            if sig is not None:
                test.send_signal(sig)
        signalled = time.monotonic()
        limit = END_LIMIT if sig is not None else REACH_LIMIT
        try:
            test.wait(limit)
        except subprocess.TimeoutExpired:
            raise Failed(f"{what}: still running {limit} s after it was {'signalled' if sig else 'ready'}")
        took = time.monotonic() - signalled
        said = out.read()
        OWN.discard(test.pid)
        ending = time.monotonic()
        while descendants() and time.monotonic() - ending < SETTLE:
            time.sleep(0.1)
        left = sorted(descendants())
        problems = []
        if left:
            problems.append(f"{len(left)} processes left running:\n  " + "\n  ".join(describe(p) for p in left))
        if test.returncode != status:
            problems.append(f"ended with status {test.returncode}, not {status}")
        if says and says not in said:
            problems.append(f"did not say '{says}'")
        if os.listdir(tmp):
            problems.append(f"left in its temporary folder: {os.listdir(tmp)}")
        if problems:
            raise Failed(f"{what}: " + "; ".join(problems) + f"\nits output:\n{said}")
        after = "the signal" if sig else "its reader went" if reached else "its start"
        print(f"{what}: ended with status {status} {took:.1f} s after {after},"
              " nothing left running")
    finally:
        if test is not None and test.poll() is None:
            test.kill()
            test.wait()
        if test is not None:
            OWN.discard(test.pid)
        out.close()
        end_all()
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    screen_reader, accessibility_bus, demo, exit_mark = sys.argv[1:5]
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    # Ended itself, it ends what it started too.
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(sig, lambda number, _frame: sys.exit(128 + number))
    # Out of its time, it ends before CTest kills it, which nothing could answer.
    if os.environ.get("TEST_TIME_LIMIT"):
        signal.alarm(int(os.environ["TEST_TIME_LIMIT"]))
    own = tempfile.mkdtemp(prefix="left-running-tools-")
    env = {k: v for k, v in os.environ.items() if k not in ("CI", "TEST_TIME_LIMIT")}
    stand_in = None
    try:
        # unshare refusing, as where user namespaces are not allowed.
        no_namespace = os.path.join(own, "no-namespace")
        os.mkdir(no_namespace)
        with open(os.path.join(no_namespace, "unshare"), "w", encoding="ascii") as stub:
            stub.write("#!/bin/sh\necho 'unshare: unshare failed: Operation not permitted' >&2\nexit 1\n")
        os.chmod(os.path.join(no_namespace, "unshare"), 0o755)
        without = dict(env, PATH=f"{no_namespace}:{env.get('PATH', '/usr/bin:/bin')}")
        orca = ["sh", screen_reader, demo, exit_mark]
        bus = ["sh", accessibility_bus, demo, exit_mark]
        names = {signal.SIGTERM: "SIGTERM", signal.SIGINT: "SIGINT", signal.SIGHUP: "SIGHUP"}

        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            run_case(f"accessibility bus test, {names[sig]} to it while its driver runs", bus, env,
                     runs_driver("accessibility_bus.py"), sig, 128 + sig, f"ended by {names[sig]}")
        # As when CTest was killed first: the test goes on writing to a pipe nobody reads.
        run_case("accessibility bus test, SIGTERM to it while its driver runs, its output's reader gone", bus, env,
                 runs_driver("accessibility_bus.py"), signal.SIGTERM, 128 + signal.SIGTERM, reader_gone=True)
        run_case("accessibility bus test, its output's reader gone while its driver runs", bus, env,
                 runs_driver("accessibility_bus.py"), status=128 + signal.SIGPIPE, reader_gone=True)
        run_case("accessibility bus test, out of time before it is done", bus, dict(env, TEST_TIME_LIMIT="20"),
                 status=143, says="out of time after 20 s")

        for sig in (signal.SIGTERM, signal.SIGINT):
            run_case(f"screen reader test, {names[sig]} to it once Orca speaks", orca, env, orca_speaks, sig,
                     128 + sig, f"ended by {names[sig]}")
        users = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
        if users.stdout.strip():
            print(f"another Orca of the user runs ({users.stdout.split()}): SIGHUP with the namespace only")
            run_case("screen reader test, SIGHUP to it once Orca speaks", orca, env, orca_speaks, signal.SIGHUP,
                     128 + signal.SIGHUP, "ended by SIGHUP")
        else:
            run_case("screen reader test without a namespace, SIGHUP to it once Orca (run directly) speaks", orca,
                     without, orca_speaks, signal.SIGHUP, 128 + signal.SIGHUP, "Orca runs as the user's own",
                     may_skip=False)

        # Another Orca of the user, and no namespace to keep the test's apart from it.
        os.mkdir(os.path.join(own, "users"))
        shutil.copy(shutil.which("sleep"), os.path.join(own, "users", "orca"))
        stand_in = subprocess.Popen([os.path.join(own, "users", "orca"), "100000"])
        OWN.add(stand_in.pid)
        why = "no process namespace of the test's own for Orca (unshare), and another Orca of the user runs"
        run_case("screen reader test without a namespace beside another Orca", orca, without,
                 status=77, says=f"skipped: {why}")
        run_case("screen reader test without a namespace beside another Orca, CI=true", orca,
                 dict(without, CI="true"), status=1, says=f"FAILED, as CI=true: this test cannot run here: {why}")
    except CannotRun as why:
        if os.environ.get("CI") == "true":
            print(f"FAILED, as CI=true: this test cannot run here: {why}")
            return 1
        print(f"skipped: {why}")
        return 77
    except Failed as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        if stand_in is not None:
            stand_in.kill()
            stand_in.wait()
        end_all()
        shutil.rmtree(own, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
