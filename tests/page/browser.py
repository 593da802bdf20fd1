"""Headless Chromium driven by Selenium for the page's tests and bench: a
fresh profile, no network services, and waits for states, never for time."""

import contextlib
import os
import shutil
import tempfile

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:  # the caller skips
    webdriver = None

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


def missing():
    """What the browser runs lack, or None."""
    if webdriver is None:
        return "python3-selenium is not installed"
    for path, package in ((CHROMIUM, "chromium"), (CHROMEDRIVER, "chromium-driver")):
        if not os.path.exists(path):
            return "%s is not installed (Debian package %s)" % (path, package)
    return None


@contextlib.contextmanager
def chromium(downloads=None):
    """A headless Chromium that saves downloads into `downloads`, unasked."""
    profile = tempfile.mkdtemp(prefix="tintor2-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ("--headless", "--disable-gpu", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--no-first-run",
                     "--disable-dev-shm-usage", "--window-size=1600,1200",
                     "--user-data-dir=" + profile):
        options.add_argument(argument)
    if downloads:
        options.add_experimental_option("prefs", {
            "download.default_directory": downloads, "download.prompt_for_download": False})
    # Chromium's sandbox refuses to run as root.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def wait_for(driver, script, timeout=60):
    """Waits until `script` (a JavaScript expression) is true, and returns it."""
    return WebDriverWait(driver, timeout).until(lambda d: d.execute_script("return " + script))


def open_page(driver, path):
    driver.get("file://" + os.path.abspath(path))
    wait_for(driver, "window.tintor2 && window.tintor2.ready")
