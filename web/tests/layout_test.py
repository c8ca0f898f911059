"""The page on phones, tablets and large screens (headless Chromium with DevTools device
emulation and touch input): the arrangement for the viewport, readable sizes, the views' pixels,
touch gestures, what stays in reach and in view, printing and the end of the program.

    python3 layout_test.py build/web/index.html
"""
import base64
import os
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import PageCase, page_from_argv, wait_until_ready

# The viewports of the devices a class meets: phone portrait and landscape, tablet, desktop.
DEVICES = [(390, 844, 3, True), (844, 390, 3, True), (768, 1024, 2, True), (1920, 1080, 1, False)]
PHONE, LANDSCAPE, TABLET, DESKTOP = (390, 844, 3, True), (844, 390, 3, True), (768, 1024, 2, True), (1366, 768, 1, False)
HANDHELD = {'phone': PHONE, 'landscape': LANDSCAPE, 'tablet': TABLET}

FIELDS = ['E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4']

# Each view's pixels against the picture's, strip by strip, at the device's pixels; and the
# pixels of the curve colours a view shows.
COMPARE_VIEWS = '''
const picture = document.getElementById('picture').getContext('2d');
const k = picture.canvas.width / 1010;
const out = {};
for (const v of lumira.layout.views()) {
  const c = v.canvas.getContext('2d'), w = v.canvas.width;
  let differing = 0, magenta = 0, cyan = 0, yellow = 0;
  for (const s of v.strips) {
    const h = Math.round(s.h * k);
    const shown = c.getImageData(0, Math.round((s.top + (s.band - s.h) / 2) * k), w, h).data;
    const drawn = picture.getImageData(Math.round(v.rect[0] * k), Math.round(s.y * k), w, h).data;
    for (let a = 0; a < shown.length; a += 4) {
      const red = shown[a], green = shown[a + 1], blue = shown[a + 2];
      if (red !== drawn[a] || green !== drawn[a + 1] || blue !== drawn[a + 2]) ++differing;
      if (red > 200 && green < 80 && blue > 200) ++magenta;
      if (red < 80 && green > 200 && blue > 200) ++cyan;
      if (red > 200 && green > 200 && blue < 80) ++yellow;
    }
  }
  out[v.part] = { differing, magenta, cyan, yellow };
}
return out;'''


class LayoutCase(PageCase):
    def setUp(self):
        pass  # each test opens the page at the device it needs

    def open_at(self, width, height, scale=1, mobile=True, fragment=''):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': mobile})
        self.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': mobile, 'maxTouchPoints': 5})
        self.driver.get(self.page + fragment)
        wait_until_ready(self.driver)
        self.settle()

    def settle(self):
        """Waits until the views have followed the last drawing (they copy once per frame)."""
        self.js('return new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))')

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [{'x': x, 'y': y}]
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})

    def centre_of(self, element_script):
        r = self.js('const r = (' + element_script + ').getBoundingClientRect();'
                    'return [r.left + r.width / 2, r.top + r.height / 2]')
        return r[0], r[1]

    def view(self, part):
        return f'lumira.layout.views().find((v) => v.part === "{part}").canvas'


class Arrangement(LayoutCase):
    def test_each_device_shows_everything_readable_without_horizontal_scrolling(self):
        for width, height, scale, mobile in DEVICES:
            with self.subTest(device=(width, height)):
                self.open_at(width, height, scale, mobile)
                mode = self.js('return lumira.layout.mode')
                self.assertEqual(mode, 'window' if width >= 1010 else 'narrow' if width < 720 else 'middle')
                self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)
                for id_ in FIELDS + ['Bende', 'B_linien', 'B_invertieren', 'menu_button']:
                    box = self.js('const e = document.getElementById(arguments[0]), r = e.getBoundingClientRect();'
                                  'return [r.left + scrollX, r.right + scrollX, r.width, r.height,'
                                  ' parseFloat(getComputedStyle(e).fontSize)]', id_)
                    self.assertGreaterEqual(box[0], 0, id_)
                    self.assertLessEqual(box[1], width, id_)
                    self.assertGreaterEqual(box[4], 11, id_)
                    if width < 720:  # a finger's height on a narrow screen
                        self.assertGreaterEqual(box[3], 44, id_)
                if mode == 'window':
                    self.assertEqual(self.js('return lumira.layout.views().length'), 0)
                    continue
                # The values are drawn in the views: each whole, unscaled (11 px text), on screen.
                for v in self.js('return lumira.layout.views().map((v) => { const r = v.canvas.getBoundingClientRect();'
                                 ' return [v.part, r.left, r.right, r.width / v.rect[2]]; })'):
                    self.assertGreaterEqual(v[1], 0, v)
                    self.assertLessEqual(v[2], width, v)
                    self.assertEqual(v[3], 1, v)
                views = self.js(COMPARE_VIEWS)
                for part, counts in views.items():
                    self.assertEqual(counts['differing'], 0, (part, counts))
                self.assertGreater(views['characteristic']['magenta'], 300 * scale, views)
                self.assertGreater(views['voltage']['cyan'], 300 * scale, views)
                self.assertGreater(views['current']['yellow'], 300 * scale, views)
                if mode == 'middle':  # u(t) under the characteristic, i(t) beside it, as in the window
                    at = {v[0]: v[1:] for v in self.js('return lumira.layout.views().map((v) => {'
                                                       ' const r = v.canvas.getBoundingClientRect(); return [v.part, r.left, r.top, r.bottom]; })')}
                    self.assertEqual(at['voltage'][0], at['characteristic'][0])
                    self.assertEqual(at['current'][0], at['characteristic'][0] + 360)
                    self.assertEqual(at['current'][1], at['characteristic'][1])
                    self.assertGreater(at['voltage'][1], at['characteristic'][2])

    def test_the_views_follow_a_new_value_and_the_wide_window_comes_back(self):
        self.open_at(390, 844, 2)
        before = self.js(COMPARE_VIEWS)['current']['yellow']
        field = self.driver.find_element('id', 'E_u1')
        field.click()
        field.send_keys('1\t')
        self.settle()
        after = self.js(COMPARE_VIEWS)
        self.assertEqual(self.js('return document.getElementById("E_u1").value'), ' 1.0000E+000')
        self.assertTrue(all(c['differing'] == 0 for c in after.values()), after)
        self.assertNotEqual(after['current']['yellow'], before)
        # Turned to a wide screen: the window's arrangement, controls at their places.
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 1200, 'height': 800, 'deviceScaleFactor': 1, 'mobile': False})
        self.wait_for(lambda d: self.js('return lumira.layout.mode') == 'window')
        self.assertEqual(self.js('const e = document.getElementById("E_c4"); return [e.offsetLeft, e.offsetTop]'),
                         [416, 660])
        self.assertEqual(self.js('return getComputedStyle(document.getElementById("picture")).visibility'), 'visible')

    def test_pinch_zoom_is_not_blocked(self):
        self.open_at(390, 844, 2)
        viewport = self.js('return document.querySelector("meta[name=viewport]").content')
        self.assertIn('width=device-width', viewport)
        self.assertNotIn('user-scalable', viewport)
        self.assertNotIn('maximum-scale', viewport)
        for part in ('characteristic', 'voltage', 'current'):
            self.assertEqual(self.js(f'return getComputedStyle({self.view(part)}).touchAction'), 'pinch-zoom')

    def test_no_start_up_note_in_a_small_browser_window(self):
        self.open_at(900, 700, 1, False)
        self.assertFalse(self.js('return document.getElementById("box").open'))
        self.assertEqual(self.js('return document.activeElement.id'), 'rb0')


# The picture's pixels, then the same canvas painted whole from the picture's drawing calls (a
# change of its size does that; the same canvas, as another one may smooth its texts otherwise):
# the number of bytes that differ, none when every redraw painted all that changed.
PAINTED_WHOLE = '''
const c = document.getElementById('picture');
const read = () => c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
const shown = read(), width = c.width;
c.width = 1;
window.dispatchEvent(new Event('resize'));
if (c.width !== width) return -1;
const whole = read();
let differing = 0;
for (let a = 0; a < shown.length; a++) if (shown[a] !== whole[a]) ++differing;
return differing;'''

# The views' pixels, then the views made afresh (a resize arranges the page again and copies them
# whole): the bytes that differ, for each view.
VIEWS_AFRESH = '''
const read = () => lumira.layout.views().map((v) => [v.part,
  v.canvas.getContext('2d').getImageData(0, 0, v.canvas.width, v.canvas.height).data]);
const before = read();
window.dispatchEvent(new Event('resize'));
const after = read();
const out = {};
before.forEach(([part, d], i) => {
  let differing = after[i][1].length === d.length ? 0 : -1;
  for (let a = 0; differing >= 0 && a < d.length; a++) if (d[a] !== after[i][1][a]) ++differing;
  out[part] = differing;
});
return out;'''

# The spectrum shown, then painted whole on the same canvas (the dB switch twice: each switch
# paints the buffer not shown whole and shows it): the bytes that differ, -1 when another canvas
# came to be shown.
SPECTRUM_WHOLE = '''
const shown = document.getElementById('spectrum_canvas');
const read = () => shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
const before = read(), db = lumira.explore.spectrumDb();
lumira.explore.setDb(!db);
lumira.explore.setDb(db);
if (document.getElementById('spectrum_canvas') !== shown) return -1;
const after = read();
let differing = 0;
for (let a = 0; a < before.length; a++) if (before[a] !== after[a]) ++differing;
return differing;'''


class Changes(LayoutCase):
    """Each redraw paints only the tiles whose drawing changed, and the views copy only those."""

    def test_a_picture_painted_by_its_changes_equals_it_painted_whole_and_so_do_the_views(self):
        actions = [
            ('steps of U1 and C2', 'for (const [f, d] of [[1, 1], [1, 1], [4, -1], [1, -1], [0, 1]])'
                                   ' lumira.explore.stepField(f, d, false);'),
            ('the colours inverted', 'document.getElementById("B_invertieren").click();'),
            ('an example', 'lumira.explore.chooseExample(3);'),
            ('the following construction', 'lumira.explore.startKeyboard();'
                                           ' for (let k = 0; k < 5; k++) window.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight" }));'),
            ('a step that ends it', 'lumira.explore.stepField(1, 1, false);'),
            ('the construction over the picture', 'lumira.pauseScale = 0; document.getElementById("B_linien").click();'),
            ('a refused value', 'const f = document.getElementById("E_c1"); f.value = "x"; lumira.shell.checkField(3);'),
        ]
        # whole scales; scales that are not (the picture painted whole); a screen narrower than a
        # square (the views scaled, copied from the picture)
        for width, height, scale in ((390, 844, 3), (768, 1024, 2), (412, 915, 2.625), (1366, 768, 1), (1366, 768, 1.5),
                                     (320, 640, 2)):
            with self.subTest(device=(width, height, scale)):
                self.open_at(width, height, scale, width < 1010)
                for name, script in actions:
                    self.js(script)
                    self.wait_for(lambda d: not self.js('return lumira.constructing'))
                    self.js('if (lumira.shell.boxOpen()) document.getElementById("ok").click()')
                    self.settle()
                    self.assertEqual(self.js(VIEWS_AFRESH), {v: 0 for v in self.js(
                        'return lumira.layout.views().map((v) => v.part)')}, name)
                    self.assertEqual(self.js(PAINTED_WHOLE), 0, name)
                    if scale == int(scale) and self.js('return lumira.layout.scale() === 1 && lumira.overlayBlank !== false'):
                        for part, counts in self.js(COMPARE_VIEWS).items():
                            self.assertEqual(counts['differing'], 0, (name, part))

    def test_a_switch_that_shows_another_button_keeps_the_views_canvases(self):
        # "Bild invertieren" shows B_sw and so changes the row of buttons: the views of the
        # picture's parts keep their canvases (a new one costs its memory and a whole painting),
        # and only the buttons' view, whose size changed, is made anew.
        self.open_at(*PHONE)
        self.js('window.viewsBefore = new Map(lumira.layout.views().map((v) => [v.part, v.canvas]))')
        self.el('B_invertieren').click()
        self.settle()
        kept = self.js('return lumira.layout.views().filter((v) => v.part !== "buttons")'
                       '.map((v) => [v.part, window.viewsBefore.get(v.part) === v.canvas])')
        self.assertGreaterEqual(len(kept), 3)
        self.assertTrue(all(same for _, same in kept), kept)
        self.assertEqual(self.js('return document.querySelectorAll("#client canvas.view").length'),
                         self.js('return lumira.layout.views().length'))
        for part, counts in self.js(COMPARE_VIEWS).items():
            self.assertEqual(counts['differing'], 0, part)

    def test_a_spectrum_that_follows_the_picture_by_its_changes_equals_it_painted_whole(self):
        # Each of the two buffers is painted where its own last picture changed; a refused value
        # leaves the shown one greyed, the next good one follows it.
        actions = [
            ('steps of U1 and C2', 'for (const [f, d] of [[1, 1], [1, 1], [4, -1], [1, -1], [0, 1]])'
                                   ' lumira.explore.stepField(f, d, false);'),
            ('a step', 'lumira.explore.stepField(1, 1, false);'),
            ('the colours inverted', 'document.getElementById("B_invertieren").click();'),
            ('an example', 'lumira.explore.chooseExample(3);'),
            ('a refused value', 'const f = document.getElementById("E_c1"); f.value = "x"; lumira.shell.checkField(3);'),
            ('a good value', 'const f = document.getElementById("E_c1"); f.value = "2e-3"; lumira.shell.checkField(3);'),
        ]
        for width, height, scale in ((390, 844, 3), (768, 1024, 2), (412, 915, 2.625), (1366, 768, 1)):
            with self.subTest(device=(width, height, scale)):
                self.open_at(width, height, scale, width < 1010)
                self.js('lumira.explore.openSpectrum()')
                for name, script in actions:
                    self.js(script)
                    self.js('if (lumira.shell.boxOpen()) document.getElementById("ok").click()')
                    self.assertEqual(self.js(SPECTRUM_WHOLE), 0, name)
                # Another device pixel ratio clears both buffers: the next step paints them whole.
                self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                    'width': width, 'height': height, 'deviceScaleFactor': scale + 1, 'mobile': width < 1010})
                self.wait_for(lambda d: self.js('return window.devicePixelRatio') == scale + 1)
                self.js('window.dispatchEvent(new Event("resize"))')
                for k in range(2):
                    self.js('lumira.explore.stepField(1, 1, false)')
                    self.assertEqual(self.js(SPECTRUM_WHOLE), 0, ('a step at another scale', k))

    def test_dots_at_a_whole_scale_are_every_second_css_pixel_enlarged(self):
        self.open_at(1366, 768, 1, False)
        for k in (1, 2, 3, 4):
            differing, lit = self.js(DOTS_AT_SCALE, k)
            self.assertEqual(lit, 6 * 8 * 2 * k * k, k)
            self.assertEqual(differing, 0, k)


# Dotted rows and columns of 8 dots, starting at odd and at even x + y, painted by the page's
# drawing calls at k device pixels per CSS pixel: the device pixels that differ from every second
# CSS pixel of each row or column enlarged, and the lit device pixels.
DOTS_AT_SCALE = '''
const ops = Module.lumiraOps, k = arguments[0];
const list = [], want = new Set();
for (let y = 0; y < 6; y++) {
  list.push(ops.reach(ops.op(1, y, 2 * y + 1, 8, 0, 0xffffff), 40, 40));
  for (let j = 0; j < 8; j++) want.add((2 * y + 1) * 40 + y + 2 * j);
}
for (let x = 0; x < 6; x++) {
  list.push(ops.reach(ops.op(2, 20 + 2 * x + (x > 2 ? 1 : 0), x, 8, 0, 0xffffff), 40, 40));
  for (let j = 0; j < 8; j++) want.add((x + 2 * j) * 40 + 20 + 2 * x + (x > 2 ? 1 : 0));
}
const c = document.createElement('canvas');
c.width = c.height = 40 * k;
const ctx = c.getContext('2d');
ctx.fillStyle = '#000';
ctx.fillRect(0, 0, c.width, c.height);
ctx.imageSmoothingEnabled = false;
ctx.setTransform(k, 0, 0, k, 0, 0);
ops.paint(ctx, list, 40, 40);
const d = ctx.getImageData(0, 0, c.width, c.height).data;
let differing = 0, lit = 0;
for (let Y = 0; Y < 40 * k; Y++)
  for (let X = 0; X < 40 * k; X++) {
    const a = 4 * (Y * 40 * k + X), on = d[a] === 255 && d[a + 1] === 255 && d[a + 2] === 255;
    if (on) ++lit;
    if (on !== want.has(((Y / k) | 0) * 40 + ((X / k) | 0))) ++differing;
  }
return [differing, lit];'''


class Touch(LayoutCase):
    def test_a_drag_over_u_t_moves_the_following_construction_and_a_cancel_ends_it(self):
        self.open_at(390, 844, 2)
        self.js(f'{self.view("voltage")}.scrollIntoView()')
        x, y = self.centre_of(self.view('voltage'))
        self.touch('touchStart', x, y - 100)
        first = self.js('return lumira.explore.instant()')
        self.touch('touchMove', x, y + 100)
        second = self.js('return lumira.explore.instant()')
        self.touch('touchEnd')
        self.assertIsNotNone(first)
        self.assertGreater(second, first)  # later t lies lower in u(t)
        self.assertEqual(self.js('return lumira.explore.instant()'), second)  # stays where the finger left
        # A cancelled drag (the browser took it for a pinch) leaves nothing behind.
        self.touch('touchStart', x, y)
        self.assertIsNotNone(self.js('return lumira.explore.instant()'))
        self.touch('touchCancel')
        self.assertIsNone(self.js('return lumira.explore.instant()'))
        self.touch('touchStart', x, y - 50)
        self.assertIsNotNone(self.js('return lumira.explore.instant()'))
        self.touch('touchEnd')

    def test_a_long_press_on_the_picture_opens_the_menu_a_short_one_does_not(self):
        self.open_at(390, 844, 2)
        x, y = self.centre_of(self.view('characteristic'))
        for end in ('touchEnd', 'touchCancel'):  # lifted, or taken by the browser for a pinch
            self.touch('touchStart', x, y)
            self.touch(end)
            time.sleep(0.8)  # past the long press's time: the menu must not open meanwhile
            self.assertTrue(self.js('return document.getElementById("menu").hidden'), end)
        self.touch('touchStart', x, y)
        self.wait_for(lambda d: not self.js('return document.getElementById("menu").hidden'), timeout=3)
        self.touch('touchEnd')

    def test_a_tap_into_a_field_gives_the_digits_keyboard_and_every_control_its_own_place(self):
        self.open_at(390, 844, 2)
        for id_ in FIELDS:
            self.assertEqual(self.js('const e = document.getElementById(arguments[0]); return [e.type, e.inputMode]', id_),
                             ['text', 'decimal'])
        # No control covers another: the point in the middle of each is its own.
        for id_ in FIELDS + ['rb0', 'rb1', 'Bende', 'B_linien', 'B_invertieren', 'B_y', 'B_kl', 'menu_button']:
            self.js('document.getElementById(arguments[0]).scrollIntoView({block: "center"})', id_)
            hit = self.js('const e = document.getElementById(arguments[0]), r = (e.closest("label") || e).getBoundingClientRect();'
                          'const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);'
                          'return at === e || (at && at.closest("label") === e.closest("label") && e.type === "radio")', id_)
            self.assertTrue(hit, id_)
        self.js('document.getElementById("E_c2").scrollIntoView({block: "center"})')
        x, y = self.centre_of('document.getElementById("E_c2")')
        self.touch('touchStart', x, y)
        self.touch('touchEnd')
        self.wait_for(lambda d: self.js('return document.activeElement.id') == 'E_c2')

# Each visible control of the page (with a check box or radio, its label: the finger's target),
# its box on the screen and its text's size as seen (font size times every zoom above it).
CONTROLS = """
const out = [];
for (const e of document.querySelectorAll(arguments[0])) {
  const target = e.type === 'checkbox' || e.type === 'radio' ? e.closest('label') : e;
  const r = target.getBoundingClientRect();
  if (!r.width || e.closest('.hidden')) continue;
  let zoom = 1;
  for (let a = e; a; a = a.parentElement) zoom *= parseFloat(getComputedStyle(a).zoom || '1');
  out.push({ id: e.id || target.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
             width: r.width, height: r.height, font: parseFloat(getComputedStyle(target).fontSize) * zoom });
}
return out;"""
PAGE_CONTROLS = '#client > button, #client > input, #rg_x input'


class Reach(LayoutCase):
    """What stays in reach, in view and readable on phones and tablets, and where the window's
    arrangement stays as it was."""

    def controls(self, selector):
        return self.js(CONTROLS, selector)

    def test_every_control_is_a_fingers_size_and_every_text_readable(self):
        for name, device in HANDHELD.items():
            with self.subTest(device=name):
                self.open_at(*device)
                self.js('lumira.explore.openSpectrum(); lumira.teaching.toggle()')
                shown = self.controls(PAGE_CONTROLS + ', #spectrum button, #spectrum input, #teaching button, #teaching input')
                self.assertGreaterEqual(len(shown), 30)
                for c in shown:
                    self.assertGreaterEqual(min(c['width'], c['height']), 44, (name, c))
                    self.assertGreaterEqual(c['font'], 11, (name, c))
                # The small switches are named in their captions, their state shown by a mark.
                for id_ in ('B_kl', 'B_y'):
                    caption = self.js('const e = document.getElementById(arguments[0]);'
                                      'return [getComputedStyle(e, "::after").content, e.getAttribute("aria-label")]', id_)
                    self.assertEqual(caption[0], '"' + caption[1] + '"', (name, id_))
                    self.assertTrue(caption[1])
                self.assertIn('2713', self.js('return getComputedStyle(document.getElementById("B_kl"), "::before").content'
                                              '.codePointAt(1).toString(16)'))
                # The spectrum's texts are drawn at 11 px: its picture is shown unscaled.
                self.assertEqual(self.js('return document.getElementById("spectrum_canvas").getBoundingClientRect().width'), 700)
        # The window's arrangement keeps the window's controls and panels as they were.
        self.open_at(*DESKTOP)
        self.js('lumira.explore.openSpectrum()')
        sizes = {c['id']: (c['width'], c['height']) for c in self.controls(PAGE_CONTROLS + ', #spectrum button')}
        self.assertEqual(sizes['B_y'], (10, 25))
        self.assertEqual(sizes['E_c4'], (80, 22))
        self.assertEqual(sizes['spectrum_close'], (22, 18))
        self.assertEqual(self.js('return getComputedStyle(document.getElementById("B_y"), "::after").content'), 'none')
        self.assertEqual(self.js('const r = document.getElementById("spectrum").getBoundingClientRect(); return [r.width, r.height]'),
                         [702, 658])

    def test_the_spectrum_panel_fits_the_screen_with_every_control_and_the_harmonics_in_reach(self):
        for name, device in dict(HANDHELD, desktop=DESKTOP, low_desktop=(1366, 500, 1, False)).items():
            with self.subTest(device=name):
                self.open_at(*device)
                self.js('lumira.explore.openSpectrum()')
                width, height = device[0], device[1]
                panel = self.js('const r = document.getElementById("spectrum").getBoundingClientRect();'
                                'return [r.left, r.top, r.right, r.bottom]')
                self.assertGreaterEqual(min(panel[:2]), 0, name)
                self.assertLessEqual(panel[2], width, name)
                self.assertLessEqual(panel[3], height, name)
                for id_ in ('spectrum_close', 'spectrum_listen', 'spectrum_fundamental', 'spectrum_db'):
                    hit = self.js('const e = document.getElementById(arguments[0]), r = (e.closest("label") || e).getBoundingClientRect();'
                                  'const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);'
                                  'return !!at && (at === e || at.closest("label") === e.closest("label"))', id_)
                    self.assertTrue(hit, (name, id_))
                # The harmonics' plot at the picture's foot scrolls into the panel.
                self.js('const s = document.getElementById("spectrum_scroll"); s.scrollTop = s.scrollHeight; s.scrollLeft = s.scrollWidth')
                foot = self.js('const c = document.getElementById("spectrum_canvas").getBoundingClientRect(),'
                               ' s = document.getElementById("spectrum_scroll").getBoundingClientRect();'
                               'return [c.right - s.right, c.bottom - s.bottom]')
                self.assertLessEqual(max(foot), 1, (name, foot))

    def test_the_following_constructions_values_stay_in_the_view_near_the_periods_end(self):
        # t/T = 0.91: the values' texts would run past the i(t) square, which is all a phone or
        # a tablet shows of the picture there; the window shows them to the right of the point.
        outside = """
const c = document.getElementById('overlay'), k = c.width / 1010, ctx = c.getContext('2d');
const count = (x, y, w, h) => { const d = ctx.getImageData(x * k, y * k, w * k, h * k).data;
  let n = 0; for (let a = 3; a < d.length; a += 4) if (d[a]) ++n; return n; };
return { right: count(720, 0, 290, 713), below: count(360, 360, 360, 353), square: count(360, 0, 360, 360) };"""
        for name, device in dict(HANDHELD, desktop=DESKTOP).items():
            with self.subTest(device=name):
                self.open_at(*device)
                if device[3]:
                    view = self.view('current')
                    self.js(f'{view}.scrollIntoView()')
                    left, top = self.centre_of(view)
                    self.touch('touchStart', left - 180 + 290 + 5, top - 180 + 300)
                    self.touch('touchEnd')
                else:
                    self.js('lumira.explore.startKeyboard()')
                    for _ in range(58):
                        ActionChains(self.driver).send_keys(Keys.ARROW_RIGHT).perform()
                self.assertIn(self.js('return lumira.explore.instant()'), (290, 291), name)
                pixels = self.js(outside)
                self.assertGreater(pixels['square'], 500, (name, pixels))
                if device[3]:
                    self.assertEqual(pixels['right'], 0, (name, pixels))
                    self.assertEqual(pixels['below'], 0, (name, pixels))
                else:
                    self.assertGreater(pixels['right'], 200, pixels)

    def test_the_page_opens_at_its_top_and_stays_there_after_a_menu_command(self):
        for name, device in HANDHELD.items():
            with self.subTest(device=name):
                self.open_at(*device)
                self.assertEqual(self.js('return scrollY'), 0, name)
                for command in ('spectrum', 'help'):
                    x, y = self.centre_of(self.view('characteristic'))
                    self.touch('touchStart', x, y)
                    self.wait_for(lambda d: not self.js('return document.getElementById("menu").hidden'), timeout=3)
                    self.touch('touchEnd')
                    # The tap on an item comes later than the click of the lifted finger, which
                    # the menu drops (it chose nothing).
                    self.wait_for(lambda d: not self.js('return lumira.menu.dropsClicks()'), timeout=3)
                    self.js('document.querySelector(`#menu [data-command="${arguments[0]}"]`).click()', command)
                    self.assertTrue(self.js('return document.getElementById("menu").hidden'), (name, command))
                    self.js('lumira.explore.closeSpectrum(); const h = document.getElementById("help"); if (h.open) h.close()')
                    self.assertEqual(self.js('return scrollY'), 0, (name, command))
                # Scrolled to its foot, the page keeps "Menü" on the screen, free to be tapped.
                self.js('scrollTo(0, document.documentElement.scrollHeight)')
                self.assertGreater(self.js("return scrollY"), 200, name)
                x, y = self.centre_of('document.getElementById("menu_button")')
                self.assertEqual(self.js('return document.elementFromPoint(arguments[0], arguments[1]).id', x, y), 'menu_button')
                self.assertTrue(0 < y < device[1], (name, y))
                self.touch('touchStart', x, y)
                self.touch('touchEnd')
                self.wait_for(lambda d: not self.js('return document.getElementById("menu").hidden'), timeout=3)

    def test_the_f6_panel_leaves_the_menu_button_free(self):
        for name, device in dict(desktop=DESKTOP, phone=PHONE, tablet=TABLET).items():
            with self.subTest(device=name):
                self.open_at(*device)
                self.js('lumira.teaching.toggle()')
                self.assertTrue(self.js('return lumira.teaching.open()'))
                x, y = self.centre_of('document.getElementById("menu_button")')
                self.assertEqual(self.js('return document.elementFromPoint(arguments[0], arguments[1]).id', x, y), 'menu_button')

    def test_the_exercise_panel_covers_nothing_the_answers_are_computed_from(self):
        boxes = ('const page = (e) => { const r = e.getBoundingClientRect();'
                 ' return [r.left, r.top + scrollY, r.right, r.bottom + scrollY]; };'
                 'const out = { panel: page(document.getElementById("teaching")) };'
                 'for (const v of lumira.layout.views()) out[v.part] = page(v.canvas);'
                 'for (const id of arguments[0]) out[id] = page(document.getElementById(id));'
                 'return out;')
        for name, device in dict(phone=PHONE, landscape=(640, 360, 3, True)).items():
            with self.subTest(device=name):
                self.driver.get('about:blank')
                self.open_at(*device, fragment='#exercise=1')
                self.assertTrue(self.js('return lumira.teaching.open()'))
                # The answers right below the values they are computed from; the picture's parts
                # and the buttons clear of the panel, also once it has grown by its marks.
                for stage in ('open', 'checked'):
                    if stage == 'checked':
                        self.js('lumira.teaching.check(); lumira.shell.$("teaching_solve").click()')
                        self.settle()
                    at = self.js(boxes, FIELDS + ['B_linien'])
                    panel = at['panel']
                    self.assertLessEqual(at['E_c4'][3], panel[1], (name, stage))
                    self.assertLess(panel[1] - at['E_c4'][3], 100, (name, stage))
                    for part in ['characteristic', 'voltage', 'powers', 'B_linien'] + FIELDS:
                        r = at[part]
                        apart = r[2] <= panel[0] or panel[2] <= r[0] or r[3] <= panel[1] or panel[3] <= r[1]
                        self.assertTrue(apart, (name, stage, part, r, panel))
                    self.assertLessEqual(panel[2], device[0], (name, stage))
                # An answer typed by a finger's tap into its field.
                self.js('document.getElementById("teaching_Ieff").scrollIntoView({block: "center"})')
                x, y = self.centre_of('document.getElementById("teaching_Ieff")')
                self.assertEqual(self.js('return document.elementFromPoint(arguments[0], arguments[1]).id', x, y), 'teaching_Ieff')
                self.touch('touchStart', x, y)
                self.touch('touchEnd')
                self.wait_for(lambda d: self.js('return document.activeElement.id') == 'teaching_Ieff')
                ActionChains(self.driver).send_keys('0,0123').perform()
                self.assertEqual(self.el('teaching_Ieff').get_attribute('value'), '0,0123')

    def test_the_construction_runs_in_view_on_a_phone(self):
        self.open_at(*PHONE)
        self.js('document.getElementById("B_linien").scrollIntoView({block: "center"})')
        self.assertGreater(self.js('return scrollY'), 1000)
        self.js('document.getElementById("B_linien").click()')
        self.assertTrue(self.js('return lumira.constructing'))
        for part in ('characteristic', 'voltage'):
            r = self.js(f'const r = {self.view(part)}.getBoundingClientRect(); return [r.top, r.bottom]')
            self.assertGreaterEqual(r[0], 0, part)
            self.assertLessEqual(r[1], PHONE[1], part)
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.wait_for(lambda d: not self.js('return lumira.constructing'))


    def test_a_fingers_tap_stops_the_construction_where_it_is_without_a_second_run(self):
        for name, device in (('phone', PHONE), ('landscape', (640, 360, 3, True))):
            for how in ('anywhere', 'stop'):
                with self.subTest(device=name, tap=how):
                    self.open_at(*device)
                    self.js('document.getElementById("B_linien").scrollIntoView({block: "center"})')
                    before = self.js('return scrollY')
                    picture = self.js('return document.getElementById("picture").toDataURL()')
                    x, y = self.centre_of('document.getElementById("B_linien")')
                    self.touch('touchStart', x, y)
                    self.touch('touchEnd')
                    self.wait_for(lambda d: self.js('return lumira.constructing'), timeout=3)
                    self.wait_for(lambda d: self.js('return document.getElementById("picture").toDataURL()') != picture,
                                  timeout=3)  # the first strokes
                    # Moved only to bring the construction's squares into view, never to the page's top.
                    after = self.js('return scrollY')
                    self.assertGreater(after, 0, (name, how))
                    if after != before:
                        top = self.js(f'return {self.view("characteristic")}.getBoundingClientRect().top')
                        self.assertEqual(top, 0, (name, how))
                    stop = self.js('const r = document.getElementById("hold_stop").getBoundingClientRect();'
                                   'return [r.left, r.top, r.right, r.bottom]')
                    self.assertTrue(0 <= stop[0] and stop[2] <= device[0] and 0 <= stop[1] and stop[3] <= device[1], stop)
                    self.assertGreaterEqual(stop[3] - stop[1], 44)
                    self.assertEqual(self.el('hold_stop').text, 'Konstruktion anhalten')
                    # On the button again (the page scrolled back to it), or on "Stop": the run
                    # ends at once, and no second one starts.
                    if how == 'anywhere':
                        self.js('window.scrollTo(0, arguments[0])', before)
                        after = before
                        at = self.centre_of('document.getElementById("B_linien")')
                    else:
                        at = ((stop[0] + stop[2]) / 2, (stop[1] + stop[3]) / 2)
                    self.touch('touchStart', *at)
                    self.assertFalse(self.js('return lumira.constructing'), (name, how))
                    self.touch('touchEnd')
                    time.sleep(1)  # no second run may start meanwhile: a fixed time for what must not happen
                    self.assertFalse(self.js('return lumira.constructing'), (name, how))
                    self.assertEqual(self.js('return getComputedStyle(document.getElementById("hold")).display'), 'none')
                    self.assertEqual(self.js('return scrollY'), after, (name, how))
                    # The strokes drawn stay.
                    self.assertNotEqual(self.js('return document.getElementById("picture").toDataURL()'), picture)

    def test_the_mouse_and_the_keyboard_have_no_stop_button(self):
        self.open_at(*DESKTOP)
        self.js('lumira.shell.$("B_linien").focus()')
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.assertTrue(self.js('return lumira.constructing'))
        self.assertFalse(self.el('hold_stop').is_displayed())
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(self.js('return lumira.constructing'))


class Print(LayoutCase):
    def test_printing_gives_the_paper_scheme_with_the_values_as_text(self):
        # As the browser prints by default: no background graphics.
        for name, device in dict(desktop=DESKTOP, phone=PHONE).items():
            with self.subTest(device=name):
                self.open_at(*device)
                pdf = base64.b64decode(self.driver.execute_cdp_cmd(
                    'Page.printToPDF', {'printBackground': False, 'landscape': True})['data'])
                with tempfile.TemporaryDirectory() as folder:
                    path = os.path.join(folder, 'page.pdf')
                    with open(path, 'wb') as f:
                        f.write(pdf)
                    text = subprocess.run(['pdftotext', '-layout', path, '-'], capture_output=True, text=True, check=True).stdout
                    subprocess.run(['pdftoppm', '-r', '40', '-gray', '-singlefile', path, os.path.join(folder, 'page')], check=True)
                    with open(os.path.join(folder, 'page.pgm'), 'rb') as f:
                        raster = f.read()
                self.assertEqual(text.count('\f'), 1, name)  # one page
                for value in ('2.0000E+000', '1.2800E-005', 'Effektivwert'):
                    self.assertIn(value, text, name)
                grey = raster[raster.index(b'255\n') + 4:]
                dark = sum(1 for v in grey if v < 128) / len(grey)
                self.assertLess(dark, 0.06, name)    # white paper, not the screen's black
                self.assertGreater(dark, 0.005, name)  # with the picture's dark lines and texts
                # The fields' values are dark texts of the printed picture, where the fields stand.
                ink = self.js("""const c = document.getElementById('print_picture').getContext('2d');
const d = c.getImageData(397 * 3, 475 * 3, 80 * 3, 22 * 3).data; let dark = 0, white = 0;
for (let a = 0; a < d.length; a += 4) { if (d[a] + d[a + 1] + d[a + 2] < 200) ++dark; else if (d[a] > 250 && d[a + 1] > 250 && d[a + 2] > 250) ++white; }
return [dark, white, d.length / 4];""")
                self.assertGreater(ink[0], 300, (name, ink))
                self.assertGreater(ink[1], ink[2] * 0.6, (name, ink))
                self.assertEqual(self.js('return lumira.layout.mode'), 'window' if name == 'desktop' else 'narrow')
                # The values in the page's font, readable on paper, their numbers in aligned columns.
                self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
                try:
                    table = self.js('''const t = document.getElementById('print_values'), s = getComputedStyle(t);
const edges = {};
for (const r of t.rows) [...r.cells].forEach((c, i) => {
  if (c.className === 'number') (edges[i] = edges[i] || []).push(Math.round(c.getBoundingClientRect().right * 2) / 2); });
return { size: parseFloat(s.fontSize), family: s.fontFamily, edges: Object.values(edges),
         text: t.rows.length && [...t.rows].map((r) => [...r.cells].map((c) => c.textContent).join('|')) };''')
                finally:
                    self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})
                self.assertGreaterEqual(table['size'], 10, name)
                self.assertNotIn('mono', table['family'].lower(), name)
                self.assertIn('Scheinleistung|9.4170E-002|VA', table['text'], name)
                self.assertGreaterEqual(len(table['edges']), 2, name)
                for column in table['edges']:
                    self.assertGreater(len(column), 5, name)
                    self.assertEqual(len(set(column)), 1, (name, column))


class End(LayoutCase):
    def test_quit_shows_the_notice_and_restart_starts_again(self):
        self.open_at(1200, 800, 1, False)
        self.driver.find_element('id', 'Bende').click()
        self.assertTrue(self.js('return document.body.classList.contains("ended")'))
        shown = self.js('return [...document.body.children].filter((e) => e.getClientRects().length).map((e) => e.id)')
        self.assertEqual(shown, ['ended'])
        self.assertEqual(self.js('return document.getElementById("ended_text").textContent'), 'Das Programm wurde beendet.')
        self.assertEqual(self.js('return document.activeElement.id'), 'restart')
        self.js('window.lumira.ready = false')
        self.driver.find_element('id', 'restart').click()
        wait_until_ready(self.driver)
        self.assertFalse(self.js('return document.body.classList.contains("ended")'))
        self.assertEqual(self.js('return document.getElementById("E_u0").value'), ' 2.0000E+000')


    def test_an_embedded_page_has_no_quit_button_and_fits_its_frame(self):
        for width, height in ((1010, 713), (390, 600)):
            with self.subTest(frame=(width, height)):
                self.open_at(width, height, 1, width < 1010, fragment='#embed=1&u1=4')
                self.assertEqual(self.js('return document.getElementById("E_u1").value'), ' 4.0000E+000')
                self.assertEqual(self.js('return document.getElementById("Bende").getClientRects().length'), 0)
                self.assertNotIn('Bende', self.js('return [...document.querySelectorAll("#client > button")]'
                                                  '.filter((e) => e.getClientRects().length).map((e) => e.id)'))
                self.assertLessEqual(self.js('return document.documentElement.scrollWidth'), width)
                self.assertFalse(self.js('return document.getElementById("box").open'))
        # Leaving the frame's address for a plain one gives the button back.
        self.js('location.hash = "u1=4"')
        self.wait_for(lambda d: self.js('return document.getElementById("Bende").getClientRects().length') == 1)


if __name__ == '__main__':
    page_from_argv()
    unittest.main(verbosity=2)
