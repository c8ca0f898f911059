#!/usr/bin/python3
"""The reference to compare with on the page, in headless Chromium (offline): F8 keeps the state,
the picture draws the reference's curves in their colour, the address and the description carry
it, a link with it opens it again, Shift+F8 and the menu remove it.

    reference_test.py <build/web/index.html>
"""
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.action_chains import ActionChains

from browser import PageCase, page_from_argv, wait_until_ready

CHARACTERISTIC = (14, 24, 337, 347)   # the i(u) square, a pixel wider for the pen
CURRENT = (364, 24, 687, 347)         # the i(t) square
REFERENCE = 0x8080D0                  # the reference's colour in the normal scheme

# How many pixels of a rectangle of the picture have colour c.
COUNT_JS = r'''
const [box, colour] = arguments;
const c = document.getElementById('picture');
const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
let n = 0;
for (let y = box[1]; y < box[3]; y++)
  for (let x = box[0]; x < box[2]; x++) {
    const i = 4 * (y * c.width + x);
    if (((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]) === colour) n++;
  }
return n;
'''


class Reference(PageCase):
    def count(self, box):
        return self.js(COUNT_JS, list(box), REFERENCE)

    def kept(self):
        return self.js('return window.lumira.reference.kept()')

    def key(self, key, shift=False):
        chain = ActionChains(self.driver)
        if shift:
            chain.key_down(Keys.SHIFT)
        chain.send_keys(key)
        if shift:
            chain.key_up(Keys.SHIFT)
        chain.perform()

    def enter(self, field, text):
        e = self.el(field)
        e.click()
        e.send_keys(Keys.CONTROL, 'a')
        e.send_keys(text + Keys.ENTER)

    def test_keys_picture_address_description_and_menu(self):
        ids = [c['id'] for c in self.js('return window.lumira.menu.commands()')]
        self.assertIn('keep_reference', ids)
        self.assertIn('clear_reference', ids)
        self.assertEqual(self.count(CHARACTERISTIC) + self.count(CURRENT), 0)

        self.el('B_linien').send_keys('')  # the focus on the page, outside a field
        self.key(Keys.F8)
        self.wait_for(lambda d: self.kept())
        self.assertEqual(self.el('notice').get_attribute('textContent'), 'Der Zustand ist als Vergleich festgehalten.')
        self.wait_for(lambda d: '&ref_u0=2&' in self.js('return location.hash'))
        self.enter('E_c3', '0')
        self.wait_for(lambda d: self.count(CHARACTERISTIC) > 300 and self.count(CURRENT) > 300)
        self.wait_for(lambda d: '&ref_c3=3,2E-5&' in self.js('return location.hash') and '&c3=0&' in self.js('return location.hash'))
        part = self.el('picture_part_reference').get_attribute('textContent')
        self.assertTrue(part.startswith('Vergleich mit dem festgehaltenen Zustand'), part)
        self.assertIn('Differenz', part)

        # The address opens the reference again in a new page.
        address = self.js('return location.href')
        self.driver.get('about:blank')
        self.driver.get(address)
        wait_until_ready(self.driver)
        self.assertTrue(self.kept())
        self.wait_for(lambda d: self.count(CHARACTERISTIC) > 300)

        self.el('B_linien').send_keys('')
        self.key(Keys.F8, shift=True)
        self.wait_for(lambda d: not self.kept())
        self.assertEqual(self.el('notice').get_attribute('textContent'), 'Der Vergleich ist gelöscht.')
        self.wait_for(lambda d: 'ref_' not in self.js('return location.hash'))
        self.assertEqual(self.count(CHARACTERISTIC) + self.count(CURRENT), 0)
        self.assertEqual(len(self.driver.find_elements('id', 'picture_part_reference')), 0)

        # Through the menu as well.
        self.assertTrue(self.js('return window.lumira.menu.run("keep_reference")'))
        self.assertTrue(self.kept())
        self.assertTrue(self.js('return window.lumira.menu.run("clear_reference")'))
        self.assertFalse(self.kept())


if __name__ == '__main__':
    page_from_argv()
    unittest.main(verbosity=2)
