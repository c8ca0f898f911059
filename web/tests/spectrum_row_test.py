#!/usr/bin/python3
"""The row below the page's spectrum panel, in headless Chromium (offline): "Anhören" and
"Nur Grundschwingung" play the core's tone through the Web Audio API, "Spektrum in dB" draws the
bars in dB. The samples themselves are held against the desktop's by sound_test.js.

    spectrum_row_test.py <build/web/index.html>
"""
import math
import shutil
import unittest

from selenium.webdriver.common.keys import Keys

from browser import PageCase, page_from_argv, start_browser, wait_until_ready

PAGE = None

# Every text the core draws on the spectrum's canvases, as (text, x, y), from the next draw on.
RECORD_JS = r'''
window.spectrumTexts = [];
for (const c of document.querySelectorAll('#spectrum_view canvas')) {
  const ctx = c.getContext('2d');
  if (ctx.recorded) continue;
  const fill = ctx.fillText;
  ctx.recorded = true;
  ctx.fillText = function (s, x, y) { window.spectrumTexts.push([s, x, y]); return fill.call(this, s, x, y); };
}
'''

# Script errors and refused promises of the page, from now on.
ERRORS_JS = r'''
window.pageErrors = [];
window.addEventListener('error', (e) => window.pageErrors.push(String(e.message)));
window.addEventListener('unhandledrejection', (e) => window.pageErrors.push(String(e.reason)));
'''


class SpectrumRow(PageCase):
    def keys(self, *keys):
        self.driver.switch_to.active_element.send_keys(*keys)

    def active(self):
        return self.js('return document.activeElement.id')

    def enter(self, field, text):
        """Types into a field by the keyboard (the open panel may lie over it)."""
        self.js('document.getElementById(arguments[0]).focus()', field)
        self.keys(Keys.CONTROL, 'a')
        self.keys(text + Keys.ENTER)

    def open_panel(self):
        self.js('window.lumira.explore.openSpectrum()')
        self.assertTrue(self.js('return window.lumira.explore.spectrumOpen()'))

    def drawn_texts(self, switch_on):
        """The texts of the draw that turning the dB switch on (or off) makes."""
        self.js(RECORD_JS)
        box = self.el('spectrum_db')
        if box.is_selected() != switch_on:
            box.click()
        self.assertEqual(self.js('return window.lumira.explore.spectrumDb()'), switch_on)
        return self.js('return window.spectrumTexts')

    @staticmethod
    def level_row(texts, label):
        """The texts in the row of the bars' levels (the row of `label`), left to right."""
        y = next(t[2] for t in texts if t[0] == label)
        return [t[0].strip() for t in sorted((t for t in texts if t[2] == y and t[0] != label), key=lambda t: t[1])]

    def test_the_row_has_the_desktops_controls_and_texts(self):
        self.open_panel()
        listen, fundamental, db = self.el('spectrum_listen'), self.el('spectrum_fundamental'), self.el('spectrum_db')
        self.assertEqual(listen.text, 'Anhören')
        self.assertEqual(listen.get_attribute('title'),
                         'Spielt i ( t ) als Ton ab: die Grundschwingung bei 220 Hz mit ihren Oberschwingungen, 2 s.')
        self.assertTrue(listen.is_enabled())
        self.assertEqual(fundamental.accessible_name, 'Nur Grundschwingung')
        self.assertEqual(fundamental.get_attribute('title'),
                         'Spielt zum Vergleich nur die Grundschwingung, gleich laut (gleicher Effektivwert).')
        self.assertEqual(db.accessible_name, 'Spektrum in dB')
        self.assertFalse(fundamental.is_selected() or db.is_selected())
        # English at once, by the language switch.
        self.assertTrue(self.js('return window.lumira.language.use("en")'))
        self.assertEqual([listen.text, fundamental.accessible_name, db.accessible_name],
                         ['Listen', 'Fundamental only', 'Spectrum in dB'])

    def test_listen_by_keyboard_plays_the_cores_tone(self):
        self.js(ERRORS_JS)
        self.el('E_u1').click()
        self.keys(Keys.F2)
        self.js('document.getElementById("spectrum_close").focus()')
        self.keys(Keys.TAB)
        self.assertEqual(self.active(), 'spectrum_listen')
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: self.js('return window.lumira.explore.tone()'))
        self.assertEqual(self.js('return window.lumira.explore.tone()'), {'length': 96000, 'rate': 48000})
        self.keys(Keys.TAB)
        self.assertEqual(self.active(), 'spectrum_fundamental')
        self.keys(Keys.SPACE)
        self.assertTrue(self.el('spectrum_fundamental').is_selected())
        self.keys(Keys.SHIFT, Keys.TAB)
        self.keys(Keys.SPACE)  # again, the fundamental alone: a new tone from its beginning
        self.assertEqual(self.js('return window.lumira.explore.tone()'), {'length': 96000, 'rate': 48000})
        self.assertEqual(self.js('return window.pageErrors'), [])
        # Over a greyed spectrum (a refused entry) the row rests, as the desktop's greyed window.
        self.enter('E_u1', 'x')
        self.el('ok').click()
        self.assertTrue(self.js('return window.lumira.explore.spectrumStale()'))
        self.assertFalse(self.el('spectrum_listen').is_enabled())
        self.assertFalse(self.el('spectrum_db').is_enabled())
        self.enter('E_u1', '5')
        self.assertTrue(self.el('spectrum_listen').is_enabled())
        self.assertEqual(self.js('return window.pageErrors'), [])

    def test_db_switch_draws_the_levels_of_the_amplitudes(self):
        self.open_panel()
        self.js(RECORD_JS)
        self.js('window.lumira.explore.setDb(false)')  # no change: nothing drawn
        self.assertEqual(self.js('return window.spectrumTexts'), [])
        db = self.drawn_texts(True)
        linear = self.drawn_texts(False)
        self.assertTrue(any(t[0].startswith('Spektrum in dB') for t in db))
        self.assertFalse(any('dB' in t[0] for t in linear))
        # Each level is 20 · lg ( A [ n ] / A [ 1 ] ) of the linear picture's amplitudes (five
        # digits there, two decimals here).
        amplitudes = [abs(float(a)) for a in self.level_row(linear, 'A [ n ] / A')]
        levels = self.level_row(db, 'A [ n ] / dB')
        self.assertEqual(len(levels), 5)
        self.assertEqual(levels[1], '0.00')
        for n, level in enumerate(levels):
            with self.subTest(n=n):
                expected = max(-120.0, 20 * math.log10(amplitudes[n] / amplitudes[1]))
                self.assertAlmostEqual(float(level), expected, delta=0.01)

    def test_db_switch_shows_a_missing_harmonic_as_a_dash(self):
        # i = C0 + C1·u + C2·u²: no 3rd and 4th harmonic.
        self.enter('E_c3', '0')
        self.enter('E_c4', '0')
        self.open_panel()
        levels = self.level_row(self.drawn_texts(True), 'A [ n ] / dB')
        self.assertEqual(levels[1], '0.00')
        self.assertEqual(levels[3:], ['—', '—'])
        # The switch stays while the panel is closed.
        self.el('spectrum_close').click()
        self.open_panel()
        self.assertTrue(self.el('spectrum_db').is_selected())


class NoAudio(unittest.TestCase):
    def test_without_web_audio_the_button_is_disabled_and_says_why(self):
        driver, profile = start_browser()
        try:
            driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
                'source': 'delete window.AudioContext; delete window.webkitAudioContext;'})
            driver.get(PAGE)
            wait_until_ready(driver)
            driver.execute_script(ERRORS_JS + 'window.lumira.explore.openSpectrum()')
            listen = driver.find_element('id', 'spectrum_listen')
            self.assertFalse(listen.is_enabled())
            self.assertEqual(listen.get_attribute('title'), 'Kein Audioausgabegerät gefunden: Anhören ist nicht möglich.')
            driver.execute_script('window.lumira.explore.listen()')
            self.assertIsNone(driver.execute_script('return window.lumira.explore.tone()'))
            self.assertEqual(driver.execute_script('return window.pageErrors'), [])
            # The dB switch works without sound.
            driver.find_element('id', 'spectrum_db').click()
            self.assertTrue(driver.execute_script('return window.lumira.explore.spectrumDb()'))
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    PAGE = page_from_argv()
    unittest.main(verbosity=2)
