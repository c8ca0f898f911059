#!/usr/bin/python3
"""Exploring the distortion on the page, in headless Chromium (offline), against the desktop.

    explore_test.py <build/web/index.html>

The desktop's pictures to compare with are in desktop/, made by the desktop renderer:
    lumira-render --out desktop/construction.png --construction   (its instant k = 4 is t = T/4)
    lumira-render --out desktop/spectrum.png --view spectrum
"""
import shutil
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import PageCase, emulate_phone, page_from_argv, start_browser, tap, touch, wait_until_ready
from pixels import compare_colours, count_colours

PAGE = None

BLACK, WHITE, SILVER, AQUA, YELLOW, FUCHSIA = 0x000000, 0xFFFFFF, 0xC0C0C0, 0x00FFFF, 0xFFFF00, 0xFF00FF
CURRENT = (365, 25, 686, 346)   # the i(t) and u(t) squares, frames included
VOLTAGE = (15, 375, 336, 696)
PICTURE = (0, 0, 1010, 713)
BARS = (30, 60, 620, 233)       # the spectrum's bars and the harmonics' diagram, without texts
CURVES = (50, 330, 700, 590)


class Explore(PageCase):
    def value(self, id_):
        return self.el(id_).get_attribute('value')

    def compare(self, a, b, colours, box):
        return compare_colours(self.driver, a, b, colours, box)

    def count(self, src, colours=(), box=PICTURE):
        return count_colours(self.driver, src, colours, box)

    def enter(self, field, text):
        e = self.el(field)
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys(text + Keys.ENTER)

    def instant(self):
        return self.js('return window.lumira.explore.instant()')

    def keys(self, *keys):
        self.driver.switch_to.active_element.send_keys(*keys)

    def viewport(self, x, y):
        """A point of the client area in the viewport's CSS pixels."""
        r = self.js('const r = document.getElementById("picture").getBoundingClientRect(); return [r.left, r.top]')
        return r[0] + x + 0.5, r[1] + y + 0.5

    def mouse(self, x, y):
        vx, vy = self.viewport(x, y)
        self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': 'mouseMoved', 'x': vx, 'y': vy})

    def touch(self, kind, x=None, y=None):
        points = [dict(zip(('x', 'y'), self.viewport(x, y)))] if x is not None else []
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def assert_instant_like_desktop(self):
        """The overlay holds the instant at t = T/4: the desktop's construction strokes there, in
        the following pen (white, 3 px, in this scheme), and its values beside the point of i(t)."""
        self.assertEqual(self.instant(), 80)
        # Every stroke pixel of the overlay lies on a stroke of the desktop's construction (the
        # i(t) square left of the values).
        for box in ((365, 25, 452, 346), VOLTAGE):
            r = self.compare('construction.png', 'overlay', [[SILVER, WHITE]], box)[SILVER]
            self.assertGreater(r['b'], 150, r)
            self.assertLessEqual(r['extra'], 0.01 * r['b'], r)
        # Along row 455 of u(t) the desktop has the horizontal stroke of this instant and its
        # marker (the other instants' vertical strokes cross it inside that stroke): all of it.
        row = self.compare('construction.png', 'overlay', [[SILVER, WHITE]], (15, 455, 336, 456))[SILVER]
        self.assertGreater(row['a'], 150, row)
        self.assertLessEqual(row['missed'], 0.02 * row['a'], row)  # the browser's marker rim is antialiased
        # Its drop line at x = 445 (time T/4 of i(t)) is 3 px wide down to the time axis (row 340).
        column = self.count('overlay', [WHITE], (444, 25, 447, 346))
        self.assertGreater(column[WHITE], 90, column)
        self.assertEqual(self.count('overlay', [], (444, 341, 447, 346))['opaque'], 0)
        # The values at the instant are texts beside it, right of the drop line (antialiased:
        # only the glyphs' cores are pure white).
        self.assertGreater(self.count('overlay', [WHITE], (453, 25, 686, 346))[WHITE], 30)

    # ---------------------------------------------------------------- following construction

    def test_mouse_and_finger_draw_the_instant_on_the_overlay_only(self):
        picture = self.count('picture')['hash']
        for name, show in (
            ('mouse down u(t)', lambda: self.mouse(100, 455)),
            ('mouse across i(t)', lambda: self.mouse(445, 200)),
            ('finger dragged into i(t)', lambda: (self.touch('touchStart', 600, 200), self.touch('touchMove', 500, 210),
                                                 self.touch('touchMove', 445, 220), self.touch('touchEnd'))),
        ):
            with self.subTest(name):
                show()
                self.assert_instant_like_desktop()
                self.assertEqual(self.count('picture')['hash'], picture)  # never drawn into
                self.mouse(700, 600)  # off the squares: gone
                self.assertIsNone(self.instant())
                self.assertEqual(self.count('overlay')['opaque'], 0)
        # A finger the browser takes over (a pinch) ends the gesture without a trace, and the
        # page lets it: only a one-finger drag on the picture is ours.
        self.touch('touchStart', 100, 455)
        self.assertEqual(self.instant(), 80)
        self.touch('touchCancel')
        self.assertIsNone(self.instant())
        self.assertEqual(self.count('overlay')['opaque'], 0)
        self.assertEqual(self.js('return getComputedStyle(document.getElementById("picture")).touchAction'),
                         'pinch-zoom')

    def test_keyboard_leads_the_instant_and_any_redraw_removes_it(self):
        self.el('E_u0').click()
        for keys, expected in (((Keys.F3,), 0), ((Keys.RIGHT,), 5), ((Keys.SHIFT, Keys.RIGHT), 45),
                               ((Keys.LEFT,), 40), ((Keys.SHIFT, Keys.RIGHT), 80)):
            self.keys(*keys)
            self.assertEqual(self.instant(), expected, keys)
        self.assert_instant_like_desktop()
        self.assertEqual(self.value('E_u0'), ' 2.0000E+000')  # the arrows were not the field's
        for _ in range(6):
            self.keys(Keys.SHIFT, Keys.RIGHT)
        self.assertEqual(self.instant(), 320)  # kept within the period
        self.keys(Keys.ESCAPE)
        self.assertIsNone(self.instant())
        self.assertEqual(self.count('overlay')['opaque'], 0)
        self.keys(Keys.RIGHT)  # keyboard mode has ended
        self.assertIsNone(self.instant())
        # A redraw removes it and ends keyboard mode.
        self.keys(Keys.F3, Keys.RIGHT)
        self.assertEqual(self.instant(), 5)
        self.el('B_y').click()
        self.assertIsNone(self.instant())
        self.assertEqual(self.count('overlay')['opaque'], 0)
        # Over a picture a refusal left there is nothing to follow, by keys or by the mouse.
        self.el('E_u1').click()
        self.keys(Keys.CONTROL, 'a')
        self.keys('x' + Keys.ENTER)
        self.el('ok').click()
        self.wait_for(lambda d: not self.js('return document.getElementById("box").open'))
        self.keys(Keys.F3)
        self.mouse(100, 455)
        self.assertIsNone(self.instant())
        self.assertEqual(self.count('overlay')['opaque'], 0)


    # ---------------------------------------------------------------- shaping the characteristic (F9)

    COEFFICIENTS = ('E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4')

    def coefficients(self):
        return [self.value(f) for f in self.COEFFICIENTS]

    def handle(self, k):
        return self.js('return [Module._lumira_shape_handle_x(arguments[0]), Module._lumira_shape_handle_y(arguments[0])]', k)

    def settled(self):
        """Two frames later: a move waits for the next frame."""
        self.driver.execute_async_script(
            'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()))')

    def test_finger_drags_a_handle_and_back_returns(self):
        start = self.coefficients()
        picture = self.count('picture')['hash']
        self.touch('touchStart', 240, 100)  # without F9 the curve is not taken
        self.touch('touchMove', 240, 140)
        self.touch('touchEnd')
        self.assertEqual(self.coefficients(), start)
        self.assertEqual(self.count('picture')['hash'], picture)

        self.keys(Keys.F9)
        self.assertTrue(self.js('return window.lumira.explore.shaping()'))
        self.assertNotEqual(self.count('picture')['hash'], picture)  # the rings
        self.assertEqual(self.js('return document.activeElement.id'), 'shape_handles')
        entries = self.js('return history.length')
        x, y = self.handle(4)
        # A finger 15 CSS px beside the ring still takes it (44 px across).
        self.touch('touchStart', x + 15, y)
        for dy in (10, 20, 30, 40):
            self.touch('touchMove', x + 15, y + dy)
            self.settled()
        self.assertTrue(self.js('return window.lumira.explore.shapeDragging()'))
        self.touch('touchEnd')
        self.settled()
        shaped = self.coefficients()
        self.assertNotEqual(shaped, start)
        self.assertEqual(self.handle(4)[0], x)
        # The fields are the state: the address holds each coefficient as the field shows it.
        fragment = self.js('return location.hash')
        for field, text in zip(self.COEFFICIENTS, shaped):
            key = field[2:]
            value = [p.split('=')[1] for p in fragment[1:].split('&') if p.startswith(key + '=')][0]
            self.assertEqual(float(value.replace(',', '.')), float(text), (key, fragment))
        self.assertEqual(self.js('return history.length'), entries + 1)
        # Back: the curve as it was.
        self.driver.back()
        self.wait_for(lambda d: self.coefficients() == start)
        # A link made after shaping opens the same curve.
        self.driver.get(self.page + fragment)
        wait_until_ready(self.driver)
        self.assertEqual(self.coefficients(), shaped)

    def test_keyboard_alone_moves_the_handles_and_says_so(self):
        start = self.coefficients()
        self.el('E_c4').click()
        self.keys(Keys.F9)
        self.assertEqual(self.js('return document.activeElement.id'), 'shape_handles')
        self.assertTrue(self.js('return document.activeElement.getAttribute("aria-label")').startswith('Griff 3 von 5: u = 2.0000E+000 V'))
        self.keys(Keys.RIGHT)
        self.assertTrue(self.js('return document.activeElement.getAttribute("aria-label")').startswith('Griff 4 von 5'))
        entries = self.js('return history.length')
        self.keys(Keys.UP)
        once = self.coefficients()
        self.assertNotEqual(once, start)
        self.keys(Keys.SHIFT, Keys.DOWN)
        self.assertNotEqual(self.coefficients(), once)
        self.wait_for(lambda d: 'Griff 4 von 5' in self.el('announce').text)
        self.assertIn('Klirrfaktor', self.el('announce').text)
        self.assertEqual(self.js('return history.length'), entries + 2)
        self.driver.back()
        self.wait_for(lambda d: self.coefficients() == once)
        self.driver.back()
        self.wait_for(lambda d: self.coefficients() == start)
        self.el('E_c4').click()
        self.keys(Keys.F9)  # off: the usual picture again, the focus where it was
        self.keys(Keys.F9)
        self.keys(Keys.ESCAPE)
        self.assertEqual(self.js('return document.activeElement.id'), 'E_c4')

    def test_a_press_on_a_handle_checks_the_field_first(self):
        self.keys(Keys.F9)
        field = self.el('E_c0')
        field.click()
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys('0.002')  # typed, not yet checked
        x, y = self.handle(4)
        self.touch('touchStart', x, y)
        self.touch('touchMove', x, y + 30)
        self.touch('touchEnd')
        self.settled()
        self.assertNotEqual(self.value('E_c4'), ' 1.2800E-005')  # shaped
        self.driver.back()  # the drag's step back: the typed value stays, it was taken before
        self.wait_for(lambda d: self.value('E_c4') == ' 1.2800E-005')
        self.assertEqual(self.value('E_c0'), ' 2.0000E-003')

    def test_a_refused_drag_changes_nothing(self):
        self.enter('E_u0', '0')
        self.enter('E_u1', '0.000001')  # 1 µV: a small change of current asks for a huge C4
        self.keys(Keys.F9)
        start = self.coefficients()
        entries = self.js('return history.length')
        x, y = self.handle(0)
        self.touch('touchStart', x, y)
        self.touch('touchMove', x, 2)
        self.settled()
        self.touch('touchEnd')
        self.wait_for(lambda d: self.js('return document.getElementById("box").open'))
        self.assertRegex(self.el('box').text, 'verlangt C[0-4] = ')
        self.el('ok').click()
        self.assertEqual(self.coefficients(), start)
        self.assertEqual(self.js('return history.length'), entries)

    # ---------------------------------------------------------------- stepping

    def test_up_down_and_wheel_step_the_focused_field_as_typed(self):
        start = self.count('picture')['hash']
        self.enter('E_u1', '5.1')
        typed = self.count('picture')['hash']
        self.assertNotEqual(typed, start)
        self.enter('E_u1', '5')
        self.assertEqual(self.count('picture')['hash'], start)
        self.el('E_u1').click()
        self.keys(Keys.UP)
        self.assertEqual(self.value('E_u1'), ' 5.1000E+000')
        self.assertEqual(self.js('return document.activeElement.id'), 'E_u1')
        self.assertEqual(self.count('picture')['hash'], typed)  # the picture of the typed 5.1
        for keys, expected in (((Keys.DOWN,), ' 5.0000E+000'), ((Keys.SHIFT, Keys.UP), ' 6.0000E+000'),
                               ((Keys.SHIFT, Keys.DOWN), ' 5.0000E+000')):
            self.keys(*keys)
            self.assertEqual(self.value('E_u1'), expected, keys)
        self.assertEqual(self.count('picture')['hash'], start)
        # The wheel over the focused field: one notch a step, up is up.
        field = self.el('E_u1')
        self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
            'type': 'mouseWheel', 'x': field.rect['x'] + 20, 'y': field.rect['y'] + 8, 'deltaX': 0, 'deltaY': -120})
        self.wait_for(lambda d: self.value('E_u1') == ' 5.1000E+000')
        # Out of range: nothing happens, no box. |U1| ≥ 1E-010.
        self.keys(Keys.CONTROL, 'a')
        self.keys('1e-10' + Keys.TAB)
        self.el('E_u1').click()
        self.keys(Keys.DOWN)
        self.assertEqual(self.value('E_u1'), ' 1.0000E-010')
        self.assertFalse(self.js('return document.getElementById("box").open'))
        # A refused text steps nowhere and the box keeps the page: nothing happens then either.
        self.js('document.getElementById("E_u1").value = "x"')
        self.keys(Keys.UP)
        self.assertEqual(self.value('E_u1'), 'x')
        self.keys(Keys.TAB)
        self.assertTrue(self.js('return document.getElementById("box").open'))
        self.js('window.lumira.explore.stepField(0, 1, false)')
        self.assertEqual(self.value('E_u0'), ' 2.0000E+000')

    # ---------------------------------------------------------------- examples

    def test_example_sets_the_fields_and_redraws(self):
        names = [e['name'] for e in self.js('return window.lumira.explore.examples()')]
        self.assertEqual(names, ['Startwerte', 'Ohmscher Widerstand', 'Quadratische Kennlinie',
                                 'Symmetrische kubische Kennlinie', 'Strom bis null begrenzt'])
        self.el('rb1').click()
        self.js('window.lumira.explore.openSpectrum()')
        self.assertTrue(self.js('return window.lumira.explore.chooseExample(2)'))
        self.assertEqual([self.value(f) for f in ('E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4')],
                         [' 0.0000E+000', ' 5.0000E+000', ' 0.0000E+000', ' 0.0000E+000', ' 1.0000E-003',
                          ' 0.0000E+000', ' 0.0000E+000'])
        self.assertTrue(self.el('rb0').is_selected())  # the example's drive
        # The spectrum followed: no fundamental any more, so the desktop's bar n = 1 is gone.
        bar = self.count('spectrum_canvas', [AQUA], (160, 60, 215, 230))[AQUA]
        self.assertEqual(bar, 0)
        self.assertGreater(self.count('spectrum.png', [AQUA], (160, 60, 215, 230))[AQUA], 1000)
        self.assertFalse(self.js('return window.lumira.explore.chooseExample(99)'))
        # Not while the construction runs.
        self.js('window.lumira.pauseScale = 0.05')
        self.el('B_linien').click()
        self.assertFalse(self.js('return window.lumira.explore.chooseExample(1)'))
        self.assertEqual(self.value('E_c1'), ' 0.0000E+000')

    # ---------------------------------------------------------------- stopping the construction

    def test_escape_stops_the_construction_and_drops_held_input(self):
        self.el('B_linien').click()  # real pauses: about 35 s to the end
        self.wait_for(lambda d: self.count('picture', [SILVER])[SILVER] > 20)  # the first strokes
        self.keys(Keys.TAB)  # held
        self.driver.find_element(By.ID, 'hold').click()  # held too
        self.keys(Keys.ESCAPE)
        self.assertFalse(self.js('return window.lumira.constructing'))
        drawn = self.count('picture', [SILVER])[SILVER]
        self.assertGreater(drawn, 20)  # the strokes so far stay ...
        full = self.count('construction.png', [SILVER])[SILVER]
        self.assertLess(drawn, full / 4)
        time.sleep(1.2)  # ... and no more come: a wait for what must not happen, so a fixed time
        self.assertEqual(self.count('picture', [SILVER])[SILVER], drawn)
        self.assertEqual(self.js('return document.activeElement.id'), 'B_linien')  # the Tab was dropped
        self.assertFalse(self.js('return document.getElementById("hold").offsetParent !== null'))
        # The page is ours again: a key acts at once.
        self.keys(Keys.TAB)
        self.assertEqual(self.js('return document.activeElement.id'), 'B_invertieren')  # the page's reading order

    def test_keys_held_during_the_construction_act_after_it(self):
        self.js('window.lumira.pauseScale = 0.05')
        self.el('B_linien').click()
        self.keys(Keys.F2)
        self.assertFalse(self.js('return window.lumira.explore.spectrumOpen()'))
        self.wait_for(lambda d: not self.js('return window.lumira.constructing'))
        self.assertTrue(self.js('return window.lumira.explore.spectrumOpen()'))

    # ---------------------------------------------------------------- spectrum

    def test_spectrum_is_the_desktops_and_follows_the_picture(self):
        self.el('E_u1').click()
        self.keys(Keys.F2)
        self.assertTrue(self.js('return window.lumira.explore.spectrumOpen()'))
        self.assertEqual(self.el('spectrum_title').text, 'Spektrum und Oberschwingungen von i ( t )')
        # The panel takes the focus; the field, back in it, steps with the panel open.
        self.assertEqual(self.js('return document.activeElement.id'), 'spectrum')
        self.js('document.getElementById("E_u1").focus()')
        self.assertEqual(self.js('return document.activeElement.id'), 'E_u1')
        # Bars, curves and lines of the desktop's window at the same places within one pixel
        # (texts are antialiased by two font engines and left out by the colour test).
        for box, colours in ((BARS, [SILVER, AQUA, FUCHSIA]), (CURVES, [AQUA, FUCHSIA, YELLOW])):
            for colour, r in self.compare('spectrum.png', 'spectrum_canvas', colours, box).items():
                with self.subTest(box=box, colour=f'{colour:06X}'):
                    self.assertGreater(r['a'], 500, r)
                    self.assertLessEqual(r['missed'], 0.02 * r['a'], r)
                    self.assertLessEqual(r['extra'], 0.02 * r['b'], r)
        # The white zero line of the harmonics, row 468, as long as the desktop's.
        line = (0, 468, 700, 469)
        self.assertEqual(self.count('spectrum_canvas', [WHITE], line)[WHITE], self.count('spectrum.png', [WHITE], line)[WHITE])
        # A step draws it anew.
        first = self.count('spectrum_canvas')['hash']
        self.keys(Keys.UP)
        self.assertNotEqual(self.count('spectrum_canvas')['hash'], first)
        # A refused entry greys the last good picture and keeps it; a good one brings it back.
        good = self.count('spectrum_canvas')['hash']
        self.keys(Keys.CONTROL, 'a')
        self.keys('x' + Keys.ENTER)
        self.el('ok').click()
        self.wait_for(lambda d: self.js('return document.activeElement.id') == 'E_u1')
        self.assertTrue(self.js('return window.lumira.explore.spectrumStale()'))
        self.assertEqual(self.count('spectrum_canvas')['hash'], good)
        self.keys(Keys.CONTROL, 'a')
        self.keys('5' + Keys.ENTER)
        self.assertFalse(self.js('return window.lumira.explore.spectrumStale()'))
        self.assertEqual(self.count('spectrum_canvas')['hash'], first)  # U1 = 5 again
        # Closed, it is drawn anew when opened after a change.
        self.el('spectrum_close').click()
        self.assertFalse(self.js('return window.lumira.explore.spectrumOpen()'))
        self.assertEqual(self.js('return document.activeElement.id'), 'E_c0')
        self.js('window.lumira.explore.chooseExample(3)')  # no DC part, so no bar n = 0
        self.js('window.lumira.explore.openSpectrum()')
        dc_bar = (50, 60, 100, 210)
        self.assertGreater(self.count('spectrum.png', [SILVER], dc_bar)[SILVER], 1000)
        self.assertEqual(self.count('spectrum_canvas', [SILVER], dc_bar)[SILVER], 0)

    # ---------------------------------------------------------------- names and tooltips

    def test_controls_have_the_desktops_names_and_the_toggles_their_state(self):
        for id_ in ('Bende', 'B_invertieren', 'B_linien', 'B_sw', 'B_y', 'B_kl', 'rg_x', 'rb0', 'rb1',
                    'E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4'):
            e = self.el(id_)
            self.assertTrue(e.get_attribute('title'), id_)
            self.assertTrue(e.get_attribute('aria-label'), id_)
        self.assertEqual(self.el('rb1').get_attribute('aria-label'), 'Kosinus-Ansteuerung')
        self.assertEqual(self.el('E_u0').get_attribute('title'),
                         'Gleichspannung Uo in V: eine Zahl (z. B. 2.5 oder 1e-3) oder ein Bruch (1/3); '
                         'Eingabe mit Enter oder Tab übernehmen.')
        look = lambda: self.js('return ["B_sw", "B_y", "B_kl"].map((id) => { const s = getComputedStyle('
                               'document.getElementById(id)); return [s.width, s.height, s.backgroundColor, '
                               's.borderStyle]; })')
        before = look()
        for button, pressed, tip, after in (
            ('B_y', 'true', 'Stromkurve i ( t ) ausblenden.', 'Stromkurve i ( t ) einblenden.'),
            ('B_kl', 'true', 'Kennlinie i ( u ) ausblenden.', 'Kennlinie i ( u ) einblenden.'),
        ):
            with self.subTest(button):
                b = self.el(button)
                self.assertEqual([b.get_attribute('aria-pressed'), b.get_attribute('title')], [pressed, tip])
                b.click()
                self.assertEqual([b.get_attribute('aria-pressed'), b.get_attribute('title')], ['false', after])
        self.assertEqual(look(), before)  # the look stays as it was
        self.el('B_invertieren').click()
        self.el('B_sw').click()
        self.assertEqual([self.el('B_sw').get_attribute('aria-pressed'), self.el('B_sw').get_attribute('title')],
                         ['false', 'Farbig zeigen (jetzt schwarz auf weiß).'])


# Where a client-area point of the picture is shown on the phone's views, in CSS pixels: the
# views' vertical mapping has strips, so the row is searched through the page's own mapping.
VIEW_POINT_JS = r'''
const [part, x, y] = arguments;
const v = lumira.layout.views().find((w) => w.part === part);
const r = v.canvas.getBoundingClientRect();
const cx = r.left + ((x - v.rect[0] + 0.5) * r.width) / v.rect[2];
for (let cy = r.top; cy < r.bottom; cy += 0.25) {
  const p = lumira.shell.picturePoint({ currentTarget: v.canvas, clientX: cx, clientY: cy });
  if (p && p.y === y) return [cx, cy + 0.125];
}
return null;
'''


class PhoneShape(unittest.TestCase):
    """Shaping with a finger on a phone (390 x 844 CSS px, 3 device px, touch), 4x throttled."""

    @classmethod
    def setUpClass(cls):
        cls.driver, cls.profile = start_browser()
        emulate_phone(cls.driver)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition):
        return WebDriverWait(self.driver, 10, poll_frequency=0.02).until(condition)

    def coefficients(self):
        return self.js('return ["E_c0", "E_c1", "E_c2", "E_c3", "E_c4"].map((f) => document.getElementById(f).value)')

    def centre(self, selector):
        return self.js('const r = document.querySelector(arguments[0]).getBoundingClientRect();'
                       ' return [r.left + r.width / 2, r.top + r.height / 2]', selector)

    def test_a_finger_shapes_the_curve_from_the_menu_and_back_returns(self):
        self.driver.get(PAGE)
        wait_until_ready(self.driver)
        self.driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': 4})
        try:
            self.assertNotEqual(self.js('return lumira.layout.mode'), 'window')
            start = self.coefficients()
            tap(self.driver, *self.centre('#menu_button'))
            self.wait_for(lambda d: self.js('return !document.getElementById("menu").hidden'))
            tap(self.driver, *self.centre('#menu [data-command=shape]'))
            self.wait_for(lambda d: self.js('return lumira.explore.shaping()'))
            entries = self.js('return history.length')
            x, y = self.js('return [Module._lumira_shape_handle_x(3), Module._lumira_shape_handle_y(3)]')
            # The views follow once a frame: the handle's point as the characteristic's view shows it.
            cx, cy = self.wait_for(lambda d: self.js(VIEW_POINT_JS, 'characteristic', x, y))
            # 18 CSS px beside the ring's centre: within the 44 px a finger grabs.
            touch(self.driver, 'touchStart', cx + 18, cy)
            for dy in range(6, 61, 6):
                touch(self.driver, 'touchMove', cx + 18, cy + dy)
            self.assertTrue(self.js('return lumira.explore.shapeDragging()'))
            touch(self.driver, 'touchEnd')
            self.wait_for(lambda d: self.coefficients() != start)
            self.assertFalse(self.js('return lumira.explore.shapeDragging()'))
            self.assertTrue(self.js('return document.getElementById("menu").hidden'))  # no long press's menu
            self.assertEqual(self.js('return history.length'), entries + 1)
            self.driver.back()
            self.wait_for(lambda d: self.coefficients() == start)
        finally:
            self.driver.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': 1})


class OtherScreens(unittest.TestCase):
    def test_overlay_and_spectrum_are_sharp_at_two_device_pixels(self):
        driver, profile = start_browser(scale=2)
        try:
            driver.get(PAGE)
            wait_until_ready(driver)
            sizes_js = ('return arguments[0].map((id) => [document.getElementById(id).width, '
                        'document.getElementById(id).height])')
            # The closed panel's two buffers get no backing store at the page's start (the
            # markup's size and a new canvas's), ...
            self.assertEqual(driver.execute_script(sizes_js, ['spectrum_canvas', 'spectrum_back']), [[700, 600], [300, 150]])
            driver.execute_script('window.lumira.explore.openSpectrum()')
            sizes = driver.execute_script(sizes_js, ['overlay', 'spectrum_canvas'])
            self.assertEqual(sizes, [[2020, 1426], [1400, 1200]])
            # The zero line of the harmonics (CSS row 468) covers two device rows alike, and
            # nothing of it bleeds into the rows beside.
            rows = driver.execute_script(r'''
                const d = document.getElementById('spectrum_canvas').getContext('2d').getImageData(200, 934, 600, 4).data;
                const rows = [];
                for (let y = 0; y < 4; y++) {
                  let lit = 0;
                  for (let x = 0; x < 600; x++) if (d[4 * (y * 600 + x)] === 255 && d[4 * (y * 600 + x) + 2] === 255) lit++;
                  rows.push(lit);
                }
                return rows;''')
            self.assertEqual(rows[2], rows[3], rows)
            self.assertGreater(rows[2], 500, rows)
            self.assertLess(max(rows[0], rows[1]), 100, rows)
            # ... each gets it at the device's scale when it is first painted: the other one at
            # the next step, drawn there and shown.
            driver.execute_script('window.lumira.explore.stepField(1, 1, false)')
            self.assertEqual(driver.execute_script(sizes_js, ['spectrum_canvas', 'spectrum_back']), [[1400, 1200], [1400, 1200]])
            self.assertFalse(driver.execute_script('return window.lumira.explore.spectrumStale()'))
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    PAGE = page_from_argv()
    unittest.main(verbosity=2)
