#!/usr/bin/python3
"""The result against a parameter on the page (F7), in headless Chromium: its points against the
desktop's lumira-cli sweep of the same state, the parameter set by the arrow keys, a drag and the
extremes' buttons as if typed, the picture in words, a refused end, the exports.

    sweep_test.py <build/web/index.html> <lumira-cli of a desktop build>
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import PageCase, emulate_phone, page_from_argv, touch

CLI = None

# The text of the last download, its bytes as latin-1 so that the byte order mark stays.
DOWNLOADED_JS = r'''
const done = arguments[0];
const d = lumira.menu.lastDownload;
d.blob.arrayBuffer().then((b) => done({ name: d.name, bytes: Array.from(new Uint8Array(b)) }));'''

# The pixels of the panel's picture that are of colour c.
COLOUR_JS = r'''
const [colour] = arguments;
const c = document.getElementById('sweep_canvas');
const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
let n = 0;
for (let i = 0; i < d.length; i += 4) if (((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]) === colour) n++;
return { n, width: c.width, height: c.height };'''


class Sweep(PageCase):
    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def view(self):
        return self.js('return lumira.sweep.view()')

    def is_open(self):
        return self.js('return lumira.sweep.isOpen()')

    def point_text(self, k):
        return self.js('return Module.ccall("lumira_sweep_point_text", "string", ["number"], [arguments[0]])', k)

    def field(self, f='E_u0'):
        return self.js('return document.getElementById(arguments[0]).value', f)

    def typed(self, text):
        """The point's decimal is the state's Uo, and the field shows it as when typed."""
        self.assertEqual(self.scenario()['parameters']['u0'], text)
        self.assertEqual(float(self.field()), float(text))

    def words(self):
        return self.js('return Array.from(document.querySelectorAll("#sweep_parts li")).map((e) => e.textContent)')

    def scenario(self):
        return json.loads(self.js('return Module.ccall("lumira_scenario_text", "string", [], [])'))

    def test_opened_by_key_and_menu_its_points_are_the_desktops(self):
        self.assertFalse(self.is_open())
        self.el('E_c0').click()
        self.press(Keys.F7)
        self.wait_for(lambda d: self.is_open())
        self.assertEqual(self.js('return document.activeElement.id'), 'sweep_canvas')
        v = self.view()
        # Uo from −2·U1 to +2·U1 around the state's U1 (5).
        self.assertEqual((v['over'], v['from'], v['to'], v['points']), (0, '-10', '10', 1001))
        self.assertEqual(self.field('sweep_from'), '-10')
        page_csv = self.js('return Module.ccall("lumira_sweep_points", "string", ["number"], [1])')
        with tempfile.TemporaryDirectory() as d:
            state = os.path.join(d, 'state.lumira')
            with open(state, 'w') as f:
                f.write(self.js('return Module.ccall("lumira_scenario_text", "string", [], [])'))
            cli = subprocess.run([CLI, 'sweep', '--over', 'u0', '--from', '-10', '--to', '10', '--n', '1001',
                                  '--scenario', state, '--csv', '-'], capture_output=True, text=True, check=True)
        self.assertEqual(page_csv, cli.stdout)
        self.assertEqual(page_csv.count('\n'), 3 + 1001)
        # The picture: drawn at the device's pixels, the Klirrfaktor's curve in the page's colours.
        drawn = self.js(COLOUR_JS, 0xFFFFFF)
        self.assertEqual((drawn['width'], drawn['height']), (700, 520))
        # Escape closes it and gives the focus back; the menu opens it again.
        self.press(Keys.ESCAPE)
        self.assertFalse(self.is_open())
        self.assertEqual(self.js('return document.activeElement.id'), 'E_c0')
        self.assertIn('sweep', [c['id'] for c in self.js('return lumira.menu.commands()')])
        self.assertTrue(self.js('return lumira.menu.run("sweep")'))
        self.assertTrue(self.is_open())

    def test_keys_drag_and_extremes_set_the_parameter_as_typed(self):
        self.js('lumira.sweep.open()')
        v = self.view()
        mark = v['mark']
        self.assertEqual(self.point_text(mark), '2')  # Uo = 2 on the range's grid
        # → one point on: the field shows the point's decimal and the state has it.
        self.press(Keys.ARROW_RIGHT)
        self.typed(self.point_text(mark + 1))
        self.assertEqual(self.view()['mark'], mark + 1)
        self.press(Keys.HOME)
        self.typed('-10')
        # A drag to the middle column of the plot: the point that column stands for.
        canvas = self.el('sweep_canvas')
        self.assertEqual(canvas.size['width'], 700)  # shown at its size: a CSS pixel is a column
        middle = (v['plot_left'] + v['plot_right']) // 2
        k = self.js('return Module._lumira_sweep_point_at(arguments[0])', middle)
        ActionChains(self.driver).move_to_element_with_offset(canvas, v['plot_left'] + 5 - 350, 0) \
            .click_and_hold().move_by_offset(middle - v['plot_left'] - 5, 0).release().perform()
        self.typed(self.point_text(k))
        self.assertEqual(self.view()['mark'], k)
        # The address holds the state.
        self.assertIn('u0=' + self.point_text(k), self.js('return decodeURIComponent(location.hash)'))
        # Each result's minimum: its button goes there.
        lowest = self.view()['results'][1]['min']  # A[1] is least at Uo's lower end
        self.el('sweep_min_1').click()
        self.typed(lowest['x'])
        self.assertEqual(self.view()['mark'], lowest['point'])
        highest = self.view()['results'][0]['max']
        self.el('sweep_max_0').click()
        self.typed(highest['x'])
        # A refused field greys the last good picture and rests its buttons; the next good one follows.
        # (the panel covers the fields here: the text is typed in and checked as Enter checks it)
        typed_in = 'const f = document.getElementById("E_c0"); f.value = arguments[0]; lumira.shell.checkField(2);'
        self.js(typed_in, 'x')
        self.wait_for(lambda d: self.js('return document.getElementById("box").open'))
        self.assertTrue(self.view()['stale'])
        self.assertTrue(self.js('return document.getElementById("sweep_view").classList.contains("stale")'))
        self.assertFalse(self.el('sweep_min_0').is_enabled())
        self.el('ok').click()
        self.wait_for(lambda d: not self.js('return document.getElementById("box").open'))
        self.js(typed_in, '0.002')
        self.wait_for(lambda d: not self.view()['stale'])
        self.assertFalse(self.js('return document.getElementById("sweep_view").classList.contains("stale")'))

    def test_words_notice_and_a_refused_end(self):
        self.js('lumira.sweep.open()')
        words = self.words()
        self.assertTrue(words[0].startswith('Verlauf über Uo von -10 V bis 10 V, 1001 Punkte.'), words[0])
        self.assertTrue(any(w.startswith('Klirrfaktor: kleinster Wert') for w in words), words)
        self.assertTrue(words[-1].startswith('Aktueller Zustand bei Uo = 2 V'), words[-1])
        self.assertEqual(self.js('return document.getElementById("sweep_canvas").getAttribute("aria-describedby")'),
                         'sweep_parts')
        self.press(Keys.ARROW_RIGHT)
        self.wait_for(lambda d: self.js('return document.getElementById("sweep_notice").textContent')
                      .startswith('Aktueller Zustand bei Uo = ' + self.point_text(self.view()['mark'])))
        # The reference (F8) is marked and told beside the current state.
        self.assertFalse(any(w.startswith('Vergleichszustand') for w in self.words()))
        self.js('lumira.reference.keep()')
        self.press(Keys.ARROW_RIGHT)
        self.assertTrue(any(w.startswith('Vergleichszustand bei Uo = ' + self.point_text(self.view()['mark'] - 1))
                            for w in self.words()), self.words())
        # An end the field would refuse: the field's own box, the range as it was.
        e = self.el('sweep_to')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('1x' + Keys.ENTER)
        self.wait_for(lambda d: self.js('return document.getElementById("box").open'))
        self.el('ok').click()
        self.wait_for(lambda d: self.field('sweep_to') == '10')
        self.assertEqual(self.view()['to'], '10')
        # A good end: the points anew.
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('4' + Keys.ENTER)
        self.assertEqual(self.view()['to'], '4')
        self.assertEqual(self.point_text(1000), '4')

    def test_a_run_of_steps_computes_the_points_once_it_stops_and_the_mark_moves_at_once(self):
        self.js('lumira.sweep.open()')
        points = lambda: self.js('return Module.ccall("lumira_sweep_points", "string", ["number"], [1])').split('\n')[1]
        before = points()
        self.assertTrue(before.startswith('2,5,'), before)
        # Two steps of U1 in a row: the main picture follows each, the points only once it is quiet.
        self.js('lumira.explore.stepField(1, 1, false); lumira.explore.stepField(1, 1, false)')
        self.assertEqual(self.scenario()['parameters']['u1'], '5.2')
        self.assertEqual(points(), before)
        self.wait_for(lambda d: points().startswith('2,5.2,'))
        # A step of the swept Uo moves the mark at once.
        mark = self.view()['mark']
        self.js('lumira.explore.stepField(0, 1, false)')
        self.assertEqual(self.view()['mark'], mark + 5)

    def test_a_switch_of_language_keeps_the_range_and_the_results(self):
        self.js('lumira.sweep.open()')
        e = self.el('sweep_to')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('4' + Keys.ENTER)
        self.el('sweep_log').click()
        self.js('lumira.language.use("en")')
        self.wait_for(lambda d: self.js('return document.getElementById("sweep_title").textContent') == 'Sweep')
        self.assertEqual(self.field('sweep_to'), '4')
        self.assertTrue(self.js('return document.getElementById("sweep_log").checked'))
        self.assertEqual(self.js('return document.getElementById("sweep_extremes_title").textContent'),
                         'Smallest and largest values')
        self.assertTrue(self.words()[0].startswith('Sweep of Uo from -10 V to 4 V'), self.words()[0])
        self.assertEqual(self.view()['results'][1]['unit'], 'dB')
        self.js('lumira.language.use("de")')  # the choice is kept for the next page

    def test_results_choice_and_exports(self):
        self.js('lumira.sweep.open()')
        self.js('const s = document.getElementById("sweep_results"); s.value = "amp2";'
                's.dispatchEvent(new Event("change"))')
        self.el('sweep_log').click()
        self.assertEqual([r['unit'] for r in self.view()['results']], ['dB'])
        self.el('sweep_save_csv').click()
        got = self.wait_for(lambda d: self.driver.execute_async_script(DOWNLOADED_JS))
        self.assertEqual(got['name'], 'verlauf.csv')
        csv = bytes(got['bytes']).decode('utf-8')
        self.assertTrue(csv.startswith('\ufeff'))  # the spreadsheet's byte order mark
        self.assertIn(';', csv.splitlines()[2])
        self.el('sweep_save_svg').click()
        got = self.wait_for(lambda d: self.driver.execute_async_script(DOWNLOADED_JS))
        self.assertEqual(got['name'], 'verlauf.svg')
        self.assertIn('<svg', bytes(got['bytes']).decode('utf-8'))
        self.el('sweep_save_json').click()
        got = self.wait_for(lambda d: self.driver.execute_async_script(DOWNLOADED_JS))
        points = json.loads(bytes(got['bytes']).decode('utf-8'))
        self.assertEqual(len(points['points']), 1001)
        self.el('sweep_save_png').click()
        got = self.wait_for(lambda d: self.driver.execute_async_script(DOWNLOADED_JS)['name'] == 'verlauf.png' and
                            self.driver.execute_async_script(DOWNLOADED_JS))
        self.assertEqual(bytes(got['bytes'][:8]), b'\x89PNG\r\n\x1a\n')



class SweepOnAPhone(PageCase):
    """390 x 844 CSS px at 3 device px, by finger."""

    def setUp(self):
        emulate_phone(self.driver)
        super().setUp()

    def tearDown(self):
        emulate_phone(self.driver, False)

    def test_the_picture_fits_the_panel_at_the_devices_pixels_and_follows_a_finger(self):
        self.js('lumira.sweep.open()')
        box = self.js('const r = document.getElementById("sweep_canvas").getBoundingClientRect();'
                      'const p = document.getElementById("sweep").getBoundingClientRect();'
                      'return [r.left, r.top, r.width, r.height, p.right];')
        left, top, width, height, panel_right = box
        self.assertLessEqual(left + width, panel_right)
        self.assertLessEqual(panel_right, 390)
        size = self.js('const c = document.getElementById("sweep_canvas"); return [c.width, c.height];')
        self.assertEqual(size, [round(width * 3), round(height * 3)])
        v = self.js('return lumira.sweep.view()')
        # A finger from a quarter of the plot to its middle: the point under it at the end.
        scale = width / 700
        x0 = left + (v['plot_left'] + (v['plot_right'] - v['plot_left']) // 4) * scale
        x1 = left + ((v['plot_left'] + v['plot_right']) // 2) * scale
        y = top + height / 3
        touch(self.driver, 'touchStart', x0, y)
        touch(self.driver, 'touchMove', (x0 + x1) / 2, y)
        touch(self.driver, 'touchMove', x1, y)
        touch(self.driver, 'touchEnd')
        k = self.js('return Module._lumira_sweep_point_at(Math.round((arguments[0] - arguments[1]) * 700 / arguments[2]))',
                    x1, left, width)
        text = self.js('return Module.ccall("lumira_sweep_point_text", "string", ["number"], [arguments[0]])', k)
        scenario = json.loads(self.js('return Module.ccall("lumira_scenario_text", "string", [], [])'))
        self.assertEqual(scenario['parameters']['u0'], text)
        self.assertEqual(self.js('return lumira.sweep.view().mark'), k)


if __name__ == '__main__':
    page_from_argv()
    CLI = sys.argv.pop(1)
    unittest.main()
