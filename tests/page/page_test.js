#!/usr/bin/env node
// The recolor page in one headless browser (--browser chromium or firefox).
// Maps typed key by key, presets and palette picks give, lump for lump, the
// bytes that export writes for the same map, and the save button's PWAD is
// export's file byte for byte; the after canvases are those lumps drawn in
// the file's palette; a malformed map shows the companion's refusal, worded for the Map field, and
// keeps the last good image; the command line shown runs to the same PWAD;
// and the page makes no request beyond its own file, nor trips its own
// Content-Security-Policy, from opening to saving. Each file is tested in
// both of the page's forms: the page `page WAD` writes with the file inside,
// and the page for everyone (`page -o`) with the file opened through its
// file input; there, a file that is no game data file gets the core's words
// and a second file opens without a reload.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const browsers = require('./browser.js');

const FREEDOOM2 = '/usr/share/games/doom/freedoom2.wad';
const FREEDM = '/usr/share/games/doom/freedm.wad';

const { expect } = browsers;

function run(command, cwd, env = process.env) {
  const result = spawnSync(command[0], command.slice(1), {
    cwd, env, encoding: 'latin1', stdio: ['ignore', 'pipe', 'pipe'], timeout: 600000,
  });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

function ok(result, what) {
  expect(result.status === 0, `${what}: status ${result.status}:\n${result.stdout}${result.stderr}`);
  return result;
}

/** The WAD's lumps as [name, bytes] pairs, in directory order. */
function lumps(file) {
  const data = fs.readFileSync(file);
  const count = data.readInt32LE(4);
  const directory = data.readInt32LE(8);
  const entries = [];
  for (let i = 0; i < count; i++) {
    const at = directory + 16 * i;
    const offset = data.readInt32LE(at);
    const size = data.readInt32LE(at + 4);
    const name = data.subarray(at + 8, at + 16).toString('latin1').replace(/\0.*$/s, '');
    entries.push([name, data.subarray(offset, offset + size)]);
  }
  return entries;
}

/** The lumps that hold data, by name. */
function lumpMap(file) {
  return new Map(lumps(file).filter(([, data]) => data.length > 0));
}

function lump(file, name) {
  const found = lumps(file).find(([entry]) => entry === name);
  expect(found, `${path.basename(file)} has no lump ${name}`);
  return found[1];
}

/** A DOOM picture as the page draws it: RGBA rows, transparent between posts. */
function drawPicture(data, palette) {
  const width = data.readInt16LE(0);
  const height = data.readInt16LE(2);
  const rgba = Buffer.alloc(width * height * 4);
  for (let x = 0; x < width; x++) {
    let at = data.readUInt32LE(8 + 4 * x);
    while (data[at] !== 255) {
      const top = data[at];
      const length = data[at + 1];
      for (let y = 0; y < length; y++) {
        const index = data[at + 3 + y];
        const pixel = ((top + y) * width + x) * 4;
        palette.copy(rgba, pixel, 3 * index, 3 * index + 3);
        rgba[pixel + 3] = 255;
      }
      at += length + 4;
    }
  }
  return rgba;
}

const { TO_BASE64, fromBase64 } = browsers;

class Session {
  constructor(page, tableTool, directory, wadName) {
    this.page = page;
    this.tableTool = tableTool;
    this.directory = directory;
    this.wadName = wadName;
    this.wad = path.join(directory, wadName);
    this.palette = lump(this.wad, 'PLAYPAL').subarray(0, 768);
  }

  async script(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async renders() {
    return this.script(() => window.tintor2.renders);
  }

  async value() {
    return this.page.$eval('#map', (box) => box.value);
  }

  async text(selector) {
    return this.page.$eval(selector, (element) => element.textContent);
  }

  /** Waits in the page, frame by frame, for a render after the `count`th,
   *  and returns how many there have been. */
  async rendersAbove(count) {
    return this.script(async (seen) => {
      while (window.tintor2.renders <= seen) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      return window.tintor2.renders;
    }, count);
  }

  /** Empties the box, then types `text` one key at a time, each key waited
   *  for until the page has rendered it. */
  async typeMap(text) {
    const emptied = (await this.value()) === '';
    let count = await this.renders();
    const keyboard = this.page.keyboard;
    await this.page.focus('#map');
    await keyboard.down('Control');
    await keyboard.press('a');
    await keyboard.up('Control');
    await keyboard.press('Delete');
    expect((await this.value()) === '', `the map box kept ${JSON.stringify(await this.value())}`);
    if (!emptied) count = await this.rendersAbove(count);
    for (const key of text) {
      await keyboard.type(key);
      count = await this.rendersAbove(count);
    }
    const value = await this.value();
    expect(value === text, `the map box holds ${JSON.stringify(value)}`);
  }

  async error() {
    return this.page.$eval('#error', (element) => element.innerText);
  }

  /** Opens `file` through the page's file input, waited for until the page
   *  has opened or refused it. */
  async openThroughInput(file) {
    const count = await this.script(() => window.tintor2.opens);
    const input = await this.page.$('#open');
    await input.uploadFile(file);
    await input.dispose();
    await browsers.waitFor(this.page, `window.tintor2.opens > ${count}`);
  }

  async lumpsAfter() {
    const encoded = await this.page.evaluate(`(() => {
      const base64 = ${TO_BASE64};
      const result = {};
      for (const [name, bytes] of Object.entries(window.tintor2.lumpsAfter()))
        result[name] = base64(bytes);
      return result;
    })()`);
    return new Map(Object.entries(encoded).map(([name, data]) => [name, fromBase64(data)]));
  }

  async pwad() {
    return browsers.pwadBytes(this.page);
  }

  /** [lump name, RGBA] of every frame of one side: its rectangle of its
   *  grid's canvas, a mirrored frame turned back. */
  async canvases(side) {
    const drawn = await this.page.evaluate(`(() => {
      const base64 = ${TO_BASE64};
      return [...document.querySelectorAll('[data-side="${side}"]')].map((frame) => {
        const canvas = frame.parentElement.querySelectorAll(':scope > canvas')[frame.dataset.canvas];
        const [x, y, width, height] = ['x', 'y', 'width', 'height'].map((k) => Number(frame.dataset[k]));
        const data = canvas.getContext('2d').getImageData(x, y, width, height).data;
        if (frame.dataset.mirrored === '1') {
          const pixels = new Uint32Array(data.buffer);
          for (let row = 0; row < height; row++) pixels.subarray(row * width, (row + 1) * width).reverse();
        }
        return [frame.dataset.lump, base64(data)];
      });
    })()`);
    return drawn.map(([name, data]) => [name, fromBase64(data)]);
  }

  /** export's PWAD for the same map (null when refused), its status and error. */
  export(mapText) {
    const output = path.join(this.directory, 'export.wad');
    fs.rmSync(output, { force: true });
    const result = run([this.tableTool, 'export', this.wadName, '--map', mapText, '-o', output],
      this.directory);
    return { ...result, data: result.status === 0 ? fs.readFileSync(output) : null, output };
  }

  exported(mapText) {
    const result = this.export(mapText);
    expect(result.status === 0, `export --map ${JSON.stringify(mapText)}: ${result.stderr}`);
    return result.output;
  }

  async expectAsExport(mapText) {
    const quoted = JSON.stringify(mapText);
    const result = this.export(mapText);
    expect(result.status === 0, `export --map ${quoted}: ${result.stderr}`);
    const error = await this.error();
    expect(error === '', `the page shows an error for ${quoted}: ${error}`);
    expect((await this.pwad()).equals(result.data), `the page's PWAD for ${quoted} is not export's`);
    const after = await this.lumpsAfter();
    const exported = lumpMap(result.output);
    expect(JSON.stringify([...after.keys()].sort()) === JSON.stringify([...exported.keys()].sort()),
      `the page's lumps for ${quoted} are not export's`);
    for (const [name, data] of exported) {
      expect(after.get(name).equals(data), `lump ${name} for ${quoted} differs from export's`);
    }
    await this.expectDrawn(after, `for ${quoted}`);
    return after;
  }

  async expectDrawn(lumpsByName, what) {
    const drawn = await this.canvases('after');
    expect(drawn.length > 0, `the page shows no after frame ${what}`);
    for (const [name, rgba] of drawn) {
      expect(rgba.equals(drawPicture(lumpsByName.get(name), this.palette)),
        `the after canvas of ${name} ${what} is not the lump drawn in the palette`);
    }
  }

  /** Where palette cell `index` is on screen, scrolled into view. */
  async cellCentre(index) {
    return this.script((at) => {
      const cell = document.querySelectorAll('#palette div')[at];
      cell.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const box = cell.getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }, index);
  }

  async drag(first, last) {
    const mouse = this.page.mouse;
    const from = await this.cellCentre(first);
    const to = await this.cellCentre(last);
    await mouse.move(from.x, from.y);
    await mouse.down();
    await mouse.move(to.x, to.y, { steps: 4 });
    await mouse.up();
  }

  async clickCell(index) {
    const at = await this.cellCentre(index);
    await this.page.mouse.click(at.x, at.y);
  }
}

async function checkTypingAndErrors(session) {
  for (const mapText of ['red', '112:127=176:191', '112:127=[255,0,0]:[64,0,0], 4=5',
    '"112:127=%[0,0,0]:[2,2,2]", "128:143=#[255,0,0]"']) {
    await session.typeMap(mapText);
    await session.expectAsExport(mapText);
  }
  const bad = '112:127=176:191, 4=[1,2';
  await session.typeMap(bad);
  // What stays is what the last map that parsed, typed on the way, made.
  let end = bad.length;
  while (end > 0 && session.export(bad.slice(0, end)).status !== 0) end--;
  const good = lumpMap(session.exported(bad.slice(0, end)));
  const result = session.export(bad);
  expect(result.status === 2, `export took the malformed map ${bad}`);
  const message = result.stderr.trim();
  const option = 'tintor2-table: --map ';
  expect(message.startsWith(option), `export's message: ${message}`);
  // The same refusal, its subject named as the page's field, not as the option.
  const error = await session.error();
  expect(error === `Map, ${message.slice(option.length)}`,
    `the page says ${JSON.stringify(error)} where the companion says ${JSON.stringify(message)}`);
  const after = await session.lumpsAfter();
  expect(after.size === good.size && [...good].every(([name, data]) => after.get(name)?.equals(data)),
    'a malformed map changed the lumps');
  await session.expectDrawn(good, 'after a malformed map');
  expect(!(await session.text('#command')).includes('4=[1,2'),
    'the command line shows the malformed map');
  // Nothing stale is saved: Save waits for a map that parses, and the lines
  // and the after grid say whose they are.
  const state = () => session.script(() => ({
    disabled: document.getElementById('save').disabled,
    marked: document.getElementById('commands').classList.contains('stale') &&
      document.getElementById('after-half').classList.contains('stale'),
  }));
  let shown = await state();
  expect(shown.disabled && shown.marked, `with an error in the map box: ${JSON.stringify(shown)}`);
  await session.typeMap('red');
  shown = await state();
  expect(!shown.disabled && !shown.marked, `with a good map again: ${JSON.stringify(shown)}`);
  // A NUL reaches the core, which refuses it as it refuses it in --map-file,
  // rather than cutting the map at it.
  const count = await session.renders();
  await session.script(() => {
    const box = document.getElementById('map');
    box.value = '1=2\u0000 3=4';
    box.dispatchEvent(new Event('input'));
  });
  await session.rendersAbove(count);
  const nulError = await session.error();
  expect(nulError === 'Map, part 1 "1=2\\0 3=4" has "\\0 3=4" left over',
    `the page says ${JSON.stringify(nulError)} of a map holding a NUL`);
}

async function checkPresetsAndPlayers(session) {
  await session.page.click('button[data-preset="brown"]');
  expect((await session.value()) === 'brown', 'the brown preset wrote no map');
  await session.expectAsExport('brown');
  // Players 2 to 4 see the game's translation on top: with the suit as it
  // is, player 4 sees what the red map makes.
  await session.typeMap('red');
  const red = new Map(await session.canvases('after'));
  await session.typeMap('green');
  // The players' view is drawn after a file's first frame, while in view.
  await session.script(() => document.getElementById('players-view').scrollIntoView());
  await browsers.waitFor(session.page, 'window.tintor2.playersDrawn');
  const fourth = await session.canvases('player4');
  expect(fourth.length > 0, 'the four-player view has no player 4');
  // The colour presets (blue, black, …) are no players: the game has four.
  expect((await session.canvases('player5')).length === 0, 'the players\' view shows a fifth player');
  for (const [name, rgba] of fourth) {
    expect(rgba.equals(red.get(name)), `player 4's view of ${name} is not the red suit`);
  }
}

async function checkPalettePicks(session) {
  await session.typeMap('');
  await session.drag(112, 127);
  await session.drag(176, 191);
  let written = await session.value();
  expect(written === '112:127=176:191', `a drag onto a drag wrote ${JSON.stringify(written)}`);
  await session.expectAsExport('112:127=176:191');
  await session.drag(96, 100);
  await session.clickCell(4);
  written = await session.value();
  expect(written === '112:127=176:191, 96:100=4', `a drag onto a click wrote ${JSON.stringify(written)}`);
  await session.page.click('input[value="gradient"]');
  await session.drag(127, 112);
  await session.clickCell(176);
  await session.clickCell(32);
  written = await session.value();
  const colour = (i) => `[${[...session.palette.subarray(3 * i, 3 * i + 3)].join(',')}]`;
  expect(written === `112:127=176:191, 96:100=4, 127:112=${colour(176)}:${colour(32)}`,
    `a gradient pick wrote ${JSON.stringify(written)}`);
  await session.expectAsExport(written);
}

/** The same picks by keyboard: the arrow keys move over the palette (a drag
 *  follows them), Enter or Space presses and releases. */
async function checkPaletteKeys(session) {
  await session.page.click('input[value="indices"]');
  await session.typeMap('');
  const keyboard = session.page.keyboard;
  await session.page.focus('#palette');
  const moveTo = async (from, to) => {
    for (let at = from; at < to;) {
      const step = to - at >= 16 ? 16 : 1;
      await keyboard.press(step === 16 ? 'ArrowDown' : 'ArrowRight');
      at += step;
    }
  };
  await moveTo(0, 112);
  await keyboard.press('Enter');
  await moveTo(112, 127);
  await keyboard.press('Enter');
  await moveTo(127, 176);
  const count = await session.renders();
  await keyboard.press(' ');
  await moveTo(176, 191);
  await keyboard.press(' ');
  await session.rendersAbove(count);
  const written = await session.value();
  expect(written === '112:127=176:191', `keys on the palette wrote ${JSON.stringify(written)}`);
  await session.expectAsExport(written);
}

async function checkCommandLine(session) {
  const command = await session.text('#command');
  const mapText = await session.value();
  expect(command.startsWith(`tintor2-table export ${session.wadName} --map `),
    `the command line reads ${JSON.stringify(command)}`);
  // The line as a POSIX shell runs it, with this build's companion.
  const env = { ...process.env,
    PATH: path.dirname(path.resolve(session.tableTool)) + path.delimiter + process.env.PATH };
  const shell = run(['sh', '-c', command], session.directory, env);
  expect(shell.status === 0, `the command line failed: ${shell.stderr}`);
  const output = / -o (\S+)$/.exec(command)[1];
  expect(fs.readFileSync(path.join(session.directory, output)).equals(await session.pwad()),
    `the command line for ${JSON.stringify(mapText)} writes another PWAD than the page's`);
  await checkApplyLine(session, filesOfSession(session));
}

/** The apply line the page offers runs, in a folder that holds what the
 *  page was made of (`files`, each [source, name]), to the lumps the page
 *  shows; where none is offered, the page says what apply needs. */
async function checkApplyLine(session, files) {
  const line = await session.text('#command-apply');
  const needs = await session.text('#apply-needs');
  if (line === '') {
    expect(needs.startsWith('No apply line: apply needs a table'),
      `with no apply line the page says ${JSON.stringify(needs)}`);
    return;
  }
  expect(needs === '', `beside an apply line the page says ${JSON.stringify(needs)}`);
  const directory = browsers.scratch('tintor2-apply-');
  try {
    for (const [source, name] of files) fs.copyFileSync(source, path.join(directory, name));
    const env = { ...process.env,
      PATH: path.dirname(path.resolve(session.tableTool)) + path.delimiter + process.env.PATH };
    ok(run(['sh', '-c', line], directory, env), `the apply line ${line}`);
    const patched = lumpMap(path.join(directory, session.wadName));
    for (const [name, data] of await session.lumpsAfter()) {
      expect(patched.get(name).equals(data), `the apply line ${line} leaves ${name} unlike the page's`);
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

/** What the open file was made of, for its command lines: the file and the
 *  table beside it, if any. */
function filesOfSession(session) {
  const files = [[session.wad, session.wadName]];
  const beside = path.join(session.directory, 'play.dat');
  if (fs.existsSync(beside)) files.push([beside, 'play.dat']);
  return files;
}

/** Export's words for a table it will not take (its failure, or why it
 *  wrote nothing), less what only the command line has: the option that
 *  would help, and the command that tells more. */
function refusalWords(result) {
  if (result.stderr.startsWith('tintor2-table: ')) {
    return result.stderr.trim().slice('tintor2-table: '.length).replace(/: give --base N.*$/, '');
  }
  const line = result.stdout.split('\n').find((text) => text.startsWith('Nothing written: '));
  expect(line !== undefined, `export took the table: ${result.stdout}`);
  return line.slice('Nothing written: '.length, -1).replace(/ \(tintor2-table [^)]*\)$/, '');
}

async function openTable(session, file) {
  const count = await session.script(() => window.tintor2.opens);
  const input = await session.page.$('#open-table');
  await input.uploadFile(file);
  await input.dispose();
  await browsers.waitFor(session.page, `window.tintor2.opens > ${count}`);
}

/** A play.dat opened beside the file: built from a copy recolored blue, it
 *  gives other original colours, and the page then saves what export writes
 *  with it, named or beside the file, says where the colours come from, and
 *  its lines (naming it) run to the same PWAD. An empty table and one that
 *  does not fit are refused in export's words, and the page stays as it
 *  was. */
async function checkTableBeside(session) {
  // A table beside the file when the page was made is taken then.
  const made = await session.text('#originals');
  const beside = fs.existsSync(path.join(session.directory, 'play.dat'));
  expect(made.startsWith(beside ? 'Original colours: play.dat, at base offset '
    : "Original colours: the file's own sprites ("),
  `with${beside ? '' : 'out'} a table beside the file the page says ${JSON.stringify(made)}`);
  const directory = browsers.scratch('tintor2-table-');
  try {
    const recolored = path.join(directory, 'recolored');
    fs.mkdirSync(recolored);
    fs.copyFileSync(session.wad, path.join(recolored, session.wadName));
    ok(run([session.tableTool, 'apply', session.wadName, '--map', 'blue'], recolored), 'apply blue');
    ok(run([session.tableTool, 'build', session.wadName, '--force'], recolored), 'build');
    const table = path.join(directory, 'play.dat');
    fs.copyFileSync(path.join(recolored, 'play.dat'), table);
    fs.copyFileSync(session.wad, path.join(directory, session.wadName));

    await openTable(session, table);
    expect((await session.error()) === '', `opening play.dat shows ${JSON.stringify(await session.error())}`);
    const origin = await session.text('#originals');
    expect(origin.startsWith('Original colours: play.dat, at base offset '),
      `the page says ${JSON.stringify(origin)} of the opened table`);
    await session.typeMap('red');
    const pwad = await session.pwad();
    const exportWith = (args, output) => {
      ok(run([session.tableTool, 'export', session.wadName, ...args, '--map', 'red', '-o', output],
        directory), `export ${args.join(' ')}`);
      return fs.readFileSync(path.join(directory, output));
    };
    expect(pwad.equals(exportWith(['play.dat'], 'named.wad')),
      "the page's PWAD with play.dat is not export's with it named");
    expect(pwad.equals(exportWith([], 'beside.wad')),
      "the page's PWAD with play.dat is not export's with it beside the file");
    expect(!pwad.equals(session.export('red').data), 'the opened table changed nothing');
    const command = await session.text('#command');
    expect(command.startsWith(`tintor2-table export ${session.wadName} play.dat --map `),
      `the export line with a table reads ${JSON.stringify(command)}`);
    await checkApplyLine(session, [[session.wad, session.wadName], [table, 'play.dat']]);

    // Each beside the file, as the page names it.
    const refusedTables = { empty: Buffer.alloc(0),
      misfit: Buffer.concat([fs.readFileSync(table), Buffer.from([1, 0, 0, 0, 7])]) };
    for (const [what, bytes] of Object.entries(refusedTables)) {
      const folder = path.join(directory, what);
      fs.mkdirSync(folder);
      fs.writeFileSync(path.join(folder, 'play.dat'), bytes);
      fs.symlinkSync(session.wad, path.join(folder, session.wadName));
      await openTable(session, path.join(folder, 'play.dat'));
      const words = refusalWords(run([session.tableTool, 'export', session.wadName, 'play.dat',
        '--map', 'red', '-o', 'refused.wad'], folder));
      const error = await session.error();
      expect(error === words, `the page says ${JSON.stringify(error)} of the ${what} table where export says ${JSON.stringify(words)}`);
      expect((await session.pwad()).equals(pwad), `the ${what} table changed the page's PWAD`);
    }
    // Dropped on the open file, a file that is not a game data file is its
    // table: one built from the file as it is gives back the sprites' own
    // colours.
    const plain = path.join(directory, 'plain');
    fs.mkdirSync(plain);
    fs.symlinkSync(session.wad, path.join(plain, session.wadName));
    ok(run([session.tableTool, 'build', session.wadName], plain), 'build');
    const count = await session.script(() => window.tintor2.opens);
    await session.script((base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const dropped = new DataTransfer();
      dropped.items.add(new File([bytes], 'play.dat'));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, cancelable: true }));
    }, fs.readFileSync(path.join(plain, 'play.dat')).toString('base64'));
    await browsers.waitFor(session.page, `window.tintor2.opens > ${count}`);
    expect((await session.error()) === '' && (await session.pwad()).equals(session.export('red').data),
      `a dropped play.dat was not taken: ${JSON.stringify(await session.error())}`);
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

/** The save button's file is the page's PWAD, under the name the export line gives. */
async function checkSaveButton(session, downloads) {
  const name = (await session.text('#save')).split(' ').slice(1).join(' ');
  const saved = path.join(downloads, name);
  fs.rmSync(saved, { force: true });
  const expected = await session.pwad();
  await session.page.click('#save');
  // Written when it holds every byte and the browser's partial file is gone.
  await waitUntil(() => fs.existsSync(saved) && fs.statSync(saved).size === expected.length &&
    !fs.readdirSync(downloads).some((entry) => /\.(crdownload|part)$/.test(entry)),
  `the save button's file ${name}`);
  expect(fs.readFileSync(saved).equals(expected), 'the saved PWAD is not the page\'s');
  expect((await session.text('#command')).endsWith(` -o ${name}`),
    'the export line names another file than the save button');
}

async function waitUntil(condition, what, timeout = 60000) {
  const deadline = Date.now() + timeout;
  while (!condition()) {
    expect(Date.now() < deadline, `waited ${timeout / 1000} s for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The page's policy: nothing may be fetched, only inline script, style and
// data:/blob: images.
const POLICY = ["default-src 'none'", "script-src 'unsafe-inline' 'wasm-unsafe-eval'",
  "style-src 'unsafe-inline'", 'img-src data: blob:'];

/**
 * Records, from before the page's first script, every request the browser
 * sees other than the page's own file and data:/blob: URLs, and every
 * Content-Security-Policy violation, whether the page or the browser reports
 * it. Chromium reports even requests its policy blocks; Firefox reports
 * those as violations.
 */
async function watchRequests(page, pageUrl) {
  const seen = { requests: [], violations: [] };
  page.on('request', (request) => {
    const url = request.url();
    if (url !== pageUrl && !/^(data|blob):/.test(url)) seen.requests.push(url);
  });
  page.on('console', (message) => {
    if (/Content[- ]Security[- ]Policy/i.test(message.text())) seen.violations.push(message.text());
  });
  await page.evaluateOnNewDocument(() => {
    window.tintor2Violations = [];
    document.addEventListener('securitypolicyviolation', (event) => {
      window.tintor2Violations.push(`${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  return seen;
}

async function expectNoRequest(session, seen) {
  const violations = seen.violations.concat(await session.script(() => window.tintor2Violations));
  expect(seen.requests.length === 0, `the page requested ${seen.requests.join(', ')}`);
  expect(violations.length === 0, `the page broke its policy: ${violations.join('; ')}`);
  const resources = await session.script(
    () => performance.getEntriesByType('resource').map((entry) => entry.name));
  expect(resources.every((name) => /^(data|blob):/.test(name)), `the page loaded ${resources}`);
}

/** The page carries the policy, and the browser enforces it: a request the
 *  page would make is refused and reported. */
async function checkPolicy(session, html) {
  const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html);
  expect(meta, 'the page carries no Content-Security-Policy');
  const directives = meta[1].split(';').map((directive) => directive.trim());
  for (const directive of POLICY) {
    expect(directives.includes(directive), `the page's policy lacks ${directive}: ${meta[1]}`);
  }
  expect(!/\b(https?|ftp|wss?):/.test(html), 'the page names a URL outside itself');
  const refused = await session.script(async () => {
    const reported = new Promise((resolve) => {
      document.addEventListener('securitypolicyviolation', resolve, { once: true });
      // Only bounds a failure: a browser that enforces the policy reports at once.
      setTimeout(() => resolve(null), 30000);
    });
    let fetched = true;
    try {
      await fetch('http://127.0.0.1:9/');
    } catch {
      fetched = false;
    }
    const violation = await reported;
    return { fetched, directive: violation && violation.effectiveDirective };
  });
  expect(!refused.fetched && refused.directive === 'connect-src',
    `the browser let the page fetch past its policy: ${JSON.stringify(refused)}`);
}

function sourcesOf(args) {
  // freedm.wad under its own name, which no table can be built for: the
  // page of a file without one. The page for everyone holds no table, so its
  // files are checked against export without one, under their own names.
  const sources = [{ name: 'doom2.wad', source: null, table: true, form: 'made' },
    { name: 'doom2.wad', source: null, table: false, form: 'opened' }];
  if (args.values['demo-only']) return sources;
  for (const [file, name, table] of [[FREEDOOM2, 'doom2.wad', true], [FREEDM, 'freedm.wad', false]]) {
    if (fs.existsSync(file)) sources.push({ name, source: file, table, form: 'made' });
  }
  for (const file of [FREEDOOM2, FREEDM]) {
    if (fs.existsSync(file)) {
      sources.push({ name: path.basename(file), source: file, table: false, form: 'opened' });
    }
  }
  return sources;
}

/** The page for everyone: a file that is no game data file gets the core's
 *  words (export's, for the same file) and leaves the open file as it was;
 *  then the same file opens again without a reload. */
async function checkOpeningAnother(session) {
  const junk = path.join(session.directory, 'notes.wad');
  fs.writeFileSync(junk, 'not a game data file\n');
  const result = run([session.tableTool, 'export', 'notes.wad', '--map', 'red', '-o', 'junk-out.wad'],
    session.directory);
  expect(result.status === 2, `export took ${junk}`);
  await session.openThroughInput(junk);
  const words = result.stderr.trim().slice('tintor2-table: '.length);
  const error = await session.error();
  expect(error === words, `the page says ${JSON.stringify(error)} of a text file where export says ${JSON.stringify(words)}`);
  expect((await session.script(() => window.tintor2.game())) === 'DOOM', 'a refused file closed the open one');
  await session.openThroughInput(session.wad);
  await session.typeMap('red');
  await session.expectAsExport('red');
}

/** A sprite PWAD (export's, which holds no palette) makes the page ask for
 *  the file to take the palette from; given it, the page saves what export
 *  writes with --palette. */
async function checkSpritePwad(session) {
  ok(run([session.tableTool, 'export', session.wadName, '--map', 'brown', '-o', 'mod.wad'],
    session.directory), 'export of a sprite PWAD');
  await session.openThroughInput(path.join(session.directory, 'mod.wad'));
  const asked = await session.error();
  expect(asked.startsWith('mod.wad has no palette of its own'),
    `the page says ${JSON.stringify(asked)} of a sprite PWAD`);
  await session.openThroughInput(session.wad);
  const error = await session.error();
  expect(error === '', `the page says ${JSON.stringify(error)} with the palette's file`);
  await session.typeMap('112:127=176:191');
  ok(run([session.tableTool, 'export', 'mod.wad', '--map', '112:127=176:191', '--palette',
    session.wadName, '-o', 'mod-export.wad'], session.directory), 'export with --palette');
  expect((await session.pwad()).equals(fs.readFileSync(path.join(session.directory, 'mod-export.wad'))),
    "the page's PWAD of a sprite PWAD is not export's with --palette");
  const command = await session.text('#command');
  expect(command.includes(`--palette ${session.wadName}`) && command.includes('export mod.wad'),
    `the export line of a sprite PWAD reads ${JSON.stringify(command)}`);
}

/** At 1280, 1400 and 1920 wide (800 high) the page does not scroll
 *  sideways, and both halves of the sheet lie inside the window. */
async function checkLayout(session, pagePath, form) {
  for (const width of [1280, 1400, 1920]) {
    await session.page.setViewport({ width, height: 800 });
    await openInForm(session, pagePath, form);
    const shown = await session.script(() => {
      const right = (id) => document.getElementById(id).getBoundingClientRect().right;
      return { scroll: document.documentElement.scrollWidth, inner: window.innerWidth,
               before: right('before-grid'), after: right('after-grid') };
    });
    expect(shown.scroll <= shown.inner && shown.before <= shown.inner && shown.after <= shown.inner,
      `at ${width} wide the page is laid out past the window: ${JSON.stringify(shown)}`);
  }
}

/** In a 1920-wide window the page for everyone opens a file at the zoom
 *  `page WAD` chooses for it: the sheet is measured once it is shown. */
async function checkZoomAsMade(session, pagePath) {
  await session.page.setViewport({ width: 1920, height: 1080 });
  const made = path.join(session.directory, 'made.html');
  ok(run([session.tableTool, 'page', session.wadName, '-o', made], session.directory), 'page WAD');
  const zoom = () => session.page.$eval('#zoom', (input) => input.value);
  await openInForm(session, made, 'made');
  const madeZoom = await zoom();
  await openInForm(session, pagePath, 'opened');
  const openedZoom = await zoom();
  expect(openedZoom === madeZoom,
    `at 1920 wide an opened file is shown at zoom ${openedZoom}, page WAD's at ${madeZoom}`);
}

async function openInForm(session, pagePath, form) {
  await browsers.openPage(session.page, pagePath);
  if (form === 'made') return;
  const before = await session.script(() => window.tintor2.game());
  expect(before === '', `the page for everyone names the game ${JSON.stringify(before)} with no file open`);
  await session.openThroughInput(session.wad);
  const error = await session.error();
  expect(error === '', `opening ${session.wadName} shows ${JSON.stringify(error)}`);
  const game = await session.script(() => window.tintor2.game());
  expect(game === 'DOOM', `the page took ${session.wadName} for the game ${JSON.stringify(game)}`);
}

async function testSource(browser, args, { name, source, table, form }) {
  const directory = browsers.scratch('tintor2-page-');
  const downloads = path.join(directory, 'downloads');
  fs.mkdirSync(downloads);
  const wad = path.join(directory, name);
  try {
    if (source === null) ok(run([args.values['demo-wad'], '-o', wad], directory), "the demo's IWAD");
    else fs.copyFileSync(source, wad);
    const tableTool = args.values['table-tool'];
    if (table) ok(run([tableTool, 'build', name], directory), 'build');
    const pagePath = path.join(directory, form === 'made' ? 'page.html' : 'tintor2.html');
    ok(run([tableTool, 'page', ...(form === 'made' ? [name] : []), '-o', pagePath], directory), 'page');
    const context = await browsers.contextSavingTo(browser, downloads);
    try {
      const page = await context.newPage();
      const seen = await watchRequests(page, browsers.fileUrl(pagePath));
      const session = new Session(page, tableTool, directory, name);
      await openInForm(session, pagePath, form);
      await checkTypingAndErrors(session);
      await checkPresetsAndPlayers(session);
      await checkPalettePicks(session);
      await checkPaletteKeys(session);
      await checkCommandLine(session);
      await checkSaveButton(session, downloads);
      await checkTableBeside(session);
      if (form === 'opened') {
        await checkOpeningAnother(session);
        await checkSpritePwad(session);
      }
      await expectNoRequest(session, seen);
      await checkPolicy(session, fs.readFileSync(pagePath, 'utf8'));
      await checkLayout(session, pagePath, form);
      // Past the request check: it opens a second page.
      if (form === 'opened') await checkZoomAsMade(session, pagePath);
    } finally {
      await context.close();
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

/** A picture whose columns all share one post (of at most 128 pixels). */
function sharedColumnPicture(width, height) {
  const length = Math.min(height, 128);
  const pixels = [...Array(length).keys()].map((y) => 112 + (y % 16));
  const header = Buffer.alloc(8 + 4 * width);
  header.writeInt16LE(width, 0);
  header.writeInt16LE(height, 2);
  for (let x = 0; x < width; x++) header.writeUInt32LE(8 + 4 * width, 8 + 4 * x);
  return Buffer.concat([header, Buffer.from([0, length, 0, ...pixels, 0, 255])]);
}

/** Writes a WAD of a palette and `entries` ([name, bytes, size claimed])
 *  between sprite markers, its directory after them or at `directoryAt`
 *  (past a hole, for a lump that claims more than it holds). */
function writeWad(file, entries, directoryAt = null) {
  const palette = Buffer.from([...Array(768).keys()].map((i) => (i * 7) % 256));
  const all = [['PLAYPAL', palette], ['S_START', Buffer.alloc(0)], ...entries, ['S_END', Buffer.alloc(0)]];
  let offset = 12;
  const directory = Buffer.alloc(16 * all.length);
  all.forEach(([name, bytes, claimed], i) => {
    directory.writeUInt32LE(offset, 16 * i);
    directory.writeUInt32LE(claimed ?? bytes.length, 16 * i + 4);
    directory.write(name, 16 * i + 8, 'latin1');
    offset += bytes.length;
  });
  const at = directoryAt ?? offset;
  const header = Buffer.alloc(12);
  header.write('PWAD', 0, 'latin1');
  header.writeUInt32LE(all.length, 4);
  header.writeUInt32LE(at, 8);
  const handle = fs.openSync(file, 'w');
  try {
    fs.writeSync(handle, Buffer.concat([header, ...all.map(([, bytes]) => bytes)]), 0, offset, 0);
    fs.writeSync(handle, directory, 0, directory.length, at);
  } finally {
    fs.closeSync(handle);
  }
}

/** Boxes too tall and wide for one canvas give each frame a canvas of its
 *  own, drawn as export's lumps; a player sprite lump larger than any
 *  picture the page draws is refused, from the directory, by the page for
 *  everyone, in page WAD's words. */
async function testOutsized(browser, args) {
  const directory = browsers.scratch('tintor2-page-outsized-');
  const tableTool = args.values['table-tool'];
  try {
    writeWad(path.join(directory, 'tall.wad'), [['PLAYA1', sharedColumnPicture(2, 3)],
      ['PLAYB2B8', sharedColumnPicture(20, 20000)], ['PLAYC1', sharedColumnPicture(3000, 2)]]);
    const huge = path.join(directory, 'huge.wad');
    const picture = sharedColumnPicture(1, 1);
    writeWad(huge, [['PLAYA1', picture, 1 << 30]], 12 + 768 + (1 << 30));
    const refusal = run([tableTool, 'page', 'huge.wad', '-o', 'huge.html'], directory);
    expect(refusal.status === 2 && !fs.existsSync(path.join(directory, 'huge.html')),
      `page huge.wad: status ${refusal.status}: ${refusal.stderr}`);
    for (const made of [['tall.wad'], []]) {
      ok(run([tableTool, 'page', ...made, '-o', 'page.html'], directory), `page ${made}`);
      const context = await browsers.contextSavingTo(browser, directory);
      try {
        const page = await context.newPage();
        const session = new Session(page, tableTool, directory, 'tall.wad');
        await browsers.openPage(page, path.join(directory, 'page.html'));
        if (made.length === 0) {
          await session.openThroughInput(huge);
          const words = await session.error();
          expect(`tintor2-table: ${words}\n` === refusal.stderr,
            `the page says ${JSON.stringify(words)} of huge.wad, page WAD ${JSON.stringify(refusal.stderr)}`);
          await session.openThroughInput(session.wad);
        }
        const apart = await session.script(() => [...document.querySelectorAll('.grid')].map((grid) =>
          grid.querySelectorAll(':scope > canvas').length === grid.querySelectorAll('[data-lump]').length));
        expect(apart.every((each) => each), `a grid of tall.wad shares a canvas: ${apart}`);
        await session.typeMap('112:127=176:191');
        await session.expectAsExport('112:127=176:191');
      } finally {
        await context.close();
      }
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

async function main() {
  const args = browsers.pageTestArguments({});
  const name = args.values.browser;
  await browsers.withBrowser(name, async (browser) => {
    for (const source of sourcesOf(args)) {
      const started = Date.now();
      const what = `${source.source ?? "the demo's IWAD"} (${source.form === 'made' ? 'page WAD' : 'opened'})`;
      try {
        await testSource(browser, args, source);
      } catch (error) {
        error.message = `${name}, ${what}: ${error.message}`;
        throw error;
      }
      console.log(`${name}: ${what} passed in ${Date.now() - started} ms`);
    }
    if (!args.values['demo-only']) await testOutsized(browser, args);
  });
}

browsers.runTest(main);
