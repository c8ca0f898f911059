#!/usr/bin/python3
"""The page under a server's Content-Security-Policy, in headless Chromium (a local server).

    csp_test.py <build/web>

The build folder is served on 127.0.0.1 by Python's http.server with a policy header: under the
strict policy docs/window-and-page.md names it draws and steps as from the disk, with no style,
script or module refused; under a policy that forbids WebAssembly it shows one message in its
language; framed by a page of another origin it draws too.
"""
import os
import shutil
import sys
import tempfile
import unittest

import browser
from browser import PageCase, start_browser, wait_until_ready

BUILD = None
STRICT = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data: blob:"
NO_WASM = "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data: blob:"

# Every violation the document reports, from before its first script (a DevTools script, which
# no policy holds back).
LISTEN_JS = '''
window.lumiraViolations = [];
document.addEventListener('securitypolicyviolation', (e) => {
  window.lumiraViolations.push(e.violatedDirective + ' ' + e.blockedURI + ' ' + (e.sample || ''));
});'''

# The picture's pixels as one number, and a count of the characteristic's colour in its square.
PIXELS_JS = r'''
const c = document.getElementById('picture');
const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
let h = 2166136261, fuchsia = 0;
for (let i = 0; i < d.length; i += 4) {
  h = Math.imul(h ^ d[i] ^ (d[i + 1] << 8) ^ (d[i + 2] << 16), 16777619) >>> 0;
  const x = (i / 4) % c.width, y = Math.floor(i / 4 / c.width);
  if (x >= 15 && x < 336 && y >= 25 && y < 346 && d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 255) fuchsia++;
}
return {hash: h, fuchsia, field: document.getElementById('E_u1').value};'''

# What the style sheet sets: the window's grey, a control's place, the hidden live region.
STYLES_JS = r'''
const s = (id) => getComputedStyle(document.getElementById(id));
return [getComputedStyle(document.body).backgroundColor, s('E_u0').left, s('E_u0').top, s('rg_x').width,
        getComputedStyle(document.querySelector('#rg_x > label')).position, s('announce').width];'''
STYLED = ['rgb(128, 128, 128)', '397px', '475px', '240px', 'absolute', '1px']


def Server(folder, policy, host='127.0.0.1'):
    """The folder on host:0 (a free port), each response with the policy header."""
    return browser.Server(folder, host=host, headers={'Content-Security-Policy': policy} if policy else None)


class Policy(PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': LISTEN_JS})
        cls.tmp = tempfile.mkdtemp(prefix='lumira-csp-')
        # The page from the disk is the reference: its first picture, and the one after a step.
        cls.driver.get('file://' + os.path.join(BUILD, 'index.html'))
        wait_until_ready(cls.driver)
        cls.from_disk = cls.driver.execute_script(PIXELS_JS)
        cls.driver.execute_script('lumira.explore.stepField(1, 1, false)')
        cls.from_disk_stepped = cls.driver.execute_script(PIXELS_JS)

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.driver.get('about:blank')
        self.driver.get_log('browser')  # drop what came before

    def refusals_logged(self):
        return [e['message'] for e in self.driver.get_log('browser') if 'Content Security Policy' in e['message']
                or 'Refused' in e['message']]

    def test_strict_policy_draws_and_steps_as_from_the_disk(self):
        server = Server(BUILD, STRICT)
        try:
            self.driver.get(server.url + 'index.html')
            wait_until_ready(self.driver)
            self.assertEqual(self.js(STYLES_JS), STYLED)
            first = self.js(PIXELS_JS)
            self.assertGreater(first['fuchsia'], 300)
            self.assertEqual(first, self.from_disk)
            self.js('lumira.explore.stepField(1, 1, false)')
            stepped = self.js(PIXELS_JS)
            self.assertNotEqual(stepped['field'], first['field'])
            self.assertEqual(stepped, self.from_disk_stepped)
            # The other parts, styled and drawn: the menu, the help, the spectrum panel, a box.
            self.js('lumira.menu.open(10, 10); lumira.menu.close()')
            self.js('lumira.menu.run("help")')
            self.wait_for(lambda d: d.execute_script('return document.getElementById("help").open'))
            self.js('document.getElementById("help").close()')
            self.js('lumira.explore.openSpectrum()')
            self.assertEqual(self.js('return getComputedStyle(document.getElementById("spectrum")).position'), 'fixed')
            self.js('lumira.explore.closeSpectrum()')
            self.js('location.hash = "#u1=abc"')
            self.wait_for(lambda d: d.execute_script('return document.getElementById("box").open'))
            self.assertEqual(self.js('return window.lumiraViolations'), [])
            self.assertEqual(self.refusals_logged(), [])
        finally:
            server.stop()

    def test_policy_without_webassembly_shows_one_message_in_the_pages_language(self):
        server = Server(BUILD, NO_WASM)
        try:
            for fragment, start in (('', 'Die Seite kann hier nicht starten'), ('#lang=en', 'The page cannot start here')):
                with self.subTest(fragment=fragment):
                    self.driver.get('about:blank')
                    self.driver.get(server.url + 'index.html' + fragment)
                    self.wait_for(lambda d: d.execute_script('return !!document.getElementById("core_refused")'))
                    shown = self.js('''const m = document.getElementById('core_refused');
                        return [m.textContent, m.getAttribute('role'), m.offsetHeight > 0, document.documentElement.lang,
                                getComputedStyle(document.getElementById('client')).display, !!(window.lumira && lumira.ready),
                                document.querySelectorAll('[role=alert]:not([hidden])').length]''')
                    text, role, visible, lang, client, ready, alerts = shown
                    self.assertTrue(text.startswith(start), text)
                    self.assertIn("'wasm-unsafe-eval'", text)
                    self.assertEqual((role, visible, lang, client, ready), ('alert', True, 'en' if fragment else 'de',
                                                                          'none', False))
                    # The refusal is the only one: the styles and scripts all came.
                    self.assertEqual([v.split(' ')[0] for v in self.js('return window.lumiraViolations')], ['script-src'])
        finally:
            server.stop()

    def test_framed_by_another_origin_under_the_strict_policy_it_draws(self):
        page = Server(BUILD, STRICT)
        host_folder = os.path.join(self.tmp, 'host')
        os.makedirs(host_folder, exist_ok=True)
        with open(os.path.join(host_folder, 'course.html'), 'w') as f:
            f.write('<!DOCTYPE html><html><body><h1>Kurs</h1>'
                    f'<iframe id="frame" src="{page.url}index.html#embed=1" width="1010" height="713"></iframe>'
                    '</body></html>')
        # The host is strict as well, and names the page's origin as one it may frame.
        host = Server(host_folder, STRICT + '; frame-src ' + page.url.rstrip('/'), host='localhost')
        try:
            self.driver.get(host.url + 'course.html')
            self.driver.switch_to.frame(self.driver.find_element('id', 'frame'))
            wait_until_ready(self.driver, timeout=20)
            framed, origin = self.js('return [window.self !== window.top, location.origin]')
            self.assertTrue(framed)
            self.assertEqual(origin + '/', page.url)
            self.assertNotEqual(page.url, host.url)
            self.assertEqual(self.js(STYLES_JS), STYLED)
            self.assertGreater(self.js(PIXELS_JS)['fuchsia'], 300)
            self.js('lumira.explore.stepField(1, 1, false)')
            self.assertEqual(self.js(PIXELS_JS)['field'], self.from_disk_stepped['field'])
            self.driver.switch_to.default_content()
            self.assertEqual(self.refusals_logged(), [])
        finally:
            self.driver.switch_to.default_content()
            host.stop()
            page.stop()


if __name__ == '__main__':
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
