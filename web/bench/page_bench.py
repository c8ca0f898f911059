#!/usr/bin/python3
"""Timings of the browser page in headless Chromium (Debian's chromium, offline).

    page_bench.py <build/web/index.html> [RUNS]

Prints medians in ms: page load to the first complete picture (navigation start to the end
of the first redraw, over RUNS fresh loads), an accepted entry to the redrawn picture and the
full picture (each over 200 repetitions in one page), a step of a field (↑ / ↓ in turn) to the
redrawn picture and the open spectrum, and a move of the mouse over u(t) to the instant drawn on
the overlay (each over 200). Every timing ends with a read-back of a canvas pixel, which makes
the browser finish rasterising what was drawn. The CPU time of the
browser's processes per operation (all their threads, over the 200) is printed beside: on a
machine shared with other work the wall times grow with the load, the CPU time much less.
"""
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests'))
from page_test import start_browser  # noqa: E402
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


def main():
    page = 'file://' + os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    driver, _ = start_browser()
    try:
        loads = []
        for _ in range(runs):
            driver.get(page)
            WebDriverWait(driver, 10, poll_frequency=0.01).until(
                lambda d: d.execute_script('return window.lumira && window.lumira.ready'))
            loads.append(driver.execute_script(
                'document.getElementById("picture").getContext("2d").getImageData(0, 0, 1, 1);'
                'return window.lumira.firstPicture'))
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
