"""The soak run behind bench/soak: faultwatch on a private Xvfb with
--interval 0.05 --logging, random XTest input every few seconds, then SIGTERM.

Usage: soak.py BINARY MINUTES
"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display as xdisplay
from Xlib.ext import xtest

TITLE = 'faultwatch - benchkit'
INTERVAL = 0.05
HEADER = 'timestamp,app,event,mem_available_kb,mem_free_kb,swap_free_kb'
STAMP = r'\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ,faultwatch,'
SAMPLE_ROW = re.compile(STAMP + r'sample,-?\d+,-?\d+,-?\d+')
SHUTDOWN_ROW = re.compile(STAMP + r'shutdown,,,')

# Widget boxes of the 960x680 window: x, y, width, height.
GRAPH = (20, 100, 920, 190)
TABLE = (20, 300, 920, 230)
ROWS_FIELD = (70, 545, 60, 34)
BUTTONS = {'refresh': (150, 545, 100, 34), 'stop': (260, 545, 80, 34),
           'example': (350, 545, 180, 34), 'selftest': (540, 545, 165, 34)}
LABELS = [(20, 12, 920, 26), (20, 40, 920, 26), (20, 68, 920, 26), (20, 545, 45, 34), (20, 600, 920, 28)]

NUMBER = r'-?\d+\.\d'
REPORT_LINES = [re.compile(p) for p in [
    r' {3}t\(s\) {4}pgfault/s {3}pgmajflt/s {3}scan_ksw/s {3}scan_dir/s {2}steal_ksw/s {2}steal_dir/s',
    r' *' + NUMBER + r'( +' + NUMBER + r'){6}',
    r'(pgmajflt|pgscan) +(\(no samples\)|[\u2581-\u2588]+  min ' + NUMBER + '  max ' + NUMBER + ' /s)',
    r'mean major faults ' + NUMBER + r'/s, mean scan ' + NUMBER + r'/s over \d+ samples',
    'note: sustained major faults \u2014 the system is reading heavily from disk',
    r'example: ok \(8 samples, synthetic reclaim sequence\)',
    r'faultwatch --selftest',
    r'two real samples 300 ms apart \(rates/s\):',
    r'  [a-z_]+ +' + NUMBER + '/s',
    r'cumulative counters: pgfault=\d+ pgmajfault=\d+',
    r'SELFTEST OK',
    r'/proc/vmstat unreadable; using mock counters',
    r'mock 1\.0s interval rates: pgfault 3000/s pgmajfault 12/s scan 500/s steal 480/s',
    r'second /proc/vmstat read failed',
    r'faultwatch: stopped after \d+ samples(; mean major faults ' + NUMBER + r'/s, mean scan ' + NUMBER + '/s)?',
    r'faultwatch: /proc/vmstat is not available on this system; no reclaim data',
    r'faultwatch: lost /proc/vmstat; stopping',
]]


def cpu_s(pid):
    total = 0
    for task in os.listdir(f'/proc/{pid}/task'):
        try:
            with open(f'/proc/{pid}/task/{task}/schedstat') as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e9


def rss_kb(pid):
    with open(f'/proc/{pid}/status') as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


def open_fds(pid):
    return len(os.listdir(f'/proc/{pid}/fd'))


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write_end), '-nolisten', 'tcp', '-noreset',
                               '-screen', '0', '1280x1024x24'], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = os.read(read_end, 32).decode().strip()
    os.close(read_end)
    if not number:
        sys.exit('soak: Xvfb did not start')
    return server, ':' + number


def find_window(d, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        for w in d.screen().root.query_tree().children:
            try:
                if w.get_wm_name() == TITLE:
                    return w
            except Exception:
                pass
        time.sleep(0.05)
    sys.exit('soak: no window')


class Input:
    """Real input through XTest at window coordinates."""

    def __init__(self, d, window):
        self.d = d
        origin = window.translate_coords(d.screen().root, 0, 0)
        self.ox, self.oy = -origin.x, -origin.y
        # A spare keycode for keysyms the keyboard map lacks (non-ASCII ones).
        self.spare = d.display.info.max_keycode

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=self.ox + x, y=self.oy + y)
        self.d.sync()

    def button(self, number, down):
        xtest.fake_input(self.d, X.ButtonPress if down else X.ButtonRelease, number)
        self.d.sync()

    def click(self, x, y, number=1):
        self.move(x, y)
        self.button(number, True)
        self.button(number, False)

    def key(self, keysym):
        code = self.d.keysym_to_keycode(keysym)
        if not code:
            self.d.change_keyboard_mapping(self.spare, [(keysym,)])
            self.d.sync()
            code = self.spare
        xtest.fake_input(self.d, X.KeyPress, code)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()


def inside(box):
    x, y, w, h = box
    return random.randint(x + 2, x + w - 3), random.randint(y + 2, y + h - 3)


def motion_burst(inp):
    for _ in range(40):
        inp.move(random.randint(0, 959), random.randint(0, 679))
        time.sleep(0.005)


def click_somewhere(inp):
    """Returns the button clicked, if any."""
    named = [(None, box) for box in [GRAPH, TABLE, ROWS_FIELD] + LABELS] + list(BUTTONS.items())
    name, box = random.choice(named)
    inp.click(*inside(box))
    return name


def wheel(inp):
    inp.move(*inside(GRAPH))
    for _ in range(random.randint(1, 8)):
        inp.button(random.choice([4, 5]), True)
        inp.button(4, False)
        inp.button(5, False)


def drag(inp):
    box = random.choice([GRAPH, ROWS_FIELD])
    inp.move(*inside(box))
    inp.button(1, True)
    for _ in range(20):
        inp.move(*inside(box))
        time.sleep(0.005)
    inp.button(1, False)


def key_repeats(inp):
    inp.click(*inside(ROWS_FIELD))
    keys = [XK.string_to_keysym(name) for name in ('1', '2', '9', 'BackSpace', 'Delete', 'Left', 'Right',
                                                     'Home', 'End')]
    held = random.choice(keys)
    for _ in range(random.randint(10, 120)):
        inp.key(held)


def widget_keys(inp):
    inp.click(*inside(random.choice([GRAPH, TABLE])))
    names = ['Up', 'Down', 'Left', 'Right', 'plus', 'minus', 'equal', 'r', 'Home', 'Return', 'space']
    for _ in range(random.randint(5, 30)):
        inp.key(XK.string_to_keysym(random.choice(names)))


def odd_keys(inp):
    inp.click(*inside(random.choice([ROWS_FIELD, GRAPH, TABLE])))
    # é, ß, ¥, the euro sign, Greek alpha, Cyrillic ya, F13, a Unicode keysym.
    for sym in random.sample([0xe9, 0xdf, 0xa5, 0x20ac, 0x7e1, 0x6d1, 0xffca, 0x100263a], 4):
        inp.key(sym)


ACTIONS = [motion_burst, click_somewhere, wheel, drag, key_repeats, widget_keys, odd_keys]


def check_log(text):
    lines = text.split('\n')
    whole = text.endswith('\n')
    rows = lines[:-1] if whole else lines
    headers = sum(1 for line in rows if line == HEADER)
    samples = sum(1 for line in rows if SAMPLE_ROW.fullmatch(line))
    shutdowns = sum(1 for line in rows if SHUTDOWN_ROW.fullmatch(line))
    malformed = len(rows) - headers - samples - shutdowns + (0 if whole else 1)
    return rows[:1] == [HEADER], headers, samples, shutdowns, malformed


def check_report(text):
    lines = text.split('\n')[:-1]
    odd = [line for line in lines if not any(p.fullmatch(line) for p in REPORT_LINES)]
    return len(lines), odd


def main():
    binary, minutes = sys.argv[1], float(sys.argv[2])
    keep = '--keep' in sys.argv[3:]
    server, name = start_xvfb()
    work = tempfile.mkdtemp(prefix='faultwatch-soak-')
    log = os.path.join(work, 'soak.csv')
    out = open(os.path.join(work, 'stdout'), 'w')
    err = open(os.path.join(work, 'stderr'), 'w')
    env = dict(os.environ, DISPLAY=name)
    program = None
    try:
        d = xdisplay.Display(name)
        program = subprocess.Popen([binary, '--interval', str(INTERVAL), '--logging', log], env=env,
                                   stdout=out, stderr=err)
        started = time.time()
        inp = Input(d, find_window(d))
        pid = program.pid
        time.sleep(2)
        figures = {0: (rss_kb(pid), open_fds(pid))}
        cpu0, server0, t0 = cpu_s(pid), cpu_s(server.pid), time.time()
        end = started + minutes * 60
        actions = 0
        while time.time() < end and program.poll() is None:
            # A watch ended by Stop or the example data is started again.
            if random.choice(ACTIONS)(inp) in ('stop', 'example'):
                inp.click(*inside(BUTTONS['refresh']))
            actions += 1
            time.sleep(random.uniform(1, 5))
            minute = int((time.time() - started) // 60)
            if minute not in figures:
                figures[minute] = (rss_kb(pid), open_fds(pid))
        cpu = (cpu_s(pid) - cpu0) / (time.time() - t0)
        server_cpu = (cpu_s(server.pid) - server0) / (time.time() - t0)
        last = (rss_kb(pid), open_fds(pid))
        elapsed = time.time() - started
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=30)
    finally:
        if program and program.poll() is None:
            program.kill()
        server.terminate()
        server.wait()
    out.close()
    err.close()
    with open(log) as f:
        header_first, headers, samples, shutdowns, malformed = check_log(f.read())
    with open(os.path.join(work, 'stdout'), encoding='utf-8', errors='replace') as f:
        report_lines, odd = check_report(f.read())
    with open(os.path.join(work, 'stderr')) as f:
        errors = f.read()
    expected = int(elapsed / INTERVAL) + 1
    # RSS growth is counted from minute 5, once start-up's allocations are
    # done; a shorter run counts from its last whole minute.
    since = max(m for m in figures if m <= 5)
    at5 = figures[since]
    print(f'soak: {elapsed / 60:.1f} minutes, {actions} input actions, interval {INTERVAL} s')
    print(f'log: {samples} sample rows written, about {expected} expected; {malformed} malformed; '
          f'{headers} header{"" if header_first else " (not first)"}; {shutdowns} shutdown')
    print(f'stdout: {report_lines} lines, {len(odd)} not in the report\'s formats' +
          ''.join(f'\n  {line!r}' for line in odd[:5]))
    print(f'stderr: {errors!r}')
    print(f'RSS: {figures[0][0] / 1024:.1f} MB at start, {at5[0] / 1024:.1f} MB at minute {since}, '
          f'{last[0] / 1024:.1f} MB at the end ({(last[0] - at5[0]) / 1024:+.2f} MB from minute {since})')
    print(f'open fds: {figures[0][1]} at start, {last[1]} at the end')
    print(f'CPU: {100 * cpu:.2f}% of a core (the X server {100 * server_cpu:.2f}%)')
    print(f'exit status: {status}')
    lost = expected - samples > max(2, expected // 1000)
    print('goals: no row lost or malformed: ' + ('no' if lost or malformed else 'yes') +
          f'; RSS growth from minute {since} below 1 MB: {"yes" if last[0] - at5[0] < 1024 else "no"}'
          f'; CPU below 2% of a core: {"yes" if cpu < 0.02 else "no"}')
    if keep:
        print(f'files kept: {work}')
    else:
        shutil.rmtree(work)


if __name__ == '__main__':
    main()
