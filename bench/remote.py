#!/usr/bin/env python3
"""What faultwatch costs over a network link, counted by xtrace between the
program and a private Xvfb: for the classic look and nord,
  - the round trips and the bytes each way to the first complete frame (the
    first 0.4 s without a request after the start); a round trip is a reply
    to the newest request the program had sent: it was waiting for it;
  - the bytes the program sends per idle tick, at ticks 30 to 39 of a watch
    whose every rate changes each tick (a stand-in /proc/vmstat in a private
    mount namespace: needs root, else left out);
  - the bytes it sends once let go after 50 pointer moves over the graph
    queued while it was held with SIGSTOP (in the 0.8 s after SIGCONT);
  - the bytes of one motion frame: 20 moves over the plot of a live watch of
    30 samples or more, 0.45 s apart, each frame a run of requests without a
    tick's status line in it.

  remote.py BINARY
"""
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# "0.001 000:<:0001: 20: Request(98): ...", "... 000:<:0002:  4:
# BIG-REQUESTS-Request(133,0): ...", "... 000:>:0004:32: Reply to ...",
# "... 000:>:0023: Event Expose(12) ..." (an event is 32 bytes).
LINE = re.compile(r"^(\d+\.\d+) \d+:([<>]):(?:([0-9a-f]+):)? *(?:(\d+): )?([\w-]*Request\(|Reply to |Event )")


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-nolisten", "tcp", "-noreset", "-screen", "0",
                               "1280x800x24"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    return server, ":" + number


def free_display():
    for n in range(300, 500):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    sys.exit("remote: no free display number")


class Traced:
    """faultwatch started on a fake display that xtrace passes to the server."""

    def __init__(self, command, server_display, work, name):
        self.log = os.path.join(work, name + ".xtrace")
        fake = free_display()
        self.tracer = subprocess.Popen(["xtrace", "-n", "-s", "--relative-timestamps", "-D", fake, "-d",
                                        server_display, "-o", self.log],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.socket = socket = f"/tmp/.X11-unix/X{fake[1:]}"
        for _ in range(200):
            if os.path.exists(socket):
                break
            time.sleep(0.05)
        self.out = os.path.join(work, name + ".out")
        with open(self.out, "w") as out:
            self.program = subprocess.Popen(command, env=dict(os.environ, DISPLAY=fake), stdout=out,
                                            stderr=subprocess.DEVNULL)

    def lines_out(self):
        with open(self.out) as f:
            return f.read().count("\n")

    def log_size(self):
        return os.path.getsize(self.log) if os.path.exists(self.log) else 0

    def stop(self):
        if self.program.poll() is None:
            self.program.send_signal(signal.SIGTERM)
            self.program.wait(20)
        self.tracer.wait(20)
        # The tracer leaves its socket behind, which would use the numbers up.
        if os.path.exists(self.socket):
            os.remove(self.socket)


def parse(text):
    """(time, direction, sequence number, bytes, kind) for each request, reply and event."""
    items = []
    for line in text.split("\n"):
        m = LINE.match(line)
        if m:
            items.append((float(m.group(1)), m.group(2), int(m.group(3) or "0", 16), int(m.group(4) or 32),
                          m.group(5)))
    return items


def first_frame(items):
    requests = [i for i in items if i[1] == "<"]
    end = requests[-1][0] if requests else 0.0
    for a, b in zip(requests, requests[1:]):
        if b[0] - a[0] >= 0.4:
            end = a[0]
            break
    seen = [i for i in items if i[0] <= end]
    # A reply to the newest request sent: the program was waiting for it.
    round_trips, newest = 0, -1
    for _, direction, sequence, _, kind in seen:
        if direction == "<":
            newest = sequence
        elif kind == "Reply to ":
            round_trips += sequence == newest
    up = sum(i[3] for i in seen if i[1] == "<")
    down = sum(i[3] for i in seen if i[1] == ">")
    return round_trips, up, down


def sent_bytes(text):
    return sum(i[3] for i in parse(text) if i[1] == "<")


def read_from(path, offset):
    with open(path, errors="replace") as f:
        f.seek(offset)
        return f.read()


def startup(binary, theme, display, work):
    t = Traced([binary] + theme, display, work, "startup")
    time.sleep(3)
    t.stop()
    with open(t.log, errors="replace") as f:
        return first_frame(parse(f.read()))


def window_of(display):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--name", "faultwatch - benchkit"],
                               env=dict(os.environ, DISPLAY=display), capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    sys.exit("remote: no window")


def held_moves(binary, theme, display, work):
    t = Traced([binary] + theme, display, work, "moves")
    env = dict(os.environ, DISPLAY=display)
    window = window_of(display)
    time.sleep(2)
    subprocess.run(["xdotool", "mousemove", "--window", window, "300", "200"], env=env)
    time.sleep(1.5)
    t.program.send_signal(signal.SIGSTOP)
    for k in range(1, 51):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(250 + 10 * k), str(150 + k)], env=env)
    time.sleep(0.3)
    offset = t.log_size()
    t.program.send_signal(signal.SIGCONT)
    time.sleep(0.8)
    sent = sent_bytes(read_from(t.log, offset))
    t.stop()
    return sent


def motion_frames(binary, theme, display, work):
    t = Traced([binary] + theme, display, work, "motion")
    env = dict(os.environ, DISPLAY=display)
    window = window_of(display)
    deadline = time.time() + 60
    while t.lines_out() < 32 and time.time() < deadline:
        time.sleep(0.2)
    for k in range(20):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(200 + 23 * k), str(150 + (k % 5) * 7)],
                       env=env)
        time.sleep(0.45)
    t.stop()
    with open(t.log, errors="replace") as f:
        lines = [line for line in f.read().split("\n") if LINE.match(line) and LINE.match(line).group(2) == "<"]
    runs, last = [], None
    for line in lines:
        when = float(LINE.match(line).group(1))
        if last is None or when - last >= 0.15:
            runs.append([])
        runs[-1].append(line)
        last = when
    # The moves' frames are the last runs; a tick draws the status line.
    return [sum(int(LINE.match(line).group(4) or 0) for line in run) for run in runs[-30:]
            if not any("'sample " in line for line in run)]


def changing_vmstat(path, stop_after):
    """A stand-in /proc/vmstat whose every counter grows by a different amount each half second."""
    writer = os.fork()
    if writer:
        return writer
    k = 0
    end = time.time() + stop_after
    while time.time() < end:
        k += 1
        text = (f"pgfault {1000 + 900 * k + k * k}\npgmajfault {10 + 3 * k + k % 7}\npgscan_kswapd {50 + 90 * k + k % 5}\n"
                f"pgscan_direct {7 * k + k % 3}\npgsteal_kswapd {40 + 80 * k + k % 4}\npgsteal_direct {5 * k + k % 6}\n")
        with open(path, "r+") as f:
            f.write(text)
            f.truncate()
        time.sleep(0.5)
    os._exit(0)


def idle_ticks(binary, theme, display, work):
    vmstat = os.path.join(work, "vmstat")
    with open(vmstat, "w") as f:
        f.write("pgfault 0\n")
    writer = changing_vmstat(vmstat, 70)
    command = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
               'mount --bind "$0" /proc/vmstat && exec "$@"', vmstat, binary] + theme
    t = Traced(command, display, work, "ticks")
    deadline = time.time() + 60
    while t.lines_out() < 42 and time.time() < deadline:
        time.sleep(0.1)
    t.stop()
    os.kill(writer, signal.SIGTERM)
    os.waitpid(writer, 0)
    with open(t.log, errors="replace") as f:
        bursts = request_bursts(parse(f.read()))
    # Burst 0 is the start-up; a tick a second after it each.
    return bursts[30:40]


def request_bursts(items, gap=0.3):
    """The bytes of each run of requests with no gap of `gap` seconds in it."""
    bursts, last = [], None
    for when, direction, _, size, _ in items:
        if direction != "<":
            continue
        if last is None or when - last >= gap:
            bursts.append(0)
        bursts[-1] += size
        last = when
    return bursts


def main():
    binary = sys.argv[1]
    server, display = start_xvfb()
    root = os.geteuid() == 0 and subprocess.run(["unshare", "--mount", "true"]).returncode == 0
    try:
        for name, theme in (("classic", []), ("nord", ["--theme", "nord"])):
            with tempfile.TemporaryDirectory() as work:
                trips, up, down = startup(binary, theme, display, work)
                print(f"{name:8} start-up to the first frame: {trips} round trips, {up} bytes up, {down} bytes down",
                      flush=True)
                if root:
                    ticks = idle_ticks(binary, theme, display, work)
                    if ticks:
                        print(f"{name:8} idle ticks 30-39, every rate changing: median {statistics.median(ticks):.0f} "
                              f"bytes up, at most {max(ticks)}", flush=True)
                else:
                    print(f"{name:8} idle ticks: left out (a stand-in /proc/vmstat needs root)", flush=True)
                print(f"{name:8} 50 moves queued under SIGSTOP: {held_moves(binary, theme, display, work)} bytes up "
                      "in the 0.8 s after SIGCONT", flush=True)
                frames = motion_frames(binary, theme, display, work)
                if frames:
                    print(f"{name:8} a motion frame over a live watch: median {statistics.median(frames):.0f} bytes up, "
                          f"at most {max(frames)}", flush=True)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
