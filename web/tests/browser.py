"""Headless Chromium through WebDriver for the page's tests: a fresh profile per browser,
downloads into a folder of the test's own, and helpers to wait for the page's frames."""
import contextlib
import functools
import json
import http.server
import os
import shutil
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Browser:
    def __init__(self, width=1000, height=800, scale=1, mobile=False, languages=None):
        self.profile = tempfile.mkdtemp(prefix='tomoveil-chromium-')
        self.downloads = tempfile.mkdtemp(prefix='tomoveil-downloads-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--enable-unsafe-swiftshader',
                     '--user-data-dir=' + self.profile, '--allow-file-access-from-files',
                     f'--window-size={width},{height}', f'--force-device-scale-factor={scale}']:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        if mobile:
            options.add_experimental_option('mobileEmulation', {
                'deviceMetrics': {'width': width, 'height': height, 'pixelRatio': scale,
                                  'touch': True}})
        if languages:  # the languages the browser asks pages for, most wanted first
            options.add_argument('--lang=' + languages.split(',')[0])
            options.add_argument('--accept-lang=' + languages)
        options.add_experimental_option('prefs', {
            **({'intl.accept_languages': languages} if languages else {}),
            'download.default_directory': self.downloads,
            'download.prompt_for_download': False,
            'profile.default_content_setting_values.automatic_downloads': 1,
        })
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
        self.driver.set_script_timeout(180)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': self.downloads})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def frames(self):
        return int(self.js('return Number(document.documentElement.dataset.frames || 0)'))

    def wait(self, condition, timeout=20, what='the page'):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.02)
        raise AssertionError(f'timed out waiting for {what}')

    def open(self, url):
        # A fresh load: a new address that differs in its fragment alone would not load again.
        self.driver.get('about:blank')
        self.driver.get(url)
        self.wait(lambda: self.frames() > 0, what='the first picture')
        self.settle()

    def settle(self, timeout=20):
        """Waits until the worker has answered everything sent so far, the answer is painted and
        the address holds it."""
        self.wait(lambda: self.js(
            'const d = document.documentElement.dataset;'
            'return d.painted === d.sent && d.scanning === "false" && !Number(d.reading || 0)'
            ' && d.address !== "behind"'),
            timeout, what='the last frame')


def build_folder():
    return os.path.abspath(os.environ.get('TOMOVEIL_WEB_BUILD', 'build-web'))


def single_file_url():
    return 'file://' + os.path.join(build_folder(), 'tomoveil.html')


@contextlib.contextmanager
def opened_in_language(browser, code, catalogue):
    """Opens the single-file page with one more catalogue, {'name': ..., 'messages': ...}, under
    the language code, and in it at seed 7; the page lasts until the block ends."""
    with open(single_file_url()[len('file://'):], encoding='utf-8') as f:
        html = f.read()
    start = html.index('const TOMOVEIL_CATALOGUES = ')
    html = (html[:start] + 'const TOMOVEIL_CATALOGUES = Object.assign({' + code + ': ' +
            json.dumps(catalogue, ensure_ascii=False) + '}, ' +
            html[start + len('const TOMOVEIL_CATALOGUES = '):].replace('\n};\n', '\n});\n', 1))
    with tempfile.TemporaryDirectory(dir=build_folder()) as folder:
        page = os.path.join(folder, code + '.html')
        with open(page, 'w', encoding='utf-8') as f:
            f.write(html)
        browser.driver.get('about:blank')
        browser.open('file://' + page + '?lang=' + code + '#seed=7')
        browser.settle()
        yield


class BrowserTest(unittest.TestCase):
    """Tests sharing one laptop-sized browser."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(width=1100, height=860)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()


class Server:
    """The page's folder served over HTTP on 127.0.0.1, as any static web server would."""

    def __init__(self, folder, isolated=False):
        handler = functools.partial(IsolatingHandler if isolated else QuietHandler,
                                    directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class IsolatingHandler(QuietHandler):
    """Serves the page cross-origin isolated, as its threads need."""

    def end_headers(self):
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        super().end_headers()


def accessible(browser, element_id):
    """The accessibility tree's node of the element: its role, name and description."""
    document = browser.driver.execute_cdp_cmd('DOM.getDocument', {})
    node = browser.driver.execute_cdp_cmd('DOM.querySelector', {
        'nodeId': document['root']['nodeId'], 'selector': '#' + element_id})
    found = browser.driver.execute_cdp_cmd('Accessibility.getPartialAXTree', {
        'nodeId': node['nodeId'], 'fetchRelatives': False})['nodes'][0]
    value = lambda key: found.get(key, {}).get('value', '')
    return value('role'), value('name'), value('description')
