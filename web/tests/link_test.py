#!/usr/bin/python3
"""The page's state in its address, in headless Chromium: a link opens its state and the
desktop's picture, bad links show one box and the defaults, a hashchange, the address following
every change, "Link kopieren", and lumira-cli's link opened in the page.

    link_test.py <build/web/index.html> <lumira-cli of a desktop build>
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import PageCase, page_from_argv, wait_until_ready

PAGE = None
CLI = None
FIELDS = ('E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4')

STATE_JS = r'''
return {
  scenario: Module.ccall('lumira_scenario_text', 'string', [], []),
  fields: lumira.shell.fields.map((f) => f.value),
  drive: document.getElementById('rb1').checked ? 1 : 0,
  hash: location.hash,
};'''

# For each colour of the desktop's picture with at least `least` pixels in a box: its pixels
# with no pixel of that colour within one pixel in the page's picture, and the other way round.
COMPARE_JS = r'''
const [url, boxes, least, done] = arguments;
const img = new Image();
img.onload = () => {
  const off = document.createElement('canvas');
  off.width = 1010; off.height = 713;
  const o = off.getContext('2d');
  o.drawImage(img, 0, 0);
  const d = o.getImageData(0, 0, 1010, 713).data;
  const w = document.getElementById('picture').getContext('2d').getImageData(0, 0, 1010, 713).data;
  const at = (a, x, y) => (a[4 * (y * 1010 + x)] << 16) | (a[4 * (y * 1010 + x) + 1] << 8) | a[4 * (y * 1010 + x) + 2];
  const near = (a, x, y, c) => {
    for (let v = Math.max(0, y - 1); v <= Math.min(712, y + 1); v++)
      for (let u = Math.max(0, x - 1); u <= Math.min(1009, x + 1); u++) if (at(a, u, v) === c) return true;
    return false;
  };
  const result = [];
  for (const box of boxes) {
    const counts = new Map();
    for (let y = box[1]; y < box[3]; y++)
      for (let x = box[0]; x < box[2]; x++) counts.set(at(d, x, y), (counts.get(at(d, x, y)) || 0) + 1);
    for (const [c, n] of counts) {
      if (n < least) continue;
      const r = { box, colour: c, desktop: n, missed: 0, page: 0, extra: 0 };
      for (let y = box[1]; y < box[3]; y++)
        for (let x = box[0]; x < box[2]; x++) {
          if (at(d, x, y) === c && !near(w, x, y, c)) r.missed++;
          if (at(w, x, y) === c) { r.page++; if (!near(d, x, y, c)) r.extra++; }
        }
      result.push(r);
    }
  }
  done(result);
};
img.src = url;'''

DIAGRAMS = [(15, 25, 336, 346), (365, 25, 686, 346), (15, 375, 336, 696)]


def cli(*args):
    r = subprocess.run([CLI, *args], capture_output=True, text=True, env=dict(os.environ, QT_QPA_PLATFORM='offscreen'))
    if r.returncode != 0:
        raise AssertionError(f'lumira-cli {" ".join(args)}: {r.returncode} {r.stderr}')
    return r.stdout


class Link(PageCase):
    @classmethod
    def setUpClass(cls):
        cls.files = tempfile.mkdtemp(prefix='lumira-link-')
        super().setUpClass()
        cls.defaults = None

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.files, ignore_errors=True)

    def setUp(self):
        pass  # each test opens the link it needs

    def open(self, fragment=''):
        self.driver.get('about:blank')  # a new document, not a jump inside the old one
        self.driver.get(PAGE + fragment)
        wait_until_ready(self.driver)

    def state(self):
        return self.js(STATE_JS)

    def box(self):
        return self.js('const b = document.getElementById("box"); return b.open ? '
                       '[document.getElementById("box_title").textContent, document.getElementById("box_text").textContent] : null')

    def cli_scenario(self, *options):
        path = os.path.join(self.files, 'state.lumira')
        cli('scenario', '--out', path, *options)
        with open(path) as f:
            return f.read()

    def opened_fresh(self, fragment):
        """The page's scenario when it is loaded with this fragment."""
        self.open(fragment)
        return self.state()['scenario']

    def default_scenario(self):
        if Link.defaults is None:
            Link.defaults = self.opened_fresh('')
        return Link.defaults

    def default_fragment(self):
        return cli('link').strip()

    # Values both builds hold exactly, so the page's state can be compared with the desktop's
    # byte for byte (the page's long double has 113 bits, the desktop's 64).
    OPTIONS = ['--u0', '-0,5', '--u1', '4', '--c0', '0,25', '--c1', '1/8', '--c2', '-0.0625', '--c3', '0', '--c4', '1/64',
               '--drive', 'cos', '--inverted', '--no-current']

    def test_a_link_with_every_key_opens_that_state_and_the_desktops_picture(self):
        fragment = cli('link', *self.OPTIONS).strip()
        self.assertEqual(fragment, '#u0=-0,5&u1=4&c0=0,25&c1=0,125&c2=-0,0625&c3=0&c4=0,015625'
                                   '&drive=cos&invert=1&mono=0&current=0&characteristic=1')
        self.open(fragment)
        self.assertIsNone(self.box())
        s = self.state()
        self.assertEqual(s['scenario'], self.cli_scenario(*self.OPTIONS))  # the state bit for bit
        self.assertEqual(s['fields'], [' -5.0000E-001', ' 4.0000E+000', ' 2.5000E-001', ' 1.2500E-001',
                                       ' -6.2500E-002', ' 0.0000E+000', ' 1.5625E-002'])
        self.assertEqual(s['drive'], 1)
        self.assertEqual(s['hash'], fragment)  # opening rewrites nothing
        self.assertEqual(self.js('return lumira.link.fragment()'), fragment)  # the page writes what the CLI writes
        self.assertFalse(self.js('return lumira.embedded'))

        png = os.path.join(self.files, 'desktop.png')
        cli('render', '--out', png, *self.OPTIONS)
        with open(png, 'rb') as f:
            url = 'data:image/png;base64,' + base64.b64encode(f.read()).decode()
        result = self.driver.execute_async_script(COMPARE_JS, url, DIAGRAMS, 300)
        self.assertGreaterEqual(len(result), 6)
        for r in result:
            with self.subTest(box=r['box'], colour=f"{r['colour']:06X}"):
                self.assertLessEqual(r['missed'], 0.01 * r['desktop'], r)
                self.assertLessEqual(r['extra'], 0.01 * r['page'], r)

    def test_bad_links_show_one_box_and_the_defaults(self):
        cases = [
            ('#u0=1&u1=abc', 'Fehler', 'Schlüssel:   u1\n\nIhre Eingabe   abc\nenthält unzulässige Zeichen !'),
            ('#c2=5/0&invert=1', 'Fehler', 'Schlüssel:   c2\n\nGleitkommadivision durch Null.'),
            ('#u0=2&farbe=1', 'Fehler', 'Schlüssel:   farbe\n\nunbekannter Schlüssel'),
            ('#c0=%3Cimg%20src=x%20onerror=alert(1)%3E', 'Fehler', 'Ihre Eingabe   <img src=x onerror=alert(1)>'),
            # A control byte written out, the reason after it kept.
            ('#u1=%00', 'Fehler', 'Schlüssel:   u1\n\nIhre Eingabe   \\x00\nenthält unzulässige Zeichen !'),
            ('#u1=4%00', 'Fehler', 'Schlüssel:   u1\n\nIhre Eingabe   4\\x00\nenthält unzulässige Zeichen !'),
            ('#u0=' + '1' * 5000, 'Fehler', 'der Link ist länger als 4 KB'),
            # Valid values whose picture cannot be drawn: U1² overflows the RMS value.
            ('#u1=1E4000', 'Fehler', 'mit diesen Werten bricht die Rechnung ab: Gleitkommaüberlauf'),
        ]
        for fragment, title, named in cases:
            with self.subTest(fragment=fragment[:40]):
                self.open(fragment)
                box = self.box()
                self.assertIsNotNone(box)
                self.assertEqual(box[0], title)
                self.assertTrue(box[1].startswith('Der Zustand im Link wurde nicht übernommen'), box[1])
                self.assertIn(named, box[1])
                self.assertEqual(self.js('return document.querySelectorAll("#box img").length'), 0)  # text, no HTML
                self.el('ok').click()
                self.assertIsNone(self.box())  # one box only
                s = self.state()
                self.assertEqual(s['scenario'], self.default_scenario())
                self.assertEqual(s['drive'], 0)
                # The address holds the defaults shown, so that a reload brings no box again.
                self.assertEqual(s['hash'], self.default_fragment())
                self.assertEqual(self.js('return document.getElementById("E_u1").value.trim()'), '5.0000E+000')

    def test_hashchange_shows_the_state_and_the_address_follows_each_change(self):
        # What a hashchange shows is what a page opened with that link shows (the defaults are
        # values the two builds hold differently, so the page is its own reference here).
        edited = self.opened_fresh('#u1=-2&drive=cos&mono=1')
        one = self.opened_fresh('#u0=1')
        self.assertNotEqual(one, self.default_scenario())
        self.open('#embed=1&u0=3')
        self.assertTrue(self.js('return lumira.embedded'))
        length = self.js('return history.length')
        # Edited by hand while the page is open.
        self.js('location.hash = "#u1=-2&drive=cos&mono=1&embed=1"')
        self.wait_for(lambda d: self.state()['drive'] == 1)
        self.assertEqual(self.state()['scenario'], edited)
        length = self.js('return history.length')
        # A change by the user writes the address in place, the option kept.
        self.el('B_invertieren').click()
        expected = cli('link', '--u1', '-2', '--drive', 'cos', '--mono', '--inverted').strip() + '&embed=1'
        self.assertEqual(self.state()['hash'], expected)
        field = self.el('E_c0')
        field.click()
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys('1/4' + Keys.TAB)
        self.wait_for(lambda d: '&c0=0,25&' in self.state()['hash'])
        self.assertEqual(self.js('return history.length'), length)  # no new history entries

        # During the construction a new link waits for its end.
        self.js('lumira.pauseScale = 1')
        self.el('B_linien').click()
        self.assertTrue(self.js('return lumira.constructing'))
        self.js('location.hash = "#u0=1"')
        self.js('return new Promise((r) => setTimeout(r, 100))')
        self.assertEqual(self.el('E_u0').get_attribute('value'), ' 2.0000E+000')
        self.js('lumira.pauseScale = 0')
        self.wait_for(lambda d: not self.js('return lumira.constructing'), timeout=40)
        self.wait_for(lambda d: self.el('E_u0').get_attribute('value') == ' 1.0000E+000')
        self.assertEqual(self.state()['scenario'], one)
        self.assertFalse(self.js('return lumira.embedded'))

        # A refused link edited in while the page is open changes nothing, and the address
        # returns to the state shown.
        self.js('location.hash = "#u0=4&u1=abc"')
        self.wait_for(lambda d: self.box() is not None)
        self.assertTrue(self.box()[1].startswith('Der Zustand im Link wurde nicht übernommen; alle Werte bleiben'),
                        self.box()[1])
        self.el('ok').click()
        self.assertEqual(self.state()['scenario'], one)
        self.assertEqual(self.el('E_u0').get_attribute('value'), ' 1.0000E+000')
        self.assertEqual(self.state()['hash'], cli('link', '--u0', '1').strip())

    def test_the_address_keeps_up_with_fast_steps_and_a_reload_right_after_a_change(self):
        # 500 steps as fast as a held key makes them: the browser would ignore most history
        # calls, so the address must still hold the field's value a moment after the last one.
        self.open('#u1=700')
        self.driver.execute_async_script('''
            const done = arguments[0];
            document.getElementById('E_u1').focus();
            let k = 0;
            (function next() {
              if (k++ === 500) return done();
              lumira.explore.stepField(1, 1, false);
              setTimeout(next, 2);
            })();''')
        field = float(self.el('E_u1').get_attribute('value'))
        self.assertGreater(field, 1E6)  # far from where it began
        self.wait_for(lambda d: self.state()['hash'] == self.js('return lumira.link.fragment()'), timeout=1)
        u1 = dict(p.split('=') for p in self.state()['hash'][1:].split('&'))['u1']
        self.assertEqual(float(u1.replace(',', '.')), field)

        # Two changes and at once a reload: the second one's write was still owed.
        self.open('#u1=4')
        stale = self.js('''
            document.getElementById('B_invertieren').click();
            document.getElementById('B_y').click();
            const address = location.hash;
            window.reloaded = false;
            setTimeout(() => location.reload(), 0);
            return address;''')
        self.assertNotIn('current=0', stale)  # the reload came before the owed write
        self.wait_for(lambda d: self.js('return window.reloaded === undefined && !!(window.lumira && lumira.ready)'))
        s = self.state()
        self.assertIn('&invert=1&', s['hash'])
        self.assertIn('&current=0&', s['hash'])
        self.assertEqual(s['scenario'], self.cli_scenario('--u1', '4', '--inverted', '--no-current'))
        self.assertEqual(s['hash'], cli('link', '--u1', '4', '--inverted', '--no-current').strip())

    def test_embedded_the_page_takes_the_focus_only_when_the_user_acts_in_it(self):
        # A course page with the frame 1500 px down, embedded as the teachers' manual shows.
        host = os.path.join(self.files, 'course.html')
        for fragment in ('#embed=1&u1=4', '#embed=1&u1=abc'):
            with self.subTest(fragment=fragment):
                with open(host, 'w') as f:
                    f.write('<!DOCTYPE html><html><body><h1>Kurs</h1><div style="height:1500px"></div>'
                            f'<iframe id="frame" src="{PAGE}{fragment}" width="1010" height="713"></iframe>'
                            '<div style="height:1500px"></div></body></html>')
                self.driver.get('about:blank')
                self.driver.get('file://' + host)
                self.driver.switch_to.frame(self.driver.find_element('id', 'frame'))
                wait_until_ready(self.driver)
                refused = self.box() is not None
                self.assertEqual(refused, fragment.endswith('abc'))
                self.driver.switch_to.default_content()
                self.js('return new Promise((r) => setTimeout(r, 300))')
                self.assertEqual(self.js('return [scrollY, document.activeElement.tagName]'), [0, 'BODY'])
        # The user scrolls down and acts in it: now the page has the focus.
        self.js('document.getElementById("frame").scrollIntoView()')
        self.driver.switch_to.frame(self.driver.find_element('id', 'frame'))
        self.driver.find_element('id', 'ok').click()
        self.driver.find_element('id', 'E_u0').click()
        self.assertEqual(self.js('return document.activeElement.id'), 'E_u0')
        self.driver.switch_to.default_content()
        self.assertEqual(self.js('return document.activeElement.id'), 'frame')

    def test_copy_link_puts_the_address_with_the_state_on_the_clipboard(self):
        self.open('#u0=3&lang=de')
        self.js('window.copied = null; navigator.clipboard.writeText = async (t) => { window.copied = t; };')
        self.el('B_y').click()  # current off
        ActionChains(self.driver).context_click(self.el('picture')).perform()
        self.js('document.querySelector("#menu [data-command=copy_link]").click()')
        self.wait_for(lambda d: self.js('return window.copied') is not None)
        expected = PAGE + cli('link', '--u0', '3', '--no-current').strip() + '&lang=de'
        self.assertEqual(self.js('return window.copied'), expected)
        self.assertEqual(self.js('return location.href'), expected)
        self.assertIsNone(self.box())

        # A browser that takes nothing: the page's box.
        self.js('''navigator.clipboard.writeText = async () => { throw new Error('no'); };
                   document.execCommand = () => false;''')
        self.js('lumira.menu.run("copy_link")')
        self.wait_for(lambda d: self.box() is not None)
        self.assertEqual(self.box(), ['Fehler', 'Die Zwischenablage hat den Inhalt nicht angenommen.'])


if __name__ == '__main__':
    PAGE = page_from_argv()
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=2)
