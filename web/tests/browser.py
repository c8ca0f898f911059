"""Headless Chromium for the page's tests (Debian's chromium and chromedriver, offline)."""
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait


def start_browser(width=1280, height=900, scale=1, downloads=None, lang='de-DE'):
    """A fresh browser with its own profile; downloads, when given, land in that folder unasked.
    Its preferred language is `lang` (navigator.languages), German unless a test asks otherwise."""
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    profile = tempfile.mkdtemp(prefix='lumira-chromium-')
    for arg in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
                '--disable-dev-shm-usage', f'--force-device-scale-factor={scale}', f'--window-size={width},{height}',
                f'--user-data-dir={profile}', f'--lang={lang}'):
        options.add_argument(arg)
    prefs = {'intl.accept_languages': f'{lang},{lang.split("-")[0]}'}
    if downloads:
        prefs.update({
            'download.default_directory': downloads,
            'download.prompt_for_download': False,
            'download.directory_upgrade': True,
            'safebrowsing.enabled': False,
        })
    options.add_experimental_option('prefs', prefs)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(30)
    return driver, profile


def wait_until_ready(driver, timeout=10):
    WebDriverWait(driver, timeout, poll_frequency=0.02).until(
        lambda d: d.execute_script('return window.lumira && window.lumira.ready'))


def page_from_argv():
    """The page named first on the command line, as a file:// address for every PageCase."""
    PageCase.page = 'file://' + os.path.abspath(sys.argv.pop(1))
    return PageCase.page


class PageCase(unittest.TestCase):
    """One browser for the class; the page loaded afresh for each test."""
    page = None
    browser_options = {}

    @classmethod
    def setUpClass(cls):
        cls.driver, cls.profile = start_browser(**cls.browser_options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.driver.get(self.page)
        wait_until_ready(self.driver)

    def wait_for(self, condition, timeout=10):
        return WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(condition)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def el(self, id_):
        return self.driver.find_element(By.ID, id_)


PHONE = {'width': 390, 'height': 844, 'deviceScaleFactor': 3, 'mobile': True}


def emulate_phone(driver, on=True):
    """The phone the page is tried on: 390 x 844 CSS px at 3 device px, with touch input
    (a finger's pointer, coarse); off again with on=False."""
    if on:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', PHONE)
    else:
        driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': on, 'maxTouchPoints': 5})


def touch(driver, kind, x=None, y=None):
    """A finger: touchStart / touchMove at (x, y), touchEnd / touchCancel."""
    points = [] if x is None else [{'x': x, 'y': y}]
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})


def tap(driver, x, y):
    touch(driver, 'touchStart', x, y)
    touch(driver, 'touchEnd')


class Server:
    """A folder served over http on host: port 0 takes a free one, a given port comes back to the
    same origin; every response carries the given headers (a security policy, say). `answered`
    lists each request's path and status in turn."""

    def __init__(self, folder, port=0, host='127.0.0.1', headers=None):
        extra = dict(headers or {})
        answered = self.answered = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            def end_headers(self):
                for name, value in extra.items():
                    self.send_header(name, value)
                super().end_headers()

            def log_request(self, code='-', size='-'):
                answered.append((self.path, int(code)))

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=folder))
        self.port = self.httpd.server_address[1]
        self.url = f'http://{host}:{self.port}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()
