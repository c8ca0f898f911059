"""The page on phones, tablets and large screens (headless Chromium with DevTools device
emulation and touch input): the arrangement for the viewport, readable sizes, the views' pixels,
touch gestures and the end of the program.

    python3 layout_test.py build/web/index.html
"""
import time
import unittest

from browser import PageCase, page_from_argv, wait_until_ready

# The viewports of the devices a class meets: phone portrait and landscape, tablet, desktop.
DEVICES = [(390, 844, 3, True), (844, 390, 3, True), (768, 1024, 2, True), (1920, 1080, 1, False)]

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
                if mode == 'narrow':
                    self.assertGreater(views['characteristic']['magenta'], 300 * scale, views)
                    self.assertGreater(views['voltage']['cyan'], 300 * scale, views)
                    self.assertGreater(views['current']['yellow'], 300 * scale, views)
                else:
                    counts = views['squares']
                    self.assertTrue(min(counts['magenta'], counts['cyan'], counts['yellow']) > 300 * scale, counts)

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
            time.sleep(0.8)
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
