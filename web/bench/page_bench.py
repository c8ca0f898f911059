#!/usr/bin/python3
"""Timings of the browser page in headless Chromium (Debian's chromium, offline).

    page_bench.py <build/web/index.html> [RUNS]

Prints medians in ms: page load to the first complete picture (navigation start to the end
of the first redraw, over RUNS fresh loads), an accepted entry to the redrawn picture and the
full picture (each over 200 repetitions in one page). Every timing ends with a read-back of a
canvas pixel, which makes the browser finish rasterising what was drawn.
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
        entry = driver.execute_script(TIMED_JS, 'entry', 200)
        print(f'accepted entry to the redrawn picture:   {statistics.median(entry):.2f} ms (median of 200)')
        full = driver.execute_script(TIMED_JS, 'full', 200)
        print(f'full picture:                            {statistics.median(full):.2f} ms (median of 200)')
    finally:
        driver.quit()


if __name__ == '__main__':
    main()
