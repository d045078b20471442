#!/usr/bin/env python3
"""The logging worker's CPU per row: faultwatch on $DISPLAY with --logging at
a short interval; the worker thread's CPU time (schedstat, in ns) and the rows
it wrote, counted over a window after start-up. Beside it the floor, the same
rows from a plain C loop (row_floor.c: poll, read /proc/meminfo, append a
line), counted the same way. Three runs each, the medians."""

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


def one_run(command, log, seconds, thread):
    p = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        time.sleep(1.0)
        tid = thread(p.pid)
        if tid is None:
            sys.exit("worker_cost: no worker thread found")
        cpu0, rows0 = thread_cpu_ns(p.pid, tid), rows(log)
        time.sleep(seconds)
        cpu1, rows1 = thread_cpu_ns(p.pid, tid), rows(log)
    finally:
        p.terminate()
        p.wait(20)
    return (cpu1 - cpu0) / 1000.0 / max(1, rows1 - rows0), rows1 - rows0


def median_runs(reps, make_command, seconds, thread):
    runs = []
    for _ in range(reps):
        with tempfile.TemporaryDirectory() as tmp:
            log = os.path.join(tmp, "log.csv")
            runs.append(one_run(make_command(log), log, seconds, thread))
    return statistics.median(r[0] for r in runs), ", ".join(str(r[1]) for r in runs)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--floor", help="the built row_floor.c")
    parser.add_argument("--interval", type=float, default=0.01)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--reps", type=int, default=3)
    args = parser.parse_args()
    worker, counts = median_runs(args.reps, lambda log: [args.binary, "--logging", log, "--interval",
                                                         str(args.interval)], args.seconds, worker_tid)
    line = (f"worker CPU per row at --interval {args.interval:g}: {worker:.1f} us "
            f"(median of {args.reps}; rows in {args.seconds:g} s: {counts})")
    if args.floor:
        floor, _ = median_runs(args.reps, lambda log: [args.floor, log, str(round(args.interval * 1000))],
                               args.seconds, lambda pid: pid)
        line += f"; floor (plain C row) {floor:.1f} us; {worker / floor:.2f}x the floor, {worker - floor:+.1f} us"
    print(line)


if __name__ == "__main__":
    main()
