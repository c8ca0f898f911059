"""The page in German and English: the choice at the start (link, remembered choice, the
browser's languages), the switch at run time through the menu, and what a switch leaves alone."""
import shutil
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser import PageCase, page_from_argv, start_browser, wait_until_ready
from pixels import PIXELS_JS, differing_pixels

# Every text of the DOM the page sets from the core's catalogue: [where, text].
DOM_TEXTS_JS = r'''
const $ = (id) => document.getElementById(id);
const out = [['title', document.title], ['lang', document.documentElement.lang]];
for (const id of ['Bende', 'B_invertieren', 'B_linien', 'ok', 'item0', 'item1', 'ended_text', 'restart',
                  'spectrum_title', 'menu_button', 'picture_description_title'])
  out.push([id, $(id).textContent]);
for (const e of document.querySelectorAll('[aria-label], [title]'))
  out.push([e.id + ' name/tip', (e.getAttribute('aria-label') || '') + ' | ' + (e.title || '')]);
for (const e of document.querySelectorAll('#picture_parts li')) out.push([e.id, e.textContent]);
return out;
'''

# What a switch must not change: the fields' texts, the drive, the toggles' states.
STATE_JS = r'''
return [Array.from(document.querySelectorAll('#client > input[type=text]'), (f) => f.value),
        document.getElementById('rb1').checked,
        ['B_sw', 'B_y', 'B_kl'].map((id) => document.getElementById(id).getAttribute('aria-pressed'))];
'''

# The texts the core draws on the picture from now on (not on the spectrum or the overlay),
# each at its place in the picture (CSS pixels), with its width.
RECORD_TEXTS_JS = r'''
if (!window.drawnTexts) {
  const draw = Module.lumiraDraw, text = draw.text, use = draw.use;
  let target = 0;
  draw.use = function (t) { target = t; return use.apply(this, arguments); };
  draw.text = function (x, y, s) {
    if (window.drawnTexts.on && target === 0) window.drawnTexts.list.push([x, y, draw.textWidth(s), s]);
    return text.apply(this, arguments);
  };
  window.drawnTexts = { on: false, list: [] };
}
window.drawnTexts.list = [];
window.drawnTexts.on = true;
'''
STOP_RECORDING_JS = 'window.drawnTexts.on = false; return window.drawnTexts.list;'

CELL = 14   # a text's cell in the picture's 11 px font, and a pixel of antialiasing around it
MARGIN = 2


def text_boxes(*lists):
    return [(x - MARGIN, y - MARGIN, x + w + MARGIN, y + CELL + MARGIN) for texts in lists for x, y, w, _ in texts]


class LanguagePage(PageCase):
    """A German browser (browser.py): the page starts German unless told otherwise."""

    def open(self, fragment=''):
        self.driver.get('about:blank')  # a new document, not a jump inside the old one
        self.driver.get(self.page + fragment)
        wait_until_ready(self.driver)

    def tearDown(self):
        self.js('try { localStorage.clear(); } catch (e) {}')

    def redraw_recording(self):
        """The picture drawn once more, its texts recorded (a redraw changes nothing)."""
        self.js(RECORD_TEXTS_JS)
        self.js('Module._lumira_redraw()')
        return self.js(STOP_RECORDING_JS)

    def texts(self):
        return dict(self.js(DOM_TEXTS_JS))

    def menu_texts(self):
        self.js('lumira.menu.open(0, 0)')
        items = self.js('return Array.from(document.querySelectorAll("#menu [role=menuitem]"),'
                        ' (e) => [e.dataset.command, e.firstChild.textContent])')
        self.js('lumira.menu.close()')
        return dict(items)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    # ------------------------------------------------------------------ at the start

    def test_lang_in_the_link_gives_english_in_the_same_geometry(self):
        german_texts = self.redraw_recording()
        german = self.js(PIXELS_JS, 'picture')
        self.open('#lang=en')
        self.assertEqual(self.js('return document.documentElement.lang'), 'en')
        t = self.texts()
        self.assertEqual((t['Bende'], t['B_invertieren'], t['B_linien'], t['menu_button']),
                         ('Quit   program', 'Invert  picture', 'Pointwise construction', 'Menu'))
        self.assertTrue(t['title'].startswith('PROGRAM TARNOVEK_LUMIRA'), t['title'])
        menu = self.menu_texts()
        self.assertEqual((menu['save_picture'], menu['help'], menu['language']),
                         ('Save picture as …', 'Help', 'Sprache / Language'))
        english_texts = self.redraw_recording()
        drawn = [s for _, _, _, s in english_texts]
        for heading in ('Voltage  u ( t )     [ U eff = 4.0620E+000 V ]', 'Static characteristic i ( u )',
                        'FOURIER coefficients of     i ( t )'):
            self.assertIn(heading, drawn)
        # The same texts at the same places, and not a pixel of the picture changed outside them.
        self.assertEqual([(x, y) for x, y, _, _ in english_texts], [(x, y) for x, y, _, _ in german_texts])
        english = self.js(PIXELS_JS, 'picture')
        boxes = text_boxes(german_texts, english_texts)
        self.assertEqual(differing_pixels(german, english, boxes), [])
        self.assertNotEqual(differing_pixels(german, english, boxes, inside=True), [])
        # lang= stays in the address with the state.
        self.assertTrue(self.js('return location.hash').endswith('&lang=en'))

    def test_an_unknown_lang_is_refused_like_any_bad_value(self):
        self.open('#u0=3&lang=fr')
        self.assertTrue(self.js('return document.getElementById("box").open'))
        self.assertIn('erwartet wird einer der Sprachcodes de, en', self.el('box_text').get_attribute('textContent'))
        self.assertEqual(self.js('return document.documentElement.lang'), 'de')
        self.assertEqual(self.el('E_u0').get_attribute('value'), ' 2.0000E+000')  # the defaults

    def test_english_boxes_are_english_whole_and_titled_alike(self):
        # A refused link is read before its lang= has chosen the language: its message is
        # worded in the language shown all the same.
        cases = [
            ('#lang=en&u1=abc', 'Key:   u1\n\nYour entry   abc\ncontains invalid characters!'),
            ('#drive=x&lang=en', 'Key:   drive\n\n'),
            ('#u0=1&u0=2&lang=en', 'Key:   u0\n\n'),
            ('#lang=en&c2=5/0', 'Key:   c2\n\n'),
        ]
        for fragment, named in cases:
            with self.subTest(fragment=fragment):
                self.open(fragment)
                self.assertTrue(self.js('return document.getElementById("box").open'))
                title, text = self.js('return [box_title.textContent, box_text.textContent]')
                self.assertEqual(title, 'Error')
                self.assertTrue(text.startswith('The state in the link was not applied'), text)
                self.assertIn(named, text)
                for german in ('Ihre', 'Schlüssel', 'erwartet', 'mehrfach', 'enthält', 'Gleitkomma'):
                    self.assertNotIn(german, text)
        # A fraction's division by zero in a field: the general report, titled as the others.
        self.open('#lang=en')
        e = self.el('E_c1')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('1/0' + Keys.TAB)
        self.assertEqual(self.js('return [box_title.textContent, box_text.textContent]'),
                         ['Error', 'Floating-point division by zero.'])

    def test_the_english_help_names_the_pages_buttons_and_features(self):
        self.open('#lang=en')
        self.keys(Keys.F1)
        self.wait_for(lambda d: self.js('return document.getElementById("help").open'))
        text = self.js('return document.getElementById("help").textContent')
        # The spectrum row's captions as the page shows them.
        self.keys(Keys.ESCAPE)
        self.keys(Keys.F2)
        self.wait_for(lambda d: self.js('return lumira.explore.spectrumOpen()'))
        captions = self.js('return ["spectrum_listen", "spectrum_fundamental_text", "spectrum_db_text"]'
                           '.map((id) => document.getElementById(id).textContent)')
        self.assertEqual(captions, ['Listen', 'Fundamental only', 'Spectrum in dB'])
        for caption in captions:
            self.assertIn('"%s"' % caption, text)
        for german in ('Anhören', 'Nur Grundschwingung', 'Spektrum in dB', 'Öffnen'):
            self.assertNotIn(german, text)
        # The page's own: downloads, a panel, the drop onto the page, a phone's entry; nothing
        # of the window's alone (PDF, the print dialog's tab, a window made larger).
        for page in ('downloads the picture as PNG (scale 1× to 4×) or as SVG', 'opens a panel over the picture',
                     'Drag a file onto the page', 'Entry field on a phone'):
            self.assertIn(page, text)
        for desktop in ('PDF', '“Colours”', 'as large as you like', 'dragged onto the window'):
            self.assertNotIn(desktop, text)

    def test_remembered_choice_before_the_browser_and_lang_in_the_link_before_both(self):
        for stored, fragment, expected in (('en', '', 'en'), ('en', '#lang=de', 'de'), ('de', '#lang=en', 'en'),
                                           ('xx', '', 'de'), ('', '', 'de')):
            with self.subTest(stored=stored, fragment=fragment):
                self.js('localStorage.setItem("lumira.language", arguments[0])', stored)
                self.open(fragment)
                self.assertEqual(self.js('return document.documentElement.lang'), expected)
                self.assertEqual(self.el('Bende').get_attribute('textContent'),
                                 'Quit   program' if expected == 'en' else 'Programm   beenden')
                # The link's choice holds for this run only.
                self.assertEqual(self.js('return localStorage.getItem("lumira.language")'), stored)

    # ------------------------------------------------------------------ at run time

    def choose_by_keyboard(self, name):
        """The menu from the keyboard, its language item, the language named, all by keys."""
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.F10).key_up(Keys.SHIFT).perform()
        self.assertFalse(self.js('return document.getElementById("menu").hidden'))
        self.keys(Keys.END, Keys.ARROW_UP)  # the language item, just above the help
        self.assertEqual(self.js('return document.activeElement.dataset.command'), 'language')
        self.keys(Keys.ENTER)
        self.assertTrue(self.js('return document.getElementById("choice").open'))
        choices = self.js('return Array.from(document.querySelectorAll("#choice .choices button"),'
                          ' (b) => [b.textContent, b.getAttribute("aria-current"), b === document.activeElement])')
        current = 'Deutsch' if self.js('return document.documentElement.lang') == 'de' else 'English'
        # Each language by its own name; the current one marked and focused.
        self.assertEqual(choices, [['Deutsch', 'true' if current == 'Deutsch' else None, current == 'Deutsch'],
                                   ['English', 'true' if current == 'English' else None, current == 'English']])
        while self.js('return document.activeElement.textContent') != name:
            self.keys(Keys.TAB)
        self.keys(Keys.ENTER)
        self.assertFalse(self.js('return document.getElementById("choice").open'))

    def test_a_switch_changes_every_text_and_nothing_else(self):
        # A state away from the defaults: inverted, cosine, a fraction taken; the spectrum open.
        self.el('B_invertieren').click()
        self.el('rb1').click()
        self.js('const f = document.getElementById("E_u1"); f.focus(); f.value = "7/2";')
        self.keys(Keys.TAB)
        self.keys(Keys.F2)
        self.wait_for(lambda d: self.js('return lumira.explore.spectrumOpen()'))
        # The address follows within a moment (the history calls are spaced).
        self.wait_for(lambda d: self.js('return location.hash === lumira.link.fragment()'))
        address = self.js('return location.hash')
        german_texts = self.redraw_recording()
        german_picture = self.js(PIXELS_JS, 'picture')
        german_spectrum = self.js(PIXELS_JS, 'spectrum_canvas')
        german_dom, german_menu = self.texts(), self.menu_texts()
        # A value being typed, not yet taken: the switch leaves it as it is.
        self.js('const f = document.getElementById("E_c2"); f.focus(); f.value = "9e-5";')
        state = self.js(STATE_JS)

        self.js(RECORD_TEXTS_JS)
        self.choose_by_keyboard('English')
        english_texts = self.js(STOP_RECORDING_JS)
        self.assertEqual(self.js(STATE_JS), state)
        self.assertEqual(self.js('return document.activeElement.id'), 'E_c2')  # where the menu was opened
        self.assertEqual(self.js('return localStorage.getItem("lumira.language")'), 'en')
        self.wait_for(lambda d: self.js('return location.hash') == address + '&lang=en')

        # The texts are those of the page opened in English with the same state ...
        english_dom, english_menu = self.texts(), self.menu_texts()
        english_picture = self.js(PIXELS_JS, 'picture')
        spectrum = self.js(PIXELS_JS, 'spectrum_canvas')
        self.js('document.getElementById("E_c2").value = " 8.0000E-005"')  # the typed text, dropped
        self.open(address + '&lang=en')
        self.keys(Keys.F2)
        self.wait_for(lambda d: self.js('return lumira.explore.spectrumOpen()'))
        self.assertEqual(english_dom, self.texts())
        self.assertEqual(english_menu, self.menu_texts())
        self.assertEqual(spectrum, self.js(PIXELS_JS, 'spectrum_canvas'))
        self.assertEqual(differing_pixels(english_picture, self.js(PIXELS_JS, 'picture'), []), [])
        # ... and each of them reads otherwise than in German, but for those that are the same
        # in both languages (formulas, the language item).
        same = {k for k in german_dom if german_dom[k] == english_dom[k]}
        self.assertLessEqual(same, {'item0', 'item1', 'ok', 'spectrum_close name/tip'}, same)
        self.assertEqual({k for k in german_menu if german_menu[k] == english_menu[k]}, {'language'})
        self.assertNotEqual(differing_pixels(german_spectrum, spectrum, []), [])
        # The picture: its texts in new words at the old places, every other pixel kept.
        self.assertEqual([(x, y) for x, y, _, _ in english_texts], [(x, y) for x, y, _, _ in german_texts])
        self.assertNotEqual([s for *_, s in english_texts], [s for *_, s in german_texts])
        self.assertEqual(differing_pixels(german_picture, english_picture, text_boxes(german_texts, english_texts)), [])

    def test_after_a_refusal_the_switch_keeps_the_refused_text_and_the_cleared_picture(self):
        self.js('const f = document.getElementById("E_u0"); f.focus(); f.value = "abc";')
        self.keys(Keys.TAB)
        self.wait_for(lambda d: self.js('return document.getElementById("box").open'))
        self.keys(Keys.ENTER)
        self.wait_for(lambda d: self.js('return document.activeElement.id') == 'E_u0')
        cleared = self.js(PIXELS_JS, 'picture')
        self.choose_by_keyboard('English')
        self.assertEqual(self.el('E_u0').get_attribute('value'), 'abc')
        self.assertEqual(self.el('Bende').get_attribute('textContent'), 'Quit   program')
        self.assertEqual(differing_pixels(cleared, self.js(PIXELS_JS, 'picture'), []), [])
        self.assertFalse(self.js('return document.getElementById("box").open'))

    def test_the_choice_survives_a_reload_and_german_links_stay_as_they_were(self):
        address = self.js('return lumira.link.fragment()')
        self.choose_by_keyboard('English')
        self.open()
        self.assertEqual(self.js('return document.documentElement.lang'), 'en')
        self.choose_by_keyboard('Deutsch')
        self.assertEqual(self.js('return localStorage.getItem("lumira.language")'), 'de')
        self.assertEqual(self.el('Bende').get_attribute('textContent'), 'Programm   beenden')
        self.assertEqual(self.js('return location.hash'), address)
        self.assertEqual(self.js('return lumira.link.fragment()'), address)

    def test_a_followed_link_with_lang_switches_for_this_run(self):
        self.js('location.hash = "#u0=3&lang=en"')
        self.wait_for(lambda d: self.el('E_u0').get_attribute('value') == ' 3.0000E+000')
        self.assertEqual(self.js('return document.documentElement.lang'), 'en')
        self.assertIsNone(self.js('return localStorage.getItem("lumira.language")'))

    def test_without_storage_the_page_starts_and_switches(self):
        # A private window that refuses storage altogether.
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '''
            Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('denied', 'SecurityError'); } });'''})
        try:
            self.open()
            self.assertEqual(self.js('return document.documentElement.lang'), 'de')
            self.choose_by_keyboard('English')
            self.assertEqual(self.el('Bende').get_attribute('textContent'), 'Quit   program')
            self.assertFalse(self.js('return document.getElementById("box").open'))
        finally:
            self.driver.quit()  # the script stays with the session: the next test gets a new one
            shutil.rmtree(self.profile, ignore_errors=True)
            type(self).driver, type(self).profile = start_browser(**self.browser_options)
            self.driver.get(self.page)
            wait_until_ready(self.driver)


class BrowserLanguages(unittest.TestCase):
    """Nothing stored and nothing in the link: the browser's preferred language decides."""

    def test_english_browser_gets_english_and_others_german(self):
        for lang, expected in (('en-US', 'en'), ('fr-FR', 'de')):
            with self.subTest(lang=lang):
                driver, profile = start_browser(lang=lang)
                try:
                    driver.get(PageCase.page)
                    wait_until_ready(driver)
                    self.assertEqual(driver.execute_script('return document.documentElement.lang'), expected)
                    self.assertEqual(driver.execute_script('return document.getElementById("Bende").textContent'),
                                     'Quit   program' if expected == 'en' else 'Programm   beenden')
                    # A refused link's message in the language chosen from the browser.
                    driver.get('about:blank')
                    driver.get(PageCase.page + '#u1=abc')
                    wait_until_ready(driver)
                    text = driver.execute_script('return document.getElementById("box_text").textContent')
                    self.assertIn('Your entry   abc' if expected == 'en' else 'Ihre Eingabe   abc', text)
                finally:
                    driver.quit()
                    shutil.rmtree(profile, ignore_errors=True)


if __name__ == '__main__':
    page_from_argv()
    unittest.main(verbosity=2)
