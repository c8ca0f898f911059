#!/usr/bin/python3
"""The page offline, installable and zipped, in headless Chromium (offline; a local server).

    offline_test.py <build/web> <cmake>

The build folder is served from copies on 127.0.0.1 by Python's http.server; cmake runs the
build's own step that names the worker's cache, on a changed copy, as a rebuild would.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile
import zlib

from browser import PageCase, Server, start_browser, wait_until_ready

HERE = os.path.dirname(os.path.abspath(__file__))
WEB_SOURCE = os.path.dirname(HERE)
BUILD = None
CMAKE = None
PAGE_FILES = {'index.html', 'lumira.css', 'lumira.js', 'lumira.wasm', 'lumira-wasm.js', 'sw.js', 'manifest.webmanifest',
              'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'}
FUCHSIA = 0xFF00FF
CHARACTERISTIC = (15, 25, 336, 346)

# Pixels of one colour in a rectangle of the picture: the first picture is there.
COUNT_JS = r'''
const [colour, box] = arguments;
const d = document.getElementById('picture').getContext('2d').getImageData(box[0], box[1], box[2] - box[0], box[3] - box[1]).data;
let n = 0;
for (let i = 0; i < d.length; i += 4) if (((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]) === colour) n++;
return n;
'''
CACHES_JS = 'const done = arguments[0]; caches.keys().then(done, (e) => done(String(e)))'


def build_name(folder):
    """The build's name that the worker carries (its cache name ends with it)."""
    with open(os.path.join(folder, 'sw.js'), encoding='utf-8') as f:
        for line in f:
            if line.startswith('const BUILD = '):
                return line.split("'")[1]
    raise AssertionError('sw.js names no build')


def png_facts(path):
    """Width, height and the top left pixel (RGBA) of an 8-bit RGB or RGBA PNG. That pixel is
    stored as it is under every row filter, having no neighbours above or to the left."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header
    assert depth == 8 and colour_type in (2, 6), (path, depth, colour_type)
    raw = zlib.decompressobj().decompress(idat, 5)
    return width, height, tuple(raw[1:4]) + ((raw[4],) if colour_type == 6 else (255,))


class Offline(PageCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.tmp = tempfile.mkdtemp(prefix='lumira-offline-')

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def setUp(self):
        self.driver.get_log('browser')  # drop what earlier tests left

    def copy_of_build(self, name):
        folder = os.path.join(self.tmp, name)
        os.mkdir(folder)
        for f in PAGE_FILES:
            shutil.copy2(os.path.join(BUILD, f), folder)
        return folder

    def load(self, url):
        self.driver.get(url)
        wait_until_ready(self.driver)
        self.assertGreater(self.js(COUNT_JS, FUCHSIA, CHARACTERISTIC), 300)  # the characteristic drawn

    def caches(self):
        return self.driver.execute_async_script(CACHES_JS)

    def marker(self):
        return self.js('const m = document.querySelector("meta[name=lumira-test-build]"); return m && m.content')

    def test_served_page_works_offline_and_a_rebuild_replaces_it(self):
        first = self.copy_of_build('first')
        server = Server(first)
        port = server.port
        url = f'http://127.0.0.1:{port}/index.html'
        prefix = f'lumira http://127.0.0.1:{port}/ '
        try:
            self.load(url)
            # The worker claims the page that registered it, once it holds the build's files.
            self.wait_for(lambda d: d.execute_script('return !!navigator.serviceWorker.controller'))
            self.assertEqual(self.caches(), [prefix + build_name(first)])
            # The worker takes the page's files from the HTTP cache, asking the server only
            # whether they changed, and leaves the module as text (the disk's) alone.
            answered = list(server.answered)
            for name in ('index.html', 'lumira.js', 'lumira.wasm'):
                with self.subTest(name=name):
                    self.assertEqual([code for path, code in answered if path == '/' + name], [200, 304])
            self.assertNotIn('/lumira-wasm.js', [path for path, _ in answered])
        finally:
            server.stop()

        # The network gone: the page and the folder's address open from the worker's cache.
        for address in (url, url + '?from=desktop', f'http://127.0.0.1:{port}/'):
            with self.subTest(address=address):
                self.load(address)
        self.assertIsNone(self.marker())

        # A rebuild: a changed page, and the build's own step names the worker anew.
        second = self.copy_of_build('second')
        with open(os.path.join(second, 'index.html'), encoding='utf-8') as f:
            html = f.read()
        with open(os.path.join(second, 'index.html'), 'w', encoding='utf-8') as f:
            f.write(html.replace('<head>', '<head>\n<meta name="lumira-test-build" content="second">', 1))
        subprocess.run([CMAKE, f'-DDIR={second}', f'-DTEMPLATE={os.path.join(WEB_SOURCE, "sw.js.in")}', '-P',
                        os.path.join(WEB_SOURCE, 'offline_stamp.cmake')], check=True)
        self.assertNotEqual(build_name(second), build_name(first))

        server = Server(second, port)
        try:
            # The very next load shows the new build: the worker asks the server first. That
            # load also makes the browser fetch sw.js, find it changed and install the new
            # worker, which takes over at once and drops the first build's cache.
            self.load(url)
            self.assertEqual(self.marker(), 'second')
            self.wait_for(lambda d: d.execute_async_script(CACHES_JS) == [prefix + build_name(second)])
        finally:
            server.stop()
        self.load(url)  # offline again: the new build, from the new cache
        self.assertEqual(self.marker(), 'second')
        self.assertEqual(self.driver.get_log('browser'), [])

    def test_manifest_makes_the_served_page_installable(self):
        with open(os.path.join(BUILD, 'manifest.webmanifest'), encoding='utf-8') as f:
            manifest = json.load(f)
        self.assertEqual((manifest['start_url'], manifest['scope'], manifest['display'], manifest['lang']),
                         ('index.html', './', 'standalone', 'de'))
        for key in ('name', 'short_name', 'description', 'theme_color', 'background_color'):
            self.assertTrue(manifest[key].strip(), key)
        pngs = {}
        for icon in manifest['icons']:
            path = os.path.join(BUILD, icon['src'])
            with self.subTest(icon=icon['src']):
                self.assertTrue(os.path.isfile(path))
                if icon['type'] == 'image/png':
                    width, height, corner = png_facts(path)
                    self.assertEqual(icon['sizes'], f'{width}x{height}')
                    pngs[(icon['sizes'], icon.get('purpose', 'any'))] = corner
        self.assertEqual(set(pngs), {('192x192', 'any'), ('512x512', 'any'), ('512x512', 'maskable')})
        # The plain icon keeps the SVG's rounded corners; the maskable one is ground to its edges.
        self.assertEqual(pngs[('512x512', 'any')][3], 0)
        self.assertEqual(pngs[('512x512', 'maskable')], (0x10, 0x14, 0x18, 255))

        # Chromium's own verdict on the served page.
        server = Server(self.copy_of_build('installable'))
        try:
            self.load(f'http://127.0.0.1:{server.port}/index.html')
            self.wait_for(lambda d: d.execute_script('return !!navigator.serviceWorker.controller'))
            read = self.driver.execute_cdp_cmd('Page.getAppManifest', {})
            self.assertTrue(read['url'].endswith('/manifest.webmanifest'), read['url'])
            self.assertEqual(read['errors'], [])
            self.assertEqual(self.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})['installabilityErrors'], [])
        finally:
            server.stop()

    def test_zip_holds_the_page_which_opens_from_disk_without_worker_or_complaint(self):
        with zipfile.ZipFile(os.path.join(BUILD, 'lumira-web.zip')) as z:
            self.assertEqual(set(z.namelist()), PAGE_FILES)  # all at the root, index.html the main file
            for name in PAGE_FILES:
                with open(os.path.join(BUILD, name), 'rb') as f:
                    self.assertEqual(z.read(name), f.read(), name)
            folder = os.path.join(self.tmp, 'unzipped')
            z.extractall(folder)
        self.load('file://' + os.path.join(folder, 'index.html'))
        self.assertIsNone(self.js('return document.querySelector("link[rel=manifest]")'))
        self.assertIsNone(self.js('return navigator.serviceWorker ? navigator.serviceWorker.controller : null'))
        self.assertEqual(self.driver.get_log('browser'), [])


if __name__ == '__main__':
    BUILD = os.path.abspath(sys.argv.pop(1))
    CMAKE = sys.argv.pop(1)
    unittest.main(verbosity=2)
