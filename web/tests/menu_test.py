#!/usr/bin/python3
"""The page's menu in headless Chromium: opening it, its keys, the help, the downloads
(scenario, values, pictures), scenario files opened and refused, printing.

    menu_test.py <build/web/index.html> <lumira-cli of a desktop build>
"""
import base64
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from browser import PageCase, emulate_phone, page_from_argv, tap, touch, wait_until_ready

PAGE = None
CLI = None  # the desktop's lumira-cli, whose messages the page's boxes must repeat

# The core's exports and a fingerprint of the page's picture, for "nothing changed".
STATE_JS = r'''
const d = document.getElementById('picture').getContext('2d').getImageData(0, 0, 1010, 713).data;
let h = 0;
for (let i = 0; i < d.length; i += 4) h = (Math.imul(h, 31) + (d[i] << 16 | d[i + 1] << 8 | d[i + 2])) | 0;
return {
  scenario: Module.ccall('lumira_scenario_text', 'string', [], []),
  fields: lumira.shell.fields.map((f) => f.value),
  drive: document.getElementById('rb1').checked ? 1 : 0,
  picture: h,
};'''

# The export at a scale, decoded: its size, and the picture's pixels where it is compared.
PNG_JS = r'''
const [scale, done] = arguments;
lumira.menu.pngBlob(scale).then((blob) => createImageBitmap(blob)).then((bitmap) => {
  const c = document.createElement('canvas');
  c.width = bitmap.width; c.height = bitmap.height;
  const x = c.getContext('2d');
  x.drawImage(bitmap, 0, 0);
  const e = x.getImageData(0, 0, c.width, c.height).data;
  const result = { width: c.width, height: c.height };
  if (scale === 1) {
    // Pixels that differ from the page's picture, outside the controls and inside them.
    const p = document.getElementById('picture').getContext('2d').getImageData(0, 0, 1010, 713).data;
    const origin = document.getElementById('client').getBoundingClientRect();
    const boxes = Array.from(document.querySelectorAll('#client > input, #client > button, #rg_x'))
      .map((el) => el.getBoundingClientRect()).filter((r) => r.width > 0)
      .map((r) => [r.left - origin.left, r.top - origin.top, r.right - origin.left, r.bottom - origin.top]);
    const inControl = (px, py) => boxes.some((b) => px >= b[0] && px < b[2] && py >= b[1] && py < b[3]);
    result.outside = 0; result.inside = 0;
    for (let py = 0; py < 713; py++)
      for (let px = 0; px < 1010; px++) {
        const i = 4 * (py * 1010 + px);
        if (e[i] !== p[i] || e[i + 1] !== p[i + 1] || e[i + 2] !== p[i + 2]) {
          if (inControl(px, py)) result.inside++; else result.outside++;
        }
      }
  } else {
    // The u axis of the characteristic (row 339, x 20 … 329), white, in the rows around it.
    const rows = [];
    for (let y = 676; y < 682; y++) {
      let white = 0;
      for (let px = 40; px < 660; px++) {
        const i = 4 * (y * c.width + px);
        if (e[i] === 255 && e[i + 1] === 255 && e[i + 2] === 255) white++;
      }
      rows.push(white);
    }
    result.rows = rows;
  }
  done(result);
});'''

# Drops a file with the given name and text on the picture, as the browser hands a drop over.
DROP_JS = r'''
const [name, text] = arguments;
const dt = new DataTransfer();
dt.items.add(new File([text], name));
const picture = document.getElementById('picture');
picture.dispatchEvent(new DragEvent('dragover', { dataTransfer: dt, bubbles: true, cancelable: true }));
picture.dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));'''


def png_size(data):
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    return struct.unpack('>II', data[16:24])


class Menu(PageCase):
    @classmethod
    def setUpClass(cls):
        cls.downloads = tempfile.mkdtemp(prefix='lumira-downloads-')
        cls.files = tempfile.mkdtemp(prefix='lumira-files-')
        cls.browser_options = {'downloads': cls.downloads}
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        for d in (cls.downloads, cls.files):
            shutil.rmtree(d, ignore_errors=True)

    def setUp(self):
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        super().setUp()

    def state(self):
        return self.js(STATE_JS)

    def keys(self, *keys):
        chain = ActionChains(self.driver)
        modifiers = [k for k in keys[:-1]]
        for m in modifiers:
            chain.key_down(m)
        chain.send_keys(keys[-1])
        for m in reversed(modifiers):
            chain.key_up(m)
        chain.perform()

    def downloaded(self, name, timeout=10):
        """The bytes of a download once the browser has finished it: the file is there, no part
        of a download is left in the folder, and its size held between two looks (the browser
        may make the file before it has written all of it)."""
        path = os.path.join(self.downloads, name)
        seen = [None]

        def complete(_):
            if not os.path.exists(path) or any(n.endswith('.crdownload') for n in os.listdir(self.downloads)):
                return False
            size = os.path.getsize(path)
            done = size > 0 and size == seen[0]
            seen[0] = size
            return done
        WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(complete)
        with open(path, 'rb') as f:
            return f.read()

    def menu_items(self):
        return self.js('return Array.from(document.querySelectorAll("#menu [role=menuitem]"))'
                       '.map((e) => [e.dataset.command, e.firstChild.textContent])')

    def focused_command(self):
        return self.js('return document.activeElement.dataset.command || document.activeElement.id')

    def open_file(self, name, data):
        path = os.path.join(self.files, name)
        with open(path, 'wb') as f:
            f.write(data)
        self.js('document.getElementById("scenario_file").hidden = false')
        self.el('scenario_file').send_keys(path)

    def box(self):
        return self.js('const b = document.getElementById("box"); return b.open ? '
                       '[document.getElementById("box_title").textContent, document.getElementById("box_text").textContent] : null')

    # ---------------------------------------------------------------- the menu

    def test_menu_by_right_click_and_by_the_button_with_arrow_keys_and_escape(self):
        before = self.state()
        self.el('E_u1').click()
        ActionChains(self.driver).context_click(self.el('picture')).perform()
        self.assertTrue(self.js('return !document.getElementById("menu").hidden'))
        self.assertEqual(self.el('menu').get_attribute('role'), 'menu')
        items = self.menu_items()
        # The desktop's commands in its order, without what the browser itself does.
        self.assertEqual([i[0] for i in items],
                         ['copy_picture', 'copy_values', 'save_picture', 'save_values', 'print', 'spectrum', 'overlay',
                          'teaching', 'sweep', 'keep_reference', 'clear_reference', 'shape'] + ['example.%d' % i for i in range(5)] +
                         ['open', 'save', 'copy_link', 'language', 'help'])
        self.assertEqual(items[2][1], 'Bild speichern unter …')
        # The desktop's separators, where a command of the page follows them.
        self.assertEqual(self.js('return Array.from(document.querySelectorAll("#menu [role=separator]"))'
                                 '.map((s) => s.nextElementSibling.dataset.command)'), ['save_picture', 'spectrum', 'example.0', 'language', 'help'])
        ActionChains(self.driver).send_keys(Keys.ARROW_DOWN).perform()
        self.assertEqual(self.focused_command(), 'copy_picture')
        ActionChains(self.driver).send_keys(Keys.ARROW_UP).perform()
        self.assertEqual(self.focused_command(), 'help')
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertTrue(self.js('return document.getElementById("menu").hidden'))
        self.assertEqual(self.js('return document.activeElement.id'), 'E_u1')  # back, and not checked
        self.assertIsNone(self.box())

        self.el('menu_button').click()
        self.assertEqual(self.el('menu_button').get_attribute('aria-expanded'), 'true')
        self.assertEqual(self.focused_command(), 'copy_picture')
        ActionChains(self.driver).send_keys(Keys.END).send_keys(Keys.ARROW_UP).send_keys(Keys.ARROW_UP) \
            .send_keys(Keys.ARROW_UP).perform()
        self.assertEqual(self.focused_command(), 'save')
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.downloaded('szenario.lumira').decode(), before['scenario'])
        self.assertTrue(self.js('return document.getElementById("menu").hidden'))

        # From the keyboard alone: Shift+F10 in a field.
        self.el('E_c2').click()
        self.keys(Keys.SHIFT, Keys.F10)
        self.assertEqual(self.focused_command(), 'copy_picture')
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(self.js('return document.activeElement.id'), 'E_c2')
        self.assertTrue(self.js('return document.getElementById("menu").hidden'))
        self.assertEqual(self.state(), before)  # the menu left the picture and the state alone

    def test_the_menu_button_covers_no_drawing(self):
        # The picture's pixels under the button: one colour, the window's, in every scheme and
        # with the widest texts the panels and headings get.
        under = r'''
            const b = document.getElementById('menu_button').getBoundingClientRect();
            const o = document.getElementById('client').getBoundingClientRect();
            const x = Math.floor(b.left - o.left) - 2, y = Math.max(0, Math.floor(b.top - o.top) - 2);
            const d = document.getElementById('picture').getContext('2d')
              .getImageData(x, y, Math.ceil(b.width) + 4, Math.ceil(b.height) + 4).data;
            const colours = new Set();
            for (let i = 0; i < d.length; i += 4) colours.add(d[i] << 16 | d[i + 1] << 8 | d[i + 2]);
            return [x + Math.ceil(b.width) + 4 <= 1010, Array.from(colours)];'''
        states = [
            ('defaults', {}, []),
            ('inverted, mono', {}, ['B_invertieren', 'B_sw']),
            ('wide numbers, cosine', {'E_u0': '-1/3', 'E_u1': '-1234.5', 'E_c0': '-1e-17', 'E_c4': '-3/7'}, ['rb1']),
        ]
        for name, values, clicks in states:
            with self.subTest(state=name):
                self.driver.get(PAGE)
                wait_until_ready(self.driver)
                for field, text in values.items():
                    e = self.el(field)
                    e.click()
                    e.send_keys(Keys.CONTROL, 'a')
                    e.send_keys(text + Keys.TAB)
                    self.assertIsNone(self.box(), text)
                for c in clicks:
                    self.el(c).click()
                inside, colours = self.js(under)
                self.assertTrue(inside)
                self.assertEqual(len(colours), 1, [f'{c:06X}' for c in colours])

    def test_f1_shows_the_help_with_every_command(self):
        self.keys(Keys.F1)
        self.assertTrue(self.js('return document.getElementById("help").open'))
        rows = self.js('return Array.from(document.getElementById("help_commands").rows)'
                       '.map((r) => Array.from(r.cells).map((c) => c.textContent))')
        # Every command the page has, and the browser's own: "Teilen …" only where the
        # browser has a share sheet (not this one).
        commands = [c['text'] for c in self.js('return lumira.menu.commands()') if c['id'] != 'share_link']
        self.assertEqual(len(commands), 26)
        self.assertEqual([r[0] for r in rows[:len(commands)]], commands)
        by_text = {r[0]: r for r in rows}
        self.assertEqual(by_text['Werte kopieren'][1], 'Strg+Umschalt+W (auf der Seite: Strg+Alt+W)')
        self.assertEqual(by_text['Drucken …'][1], 'Strg+P')
        self.assertEqual(by_text['Hilfe'][1], 'F1')
        self.assertIn('der Browser selbst', by_text['Vollbild'][2])
        self.assertTrue(any(r[1] == 'Datei auf die Seite ziehen' for r in rows))
        self.assertTrue(any(r[1].startswith('↑ / ↓') for r in rows))
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(self.js('return document.getElementById("help").open'))

    def test_keys_run_the_commands_but_not_while_a_box_is_up(self):
        # Ctrl+Shift+E offers CSV for a spreadsheet, JSON and the exact CSV; the CSVs are the
        # core's, named as the page names them.
        self.keys(Keys.CONTROL, Keys.SHIFT, 'e')
        self.assertTrue(self.js('return document.getElementById("choice").open'))
        self.el('choice_0').click()
        csv = self.downloaded('werte.csv').decode()
        self.assertTrue(csv.startswith('\ufeffUo/V;U1/V;'))  # the byte order mark kept
        # (a string read from the core drops the byte order mark)
        self.assertEqual(csv[1:], self.js('return Module.ccall("lumira_values_csv", "string", ["number"], [0])'))
        self.assertEqual(csv.count('\n'), 3 + 641)
        os.remove(os.path.join(self.downloads, 'werte.csv'))  # else the browser names the next one "werte (1).csv"
        self.keys(Keys.CONTROL, Keys.SHIFT, 'e')
        self.el('choice_2').click()
        exact = self.downloaded('werte.csv').decode()
        self.assertEqual(exact, self.js('return Module.ccall("lumira_values_csv", "string", ["number"], [1])'))
        self.assertTrue(exact.startswith('Uo/V,U1/V,'))
        self.keys(Keys.CONTROL, Keys.SHIFT, 'e')
        self.el('choice_1').click()
        analysis = json.loads(self.downloaded('werte.json'))
        self.assertEqual(analysis['scenario']['drive'], 'sin')

        # A refused entry's box is up: Ctrl+S neither saves nor lets the browser save the page.
        e = self.el('E_u0')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('x' + Keys.ENTER)
        self.assertIsNotNone(self.box())
        self.keys(Keys.CONTROL, 's')
        self.keys(Keys.F1)
        time.sleep(0.5)  # neither a download nor the help may come meanwhile: a fixed time for what must not happen
        self.assertFalse(os.path.exists(os.path.join(self.downloads, 'szenario.lumira')))
        self.assertFalse(self.js('return document.getElementById("help").open'))

    def test_copy_values_with_the_clipboard_and_without(self):
        expected = self.js('return Module.ccall("lumira_values_text", "string", [], [])')
        self.assertIn('U eff', expected)
        for way in ('clipboard', 'fallback'):
            with self.subTest(way=way):
                self.driver.get(PAGE)
                wait_until_ready(self.driver)
                if way == 'clipboard':
                    self.js('window.copied = null; navigator.clipboard.writeText = async (t) => { window.copied = t; };')
                else:
                    self.js('''window.copied = null;
                               Object.defineProperty(navigator, 'clipboard', { value: undefined });
                               document.addEventListener('copy', (e) => {
                                 const a = e.target;
                                 window.copied = a.value.slice(a.selectionStart, a.selectionEnd);
                               });''')
                self.keys(Keys.CONTROL, Keys.ALT, 'w')
                WebDriverWait(self.driver, 5).until(lambda d: self.js('return window.copied') is not None)
                self.assertEqual(self.js('return window.copied'), expected)
                self.assertIsNone(self.box())

    def test_copy_picture_puts_a_png_of_the_page_on_the_clipboard(self):
        self.js('''window.copied = null;
                   navigator.clipboard.write = async (items) => {
                     const blob = await items[0].getType('image/png');
                     const bitmap = await createImageBitmap(blob);
                     window.copied = [items[0].types, bitmap.width, bitmap.height];
                   };''')
        self.keys(Keys.CONTROL, Keys.ALT, 'c')
        WebDriverWait(self.driver, 5).until(lambda d: self.js('return window.copied') is not None)
        self.assertEqual(self.js('return window.copied'), [['image/png'], 1010, 713])

    def test_a_key_given_during_the_construction_runs_after_it(self):
        before = self.state()['fields']
        self.js('lumira.pauseScale = 0.05')
        self.el('B_linien').click()
        self.assertTrue(self.js('return lumira.constructing'))
        self.keys(Keys.CONTROL, 's')
        self.assertTrue(self.js('return lumira.constructing && lumira.menu.lastDownload === null'))
        WebDriverWait(self.driver, 20).until(lambda d: not self.js('return lumira.constructing'))
        self.assertEqual(self.downloaded('szenario.lumira').decode(), self.state()['scenario'])
        self.assertEqual(self.state()['fields'], before)  # nothing typed anywhere

    def test_the_explore_commands_when_the_page_has_them(self):
        self.js('''window.calls = [];
                   lumira.explore = { openSpectrum() { calls.push('spectrum'); },
                                      chooseExample(i) { calls.push(i); } };''')
        self.el('menu_button').click()
        items = self.menu_items()
        self.assertEqual([i[0] for i in items],
                         ['copy_picture', 'copy_values', 'save_picture', 'save_values', 'print', 'spectrum', 'teaching',
                          'sweep', 'keep_reference', 'clear_reference', 'example.0', 'example.1', 'example.2', 'example.3',
                          'example.4', 'open', 'save', 'copy_link', 'language', 'help'])
        self.assertEqual(items[11][1], 'Beispiel: Ohmscher Widerstand')
        self.js('document.querySelector("#menu [data-command=\'example.2\']").click()')
        self.el('menu_button').click()
        self.js('document.querySelector("#menu [data-command=spectrum]").click()')
        self.assertEqual(self.js('return calls'), [2, 'spectrum'])

    def test_after_a_fault_the_fields_keep_their_texts_and_the_menu_opens(self):
        # A value that passes its check but overflows the redraw, typed or in the link at start
        # (where the fault comes before the redraw has written any field).
        for how in ('typed', 'link'):
            with self.subTest(how=how):
                self.driver.get('about:blank')
                self.driver.get(PAGE + ('#u1=1E4000' if how == 'link' else ''))
                wait_until_ready(self.driver)
                if how == 'typed':
                    e = self.el('E_u1')
                    e.click()
                    e.send_keys(Keys.CONTROL, 'a')
                    e.send_keys('1E4000' + Keys.TAB)
                WebDriverWait(self.driver, 5).until(lambda d: self.box() is not None)
                self.assertEqual(self.box()[0], 'Fehler')  # titled as every other error box
                self.el('ok').click()
                fields = self.state()['fields']
                self.assertNotIn('', fields)
                # U1 shows the value that faulted; a link with it is refused for the defaults.
                self.assertEqual(fields[1].strip(), '1E4000' if how == 'typed' else '5.0000E+000')
                self.el('menu_button').click()
                self.assertIsNone(self.box())
                self.assertTrue(self.js('return !document.getElementById("menu").hidden'))
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.assertTrue(self.js('return document.getElementById("menu").hidden'))
                self.assertIsNone(self.box())

    def test_copy_link_says_so_and_share_is_offered_where_the_browser_shares(self):
        self.js('window.copied = null; navigator.clipboard.writeText = async (t) => { window.copied = t; };')
        self.assertNotIn('share_link', [i[0] for i in (self.el('menu_button').click(), self.menu_items())[1]])
        self.js('document.querySelector("#menu [data-command=copy_link]").click()')
        WebDriverWait(self.driver, 5).until(lambda d: self.js('return window.copied') is not None)
        self.assertTrue(self.js('return window.copied').endswith(self.js('return location.hash')))
        # Seen, and said by the live region, each time.
        for _ in range(2):
            self.assertTrue(self.js('return !document.getElementById("notice").hidden'))
            self.assertEqual(self.el('notice').text, 'Der Link ist in der Zwischenablage.')
            WebDriverWait(self.driver, 3).until(
                lambda d: self.js('return document.getElementById("announce").textContent') == 'Der Link ist in der Zwischenablage.')
            self.js('document.getElementById("announce").textContent = ""; lumira.menu.run("copy_link")')
        self.js('window.shared = null; navigator.share = async (data) => { window.shared = data; };')
        self.el('menu_button').click()
        items = [i[0] for i in self.menu_items()]
        self.assertEqual(items[items.index('copy_link') + 1], 'share_link')
        self.assertEqual(dict(self.menu_items())['share_link'], 'Teilen …')
        self.js('document.querySelector("#menu [data-command=share_link]").click()')
        WebDriverWait(self.driver, 5).until(lambda d: self.js('return window.shared') is not None)
        self.assertEqual(self.js('return window.shared.url'), self.js('return location.href.split("#")[0] + lumira.link.fragment()'))

    # ---------------------------------------------------------------- scenario files

    def test_a_saved_scenario_opened_again_restores_the_state(self):
        e = self.el('E_u0')
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys('1/4' + Keys.TAB)
        self.el('rb1').click()
        self.el('B_invertieren').click()
        self.el('B_y').click()
        changed = self.state()
        self.keys(Keys.CONTROL, 's')
        saved = self.downloaded('szenario.lumira')
        self.assertEqual(saved.decode(), changed['scenario'])

        self.driver.get(PAGE)
        wait_until_ready(self.driver)
        self.assertNotEqual(self.state(), changed)
        self.open_file('szenario.lumira', saved)
        WebDriverWait(self.driver, 5).until(lambda d: self.state()['scenario'] == changed['scenario'])
        self.assertEqual(self.state(), changed)  # fields, drive and the very picture
        self.assertIsNone(self.box())

    def test_a_refused_file_shows_one_box_and_changes_nothing(self):
        valid = self.js('return Module.ccall("lumira_scenario_text", "string", [], [])')
        bad_value = valid.replace('"u1": "5"', '"u1": "abc"', 1)
        self.assertNotEqual(bad_value, valid)
        large = valid[:-2] + ' ' * (64 * 1024) + '}\n'
        repeated = valid.replace('"u1": "5"', '"u1": "2.5", "u1": "7"', 1)
        self.assertNotEqual(repeated, valid)
        cases = [
            # how, file name, bytes, what the message must name
            ('picker', 'falsch.lumira', bad_value, 'Schlüssel:   parameters.u1\n\nIhre Eingabe   abc'),
            ('drop', 'fallen.lumira', bad_value, 'Schlüssel:   parameters.u1'),
            ('drop', 'notiz.txt', 'kein Szenario', 'kein gültiges JSON: Fehler in Zeile 1'),  # no scenario: as Öffnen
            ('picker', 'gross.lumira', large, 'die Datei ist größer als 64 KB'),
            ('picker', 'notiz.txt', 'kein Szenario', 'kein gültiges JSON: Fehler in Zeile 1'),
            ('picker', 'fremd.lumira', '{"a": 1}', 'keine gültige Szenario-Datei'),
            ('picker', 'doppelt.lumira', repeated, 'Schlüssel:   parameters.u1\n\nder Schlüssel kommt mehrfach vor'),
            ('drop', 'doppelt.lumira', repeated, 'Schlüssel:   parameters.u1\n\nder Schlüssel kommt mehrfach vor'),
            ('picker', 'utf16.lumira', valid.encode('utf-16'), 'die Datei ist in UTF-16 gespeichert; speichern Sie sie als UTF-8'),
        ]
        before = self.state()
        for how, name, data, named in cases:
            with self.subTest(how=how, name=name):
                path = os.path.join(self.files, name)
                raw = data if isinstance(data, bytes) else data.encode()
                with open(path, 'wb') as f:
                    f.write(raw)
                if how == 'picker':
                    self.open_file(name, raw)
                else:
                    self.js(DROP_JS, name, data)
                WebDriverWait(self.driver, 5).until(lambda d: self.box() is not None)
                title, text = self.box()
                self.assertEqual(title, 'Fehler')
                self.assertIn(named, text)
                # The desktop's message for the same file, which it names by its whole path
                # (lumira-cli puts the option in front).
                desktop = subprocess.run([CLI, 'analyse', '--scenario', path], capture_output=True, text=True)
                self.assertEqual(desktop.returncode, 2)
                self.assertEqual('--scenario: ' + text, desktop.stderr.rstrip('\n').replace(path, name))
                self.el('ok').click()
                self.assertIsNone(self.box())  # one box only
                # Up until its close event has run the page still counts the box, and a file
                # dropped then waits for nothing.
                WebDriverWait(self.driver, 5).until(lambda d: not self.js('return lumira.shell.boxOpen()'))
                self.assertEqual(self.state(), before)

    # ---------------------------------------------------------------- pictures and printing

    def test_png_is_the_picture_at_one_and_sharp_at_two(self):
        one = self.driver.execute_async_script(PNG_JS, 1)
        self.assertEqual((one['width'], one['height']), (1010, 713))
        self.assertEqual(one['outside'], 0, one)   # pixel for pixel the page's picture
        self.assertGreater(one['inside'], 100, one)  # and the controls drawn over it

        two = self.driver.execute_async_script(PNG_JS, 2)
        self.assertEqual((two['width'], two['height']), (2020, 1426))
        rows = two['rows']
        # The 1-px u axis covers device rows 678 and 679 alike, nothing bleeds beside it but
        # the two device columns of the i axis.
        self.assertEqual(rows[2], rows[3], rows)
        self.assertGreater(rows[2], 500, rows)
        self.assertEqual(rows[0:2] + rows[4:6], [2, 2, 2, 2], rows)

        # The menu's way: the choice of 2× downloads a PNG of that size.
        ActionChains(self.driver).context_click(self.el('picture')).perform()
        self.js('document.querySelector("#menu [data-command=save_picture]").click()')
        self.assertEqual(self.el('choice_1').text, 'PNG-Bild 2× (2020 × 1426 Pixel)')
        self.el('choice_1').click()
        self.assertEqual(png_size(self.downloaded('bild.png')), (2020, 1426))

    def test_svg_parses_and_holds_the_panel_texts(self):
        ActionChains(self.driver).context_click(self.el('picture')).perform()
        self.js('document.querySelector("#menu [data-command=save_picture]").click()')
        self.el('choice_4').click()
        svg = self.downloaded('bild.svg')
        root = ET.fromstring(svg)
        self.assertEqual(root.tag, '{http://www.w3.org/2000/svg}svg')
        self.assertEqual((root.get('width'), root.get('height')), ('1010', '713'))
        texts = [re.sub(r'\s+', ' ', ''.join(t.itertext())).strip()
                 for t in root.iter('{http://www.w3.org/2000/svg}text')]
        for wanted in ('FOURIER-Koeffizienten zu i ( t )', 'Kennwerte von i ( t )', 'Scheinleistung',
                       'Statische Kennlinie i ( u )', 'Punktweise Konstruktion', '2', '1.2800E-005'):
            self.assertIn(wanted, texts)

    def test_print_puts_picture_and_values_on_one_a4_landscape_page(self):
        self.js('return lumira.menu.preparePrint()')
        pdf = base64.b64decode(self.driver.execute_cdp_cmd('Page.printToPDF', {'preferCSSPageSize': True,
                                                                            'printBackground': True})['data'])
        self.assertEqual(len(re.findall(rb'/Type\s*/Page\b(?!s)', pdf)), 1)
        box = [float(v) for v in re.search(rb'/MediaBox\s*\[([^\]]*)\]', pdf).group(1).split()]
        self.assertAlmostEqual(box[2], 841.9, delta=1)  # A4 landscape in points
        self.assertAlmostEqual(box[3], 595.3, delta=1)
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        try:
            shown = self.js('return ["Bende", "B_linien", "menu_button", "print_values", "print_picture", "E_u0"]'
                            '.map((id) => getComputedStyle(document.getElementById(id)).display !== "none")')
            # The fields' values are texts of the printed picture, not the fields themselves.
            self.assertEqual(shown, [False, False, False, True, True, False])
            self.assertIn('U eff', self.el('print_values').get_attribute('textContent'))
        finally:
            self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})


class PhoneMenu(PageCase):
    """The menu and the history on the phone, with touch."""

    def setUp(self):
        emulate_phone(self.driver)
        super().setUp()

    def tearDown(self):
        emulate_phone(self.driver, False)

    def fields(self):
        return self.js('return lumira.shell.fields.map((f) => f.value)')

    def test_a_long_press_opens_the_menu_and_lifting_the_finger_chooses_nothing(self):
        self.js('window.clicked = []; document.addEventListener("click", (e) => clicked.push(e.target.closest("[data-command]") ?'
                ' e.target.closest("[data-command]").dataset.command : e.target.id));')
        before = (self.fields(), self.js('return history.length'))
        x, y = self.js('const r = lumira.layout.views()[0].canvas.getBoundingClientRect();'
                       'return [r.left + r.width / 2, r.top + 20]')
        touch(self.driver, 'touchStart', x, y)
        self.wait_for(lambda d: self.js('return !document.getElementById("menu").hidden'), timeout=3)
        # The finger is over the menu's first item now; it moves a little and lifts.
        under = self.js('const e = document.elementFromPoint(arguments[0], arguments[1] + 8);'
                        'return e && e.closest("[data-command]") && e.closest("[data-command]").dataset.command', x, y)
        self.assertIsNotNone(under)
        touch(self.driver, 'touchMove', x, y + 8)
        touch(self.driver, 'touchEnd')
        time.sleep(0.8)  # the lifted finger's click, and one just after, must choose nothing meanwhile
        self.assertTrue(self.js('return !document.getElementById("menu").hidden'))
        self.assertEqual(self.js('return window.clicked'), [])
        self.assertEqual((self.fields(), self.js('return history.length')), before)
        self.assertFalse(self.js('return lumira.explore.spectrumOpen()'))
        # A tap afterwards chooses the item: an example, one step back with Back.
        item = self.js('const r = document.querySelector("#menu [data-command=\'example.1\']").getBoundingClientRect();'
                       'return [r.left + r.width / 2, r.top + r.height / 2]')
        tap(self.driver, *item)
        self.wait_for(lambda d: self.fields() != before[0])
        self.assertEqual(self.js('return history.length'), before[1] + 1)
        self.driver.back()
        self.wait_for(lambda d: self.fields() == before[0])

    def test_an_example_a_scenario_and_f6_are_each_one_step_back(self):
        start = self.fields()
        self.js('lumira.menu.run("example.2")')
        self.wait_for(lambda d: self.fields() != start)
        example = self.fields()
        scenario = self.js('return Module.ccall("lumira_scenario_text", "string", [], [])')
        self.js('lumira.menu.run("example.1")')
        self.js('return lumira.menu.openFile(new File([arguments[0]], "s.lumira"))', scenario)
        self.wait_for(lambda d: self.fields() == example)
        self.js('lumira.menu.run("teaching")')
        self.assertTrue(self.js('return lumira.teaching.open()'))
        self.assertIsNone(self.js('return document.getElementById("box").open ? box_text.textContent : null'))
        steps = [  # what Back shows, from the last step to the first
            ('teaching off', example, False),
            ('before the scenario', None, False),
            ('before example 1', example, False),
            ('before example 2', start, False),
        ]
        for name, fields, teaching in steps:
            with self.subTest(back=name):
                seen = self.fields()
                self.driver.back()
                if fields is None:
                    self.wait_for(lambda d: self.fields() != seen)
                else:
                    self.wait_for(lambda d: self.fields() == fields)
                self.wait_for(lambda d: self.js('return lumira.teaching.open()') == teaching)
        self.driver.forward()
        self.wait_for(lambda d: self.fields() == example)


if __name__ == '__main__':
    PAGE = page_from_argv()
    CLI = sys.argv.pop(1)
    unittest.main(verbosity=2)
