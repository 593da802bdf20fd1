#!/usr/bin/env node
// Measures the page for everyone (`tintor2-table page -o`) in headless
// Chromium and in Firefox: its size, and the time from choosing a file in its
// "Open a game data file" input to the first presented frame (the second
// animation frame after the page has drawn the file), for Freedoom's DOOM II
// file and for that file grown by 1 GiB of another lump (a sparse file: the
// page reads
// only the slices the core asks for, so it should open within 1.5x of
// Freedoom's own). Best and median over the rounds. Goals: under 400 KB,
// under 250 ms.
//
// Usage: bench/page-open-bench.js [TINTOR2_TABLE] [ROUNDS]
//   (defaults: build-bench/src/companion/tintor2-table, 10 rounds)
// Needs tools/install-deps --test (the browsers and tests/page's puppeteer-core).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const ROOT = path.dirname(__dirname);
const browsers = require(path.join(ROOT, 'tests', 'page', 'browser.js'));
const FREEDOOM2 = '/usr/share/games/doom/freedoom2.wad';
const GIB = 1024 * 1024 * 1024;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length / 2;
  return sorted.length % 2 ? sorted[Math.floor(middle)] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function line(what, values, unit, goal) {
  const best = Math.min(...values);
  console.log(`${what.padEnd(52)} best ${best.toFixed(1).padStart(8)} ${unit}  median `
    + `${median(values).toFixed(1).padStart(8)} ${unit}${goal ? `  (goal ${goal})` : ''}`);
}

/** `source` with one more lump of `extra` bytes that the file holds as a
 *  hole, and the directory moved past it. */
function grow(source, target, extra) {
  const data = fs.readFileSync(source);
  const count = data.readInt32LE(4);
  const directory = data.readInt32LE(8);
  const entries = Buffer.alloc(16 * (count + 1));
  data.copy(entries, 0, directory, directory + 16 * count);
  entries.writeInt32LE(data.length, 16 * count);
  entries.writeInt32LE(extra, 16 * count + 4);
  entries.write('FILLER', 16 * count + 8, 'latin1');
  const header = Buffer.from(data.subarray(0, 12));
  header.writeInt32LE(count + 1, 4);
  header.writeInt32LE(data.length + extra, 8);
  const file = fs.openSync(target, 'w');
  try {
    fs.writeSync(file, data, 0, data.length, 0);
    fs.writeSync(file, header, 0, 12, 0);
    fs.writeSync(file, entries, 0, entries.length, data.length + extra);
  } finally {
    fs.closeSync(file);
  }
}

// In the page: from the input's change to the first presented frame of the
// file it opened (the page notes it two animation frames after drawing it).
const WATCH = `(() => {
  window.benchOpen = new Promise((resolve) => {
    const input = document.getElementById('open');
    input.addEventListener('change', () => {
      const began = performance.now();
      const seen = window.tintor2.opens;
      const poll = () => {
        const page = window.tintor2;
        const error = document.getElementById('error').textContent;
        if (page.opens !== seen && (error !== '' || page.presentedMs > began)) {
          resolve({ ms: page.presentedMs - began, game: page.game(), error });
        } else setTimeout(poll, 5);  // the page notes the time: polling adds none
      };
      poll();
    }, { capture: true, once: true });
  });
})()`;

async function measure(name, pagePath, files, rounds) {
  const times = new Map(files.map(([what]) => [what, []]));
  await browsers.withBrowser(name, async (browser) => {
    const page = await browser.newPage();
    for (let round = 0; round < rounds; round++) {
      for (const [what, file] of files) {
        await browsers.openPage(page, pagePath);
        await page.evaluate(WATCH);
        const input = await page.$('#open');
        await input.uploadFile(file);
        await input.dispose();
        const opened = await page.evaluate(() => window.benchOpen);
        if (opened.error) throw new Error(`${what}: ${opened.error}`);
        times.get(what).push(opened.ms);
      }
    }
  });
  for (const [what, values] of times) {
    line(`${name}: ${what}, input to first presented frame`, values, 'ms',
      what.startsWith('Freedoom') ? 'under 250 ms' : 'within 1.5x of Freedoom');
  }
  const [own, grown] = [...times.values()].map(median);
  console.log(`${name}: the grown file's median over Freedoom's: ${(grown / own).toFixed(2)}x`);
}

async function main() {
  const companion = path.resolve(process.argv[2]
    ?? path.join(ROOT, 'build-bench', 'src', 'companion', 'tintor2-table'));
  const rounds = Number(process.argv[3] ?? 10);
  if (!fs.existsSync(FREEDOOM2)) throw new Error(`page-open-bench needs ${FREEDOOM2}`);
  const directory = browsers.scratch('tintor2-page-open-bench-');
  try {
    execFileSync(companion, ['page', '-o', 'tintor2.html'],
      { cwd: directory, stdio: ['ignore', 'ignore', 'inherit'] });
    const pagePath = path.join(directory, 'tintor2.html');
    const size = fs.statSync(pagePath).size;
    console.log(`the page for everyone: ${size} bytes (${Math.round(size / 1024)} KB; goal under 400 KB)`);
    const own = path.join(directory, 'freedoom2.wad');
    fs.copyFileSync(FREEDOOM2, own);
    const grown = path.join(directory, 'grown.wad');
    grow(FREEDOOM2, grown, GIB);
    const files = [["Freedoom's DOOM II file", own], ['the same grown by 1 GiB', grown]];
    for (const name of Object.keys(browsers.BROWSERS)) {
      const why = browsers.missing(name);
      if (why) console.log(`${name}: not measured: ${why}`);
      else await measure(name, pagePath, files, rounds);
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`page-open-bench: ${error.message}`);
  process.exit(1);
});
