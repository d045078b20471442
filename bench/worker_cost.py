#!/usr/bin/env python3
"""The logging worker's CPU per row: faultwatch on $DISPLAY with --logging at
a short interval; the worker thread's CPU time (schedstat, in ns) and the rows
it wrote, counted over a window after start-up. Beside it the floor, the same
rows from a plain C loop (row_floor.c: poll, read /proc/meminfo, append a
line), running at the same time and counted over the same window, so the
machine's load moves both alike. Three windows, the medians and the median of
the windows' ratios."""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def thread_cpu_ns(pid, tid):
    with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
        return int(f.read().split()[0])


def worker_tid(pid):
    # Beside the main thread: the worker, and the stop watch, which names
    # itself. Xlib starts no thread of its own.
    def comm(tid):
        with open(f"/proc/{pid}/task/{tid}/comm") as f:
            return f.read().strip()
    others = [int(t) for t in os.listdir(f"/proc/{pid}/task") if int(t) != pid and comm(t) != "stop watch"]
    return others[0] if len(others) == 1 else None


def rows(path):
    with open(path, "rb") as f:
        return f.read().count(b"\n")


class Counted:
    """One program writing rows into its log, and the thread whose CPU counts."""

    def __init__(self, command, log, thread):
        self.log, self.thread = log, thread
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.tid = None

    def sample(self):
        if self.tid is None:
            self.tid = self.thread(self.process.pid)
            if self.tid is None:
                sys.exit("worker_cost: no worker thread found")
        return thread_cpu_ns(self.process.pid, self.tid), rows(self.log)

    def stop(self):
        self.process.terminate()
        self.process.wait(20)


def one_window(commands, seconds):
    """Both programs at once, counted over the same seconds, so that what the
    machine does meanwhile weighs on both alike: CPU us per row, and rows."""
    with tempfile.TemporaryDirectory() as tmp:
        counted = []
        try:
            for name, (make_command, thread) in commands.items():
                log = os.path.join(tmp, name + ".csv")
                counted.append(Counted(make_command(log), log, thread))
            time.sleep(1.0)
            before = [c.sample() for c in counted]
            time.sleep(seconds)
            after = [c.sample() for c in counted]
        finally:
            for c in counted:
                c.stop()
    return [((a[0] - b[0]) / 1000.0 / max(1, a[1] - b[1]), a[1] - b[1]) for b, a in zip(before, after)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--floor", help="the built row_floor.c")
    parser.add_argument("--interval", type=float, default=0.01)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--reps", type=int, default=3)
    args = parser.parse_args()
    commands = {"worker": (lambda log: [args.binary, "--logging", log, "--interval", str(args.interval)], worker_tid)}
    if args.floor:
        commands["floor"] = (lambda log: [args.floor, log, str(round(args.interval * 1000))], lambda pid: pid)
    windows = [one_window(commands, args.seconds) for _ in range(args.reps)]
    worker = statistics.median(w[0][0] for w in windows)
    counts = ", ".join(str(w[0][1]) for w in windows)
    line = (f"worker CPU per row at --interval {args.interval:g}: {worker:.1f} us "
            f"(median of {args.reps}; rows in {args.seconds:g} s: {counts})")
    if args.floor:
        floor = statistics.median(w[1][0] for w in windows)
        ratios = [w[0][0] / w[1][0] for w in windows]
        line += (f"; plain C row in the same windows {floor:.1f} us; {statistics.median(ratios):.2f}x it "
                 f"(median of the windows' ratios {', '.join(f'{r:.2f}' for r in ratios)})")
    print(line)


if __name__ == "__main__":
    main()
