#!/usr/bin/python3
"""The page for screen readers and the keyboard, in headless Chromium (offline).

    access_test.py <build/web/index.html> <axe.min.js>

axe-core (installed from the npm registry by scripts/setup.sh) is injected into the page and
must find no violation of any impact at the desktop's size and a phone's, in German and English,
with the menu, the help, the spectrum panel or a refusal's box up; without axe.min.js those
checks are skipped.
"""
import os
import sys
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import PageCase, page_from_argv, wait_until_ready

AXE = None

# The results after U1 = 4 (as lumira-cli analyse --u1 4 prints them).
RESULTS_U1_4 = ('Effektivwert 1.5038E-002 A, Gleichanteil 9.6432E-003 A, Klirrfaktor 40.71%; '
                'Scheinleistung S  =  5.2094E-002 VA, Wirkleistung P  =  4.9098E-002 W, '
                'Gesamtblindleistung Q  =  1.7412E-002 var.')

# Every change of the live region's text, counted from the moment it is installed.
WATCH_REGION_JS = '''
window.regionChanges = 0;
new MutationObserver(() => { window.regionChanges++; })
  .observe(document.getElementById('announce'), { childList: true, characterData: true, subtree: true });
'''

SIZES = {
    'desktop 1366 x 768': {'width': 1366, 'height': 768, 'deviceScaleFactor': 1, 'mobile': False},
    'phone 390 x 844': {'width': 390, 'height': 844, 'deviceScaleFactor': 3, 'mobile': True},
}


class Access(PageCase):
    def tearDown(self):
        self.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})

    def enter(self, field, text):
        self.js('const f = document.getElementById(arguments[0]); f.focus(); f.value = arguments[1];', field, text)
        ActionChains(self.driver).send_keys(Keys.TAB).perform()

    def region(self):
        return self.js('return document.getElementById("announce").textContent')

    def parts(self):
        return self.js('return Array.from(document.querySelectorAll("#picture_parts li"), (e) => [e.id, e.textContent])')

    def part(self, key):
        return dict(self.parts())['picture_part_' + key]

    def box_up(self):
        # Up until its close event has run: the page's own handlers go by that.
        return self.js('return document.getElementById("box").open || lumira.shell.boxOpen()')

    def active(self):
        return self.js('return document.activeElement.id')

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def back_tab(self):
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def ring(self):
        """The focused element's outline: style and width in px."""
        return self.js('const s = getComputedStyle(document.activeElement); '
                       'return [document.activeElement.id, s.outlineStyle, parseFloat(s.outlineWidth)]')

    def assert_ring(self):
        id_, style, width = self.ring()
        self.assertEqual(style, 'solid', id_)
        self.assertGreaterEqual(width, 2, id_)

    # ------------------------------------------------------------------ axe-core

    def violations(self):
        """Every violation, of any impact; the check that a control's name begins with its
        visible text too (axe leaves it off unless asked)."""
        if not self.js('return typeof axe !== "undefined"'):
            with open(AXE, encoding='utf-8') as f:
                self.js(f.read())
        found = self.driver.execute_async_script('''
            const done = arguments[arguments.length - 1];
            axe.run(document, { rules: { 'label-content-name-mismatch': { enabled: true } } }).then((r) => done(r.violations
              .map((v) => v.impact + ' ' + v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))));''')
        return found

    def test_axe_finds_nothing_in_any_state_at_either_size_in_either_language(self):
        if not AXE or not os.path.exists(AXE):
            # The test command installs it; a missing one there is a failure, not a skip.
            if os.environ.get('CI') == 'true':
                self.fail('axe-core is not installed: scripts/setup.sh could not fetch it')
            self.skipTest('axe-core is not installed (scripts/setup.sh installs it)')
        def english():
            self.driver.get('about:blank')
            self.driver.get(self.page + '#lang=en')
            self.wait_for(lambda d: self.js('return window.lumira && window.lumira.ready'))

        states = {
            'default': lambda: None,
            'English': english,
            'help open, English': lambda: (english(), self.keys(Keys.F1),
                                           self.wait_for(lambda d: self.js('return document.getElementById("help").open'))),
            'menu open': lambda: (self.el('menu_button').click(),
                                  self.wait_for(lambda d: self.js('return !document.getElementById("menu").hidden'))),
            'spectrum open': lambda: (self.keys(Keys.F2),
                                      self.wait_for(lambda d: self.js('return window.lumira.explore.spectrumOpen()'))),
            'refusal box': lambda: (self.enter('E_u0', 'abc'), self.wait_for(lambda d: self.box_up())),
            'teaching panel marked': lambda: (self.js('lumira.menu.run("teaching")'),
                                              self.el('teaching_Ieff').send_keys('1'),
                                              self.el('teaching_check').click()),
            'English, the language choice open': lambda: (
                self.driver.get('about:blank'), self.driver.get(self.page + '#lang=en'),
                self.wait_for(lambda d: self.js('return window.lumira && window.lumira.ready')),
                self.js('lumira.menu.run("language")'),
                self.wait_for(lambda d: self.js('return document.getElementById("choice").open'))),
        }
        for size, metrics in SIZES.items():
            for state, make in states.items():
                with self.subTest(size=size, state=state):
                    self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', metrics)
                    self.driver.get(self.page)
                    self.wait_for(lambda d: self.js('return window.lumira && window.lumira.ready'))
                    self.assertEqual(self.js('return innerWidth'), metrics['width'])
                    make()
                    self.assertEqual(self.violations(), [])

    # ------------------------------------------------------------------ live region

    def test_live_region_announces_results_once_and_the_refusal_message(self):
        self.assertEqual(self.region(), '')  # the first picture is described, not announced
        self.js(WATCH_REGION_JS)
        self.enter('E_u1', '4')
        self.wait_for(lambda d: self.region() == RESULTS_U1_4)
        # The same results again (another drive, a toggle) are not said again.
        self.el('rb1').click()
        self.el('B_invertieren').click()
        self.js('return new Promise((r) => setTimeout(r, 700))')
        self.assertEqual(self.js('return window.regionChanges'), 1)
        self.assertEqual(self.region(), RESULTS_U1_4)

        # A refusal: the box's own text, the typed text as text, never as markup.
        self.enter('E_c0', '<b>1</b>')
        self.wait_for(lambda d: self.box_up())
        box_text = self.js('return document.getElementById("box_text").textContent')
        self.assertIn('<b>1</b>', box_text)
        self.wait_for(lambda d: self.region() == box_text)
        self.assertEqual(self.js('return document.getElementById("announce").children.length'), 0)
        self.assertEqual([k for k, _ in self.parts()], ['picture_part_incomplete'])
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: not self.box_up())

        # Putting it right announces the results again, after the message.
        self.enter('E_c0', '0.001')
        self.wait_for(lambda d: self.region() == RESULTS_U1_4)

    def test_wheel_steps_in_a_row_are_announced_once(self):
        self.js(WATCH_REGION_JS)
        self.js('const e = window.lumira.explore; e.stepField(1, 1, false); e.stepField(1, 1, false); e.stepField(1, 1, false);')
        self.wait_for(lambda d: self.js('return window.regionChanges') == 1)
        self.js('return new Promise((r) => setTimeout(r, 700))')
        self.assertEqual(self.js('return window.regionChanges'), 1)
        self.assertIn('Effektivwert', self.region())

    def test_steps_in_a_row_are_put_into_words_once_they_stop(self):
        self.js('return new Promise((r) => setTimeout(r, 200))')  # quiet since the first picture
        before = self.part('voltage')
        first, during = self.js('''
            const e = window.lumira.explore, part = () => document.getElementById('picture_part_voltage').textContent;
            e.stepField(1, 1, false);
            const first = part();
            for (let k = 0; k < 3; k++) e.stepField(1, 1, false);
            return [first, part()];''')
        self.assertNotEqual(first, before)  # a step after a quiet moment: at once
        self.assertEqual(during, first)  # no words built at each step that follows it
        self.wait_for(lambda d: self.part('voltage') != first)
        now = self.js('return JSON.parse(Module.ccall("lumira_access_json", "string", [], [])).parts')
        self.assertEqual(self.parts(), [['picture_part_' + p['key'], p['text']] for p in now])  # the last step's

    # ------------------------------------------------------------------ text alternatives

    def test_each_part_of_the_picture_has_its_text(self):
        self.assertEqual(self.el('picture').get_attribute('aria-describedby'), 'picture_parts')
        self.assertEqual([k for k, _ in self.parts()], [
            'picture_part_' + k for k in ('characteristic', 'voltage', 'current', 'values', 'coefficients', 'amplitudes', 'powers')])
        self.assertIn('C0 = 1.0000E-003 A', self.part('characteristic'))
        self.assertIn('gezeigt für u von -3.0000E+000 V bis 7.0000E+000 V', self.part('characteristic'))
        self.assertIn('von u min = -3.0000E+000 V bis u max = 7.0000E+000 V, U eff = 4.0620E+000 V', self.part('voltage'))
        self.assertIn('von i min = -1.1072E-003 A bis i max = 5.3629E-002 A; das Maximum liegt bei t = 2.00 · T / 8 (90.00°)',
                      self.part('current'))
        self.assertIn('Effektivwert 2.3183E-002 A, Gleichanteil 1.4021E-002 A, Klirrfaktor 46.12%', self.part('values'))
        self.assertIn('n = 2: A = 1.1240E-002 A, Phi = -90.00°', self.part('amplitudes'))
        self.assertIn('Scheinleistung S  =  9.4170E-002 VA', self.part('powers'))
        # The cosine drive moves the maxima to t = 0; hiding the current curve is said.
        self.el('rb1').click()
        self.wait_for(lambda d: 't = 0.00 · T / 8 (0.00°)' in self.part('current'))
        self.el('B_y').click()
        self.wait_for(lambda d: self.part('current').endswith('Die Stromkurve ist ausgeblendet.'))

    # ------------------------------------------------------------------ names, focus, keyboard

    def test_tab_follows_the_reading_order_to_every_control_named_and_with_a_visible_focus(self):
        seen = {}
        order = []

        def note():
            self.assert_ring()
            order.append(self.active())
            seen[self.active()] = self.driver.switch_to.active_element.accessible_name

        # Inverted first (not by the mouse, which would hide the ring), so that B_sw is shown too.
        self.assertEqual(self.active(), 'rb0')
        self.js('Module._lumira_toggle(0)')
        self.wait_for(lambda d: self.js('return !document.getElementById("B_sw").classList.contains("hidden")'))
        for _ in range(20):
            if self.active() in seen or self.js('return document.activeElement === document.body'):
                break  # once round the page
            note()
            self.keys(Keys.TAB)
        # The window's reading order: the drive, the fields from the top, the buttons by row
        # (the toggles beside "Bild invertieren" together), "Menü" at the top before them all.
        self.assertEqual(order, ['rb0', 'E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4', 'B_linien', 'B_invertieren',
                                 'B_sw', 'B_kl', 'B_y', 'Bende'])
        self.js('document.getElementById("rb0").focus()')
        self.back_tab()
        note()
        self.assertEqual(self.active(), 'menu_button')
        for id_, name in seen.items():
            self.assertTrue(name.strip(), id_)
        self.assertEqual(seen['rb0'], 'Sinus-Ansteuerung')
        self.assertEqual(seen['B_sw'], 'Farbe oder schwarz auf weiß')
        self.assertEqual(seen['E_u1'], 'Amplitude U1')

    def test_the_help_scrolls_from_the_keyboard(self):
        self.keys(Keys.F1)
        self.wait_for(lambda d: self.js('return document.getElementById("help").open'))
        body = 'document.querySelector("#help .body")'
        self.assertEqual(self.active(), 'help_close')
        self.assertEqual(self.js(f'const b = {body}; return [b.tabIndex, b.getAttribute("role"), b.scrollHeight > 2 * b.clientHeight]'),
                         [0, 'region', True])
        top = lambda: self.js(f'return {body}.scrollTop')  # noqa: E731
        bottom = self.js(f'const b = {body}; return b.scrollHeight - b.clientHeight')
        # From the close button, where the focus is: ↓, PgDn, End, PgUp, Home.
        steps = [(Keys.ARROW_DOWN, lambda t: 0 < t < 100), (Keys.PAGE_DOWN, lambda t: t > 300),
                 (Keys.END, lambda t: abs(t - bottom) <= 1), (Keys.PAGE_UP, lambda t: t < bottom - 300),
                 (Keys.HOME, lambda t: t == 0)]
        for key, where in steps:
            self.keys(key)
            self.wait_for(lambda d: where(top()))
        self.assertEqual(self.active(), 'help_close')
        # Shift+Tab reaches the text itself, named by the help's title, and its own keys scroll it.
        self.back_tab()
        self.assertEqual(self.js(f'return document.activeElement === {body}'), True)
        self.assertEqual(self.driver.switch_to.active_element.accessible_name, 'Hilfe')
        self.assert_ring()
        self.keys(Keys.END)
        self.wait_for(lambda d: abs(top() - bottom) <= 1)

    def test_menu_spectrum_and_box_by_keyboard_alone(self):
        # The menu: its button, the first item focused and ringed, Escape back to the button.
        self.js('document.getElementById("menu_button").focus()')
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: self.js('return document.activeElement.getAttribute("role")') == 'menuitem')
        self.assert_ring()
        self.keys(Keys.ARROW_DOWN)
        self.assert_ring()
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda d: self.js('return document.getElementById("menu").hidden'))
        self.assertEqual(self.active(), 'menu_button')

        # The spectrum panel: F2, Tab from the last control to its close button, Enter; the
        # focus comes back.
        self.js('document.getElementById("Bende").focus()')
        self.keys(Keys.F2)
        self.wait_for(lambda d: self.js('return window.lumira.explore.spectrumOpen()'))
        self.keys(Keys.TAB)
        self.assertEqual(self.active(), 'spectrum_close')
        self.assertEqual(self.driver.switch_to.active_element.accessible_name, 'Schließen')
        self.assert_ring()
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: not self.js('return window.lumira.explore.spectrumOpen()'))
        self.assertEqual(self.active(), 'Bende')
        # … or Escape, from anywhere.
        self.keys(Keys.F2)
        self.wait_for(lambda d: self.js('return window.lumira.explore.spectrumOpen()'))
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda d: not self.js('return window.lumira.explore.spectrumOpen()'))
        self.assertEqual(self.active(), 'Bende')

        # A box: its button has the focus and the ring; Enter closes it, back to the field.
        self.enter('E_u0', 'abc')
        self.wait_for(lambda d: self.box_up())
        self.assertEqual(self.active(), 'ok')
        self.assert_ring()
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: not self.box_up() and self.active() == 'E_u0')

    def test_the_panels_take_the_focus_escape_and_their_keys_close_them_and_give_it_back(self):
        self.js('document.getElementById("E_u1").focus()')
        # The spectrum covers the page: it takes the focus, named by its title, and keeps Tab.
        self.keys(Keys.F2)
        self.wait_for(lambda d: self.js('return window.lumira.explore.spectrumOpen()'))
        self.assertEqual(self.active(), 'spectrum')
        self.assertEqual(self.driver.switch_to.active_element.accessible_name, 'Spektrum und Oberschwingungen von i ( t )')
        seen = set()
        for _ in range(8):
            self.keys(Keys.TAB)
            self.assertTrue(self.js('return document.getElementById("spectrum").contains(document.activeElement)'))
            seen.add(self.active())
        self.assertTrue({'spectrum_close', 'spectrum_db'} <= seen, seen)
        self.back_tab()
        self.assertTrue(self.js('return document.getElementById("spectrum").contains(document.activeElement)'))
        # Its key closes it again; the field has the focus back, unchecked and as it was.
        self.keys(Keys.F2)
        self.assertFalse(self.js('return window.lumira.explore.spectrumOpen()'))
        self.assertEqual(self.active(), 'E_u1')
        # The teaching panel takes the focus at its first answer; Escape closes it, and so does F6.
        for close in (Keys.ESCAPE, Keys.F6):
            self.keys(Keys.F6)
            self.wait_for(lambda d: self.js('return window.lumira.teaching.open()'))
            self.assertEqual(self.active(), 'teaching_Ieff')
            self.keys(Keys.TAB)
            self.assertEqual(self.active(), 'teaching_I0')
            self.keys(close)
            self.assertFalse(self.js('return window.lumira.teaching.open()'), close)
            self.assertEqual(self.active(), 'E_u1', close)
        # Over the teaching panel, Escape closes the spectrum first.
        self.keys(Keys.F6)
        self.keys(Keys.F2)
        self.assertEqual(self.active(), 'spectrum')
        self.keys(Keys.ESCAPE)
        self.assertFalse(self.js('return window.lumira.explore.spectrumOpen()'))
        self.assertTrue(self.js('return window.lumira.teaching.open()'))
        self.assertEqual(self.active(), 'teaching_Ieff')

    def test_the_focus_is_on_the_checked_drive_at_start_and_after_a_link(self):
        self.driver.get('about:blank')  # a new document, not a jump inside the old one
        self.driver.get(self.page + '#drive=cos')
        wait_until_ready(self.driver)
        self.assertEqual(self.active(), 'rb1')
        self.keys(Keys.SPACE)  # chooses what is chosen: the drive stays
        self.assertTrue(self.js('return document.getElementById("rb1").checked'))
        # A link edited into the running page: the focus goes with the check.
        self.js('location.hash = "#drive=sin"')
        self.wait_for(lambda d: self.js('return document.getElementById("rb0").checked'))
        self.assertEqual(self.active(), 'rb0')
        # The group's stop of Tab is its checked item.
        self.js('location.hash = "#drive=cos"')
        self.wait_for(lambda d: self.js('return document.getElementById("rb1").checked'))
        self.js('document.getElementById("E_u0").focus()')
        self.back_tab()
        self.assertEqual(self.active(), 'rb1')


if __name__ == '__main__':
    page_from_argv()
    AXE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
    unittest.main(verbosity=2)
