#!/usr/bin/env node
// The recolor page's editor in one headless browser (--browser chromium or
// firefox): maps built by the parts list's controls alone, once by mouse and
// once by keyboard only, leave the canonical string in the map box and save
// export's PWAD for it; a pasted TRNSLATE text of three translations, one
// chosen and edited, saves what export --map-file --name makes of the same
// edit; the TRNSLATE entry copied out reads back to the same PWAD; undo and
// redo step through the edits.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const browsers = require('./browser.js');

const { Failed, expect } = browsers;

function run(command, cwd) {
  const result = spawnSync(command[0], command.slice(1), {
    cwd, encoding: 'latin1', stdio: ['ignore', 'pipe', 'pipe'], timeout: 600000,
  });
  expect(result.status === 0, `${command.join(' ')}: status ${result.status}: ${result.stderr}`);
  return result;
}

const LUMP = [
  '// Translations for my team mod',
  'Base = "112:127=176:191"',
  'Blue : Base = "128:143=#[0,0,255]", "96:100=[10,20,30]:[200,100,50]"',
  'Gray = "112:127=%[0,0,0]:[2,2,2]"',
  '',
].join('\n');

class Editor {
  constructor(page, tableTool, directory) {
    this.page = page;
    this.tableTool = tableTool;
    this.directory = directory;
    const wad = fs.readFileSync(path.join(directory, 'doom2.wad'));
    const count = wad.readInt32LE(4);
    const directoryAt = wad.readInt32LE(8);
    for (let i = 0; i < count; i++) {
      const at = directoryAt + 16 * i;
      if (wad.subarray(at + 8, at + 15).toString('latin1') === 'PLAYPAL') {
        this.palette = wad.subarray(wad.readInt32LE(at), wad.readInt32LE(at) + 768);
      }
    }
  }

  colour(index) {
    return `[${[...this.palette.subarray(3 * index, 3 * index + 3)].join(',')}]`;
  }

  async value() {
    return this.page.$eval('#map', (box) => box.value);
  }

  async kinds() {
    return this.page.$$eval('#parts > *', (rows) => rows.map((row) => row.dataset.kind));
  }

  control(row, name) {
    return `#parts > li:nth-child(${row}) [data-control="${name}"]`;
  }

  async pwad() {
    return browsers.pwadBytes(this.page);
  }

  exported(args) {
    const output = path.join(this.directory, 'export.wad');
    fs.rmSync(output, { force: true });
    run([this.tableTool, 'export', 'doom2.wad', ...args, '-o', output], this.directory);
    return fs.readFileSync(output);
  }

  async expectMap(expected, what) {
    const value = await this.value();
    expect(value === expected, `${what}: the map box holds ${JSON.stringify(value)}, ` +
      `not ${JSON.stringify(expected)}`);
    const canonical = await this.page.evaluate(() => window.tintor2.canonical());
    expect(canonical === 'Translation ' + expected, `${what}: canonical() is ${canonical}`);
    const error = await this.page.$eval('#error', (element) => element.textContent);
    expect(error === '', `${what}: the page shows ${error}`);
  }

  async expectSavedAs(args, what) {
    expect((await this.pwad()).equals(this.exported(args)),
      `${what}: the page's PWAD is not export ${args.join(' ')}'s`);
  }

  // By mouse.
  async click(selector) {
    await this.page.$eval(selector, (element) => element.scrollIntoView({ block: 'center' }));
    await this.page.click(selector);
  }

  async cellCentre(index) {
    return this.page.evaluate((at) => {
      const cell = document.querySelectorAll('#palette div')[at];
      cell.scrollIntoView({ block: 'nearest' });
      const box = cell.getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }, index);
  }

  async drag(first, last) {
    const from = await this.cellCentre(first);
    const to = await this.cellCentre(last);
    await this.page.mouse.move(from.x, from.y);
    await this.page.mouse.down();
    await this.page.mouse.move(to.x, to.y, { steps: 4 });
    await this.page.mouse.up();
  }

  async clickCell(index) {
    const at = await this.cellCentre(index);
    await this.page.mouse.click(at.x, at.y);
  }

  // What a choice in the system's colour dialog does: the input's value and
  // its change event (a headless browser has no dialog to click in).
  async pickColour(selector, hex) {
    await this.page.$eval(selector, (input, value) => {
      input.value = value;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, hex);
  }

  async fill(selector, value) {
    await this.page.$eval(selector, (input, text) => {
      input.value = text;
      input.dispatchEvent(new Event('change', { bubbles: true }));
    }, value);
  }

  // By keyboard: Tab, or Shift+Tab for a control before the focus, until
  // the control has the focus (never past the page's ends, where the
  // browser's own controls would take it).
  async tabTo(selector) {
    const backwards = await this.page.evaluate((s) => {
      const target = document.querySelector(s);
      const focused = document.activeElement;
      if (!target || !focused || focused === document.body) return false;
      return (target.compareDocumentPosition(focused) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0;
    }, selector);
    for (let i = 0; i < 400; i++) {
      if (await this.page.evaluate((s) => document.activeElement?.matches(s), selector)) return;
      if (backwards) await this.page.keyboard.down('Shift');
      await this.page.keyboard.press('Tab');
      if (backwards) await this.page.keyboard.up('Shift');
    }
    throw new Failed(`Tab never reached ${selector}`);
  }

  async press(selector, key = 'Enter') {
    await this.tabTo(selector);
    await this.page.keyboard.press(key);
  }

  async typeInto(selector, text) {
    await this.tabTo(selector);
    await this.chord('Control', 'a');
    await this.page.keyboard.type(String(text));
    await this.page.keyboard.press('Enter');
  }

  async chord(...keys) {
    for (const key of keys) await this.page.keyboard.down(key);
    for (const key of keys.reverse()) await this.page.keyboard.up(key);
  }
}

// A desaturation, a colourisation, a tint and a reversed palette range, by
// the rows' controls alone.
async function buildByMouse(editor) {
  await editor.click(editor.control(1, 'delete'));
  expect((await editor.kinds()).length === 0, 'deleting the only part left rows');
  await editor.click('#part-add');
  await editor.page.select(editor.control(1, 'kind'), 'desaturate');
  await editor.fill(editor.control(1, 'grayLast.0'), '1.5');
  await editor.click('#part-add');
  await editor.page.select(editor.control(2, 'kind'), 'colourise');
  await editor.click(editor.control(2, 'source-pick'));
  await editor.drag(128, 143);
  await editor.pickColour(editor.control(2, 'colorFirst-picker'), '#ff8000');
  await editor.click('#part-add');
  await editor.page.select(editor.control(3, 'kind'), 'tint');
  await editor.click(editor.control(3, 'source-pick'));
  await editor.drag(96, 100);
  await editor.fill(editor.control(3, 'amount'), '40');
  await editor.click(editor.control(3, 'colorFirst-pick'));
  await editor.clickCell(176);
  await editor.click('#part-add');
  await editor.click(editor.control(4, 'source-pick'));
  await editor.drag(160, 167);
  await editor.click(editor.control(4, 'target-pick'));
  await editor.drag(200, 207);
  await editor.click(editor.control(4, 'reverse-target'));
}

async function buildByKeyboard(editor) {
  await editor.press(editor.control(1, 'delete'));
  expect((await editor.kinds()).length === 0, 'deleting the only part left rows');
  await editor.press('#part-add');
  await editor.press(editor.control(1, 'kind'), 'd');
  await editor.typeInto(editor.control(1, 'grayLast.0'), '1.5');
  await editor.press('#part-add');
  await editor.press(editor.control(2, 'kind'), 'd');
  await editor.press(editor.control(2, 'kind'), 'ArrowDown');
  await editor.typeInto(editor.control(2, 'first'), 128);
  await editor.typeInto(editor.control(2, 'last'), 143);
  await editor.typeInto(editor.control(2, 'colorFirst.0'), 255);
  await editor.typeInto(editor.control(2, 'colorFirst.1'), 128);
  await editor.typeInto(editor.control(2, 'colorFirst.2'), 0);
  await editor.press('#part-add');
  await editor.press(editor.control(3, 'kind'), 't');
  await editor.typeInto(editor.control(3, 'first'), 96);
  await editor.typeInto(editor.control(3, 'last'), 100);
  await editor.typeInto(editor.control(3, 'amount'), 40);
  await editor.typeInto(editor.control(3, 'colorFirst-cell'), 176);
  await editor.press('#part-add');
  await editor.typeInto(editor.control(4, 'first'), 160);
  await editor.typeInto(editor.control(4, 'last'), 167);
  await editor.typeInto(editor.control(4, 'targetFirst'), 200);
  await editor.typeInto(editor.control(4, 'targetLast'), 207);
  await editor.press(editor.control(4, 'reverse-target'));
}

async function checkBuilt(editor, how) {
  const built = `"112:127=%[0,0,0]:[1.5,2,2]", "128:143=#[255,128,0]", ` +
    `"96:100=@40${editor.colour(176)}", "160:167=207:200"`;
  const kinds = (await editor.kinds()).join(' ');
  expect(kinds === 'desaturate colourise tint range', `${how}: the rows are ${kinds}`);
  await editor.expectMap(built, how);
  await editor.expectSavedAs(['--map', built], how);
  // Undo steps back over the reverse, redo forward again.
  await editor.chord('Control', 'z');
  await editor.expectMap(built.replace('207:200', '200:207'), `${how}, undone`);
  await editor.chord('Control', 'Shift', 'z');
  await editor.expectMap(built, `${how}, redone`);
  // A wrong number is the row's error, in the parser's words, and the map
  // stays as it was.
  if (how === 'by mouse') {
    await editor.fill(editor.control(2, 'last'), '300');
    const error = await editor.page.$eval('#parts > li:nth-child(2) .part-error',
      (element) => element.textContent);
    expect(error.includes('"128:300=#[255,128,0]"'), `a source index of 300 reads ${error}`);
    await editor.expectMap(built, 'after a wrong number');
  }
}

/** The palette index of the picture at (x, y), or null where no post covers it. */
function indexAt(data, x, y) {
  let at = data.readUInt32LE(8 + 4 * x);
  while (data[at] !== 255) {
    const top = data[at];
    const length = data[at + 1];
    if (y >= top && y < top + length) return data[at + 3 + y - top];
    at += length + 4;
  }
  return null;
}

/** The WAD's lump of that name. */
function lumpOf(file, name) {
  const data = fs.readFileSync(file);
  for (let i = 0; i < data.readInt32LE(4); i++) {
    const at = data.readInt32LE(8) + 16 * i;
    if (data.subarray(at + 8, at + 16).toString('latin1').replace(/\0.*$/s, '') === name) {
      return data.subarray(data.readInt32LE(at), data.readInt32LE(at) + data.readInt32LE(at + 4));
    }
  }
  throw new Failed(`no lump ${name}`);
}

// One frame large: opened from the sheet, stepped by the arrow keys, and
// the index under the pointer is the exported lump's.
async function checkFrameView(editor, byKeyboard) {
  const page = editor.page;
  const names = await page.$$eval('#after-grid [data-lump]', (all) => all.map((f) => f.dataset.lump));
  if (byKeyboard) await editor.press('#after-grid [data-lump]');
  else await editor.click('#after-grid [data-lump]');
  await page.keyboard.press('ArrowRight');
  const name = await page.$eval('#frame-name', (element) => element.textContent);
  expect(!(await page.$eval('#frame-view', (view) => view.hidden)) &&
    name.startsWith(names[1] + ' ') && name.includes('frame 2 of'),
  `the large view after a step reads ${JSON.stringify(name)}`);
  if (!byKeyboard) {
    const data = lumpOf(path.join(editor.directory, 'export.wad'), names[1]);
    const width = data.readInt16LE(0);
    let x = 0;
    let y = 0;
    while (indexAt(data, x, y) === null) {
      y += 1;
      if (y === data.readInt16LE(2)) [x, y] = [x + 1, 0];
    }
    const box = await page.$eval('#frame-after', (canvas) => {
      const rect = canvas.getBoundingClientRect();
      return { x: rect.x, y: rect.y, scale: rect.width / canvas.width,
        mirrored: canvas.dataset.mirrored === '1' };
    });
    const shownX = box.mirrored ? width - 1 - x : x;
    await page.mouse.move(box.x + (shownX + 0.5) * box.scale, box.y + (y + 0.5) * box.scale);
    const read = await page.$eval('#frame-pointer', (element) => element.textContent);
    expect(read.startsWith(`x ${x}, y ${y}: `) && read.includes(`after index ${indexAt(data, x, y)} `),
      `under the pointer at ${x}, ${y} the view reads ${JSON.stringify(read)}`);
  }
  await page.keyboard.press('Escape');
  expect(await page.$eval('#frame-view', (view) => view.hidden), 'Escape left the large view open');
}

async function pasteAndChoose(editor, byKeyboard) {
  if (byKeyboard) {
    await editor.tabTo('#translation-file');
    await editor.page.keyboard.type(LUMP);
    await editor.tabTo('#translation-name');
    await editor.page.keyboard.press('ArrowDown');
    await editor.page.keyboard.press('ArrowDown');
  } else {
    const paste = (text) => editor.page.$eval('#translation-file', (area, value) => {
      area.value = value;
      area.dispatchEvent(new Event('input'));
    }, text);
    // A DECORATE line is taken whole, with no name to choose.
    await paste('Translation "112:127=176:191";');
    await editor.expectMap('"112:127=176:191"', 'a pasted Translation line');
    await paste(LUMP);
    await editor.page.select('#translation-name', 'Blue');
  }
  const names = await editor.page.$$eval('#translation-name option', (options) =>
    options.slice(1).map((option) => option.value));
  expect(names.join(' ') === 'Base Blue Gray', `the names offered are ${names}`);
  await editor.expectMap('"112:127=176:191", "128:143=#[0,0,255]", ' +
    '"96:100=[10,20,30]:[200,100,50]"', 'Blue chosen');
  const base = await editor.page.$$eval('#parts > li', (rows) => rows.map((row) =>
    row.classList.contains('base') && [...row.querySelectorAll('input, select, button')]
      .every((control) => control.disabled)));
  expect(base.join(' ') === 'true false false', `the rows read-only: ${base}`);
  // The palette after the map: the base's part moves 112 onto 176.
  const cell = await editor.page.$eval('#palette-after', (grid) => grid.children[112].title);
  expect(cell.startsWith('112 \u2192 176: '), `the palette after the map reads ${cell} at 112`);
}

async function editChosen(editor, byKeyboard) {
  if (byKeyboard) {
    await editor.typeInto(editor.control(2, 'colorFirst.1'), 255);
    await editor.typeInto(editor.control(2, 'colorFirst.2'), 64);
  } else {
    await editor.pickColour(editor.control(2, 'colorFirst-picker'), '#00ff40');
  }
  const edited = LUMP.replace('#[0,0,255]', '#[0,255,64]');
  const file = path.join(editor.directory, 'edited.txt');
  fs.writeFileSync(file, edited);
  await editor.expectSavedAs(['--map-file', 'edited.txt', '--name', 'Blue'], 'Blue edited');
  // The entry copied out, under a typed name, reads back with its base.
  await editor.page.$eval('#entry-name', (input) => {
    input.value = 'Team';
    input.dispatchEvent(new Event('input'));
  });
  const entry = await editor.page.$eval('#trnslate-entry', (element) => element.textContent);
  expect(entry === 'Team : Base = "128:143=#[0,255,64]", "96:100=[10,20,30]:[200,100,50]"\n',
    `the TRNSLATE entry reads ${JSON.stringify(entry)}`);
  fs.writeFileSync(file, LUMP + entry);
  await editor.expectSavedAs(['--map-file', 'edited.txt', '--name', 'Team'], 'the entry');
  await editor.click('#detach');
  const flat = await editor.page.$eval('#trnslate-entry', (element) => element.textContent);
  expect(flat.startsWith('Team = "112:127=176:191", '), `detached, the entry reads ${flat}`);
  expect(!(await editor.page.$eval('#parts > li', (row) => row.classList.contains('base'))),
    'a detached base part stays read-only');
}

async function testBrowser(browser, args) {
  const directory = browsers.scratch('tintor2-editor-');
  try {
    const tableTool = args.values['table-tool'];
    run([args.values['demo-wad'], '-o', path.join(directory, 'doom2.wad')], directory);
    run([tableTool, 'build', 'doom2.wad'], directory);
    const pagePath = path.join(directory, 'page.html');
    run([tableTool, 'page', 'doom2.wad', '-o', pagePath], directory);
    const context = await browsers.contextSavingTo(browser, directory);
    try {
      for (const byKeyboard of [false, true]) {
        const how = byKeyboard ? 'by keyboard' : 'by mouse';
        const page = await context.newPage();
        await page.setViewport({ width: 1400, height: 1000 });
        await browsers.openPage(page, pagePath);
        const editor = new Editor(page, tableTool, directory);
        if (byKeyboard) await buildByKeyboard(editor);
        else await buildByMouse(editor);
        await checkBuilt(editor, how);
        await checkFrameView(editor, byKeyboard);
        if (args.values.screenshots) {
          await page.screenshot({ path: path.join(args.values.screenshots, `built-${how}.png`) });
        }
        await pasteAndChoose(editor, byKeyboard);
        await editChosen(editor, byKeyboard);
        if (args.values.screenshots) {
          await page.screenshot({ path: path.join(args.values.screenshots, `trnslate-${how}.png`) });
        }
        await page.close();
      }
    } finally {
      await context.close();
    }
  } finally {
    fs.rmSync(directory, { recursive: true, force: true });
  }
}

async function main() {
  const args = browsers.pageTestArguments({
    // A folder to save the pages' screenshots in, for a look by eye.
    'screenshots': { type: 'string' },
  });
  const name = args.values.browser;
  const started = Date.now();
  await browsers.withBrowser(name, (browser) => testBrowser(browser, args));
  console.log(`${name}: the editor passed in ${Date.now() - started} ms`);
}

browsers.runTest(main);
