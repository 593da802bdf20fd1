// The page's browsers for its tests and bench, both driven by puppeteer-core:
// headless Chromium and Firefox ESR from Debian, each with a fresh profile,
// no network services, downloads saved unasked, and waits for states, never
// for time.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const BROWSERS = {
  chromium: { browser: 'chrome', executablePath: '/usr/bin/chromium', package: 'chromium' },
  firefox: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr', package: 'firefox-esr' },
};

let puppeteer = null;
try {
  puppeteer = require('puppeteer-core');
} catch {
  // missing() says so and the caller skips.
}

/** What a run in `name` lacks, or null. */
function missing(name) {
  if (puppeteer === null) {
    return 'puppeteer-core is not installed (tools/install-deps --test runs npm ci in tests/page)';
  }
  const wanted = BROWSERS[name];
  if (!wanted) return `no browser called ${name}`;
  if (!fs.existsSync(wanted.executablePath)) {
    return `${wanted.executablePath} is not installed (Debian package ${wanted.package})`;
  }
  return null;
}

function chromiumArguments() {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage'];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// Firefox's own calls home, off; downloads straight into the profile's
// chosen folder (set per context below).
const FIREFOX_PREFS = {
  'app.update.enabled': false,
  'browser.safebrowsing.malware.enabled': false,
  'browser.safebrowsing.phishing.enabled': false,
  'datareporting.policy.dataSubmissionEnabled': false,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'browser.download.useDownloadDir': true,
  'browser.download.always_ask_before_handling_new_types': false,
};

/**
 * Runs `body(browser)` with the named browser (`chromium` or `firefox`)
 * launched headless, and closes it after, whatever `body` does.
 */
async function withBrowser(name, body) {
  const wanted = BROWSERS[name];
  const options = {
    browser: wanted.browser,
    executablePath: wanted.executablePath,
    headless: true,
    defaultViewport: { width: 1600, height: 1200 },
    protocolTimeout: 120000,
  };
  if (name === 'chromium') options.args = chromiumArguments();
  else options.extraPrefsFirefox = FIREFOX_PREFS;
  const browser = await puppeteer.launch(options);
  try {
    return await body(browser);
  } finally {
    await browser.close();
  }
}

/** A fresh context of `browser` whose downloads land in `directory`. */
async function contextSavingTo(browser, directory) {
  return browser.createBrowserContext({
    downloadBehavior: { policy: 'allow', downloadPath: directory },
  });
}

/** Waits until `expression` (JavaScript, in the page) is true, and returns it. */
async function waitFor(page, expression, timeout = 60000) {
  const handle = await page.waitForFunction(expression, { timeout, polling: 'raf' });
  const value = await handle.jsonValue();
  await handle.dispose();
  return value;
}

async function openPage(page, file) {
  await page.goto(fileUrl(file));
  await waitFor(page, 'window.tintor2 && window.tintor2.ready');
}

function fileUrl(file) {
  return require('node:url').pathToFileURL(path.resolve(file)).href;
}

function scratch(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// In the page: a byte array as base64, in chunks the argument list takes.
const TO_BASE64 = `(bytes) => {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192)
    text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  return btoa(text);
}`;

function fromBase64(text) {
  return Buffer.from(text, 'base64');
}

// The PWAD the page would save now.
async function pwadBytes(page) {
  return fromBase64(await page.evaluate(`(${TO_BASE64})(window.tintor2.pwadBytes())`));
}

// What a page test says of itself: 77 is CTest's skip.
const SKIP = 77;
class Failed extends Error {}
class Skipped extends Error {}

function expect(condition, what) {
  if (!condition) throw new Failed(what);
}

// The options every page test takes, and its own; the programs made absolute,
// since the tests run them in scratch directories.
function pageTestArguments(options) {
  const { parseArgs } = require('node:util');
  const args = parseArgs({ options: {
    'browser': { type: 'string' },
    'table-tool': { type: 'string' },
    'demo-wad': { type: 'string' },
    // The demo's IWAD only (a cross build's programs run slowly).
    'demo-only': { type: 'boolean', default: false },
    ...options,
  } });
  for (const required of ['browser', 'table-tool', 'demo-wad']) {
    if (!args.values[required]) throw new Error(`--${required} is required`);
  }
  for (const program of ['table-tool', 'demo-wad']) {
    args.values[program] = path.resolve(args.values[program]);
  }
  const why = missing(args.values.browser);
  if (why) throw new Skipped(why);
  return args;
}

// Runs a test's main to its exit status: 0, SKIP when it lacks what it
// needs, else 1 with what failed.
function runTest(main) {
  main().then(() => process.exit(0), (error) => {
    if (error instanceof Skipped) {
      console.log(`skipped: ${error.message}`);
      process.exit(SKIP);
    }
    console.log(`FAILED: ${error instanceof Failed ? error.message : error.stack}`);
    process.exit(1);
  });
}

module.exports = { BROWSERS, missing, withBrowser, contextSavingTo, waitFor, openPage, fileUrl,
  scratch, TO_BASE64, fromBase64, pwadBytes, Failed, Skipped, expect, pageTestArguments, runTest };
