#!/usr/bin/env node
// Measures what the recolor page can draw at a keystroke: pages made by
// `tintor2-table page` from small WADs of large pictures (every column shares
// one post, so a file of a few KB draws millions of pixels), opened in
// headless Chromium and Firefox, each timed over several keys that each
// redraw every frame. For each shape: the pixels the page draws per key (the
// after sheet and the four players' view), the page's own time in its key
// handler, the time to the next painted frame, and whether the page opened
// at all. The page's limits (page/page_limits.h) come from this table.
//
// Shapes past the limits are refused by the companion, and listed as such;
// to time them, give a companion built before the limits.
//
// Usage: bench/page-limits-bench.js TINTOR2_TABLE [ROUNDS [WHAT]]
//   (a companion built with the page; 7 rounds; WHAT: only the shapes whose
//   description holds it)
// Needs tools/install-deps --test (the browsers and tests/page's puppeteer-core).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const ROOT = path.dirname(__dirname);
const browsers = require(path.join(ROOT, 'tests', 'page', 'browser.js'));

const letter = (first, i) => String.fromCharCode(first.charCodeAt(0) + i);
const range = (count) => [...Array(count).keys()];

// [what, [[lump name, width, height]]]
const SHAPES = [
  ...[256, 512, 1024, 1448, 2048, 2896, 4096, 8192].map((side) =>
    [`one ${side}x${side} in frame A`, [['PLAYA1', side, side]]]),
  ...[[4, 1024], [16, 1024], [4, 2048], [8, 2048], [16, 2048], [16, 4096]].map(([count, side]) =>
    [`${count} of ${side}x${side}, frames B on`,
      range(count).map((i) => [`PLAY${letter('B', i)}1`, side, side])]),
  ...[512, 1024, 2048].map((side) =>
    [`8 of ${side}x${side} in frame A`, range(8).map((i) => [`PLAYA${i + 1}`, side, side])]),
  // The players' view kept to one pixel: the sheet's own cost, key by key.
  ...[1, 2, 3, 4, 6, 8].map((count) => [`${count} of 1024x1024 after a 1x1 frame A`,
    [['PLAYA1', 1, 1], ...range(count).map((i) => [`PLAY${letter('B', i)}1`, 1024, 1024])]]),
  // At the limit of what a key redraws.
  ['at the limit, 1024x1024 the largest', [['PLAYA1', 1, 1], ['PLAYB1', 1024, 1024],
    ['PLAYC1', 1024, 1023], ['PLAYD1', 1019, 1]]],
  // Many lumps: 26 frames of 8 rotations.
  ...[64, 90, 128, 256].map((side) => [`208 of ${side}x${side}`,
    range(208).map((i) => [`PLAY${letter('A', Math.floor(i / 8))}${i % 8 + 1}`, side, side])]),
];

/** A picture of `width` x `height` whose columns all share one post. */
function picture(width, height) {
  const length = Math.min(height, 128);
  const column = Buffer.from([0, length, 0, ...Array(length).fill(112), 0, 255]);
  const header = Buffer.alloc(8 + 4 * width);
  header.writeInt16LE(width, 0);
  header.writeInt16LE(height, 2);
  for (let x = 0; x < width; x++) header.writeUInt32LE(8 + 4 * width, 8 + 4 * x);
  return Buffer.concat([header, column]);
}

function wad(lumps) {
  const palette = Buffer.from([...range(256), ...range(256), ...range(256)]);
  const entries = [['PLAYPAL', palette], ['S_START', Buffer.alloc(0)],
    ...lumps.map(([name, width, height]) => [name, picture(width, height)]),
    ['S_END', Buffer.alloc(0)]];
  const bodies = [];
  const directory = [];
  let offset = 12;
  for (const [name, body] of entries) {
    const entry = Buffer.alloc(16);
    entry.writeUInt32LE(offset, 0);
    entry.writeUInt32LE(body.length, 4);
    entry.write(name, 8, 'latin1');
    directory.push(entry);
    bodies.push(body);
    offset += body.length;
  }
  const header = Buffer.alloc(12);
  header.write('IWAD', 0, 'latin1');
  header.writeUInt32LE(entries.length, 4);
  header.writeUInt32LE(offset, 8);
  return Buffer.concat([header, ...bodies, ...directory]);
}

/** The pixels one key redraws: each lump's after cell, and the four players'
 *  view of frame A's row. */
function drawnPixels(lumps) {
  const first = lumps.map(([name]) => name[4]).sort()[0];
  return lumps.reduce((sum, [name, w, h]) => sum + w * h * (name[4] === first ? 5 : 1), 0);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length / 2;
  return sorted.length % 2 ? sorted[Math.floor(middle)] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// One key's map written into the box and its input event fired; timed to
// the frame painted after it.
async function timeOneKey(page, text) {
  return page.evaluate((map) => new Promise((resolve) => {
    const box = document.getElementById('map');
    box.value = map;
    const began = performance.now();
    box.dispatchEvent(new Event('input'));
    requestAnimationFrame(() => requestAnimationFrame(() => resolve([
      window.tintor2.lastRenderMs, performance.now() - began, window.tintor2.lastRenderDrew])));
  }), text);
}

async function measure(page, pagePath, rounds) {
  await page.goto(browsers.fileUrl(pagePath));
  await browsers.waitFor(page, 'window.tintor2 && window.tintor2.ready', 600000);
  const state = await page.evaluate(() => document.body.dataset.state);
  if (state !== 'ready') {
    const error = await page.evaluate(() => document.getElementById('error').textContent);
    return { state: `${state}: ${error}` };
  }
  const script = [];
  const frame = [];
  for (let i = 0; i < rounds; i++) {
    const [own, painted, drew] = await timeOneKey(page, ['gray', 'red'][i % 2]);
    if (drew) {
      script.push(own);
      frame.push(painted);
    }
  }
  return { state: 'ready', script: median(script), frame: median(frame) };
}

async function main() {
  if (process.argv.length < 3) throw new Error('usage: page-limits-bench.js TINTOR2_TABLE [ROUNDS [WHAT]]');
  const companion = path.resolve(process.argv[2]);
  const rounds = Number(process.argv[3] ?? 7);
  const only = process.argv[4] ?? '';
  const directory = browsers.scratch('tintor2-page-limits-');
  try {
    console.log('| browser | shape | largest picture | pixels per key | key handler ms |'
      + ' to painted frame ms | page |');
    console.log('|---|---|---|---|---|---|---|');
    for (const name of Object.keys(browsers.BROWSERS)) {
      const why = browsers.missing(name);
      if (why) {
        console.log(`| ${name} | not measured: ${why} | | | | | |`);
        continue;
      }
      await browsers.withBrowser(name, async (browser) => {
        for (const [what, lumps] of SHAPES) {
          if (!what.includes(only)) continue;
          const wadPath = path.join(directory, 'big.wad');
          fs.writeFileSync(wadPath, wad(lumps));
          const pagePath = path.join(directory, 'page.html');
          const made = spawnSync(companion, ['page', wadPath, '-o', pagePath],
            { cwd: directory, encoding: 'utf8' });
          const largest = Math.max(...lumps.map(([, w, h]) => w * h));
          const row = `| ${name} | ${what} | ${largest} | ${drawnPixels(lumps)} |`;
          if (made.status !== 0) {
            console.log(`${row} | | refused: ${made.stderr.trim().slice(0, 60)} |`);
            continue;
          }
          // A crashed tab is a result.
          let result;
          const page = await browser.newPage();
          try {
            result = await measure(page, pagePath, rounds);
          } catch (error) {
            result = { state: `failed: ${error.name}` };
          } finally {
            await page.close().catch(() => {});
          }
          const figure = (value) => (value === undefined ? '' : value.toFixed(1));
          console.log(`${row} ${figure(result.script)} | ${figure(result.frame)} | ${result.state} |`);
          fs.rmSync(pagePath);
        }
      });
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`page-limits-bench: ${error.message}`);
  process.exit(1);
});
