#!/usr/bin/python3
"""Timings of the browser page in headless Chromium (Debian's chromium, offline).

    page_bench.py <build/web/index.html> [RUNS] [--throttle RATE] [--profile FILE]
                  [--devices [--against BASE/index.html]]

Prints medians in ms: page load to the first complete picture (navigation start to the end
of the first redraw, over RUNS fresh loads), an accepted entry to the redrawn picture and the
full picture (each over 200 repetitions in one page), a step of a field (↑ / ↓ in turn) to the
redrawn picture and the open spectrum, and a move of the mouse over u(t) to the instant drawn on
the overlay (each over 200). Every timing ends with a read-back of a canvas pixel, which makes
the browser finish rasterising what was drawn. The CPU time of the
browser's processes per operation (all their threads, over the 200) is printed beside: on a
machine shared with other work the wall times grow with the load, the CPU time much less.

--devices measures the page as phone (390 × 844 CSS px at 3 device px, touch), tablet (768 × 1024
at 2) and desktop (1366 × 768 at 1), each in its own arrangement and throttled (4× unless
--throttle says otherwise), to the painted frame: from the event to the second
requestAnimationFrame after it, beside an idle page measured the same way in the same run (two
frame intervals). It times a step of U1 (↑ / ↓ in turn) with the spectrum closed and open, a
move of the following construction over u(t), a click on the switches of i(t) (B_y) and B_kl,
on the drive's sin and cos in turn and on "Bild invertieren" (which repaints every pixel), and
the load to the first complete picture, and
prints the three profiles side by side with each step over the idle frames and the phone's step
over the desktop's. With --against BASE/index.html the base page and this one are loaded in turn,
RUNS rounds (at most 10) on each profile, and each row gives the range of the rounds' medians of
both: on a shared machine the load then weighs on both alike.

--weight serves the build's folder over http the way a static server does (every file but the
PNGs gzipped at level 9), loads the page in a fresh browser, waits for the service worker to
have kept its files and prints the bytes sent for each file and their sum, and the bytes the
page opened from the disk reads; then, on the phone profile throttled (4x unless --throttle
says otherwise), the load to the first complete picture over RUNS fresh loads (after one not
counted), served and from the disk.

--throttle RATE slows the page's main thread RATE times through DevTools
(Emulation.setCPUThrottlingRate), as a device of a 1/RATE of this machine's speed: the loads,
the step and the move are then timed (the goals are set for RATE 4), each over enough
repetitions for a steady median. --profile FILE also records Chromium's CPU profile of the
loads, the steps and the moves (Profiler.start/stop, one file each: FILE-load.cpuprofile …) and
prints the functions with the largest self time; a build linked with --profiling-funcs names
the WebAssembly's functions.
"""
import argparse
import collections
import email.utils
import gzip
import http.server
import io
import json
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests'))
from page_test import start_browser  # noqa: E402
from browser import emulate_phone  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

TIMED_JS = r'''
const [what, n] = arguments;
const ctx = document.getElementById('picture').getContext('2d');
const field = document.getElementById('E_c2');
const times = [];
for (let k = 0; k < n; k++) {
  const t0 = performance.now();
  if (what === 'entry') Module.ccall('lumira_check_input', 'number', ['number', 'string'], [4, k % 2 ? '1/2' : '8e-5']);
  else Module._lumira_redraw();
  ctx.getImageData(0, 0, 1, 1);
  times.push(performance.now() - t0);
}
return times;
'''

# The exploring features: a step (the stepping rule, the check, the full redraw and the spectrum
# drawn from the redraw's hook) and a move of the mouse to another instant (the hit test, the
# overlay cleared and the instant drawn on it).
EXPLORE_JS = r'''
const [what, n] = arguments;
const picture = document.getElementById('picture');
const read = what === 'step'
  ? [picture.getContext('2d'), document.getElementById('spectrum_canvas').getContext('2d')]
  : [document.getElementById('overlay').getContext('2d')];
if (what === 'step') window.lumira.explore.openSpectrum();
const r = picture.getBoundingClientRect();
const times = [];
for (let k = 0; k < n; k++) {
  const t0 = performance.now();
  if (what === 'step') window.lumira.explore.stepField(1, k % 2 ? -1 : 1, false);
  else picture.dispatchEvent(new PointerEvent('pointermove', {
    pointerType: 'mouse', bubbles: true, clientX: r.left + 100.5, clientY: r.top + 375.5 + (k * 7) % 321 }));
  for (const ctx of read) ctx.getImageData(0, 0, 1, 1);
  times.push(performance.now() - t0);
}
if (what === 'step' && window.lumira.explore.spectrumStale()) throw new Error('the spectrum was not drawn');
if (what === 'move' && window.lumira.explore.instant() === null) throw new Error('no instant was drawn');
return times;
'''


# One measure to the painted frame: the action, then two animation frames (the first runs before
# the browser paints what the action drew, the second after it). 'idle' does nothing, so that its
# time is the two frame intervals the others are set against.
FRAME_JS = r'''
const [what, n, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const lumira = window.lumira, explore = lumira.explore;
const picture = document.getElementById('picture');
const switches = { invert: 'B_invertieren', current: 'B_y', kl: 'B_kl' };
if (what === 'step_spectrum') explore.openSpectrum(); else explore.closeSpectrum();
// The result against Uo open (F7): a step of U1 computes each of its points anew.
if (lumira.sweep) { if (what === 'step_sweep') lumira.sweep.open(); else lumira.sweep.close(); }
const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
const move = (k) => {
  const r = picture.getBoundingClientRect(), s = r.width / 1010;
  picture.dispatchEvent(new PointerEvent('pointermove', { pointerType: 'mouse', bubbles: true,
    clientX: r.left + 100.5 * s, clientY: r.top + (375.5 + (k * 7) % 321) * s }));
};
// A drag of the characteristic's top handle, held down throughout, up to 40 pixels down and back.
let press = null;  // the handle's centre where it was pressed, client pixels
const drag = (type, rows) => {
  const r = picture.getBoundingClientRect(), s = r.width / 1010;
  if (!press) press = { x: Module._lumira_shape_handle_x(4), y: Module._lumira_shape_handle_y(4) };
  picture.dispatchEvent(new PointerEvent(type, { pointerType: 'mouse', pointerId: 1, button: 0, buttons: 1, bubbles: true,
    clientX: r.left + (press.x + 0.5) * s, clientY: r.top + (press.y + 0.5 + rows) * s }));
};
(async () => {
  const times = [];
  if (what === 'shape') {
    if (!explore.shaping()) explore.toggleShaping();
    await frames();
    drag('pointerdown', 0);
  }
  await frames();
  for (let k = 0; k < n; k++) {
    // The browser hands a pointer's moves to the page at the start of a frame (input aligned
    // to the animation frames); the drag's move is sent there as well.
    if (what === 'shape') await new Promise((r) => requestAnimationFrame(r));
    const t0 = performance.now();
    if (what === 'step' || what === 'step_spectrum' || what === 'step_sweep') explore.stepField(1, k % 2 ? -1 : 1, false);
    else if (what === 'move') move(k);
    else if (what === 'shape') drag('pointermove', (k % 40) + 1);
    else if (what in switches) document.getElementById(switches[what]).click();
    else if (what === 'drive') document.getElementById(k % 2 ? 'rb0' : 'rb1').click();
    await frames();
    times.push(performance.now() - t0);
  }
  if (what === 'move' && explore.instant() === null) throw new Error('no instant was drawn');
  if (what === 'shape') {
    if (!explore.shapeDragging()) throw new Error('no handle was dragged');
    drag('pointerup', 0);
    explore.toggleShaping();
  }
  done(times);
})().catch((e) => done(String(e)));
'''

# The device profiles: CSS size, device pixels per CSS pixel, touch.
DEVICES = (('phone', 390, 844, 3, True), ('tablet', 768, 1024, 2, True), ('desktop', 1366, 768, 1, False))


def devices(driver, page, runs, rate):
    """The three profiles to the painted frame, throttled `rate` times; a table of medians."""
    rows = {}
    for name, width, height, scale, touch in DEVICES:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': touch})
        driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': touch, 'maxTouchPoints': 5 if touch else 1})
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': rate})
        load(driver, page)  # the first load (cold caches) not counted
        loads = []
        for _ in range(runs):
            driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': rate})
            loads.append(load(driver, page))
        row = {'load': statistics.median(loads)}
        for what, n in (('idle', 40), ('step', 60), ('step_spectrum', 60), ('step_sweep', 30), ('move', 60), ('shape', 60), ('current', 20),
                        ('kl', 20), ('drive', 20), ('invert', 20)):
            driver.execute_async_script(FRAME_JS, what, 5)  # warmed up
            times = driver.execute_async_script(FRAME_JS, what, n)
            if isinstance(times, str):
                raise RuntimeError(f'{name} {what}: {times}')
            row[what] = statistics.median(times)
        rows[name] = row
    idle_goal = {'step': 1.1, 'step_spectrum': 1.2, 'step_sweep': 1.2, 'move': 1.2, 'shape': 1.2, 'current': 2, 'kl': 2, 'drive': 2, 'invert': 2}
    print(f'throttled {rate}x, to the painted frame (medians, ms; in brackets: over the idle two frames, goal):')
    print(f'{"":42}' + ''.join(f'{n:>18}' for n, *_ in DEVICES))
    labels = (('idle', 'idle page, two frames'), ('step', 'step, spectrum closed (≤ 1.1×)'),
              ('step_spectrum', 'step, spectrum open (≤ 1.2×, phone 1.5×)'),
              ('step_sweep', 'step, "Verlauf …" open (phone ≤ 1.2×)'), ('move', 'move of the construction (≤ 1.2×)'),
              ('shape', 'move of a handle\'s drag (≤ 1.2×)'),
              ('current', 'the i(t) switch B_y (phone ≤ 2×)'), ('kl', 'the switch B_kl (phone ≤ 2×)'),
              ('drive', 'the drive, sin / cos (phone ≤ 2×)'), ('invert', '"Bild invertieren" (phone ≤ 2×)'),
              ('load', 'load to the first picture (≤ 0.5 s)'))
    for key, label in labels:
        cells = []
        for n, *_ in DEVICES:
            v = rows[n][key]
            cells.append(f'{v:8.1f} ({v / rows[n]["idle"]:.2f}×)' if key in idle_goal else f'{v:17.1f}')
        print(f'{label:42}' + ''.join(f'{c:>18}' for c in cells))
    print(f'phone step over the desktop step (≤ 1.15×): {rows["phone"]["step"] / rows["desktop"]["step"]:.2f}×, '
          f'spectrum open {rows["phone"]["step_spectrum"] / rows["desktop"]["step_spectrum"]:.2f}×')


def devices_against(driver, pages, rounds, rate):
    """The three profiles as devices() times them, two pages in turn (a base and a change) in
    `rounds` rounds of one load each: per row the range of the rounds' medians of each page."""
    counts = (('idle', 30), ('step', 40), ('step_spectrum', 40), ('current', 15), ('kl', 15), ('drive', 15), ('invert', 15))
    medians = collections.defaultdict(list)
    for name, width, height, scale, touch in DEVICES:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': touch})
        driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': touch, 'maxTouchPoints': 5 if touch else 1})
        for _ in range(rounds):
            for label, page in pages:
                driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': rate})
                load(driver, page)
                for what, n in counts:
                    driver.execute_async_script(FRAME_JS, what, 4)  # warmed up
                    times = driver.execute_async_script(FRAME_JS, what, n)
                    if isinstance(times, str):
                        raise RuntimeError(f'{label} {name} {what}: {times}')
                    medians[label, name, what].append(statistics.median(times))
    print(f'throttled {rate}x, to the painted frame, {rounds} rounds in turn: the range of the rounds\' medians, ms '
          '(over the idle two frames of the same round)')
    for name, *_ in DEVICES:
        for what, _ in counts:
            cells = []
            for label, _ in pages:
                v, idle = medians[label, name, what], medians[label, name, 'idle']
                r = [a / b for a, b in zip(v, idle)]
                cells.append(f'{label} {min(v):5.1f}–{max(v):5.1f} ({min(r):.2f}–{max(r):.2f}×)')
            print(f'{name:8} {what:14}' + ''.join(f'{c:>34}' for c in cells))
    for what in ('step', 'step_spectrum'):
        cells = []
        for label, _ in pages:
            r = [a / b for a, b in zip(medians[label, 'phone', what], medians[label, 'desktop', what])]
            cells.append(f'{label} {min(r):.2f}–{max(r):.2f}×')
        print(f'phone over desktop, {what}: ' + ', '.join(cells))


def descendants(root):
    """The process ids under root (chromedriver: the browser and its renderers)."""
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open(f'/proc/{entry}/stat') as f:
                    ppid = int(f.read().rsplit(')', 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def cpu_seconds(root):
    """User and system CPU time of root and all processes under it, in seconds."""
    ticks = 0
    for pid in descendants(root):
        try:
            with open(f'/proc/{pid}/stat') as f:
                fields = f.read().rsplit(')', 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return ticks / os.sysconf('SC_CLK_TCK')


def top_functions(profile, count=25):
    """The functions with the largest self time of a CPU profile: (share, ms, name) each."""
    nodes = {n['id']: n for n in profile['nodes']}
    deltas = collections.Counter()
    for sample, delta in zip(profile['samples'], profile['timeDeltas']):
        deltas[sample] += delta
    self_time = collections.Counter()
    for node_id, us in deltas.items():
        frame = nodes[node_id]['callFrame']
        name = frame['functionName'] or '(anonymous)'
        url = frame.get('url', '').rsplit('/', 1)[-1]
        self_time[f'{name} {url}'.strip()] += us
    total = sum(self_time.values()) or 1
    return [(us / total, us / 1000, name) for name, us in self_time.most_common(count)]


class Profile:
    """Chromium's sampling profiler around a part of the run, written to FILE-part.cpuprofile."""

    def __init__(self, driver, file):
        self.driver, self.file = driver, file

    def start(self):
        if self.file:
            self.driver.execute_cdp_cmd('Profiler.enable', {})
            self.driver.execute_cdp_cmd('Profiler.setSamplingInterval', {'interval': 100})
            self.driver.execute_cdp_cmd('Profiler.start', {})

    def stop(self, part):
        if not self.file:
            return
        profile = self.driver.execute_cdp_cmd('Profiler.stop', {})['profile']
        with open(f'{self.file}-{part}.cpuprofile', 'w') as f:
            json.dump(profile, f)
        print(f'  profile of the {part}: {self.file}-{part}.cpuprofile; largest self times:')
        for share, ms, name in top_functions(profile):
            print(f'    {100 * share:5.1f} % {ms:9.1f} ms  {name}')


def load(driver, page):
    """One fresh load: navigation start to the end of the first redraw, in ms."""
    driver.get(page)
    WebDriverWait(driver, 30, poll_frequency=0.01).until(
        lambda d: d.execute_script('return window.lumira && window.lumira.ready'))
    return driver.execute_script(
        'document.getElementById("picture").getContext("2d").getImageData(0, 0, 1, 1);'
        'return window.lumira.firstPicture')


def throttled(driver, page, runs, rate, profile):
    """The loads, steps and moves with the main thread slowed `rate` times."""
    def throttle():
        driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': rate})

    # The throttling holds for the tab across its navigations; it is set anew before each
    # load all the same, and the first load (cold caches) is not counted.
    throttle()
    load(driver, page)
    profile.start()
    loads = []
    for _ in range(runs):
        throttle()
        loads.append(load(driver, page))
    profile.stop('load')
    print(f'throttled {rate}x: page load to the first complete picture: {statistics.median(loads):.1f} ms '
          f'(median of {runs}, range {min(loads):.1f} … {max(loads):.1f})')
    throttle()
    for what, n, label in (('step', 100, 'step to the picture and the spectrum:    '),
                           ('move', 200, 'mouse move to the instant on the overlay:')):
        driver.execute_script(EXPLORE_JS, what, 10)  # warmed up: the code compiled by the top tier
        profile.start()
        times = driver.execute_script(EXPLORE_JS, what, n)
        profile.stop(what)
        q = statistics.quantiles(times, n=4)
        print(f'throttled {rate}x: {label} {statistics.median(times):.2f} ms (median of {n}, '
              f'quartiles {q[0]:.2f} … {q[2]:.2f})')


class GzipServer:
    """The folder on 127.0.0.1 as a static server sends it: gzipped at level 9 where the browser
    accepts it (not the PNGs, which are compressed already), with the file's time as its
    validator; the bytes of each body sent are counted by file name, the requests too."""

    def __init__(self, folder):
        sent = self.sent = collections.Counter()
        asked = self.asked = collections.Counter()
        lock = threading.Lock()

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def send_head(self):
                path = self.translate_path(self.path)
                if os.path.isdir(path):
                    path = os.path.join(path, 'index.html')
                if (not os.path.isfile(path) or path.endswith('.png')
                        or 'gzip' not in self.headers.get('Accept-Encoding', '')):
                    return super().send_head()
                # The file's time as its validator: a request that has the current copy gets 304.
                modified = email.utils.formatdate(int(os.path.getmtime(path)), usegmt=True)
                if self.headers.get('If-Modified-Since') == modified:
                    self.send_response(304)
                    self.send_header('Content-Length', '0')
                    self.end_headers()
                    return None
                with open(path, 'rb') as f:
                    body = gzip.compress(f.read(), 9)
                self.send_response(200)
                self.send_header('Content-Type', self.guess_type(path))
                self.send_header('Content-Encoding', 'gzip')
                self.send_header('Content-Length', str(len(body)))
                self.send_header('Last-Modified', modified)
                self.end_headers()
                return io.BytesIO(body)

            def send_response(self, code, message=None):
                super().send_response(code, message)
                self.counted = os.path.basename(self.translate_path(self.path).rstrip('/')) or 'index.html'
                with lock:
                    asked[f'{self.counted} {code}'] += 1

            def send_header(self, name, value):
                if name == 'Content-Length':
                    with lock:
                        sent[self.counted] += int(value)
                super().send_header(name, value)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# The files the page reads when opened from the disk (the browser fetches no more there).
DISK_FILES = ('index.html', 'lumira.css', 'lumira.js', 'lumira-wasm.js', 'icon.svg')
WORKER_READY_JS = r'''
const done = arguments[0];
if (!navigator.serviceWorker) { done(false); return; }
navigator.serviceWorker.ready.then(() => done(true), () => done(false));
'''


def weight(folder, runs, rate):
    """The first load's bytes over http and the load on the phone, served and from the disk."""
    server = GzipServer(folder)
    try:
        driver, _ = start_browser()
        try:
            driver.set_script_timeout(60)
            load(driver, server.url + 'index.html')
            kept = driver.execute_async_script(WORKER_READY_JS)
            time.sleep(1)  # the worker's own fetches of the files it keeps
            print('first load over http, bytes sent (gzip -9 but the PNGs)' + ('' if kept else ', no service worker'))
            for name, n in sorted(server.sent.items(), key=lambda item: -item[1]):
                print(f'  {name:24}{n:9}')
            print('  requests: ' + ', '.join(f'{k} ×{n}' for k, n in sorted(server.asked.items())))
            total = sum(server.sent.values())
            print(f'  {"all":24}{total:9}  ({total / 1024:.1f} KiB)')
            disk = sum(os.path.getsize(os.path.join(folder, f)) for f in DISK_FILES)
            print(f'from the disk ({", ".join(DISK_FILES)}): {disk} bytes ({disk / 1024:.1f} KiB)')
        finally:
            driver.quit()
        driver, _ = start_browser()
        try:
            emulate_phone(driver)
            for label, page in (('served', server.url + 'index.html'),
                                ('from the disk', 'file://' + os.path.join(folder, 'index.html'))):
                driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': rate})
                load(driver, page)  # not counted: the first load
                loads = []
                for _ in range(runs):
                    driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': rate})
                    loads.append(load(driver, page))
                print(f'phone, throttled {rate}x, load to the first complete picture, {label}: '
                      f'{statistics.median(loads):.1f} ms (median of {runs}, range {min(loads):.1f} … {max(loads):.1f})')
        finally:
            driver.quit()
    finally:
        server.stop()


def main():
    parser = argparse.ArgumentParser(description='Timings of the browser page in headless Chromium.')
    parser.add_argument('index_html')
    parser.add_argument('runs', nargs='?', type=int, default=20, help='fresh loads (default 20)')
    parser.add_argument('--throttle', type=float, help='slow the main thread this many times (4: a school tablet)')
    parser.add_argument('--profile', metavar='FILE', help='record CPU profiles to FILE-part.cpuprofile')
    parser.add_argument('--devices', action='store_true', help='phone, tablet and desktop to the painted frame')
    parser.add_argument('--weight', action='store_true', help='bytes of the first load over http, the load on the phone')
    parser.add_argument('--against', metavar='INDEX_HTML', help='with --devices: this page (the base) and the first in turn')
    args = parser.parse_args()
    if args.weight:
        weight(os.path.dirname(os.path.abspath(args.index_html)), args.runs, args.throttle or 4)
        return
    page = 'file://' + os.path.abspath(args.index_html)
    runs = args.runs
    driver, _ = start_browser()
    driver.set_script_timeout(300)
    try:
        if args.devices and args.against:
            devices_against(driver, (('base', 'file://' + os.path.abspath(args.against)), ('this', page)),
                            min(runs, 10), args.throttle or 4)
            return
        if args.devices:
            devices(driver, page, min(runs, 10), args.throttle or 4)
            return
        if args.throttle:
            throttled(driver, page, runs, args.throttle, Profile(driver, args.profile))
            return
        loads = [load(driver, page) for _ in range(runs)]
        print(f'page load to the first complete picture: {statistics.median(loads):.1f} ms (median of {runs})')
        root = driver.service.process.pid
        for script, what, label in ((TIMED_JS, 'entry', 'accepted entry to the redrawn picture:   '),
                                    (TIMED_JS, 'full', 'full picture:                            '),
                                    (EXPLORE_JS, 'step', 'step to the picture and the spectrum:    '),
                                    (EXPLORE_JS, 'move', 'mouse move to the instant on the overlay:')):
            cpu = cpu_seconds(root)
            times = driver.execute_script(script, what, 200)
            cpu = (cpu_seconds(root) - cpu) / 200 * 1000
            print(f'{label} {statistics.median(times):.2f} ms (median of 200), {cpu:.2f} ms CPU each')
    finally:
        driver.quit()


if __name__ == '__main__':
    main()
