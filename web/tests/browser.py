"""Headless Chromium for the page's tests (Debian's chromium and chromedriver, offline)."""
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


def start_browser(width=1280, height=900, scale=1, downloads=None):
    """A fresh browser with its own profile; downloads, when given, land in that folder unasked."""
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    profile = tempfile.mkdtemp(prefix='lumira-chromium-')
    for arg in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
                '--disable-dev-shm-usage', f'--force-device-scale-factor={scale}', f'--window-size={width},{height}',
                f'--user-data-dir={profile}'):
        options.add_argument(arg)
    if downloads:
        options.add_experimental_option('prefs', {
            'download.default_directory': downloads,
            'download.prompt_for_download': False,
            'download.directory_upgrade': True,
            'safebrowsing.enabled': False,
        })
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.set_script_timeout(30)
    return driver, profile


def wait_until_ready(driver, timeout=10):
    WebDriverWait(driver, timeout).until(lambda d: d.execute_script('return window.lumira && window.lumira.ready'))
