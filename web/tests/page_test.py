#!/usr/bin/python3
"""The browser page in headless Chromium (Debian's chromium and chromedriver, offline).

    page_test.py <build/web/index.html>

The desktop's pictures to compare with are in desktop/, made by the desktop renderer:
    lumira-render --out desktop/defaults.png
    lumira-render --out desktop/construction.png --construction
"""
import shutil
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import PageCase, emulate_phone, page_from_argv, start_browser, tap, wait_until_ready
from pixels import compare_colours, count_colours

PAGE = None

FUCHSIA, AQUA, YELLOW, WHITE, GRAY, SILVER = 0xFF00FF, 0x00FFFF, 0xFFFF00, 0xFFFFFF, 0x808080, 0xC0C0C0
BLACK, BLUE, RED = 0x000000, 0x0000FF, 0xFF0000

CHARACTERISTIC = (15, 25, 336, 346)   # the three diagram squares, their frames included
CURRENT = (365, 25, 686, 346)
VOLTAGE = (15, 375, 336, 696)
PICTURE = (0, 0, 1010, 713)


class Page(PageCase):
    def active_id(self):
        return self.js('return document.activeElement.id')

    def compare(self, picture, colours, box):
        """The desktop's picture against the page's, colour by colour within one CSS pixel:
        {colour: {'desktop', 'missed', 'page', 'extra'}}."""
        r = compare_colours(self.driver, picture, 'picture', colours, box)
        return {c: {'desktop': v['a'], 'missed': v['missed'], 'page': v['b'], 'extra': v['extra']} for c, v in r.items()}

    def count(self, colours, box=PICTURE, picture=None):
        """The pixels of each colour in a box of the page's picture, or of a desktop picture."""
        n = count_colours(self.driver, picture or 'picture', colours, box)
        return {c: n[c] for c in colours}

    def box_shown(self):
        return self.js('return document.getElementById("box").open')

    def box_content(self):
        return self.js('return [document.getElementById("box_title").textContent, '
                       'document.getElementById("box_text").textContent]')

    def confirm_box(self):
        self.el('ok').click()

    def enter(self, field, text):
        e = self.el(field)
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys(text + Keys.ENTER)

    def assert_like_desktop(self, result, share):
        for colour, r in result.items():
            with self.subTest(colour=f'{colour:06X}'):
                self.assertGreater(r['desktop'], 0)
                self.assertLessEqual(r['missed'], share * r['desktop'], r)
                self.assertLessEqual(r['extra'], share * r['page'], r)

    # ---------------------------------------------------------------- start-up

    def test_startup_fields_caption_and_language(self):
        values = [self.el(f).get_attribute('value') for f in ('E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4')]
        self.assertEqual(values, [' 2.0000E+000', ' 5.0000E+000', ' 1.0000E-003', ' 1.0000E-003',
                                  ' 8.0000E-005', ' 3.2000E-005', ' 1.2800E-005'])
        title = self.js('return document.querySelector("title").textContent')  # document.title folds blanks
        self.assertTrue(title.startswith('    PROGRAMM    TARNOVEK_LUMIRA'), title)
        self.assertTrue(title.endswith('Version 06.01    Stand 06.09.15'), title)
        self.assertEqual(self.js('return document.documentElement.lang'), 'de')
        self.assertEqual(self.el('item0').text, 'u ( t ) = Uo + U1 · sin ( w1 · t )')
        self.assertEqual(self.el('Bende').get_attribute('textContent'), 'Programm   beenden')
        self.assertFalse(self.box_shown())  # a big enough window: no note
        self.assertFalse(self.el('B_sw').is_displayed())
        # Every control has a name for screen readers.
        for e in self.driver.find_elements(By.CSS_SELECTOR, '#client input[type=text], #client button'):
            name = e.get_attribute('aria-label') or e.get_attribute('textContent')
            self.assertTrue(name.strip(), e.get_attribute('id'))

    def test_startup_picture_matches_the_desktop(self):
        # Curves, axes, grid and scheme colours at the same places within one CSS pixel. The
        # texts of both are antialiased by different font engines: inside the squares they
        # are a few labels against thousands of pixels of lines.
        for box, colours in ((CHARACTERISTIC, [FUCHSIA, WHITE, GRAY]), (CURRENT, [YELLOW, WHITE, GRAY]),
                             (VOLTAGE, [AQUA, WHITE, GRAY])):
            with self.subTest(box=box):
                self.assert_like_desktop(self.compare('defaults.png', colours, box), 0.01)
        # The axes exactly where the desktop has them: the u axis of the characteristic at row
        # 339 (i = 0), its i axis at column 111 (u = 0), the time axis of i(t) at row 339.
        for box in ((5, 339, 345, 340), (111, 15, 112, 350), (360, 339, 700, 340)):
            with self.subTest(axis=box):
                desktop = self.count([WHITE], box, 'defaults.png')[WHITE]
                self.assertGreater(desktop, 250)
                self.assertEqual(self.count([WHITE], box)[WHITE], desktop)

    # ---------------------------------------------------------------- entry

    def test_accepted_fraction_moves_on_and_redraws(self):
        before = self.compare('defaults.png', [FUCHSIA], CHARACTERISTIC)[FUCHSIA]
        self.assertLessEqual(before['missed'], 0.01 * before['desktop'])
        self.enter('E_c2', '1/2')
        self.assertEqual(self.el('E_c2').get_attribute('value'), ' 5.0000E-001')
        self.assertEqual(self.active_id(), 'E_c3')
        self.assertFalse(self.box_shown())
        # The characteristic is a different curve now: most of the old one is gone.
        after = self.compare('defaults.png', [FUCHSIA], CHARACTERISTIC)[FUCHSIA]
        self.assertGreater(after['missed'], 0.5 * after['desktop'])
        self.assertGreater(after['page'], 300)

    def test_refused_text_keeps_focus_and_text_and_clears_the_picture(self):
        self.enter('E_u1', '9.9e-11')
        self.assertTrue(self.box_shown())
        self.assertEqual(self.box_content(), [
            'Fehler',
            'Ihre Eingabe   9.9e-11   liegt ausserhalb des zulässigen Wertebereiches!\n\n         | u1 | = > 1.0000E-010'])
        self.confirm_box()
        # The box's close event comes after it is shut: the focus goes back then.
        self.wait_for(lambda d: not self.box_shown() and self.active_id() == 'E_u1')
        self.assertEqual(self.el('E_u1').get_attribute('value'), '9.9e-11')
        self.assertEqual(self.js('return [document.getElementById("E_u1").selectionStart, '
                                 'document.getElementById("E_u1").selectionEnd]'), [0, 7])
        self.assertEqual(self.count([BLACK])[BLACK], 1010 * 713)  # cleared, labels too
        # Correcting it redraws everything.
        self.el('E_u1').send_keys('3' + Keys.ENTER)
        self.assertEqual(self.el('E_u1').get_attribute('value'), ' 3.0000E+000')
        self.assertGreater(self.count([AQUA], VOLTAGE)[AQUA], 500)

    def test_syntax_refusal_message(self):
        self.enter('E_c0', '1 5')
        self.assertEqual(self.box_content(), ['Fehler', 'Ihre Eingabe   1 5\nenthält unzulässige Zeichen !'])
        self.confirm_box()
        self.wait_for(lambda d: self.active_id() == 'E_c0')

    def test_division_by_zero_is_the_general_error_report(self):
        self.enter('E_c1', '5/0')
        self.assertTrue(self.box_shown())
        self.assertEqual(self.box_content(), ['Fehler', 'Gleitkommadivision durch Null.'])  # as every error box
        self.confirm_box()
        self.wait_for(lambda d: not self.box_shown())
        self.assertEqual(self.el('E_c1').get_attribute('value'), '5/0')  # nothing stored, text kept
        # and the focus back in the field, by the box's close event (a task after the box shut)
        self.wait_for(lambda d: self.active_id() == 'E_c1')
        self.assertEqual(self.count([BLACK])[BLACK], 1010 * 713)

    def test_tab_leaves_a_field_and_checks_it(self):
        e = self.el('E_u0')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('3' + Keys.TAB)
        self.assertEqual(self.el('E_u0').get_attribute('value'), ' 3.0000E+000')
        self.assertEqual(self.active_id(), 'E_u1')
        # Enter in the last field moves on along the page's reading order, to the buttons.
        self.enter('E_c4', '1e-5')
        self.assertEqual(self.el('E_c4').get_attribute('value'), ' 1.0000E-005')
        self.assertEqual(self.active_id(), 'B_linien')

    def test_a_press_on_the_picture_leaves_the_field_unchecked(self):
        e = self.el('E_u0')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('1x')
        ActionChains(self.driver).move_to_element_with_offset(self.el('picture'), -300, -200).click().perform()
        self.assertFalse(self.box_shown())
        self.assertEqual(self.active_id(), 'E_u0')
        self.assertEqual(self.el('E_u0').get_attribute('value'), '1x')

    def test_click_into_a_field_checks_it_and_selects_its_text(self):
        self.js('document.getElementById("E_c1").value = "1,5"')  # typed but not yet left
        self.el('E_c1').click()
        self.assertEqual(self.el('E_c1').get_attribute('value'), ' 1.5000E+000')
        self.assertEqual(self.active_id(), 'E_c1')
        self.assertEqual(self.js('const e = document.getElementById("E_c1"); return [e.selectionStart, e.selectionEnd]'),
                         [0, 12])

    # ---------------------------------------------------------------- toggles and drive

    def test_toggles_cycle_the_schemes(self):
        def scheme():
            n = self.count([BLACK, WHITE, FUCHSIA, AQUA, YELLOW, BLUE, RED])
            return {c for c, k in n.items() if k > 200}

        self.assertEqual(scheme(), {BLACK, WHITE, FUCHSIA, AQUA, YELLOW})
        self.el('B_invertieren').click()
        self.assertEqual(scheme(), {WHITE, BLACK, FUCHSIA, BLUE, RED})
        self.assertTrue(self.el('B_sw').is_displayed())
        self.el('B_sw').click()                   # black on white
        self.assertEqual(scheme(), {WHITE, BLACK})
        self.assertTrue(self.el('B_sw').is_displayed())
        self.el('B_sw').click()                   # back to the inverted colours
        self.assertEqual(scheme(), {WHITE, BLACK, FUCHSIA, BLUE, RED})
        self.el('B_invertieren').click()
        self.assertEqual(scheme(), {BLACK, WHITE, FUCHSIA, AQUA, YELLOW})
        self.assertFalse(self.el('B_sw').is_displayed())
        # The curve toggles remove their curve only.
        self.el('B_y').click()
        self.assertEqual(self.count([YELLOW], CURRENT)[YELLOW], 0)
        self.assertGreater(self.count([FUCHSIA], CHARACTERISTIC)[FUCHSIA], 300)
        self.el('B_kl').click()
        self.assertEqual(self.count([FUCHSIA], CHARACTERISTIC)[FUCHSIA], 0)
        self.el('B_y').click()
        self.el('B_kl').click()
        for box, colour in ((CHARACTERISTIC, FUCHSIA), (CURRENT, YELLOW), (VOLTAGE, AQUA)):
            self.assert_like_desktop(self.compare('defaults.png', [colour], box), 0.01)

    def test_cosine_drive_redraws(self):
        self.el('rb1').click()
        self.assertTrue(self.el('rb1').is_selected())
        # Cosine drive: u(t) starts at its maximum, 7 V, at the top of the u(t) square.
        result = self.compare('defaults.png', [AQUA], VOLTAGE)[AQUA]
        self.assertGreater(result['missed'], 0.5 * result['desktop'])
        self.el('rb0').click()
        self.assert_like_desktop(self.compare('defaults.png', [AQUA], VOLTAGE), 0.01)

    # ---------------------------------------------------------------- construction

    def test_construction_ends_with_the_desktop_strokes(self):
        self.js('window.lumira.pauseScale = 0')
        self.el('B_linien').click()
        self.wait_for(lambda d: not self.js('return window.lumira.constructing'))
        for box in (CHARACTERISTIC, CURRENT, VOLTAGE):
            with self.subTest(box=box):
                self.assert_like_desktop(self.compare('construction.png', [SILVER], box), 0.01)
        # The drop line of instant 0 ends one pixel above the time axis of i(t) (x 365, y 316 … 338).
        self.assertEqual(self.count([SILVER], (365, 321, 366, 339))[SILVER], 18)

    def test_input_during_the_construction_is_handled_after_it(self):
        self.js('window.lumira.pauseScale = 0.05')  # about 1.7 s in all
        self.el('B_linien').click()
        self.assertTrue(self.js('return window.lumira.constructing'))
        # Held: the click reaches the page, not yet the button; the picture stays black meanwhile.
        ActionChains(self.driver).move_to_element(self.el('B_invertieren')).click().perform()
        self.assertTrue(self.js('return window.lumira.constructing'))
        self.assertGreater(self.count([BLACK])[BLACK], 500000)
        self.wait_for(lambda d: not self.js('return window.lumira.constructing'))
        self.wait_for(lambda d: self.count([WHITE])[WHITE] > 500000)  # then it is inverted

    def test_keys_during_the_construction_are_handled_after_it(self):
        self.js('window.lumira.pauseScale = 0.05')
        self.el('B_linien').click()
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertTrue(self.js('return window.lumira.constructing'))
        self.assertEqual(self.active_id(), 'B_linien')
        self.wait_for(lambda d: not self.js('return window.lumira.constructing'))
        self.assertEqual(self.active_id(), 'B_invertieren')  # the next in the page's reading order


class OtherScreens(unittest.TestCase):
    def test_sharp_on_a_screen_with_two_device_pixels_per_css_pixel(self):
        driver, profile = start_browser(scale=2)
        try:
            driver.get(PAGE)
            wait_until_ready(driver)
            size = driver.execute_script('const c = document.getElementById("picture"); return [c.width, c.height]')
            self.assertEqual(size, [2020, 1426])
            # The u axis of the characteristic (CSS row 339, x 20 … 329) covers device rows 678
            # and 679 alike, in pure white, and nothing of it bleeds into the rows beside, which
            # hold only the two device columns of the i axis (CSS column 111).
            rows = driver.execute_script(r'''
                const d = document.getElementById('picture').getContext('2d').getImageData(40, 676, 620, 6).data;
                const rows = [];
                for (let y = 0; y < 6; y++) {
                  let white = 0;
                  for (let x = 0; x < 620; x++) if (d[4 * (y * 620 + x)] === 255 && d[4 * (y * 620 + x) + 1] === 255 && d[4 * (y * 620 + x) + 2] === 255) white++;
                  rows.push(white);
                }
                return rows;''')
            self.assertEqual(rows[2], rows[3], rows)
            self.assertGreater(rows[2], 500, rows)
            self.assertEqual(rows[0:2] + rows[4:6], [2, 2, 2, 2], rows)
        finally:
            driver.quit()
            shutil.rmtree(profile, ignore_errors=True)


class PhoneTyping(PageCase):
    """Typing into the fields on the phone, with a finger."""

    def setUp(self):
        emulate_phone(self.driver)
        super().setUp()

    def tearDown(self):
        emulate_phone(self.driver, False)

    def centre(self, id_):
        self.js('document.getElementById(arguments[0]).scrollIntoView({block: "center"})', id_)
        return self.js('const r = document.getElementById(arguments[0]).getBoundingClientRect();'
                       'return [r.left + r.width / 2, r.top + r.height / 2]', id_)

    def selection(self):
        return self.js('const e = document.activeElement; return [e.id, e.selectionStart, e.selectionEnd]')

    def test_digits_first_the_other_characters_at_hand_and_a_tap_places_the_caret(self):
        self.assertEqual(self.js('return lumira.shell.fields.map((f) => f.inputMode)'), ['decimal'] * 7)
        self.assertTrue(self.js('return document.getElementById("entry_keys").hidden'))
        x, y = self.centre('E_c2')
        tap(self.driver, x, y)
        self.wait_for(lambda d: self.selection() == ['E_c2', 0, 12])  # entered: the whole text, to type over
        row = self.js('const r = document.getElementById("entry_keys").getBoundingClientRect();'
                      'return [r.top, r.bottom, innerHeight, Array.from(document.querySelectorAll("#entry_keys button"),'
                      ' (b) => [b.textContent, b.getAttribute("aria-label"), b.offsetWidth >= 44 && b.offsetHeight >= 44])]')
        self.assertAlmostEqual(row[1], row[2], delta=1)  # at the bottom of what is seen
        self.assertEqual(row[3], [['E', 'E: Zehnerpotenz', True], ['−', 'Minus', True], ['/', 'Bruchstrich', True],
                                  [',', 'Komma', True]])
        # A tap inside the field it is in places the caret: nothing checked, nothing selected.
        x, y = self.centre('E_c2')
        tap(self.driver, x - 20, y)
        self.wait_for(lambda d: self.selection()[1] == self.selection()[2])
        self.assertEqual(self.selection()[0], 'E_c2')
        self.assertFalse(self.js('return document.getElementById("box").open'))
        # The row types at the caret and leaves the focus in the field.
        self.js('const e = document.getElementById("E_c2"); e.value = "3"; e.setSelectionRange(1, 1);')
        for i in (2, 0, 1):  # "/", "E", "-"
            bx, by = self.centre('entry_key_%d' % i)
            tap(self.driver, bx, by)
        self.wait_for(lambda d: self.el('E_c2').get_attribute('value') == '3/E-')
        self.assertEqual(self.selection(), ['E_c2', 4, 4])

    def test_a_tap_beside_the_field_applies_its_value(self):
        x, y = self.centre('E_u1')
        tap(self.driver, x, y)
        self.wait_for(lambda d: self.selection()[0] == 'E_u1')
        self.js('document.getElementById("E_u1").value = "4"')
        # The black margin beside the field, at the page's left edge.
        self.assertEqual(self.js('return document.elementFromPoint(3, arguments[0]).id', y), 'client')
        tap(self.driver, 3, y)
        self.wait_for(lambda d: self.el('E_u1').get_attribute('value') == ' 4.0000E+000')
        self.assertNotEqual(self.js('return document.activeElement.id'), 'E_u1')
        self.assertTrue(self.js('return document.getElementById("entry_keys").hidden'))


if __name__ == '__main__':
    PAGE = page_from_argv()
    unittest.main(verbosity=2)
