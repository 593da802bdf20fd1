#!/usr/bin/env node
// Measures the recolor page on a copy of Freedoom's DOOM II file with its
// table, in headless Chromium and in Firefox: the page's size, the time from
// navigation to the first presented frame of its full drawing (every frame
// before and after, and the four-player view), and per keystroke in the map
// box the time the page takes to re-render every frame and the time to the
// frame presented after it (at least one frame of the display's, 16.7 ms at
// 60 Hz), each over several rounds (best and median). Goals: under 400 KB,
// under 150 ms, under 10 ms.
//
// Usage: bench/page-bench.js [TINTOR2_TABLE] [ROUNDS]
//   (defaults: build-bench/src/companion/tintor2-table, 10 rounds)
// Needs tools/install-deps --test (the browsers and tests/page's puppeteer-core).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const ROOT = path.dirname(__dirname);
const browsers = require(path.join(ROOT, 'tests', 'page', 'browser.js'));
const FREEDOOM2 = '/usr/share/games/doom/freedoom2.wad';

function line(what, values, unit, goal) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length / 2;
  const median = sorted.length % 2 ? sorted[Math.floor(middle)]
    : (sorted[middle - 1] + sorted[middle]) / 2;
  console.log(`${what.padEnd(44)} best ${sorted[0].toFixed(2).padStart(8)} ${unit}  median `
    + `${median.toFixed(2).padStart(8)} ${unit}${goal ? `  (goal under ${goal} ${unit})` : ''}`);
}

// The next key in the map box: from its input event to the second animation
// frame after it, when the frame it drew has been presented.
const WATCH_KEY = `(() => {
  window.benchKey = new Promise((resolve) => {
    window.addEventListener('input', () => {
      const began = performance.now();
      requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now() - began)));
    }, { capture: true, once: true });
  });
})()`;

async function measure(name, pagePath, rounds) {
  const opened = [];
  const typed = [];
  const presented = [];
  await browsers.withBrowser(name, async (browser) => {
    const page = await browser.newPage();
    for (let round = 0; round < rounds; round++) {
      await browsers.openPage(page, pagePath);
      await browsers.waitFor(page, 'window.tintor2.presentedMs !== null');
      opened.push(await page.evaluate(() => window.tintor2.presentedMs));
      await page.focus('#map');
      await page.keyboard.press('End');
      // Keys that each leave a map the core takes, so every one redraws
      // every frame.
      const keys = [...Array(3).fill('Backspace'), ...'gray', ...Array(4).fill('Backspace'), ...'red'];
      for (const key of keys) {
        const count = await page.evaluate(() => window.tintor2.renders);
        await page.evaluate(WATCH_KEY);
        await page.keyboard.press(key);
        await browsers.waitFor(page, `window.tintor2.renders > ${count}`);
        const frame = await page.evaluate(() => window.benchKey);
        if (await page.evaluate(() => window.tintor2.lastRenderDrew)) {
          typed.push(await page.evaluate(() => window.tintor2.lastRenderMs));
          presented.push(frame);
        }
      }
    }
  });
  line(`${name}: navigation to first presented frame`, opened, 'ms', 150);
  line(`${name}: re-render of every frame per key`, typed, 'ms', 10);
  line(`${name}: key to its presented frame`, presented, 'ms');
}

async function main() {
  const companion = path.resolve(process.argv[2]
    ?? path.join(ROOT, 'build-bench', 'src', 'companion', 'tintor2-table'));
  const rounds = Number(process.argv[3] ?? 10);
  if (!fs.existsSync(FREEDOOM2)) throw new Error(`page-bench needs ${FREEDOOM2}`);
  const directory = browsers.scratch('tintor2-page-bench-');
  try {
    fs.copyFileSync(FREEDOOM2, path.join(directory, 'doom2.wad'));
    for (const command of [['build', 'doom2.wad'], ['page', 'doom2.wad', '-o', 'page.html']]) {
      execFileSync(companion, command, { cwd: directory, stdio: ['ignore', 'ignore', 'inherit'] });
    }
    const pagePath = path.join(directory, 'page.html');
    const size = fs.statSync(pagePath).size;
    console.log(`page size on Freedoom's DOOM II file, with its table: ${size} bytes `
      + `(${Math.round(size / 1024)} KB; goal under 400 KB)`);
    for (const name of Object.keys(browsers.BROWSERS)) {
      const why = browsers.missing(name);
      if (why) console.log(`${name}: not measured: ${why}`);
      else await measure(name, pagePath, rounds);
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`page-bench: ${error.message}`);
  process.exit(1);
});
