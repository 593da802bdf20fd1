// The recolor page's drawing and input. Every rule runs in the core
// (Tintor2Core, compiled to WebAssembly): this script hands it the file's
// slices it asks for, the map text and the palette picks, and draws what it
// gives back.
'use strict';
(function () {
  // `opens` counts the files opened or refused, so that a caller can wait
  // for one; `game()` names the open file's game, '' before any.
  const page = { ready: false, renders: 0, opens: 0, firstDrawMs: null, lastRenderMs: null,
                 game: () => '' };
  window.tintor2 = page;
  const $ = (id) => document.getElementById(id);

  // What the page carries compressed: the core's wasm and, in a page made
  // for one file, that file's data.
  async function unpack(id) {
    const packed = Uint8Array.from(atob($(id).textContent), (c) => c.charCodeAt(0));
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  function start(core, data) {
    const call = (name, ...args) => core['_' + name](...args);
    const text = (pointer) => (pointer === 0 ? null : core.UTF8ToString(pointer));
    const bytes = (pointer) => core.HEAPU8.slice(pointer, pointer + call('t2_size'));
    // A map text handed back whole, a NUL in it included.
    const mapText = (pointer) => new TextDecoder().decode(
      core.HEAPU8.subarray(pointer, pointer + call('t2_text_size')));
    // A string argument lives on the core's heap for one call, passed with
    // its length in bytes: a NUL in it is the core's to refuse.
    function withText(value, use) {
      const length = core.lengthBytesUTF8(value);
      const pointer = call('malloc', length + 1);
      core.stringToUTF8(value, pointer, length + 1);
      try { return use(pointer, length); } finally { call('free', pointer); }
    }
    function withBytes(value, use) {
      const pointer = call('malloc', Math.max(1, value.length));
      core.HEAPU8.set(value, pointer);
      try { return use(pointer, value.length); } finally { call('free', pointer); }
    }

    // What the open file gives the page; replaced whole by the next file.
    let lumps = [];
    let palette = new Uint8Array(768);
    let suit = [0, -1];
    let kept = [0, -1];
    let swatches = [];
    let sized = [];
    let boxWidth = 1;
    let boxHeight = 1;
    let outputName = '';
    let isOpen = false;
    const rgb = (index) => [palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]];
    page.game = () => text(call('t2_game'));

    function draw(canvas, lump, after, player) {
      const { width, height } = lumps[lump];
      if (width === 0 || height === 0) return;
      const image = new ImageData(new Uint8ClampedArray(bytes(call('t2_draw', lump, after, player)).buffer),
                                  width, height);
      canvas.getContext('2d').putImageData(image, 0, 0);
    }

    function cell(lump, side, mirrored) {
      const canvas = document.createElement('canvas');
      canvas.width = lumps[lump].width;
      canvas.height = lumps[lump].height;
      canvas.dataset.lump = lumps[lump].name;
      canvas.dataset.side = side;
      if (mirrored) canvas.dataset.mirrored = '1';
      const box = document.createElement('div');
      box.className = 'box';
      box.appendChild(canvas);
      const caption = document.createElement('div');
      caption.className = 'caption';
      caption.textContent = lumps[lump].name;
      const element = document.createElement('div');
      element.className = 'cell';
      element.append(box, caption);
      return { element, canvas, box };
    }
    function place(grid, row, column, made) {
      made.element.style.gridRow = String(row + 1);
      made.element.style.gridColumn = String(column + 1);
      grid.appendChild(made.element);
      sized.push(made);
    }

    function zoom() {
      const scale = Number($('zoom').value);
      document.documentElement.style.setProperty('--zoom', String(scale));
      for (const made of sized) {
        made.box.style.width = (boxWidth + 4) * scale + 'px';
        made.box.style.height = (boxHeight + 4) * scale + 'px';
        made.canvas.style.width = made.canvas.width * scale + 'px';
        made.canvas.style.height = made.canvas.height * scale + 'px';
      }
    }
    $('zoom').addEventListener('input', zoom);
    // As large as both halves fit side by side, at most 4; where they do not
    // fit at 1, the after half goes below the before half, as large as one
    // fits. The sheet's column never scrolls sideways that way.
    let columns = 1;
    function chooseZoom() {
      const width = $('sheet').clientWidth;
      const half = columns * (boxWidth + 12);
      const both = Math.floor(width / (2 * half + 40));
      const one = Math.floor(width / half);
      $('zoom').value = String(Math.max(1, Math.min(4, both >= 1 ? both : one)));
      zoom();
    }
    window.addEventListener('resize', () => { if (isOpen) chooseZoom(); });

    function drawAfter() {
      for (let lump = 0; lump < lumps.length; ++lump) {
        if (lumps[lump].after.length === 0 && lumps[lump].players.length === 0) continue;
        const rgba = bytes(call('t2_draw', lump, 1, 1));
        const { width, height } = lumps[lump];
        if (width > 0 && height > 0) {
          const image = new ImageData(new Uint8ClampedArray(rgba.buffer), width, height);
          for (const canvas of lumps[lump].after) canvas.getContext('2d').putImageData(image, 0, 0);
        }
        for (const { canvas, player } of lumps[lump].players) draw(canvas, lump, 1, player);
      }
    }

    // Export's line for each shell, and apply's where it works as it
    // stands; else what apply needs.
    function showCommands() {
      for (const [shell, id] of [[0, 'command'], [1, 'command-cmd'], [2, 'command-batch']]) {
        $(id).textContent = text(call('t2_command', shell, 0));
        $(id + '-apply').textContent = text(call('t2_command', shell, 1));
      }
      const needs = text(call('t2_command', 0, 2));
      for (const line of document.querySelectorAll('#commands .line.apply')) line.hidden = needs !== '';
      $('apply-needs').hidden = needs === '';
      $('apply-needs').textContent = needs === '' ? '' : 'No apply line: ' + needs + '.';
      $('changed').textContent = call('t2_changed_bytes') + ' bytes changed';
    }

    // Every keystroke: the core takes the map or says what is wrong with it,
    // and the last good drawing stays until a map is taken.
    function render() {
      if (!isOpen) return;
      const began = performance.now();
      const why = withText($('map').value,
        (pointer, length) => text(call('t2_set_map', pointer, length)));
      $('error').textContent = why === null ? '' : why;
      $('map').classList.toggle('bad', why !== null);
      // What stays drawn and offered is the last good map's: say so, and
      // save nothing until the map box holds a map again.
      const stale = why !== null;
      $('save').disabled = stale;
      $('save').title = stale ? 'The map box holds an error: mend it to save' : '';
      $('save-why').textContent = stale ? 'The map box holds an error: mend it to save.' : '';
      for (const id of ['commands', 'after-half']) $(id).classList.toggle('stale', stale);
      if (why === null) {
        drawAfter();
        showCommands();
      }
      if (page.onMap) page.onMap();
      page.lastRenderMs = performance.now() - began;
      page.lastRenderDrew = why === null;
      page.renders += 1;
    }
    $('map').addEventListener('input', render);

    // The palette grid. A drag picks the source range, then a drag (or a
    // click) picks the target range, or two clicks the gradient's colours.
    const pick = { source: null, drag: null, firstColor: null };
    const gradient = () => document.querySelector('input[name="target"]:checked').value === 'gradient';
    function mark(className, from, to) {
      const low = Math.min(from, to);
      const high = Math.max(from, to);
      swatches.forEach((s, i) => s.classList.toggle(className, i >= low && i <= high));
    }
    function hint() {
      if (pick.source === null) $('pick-hint').textContent = 'Drag over the palette to pick the source range.';
      else if (gradient()) {
        $('pick-hint').textContent = pick.firstColor === null
          ? 'Click the gradient\'s first colour.' : 'Click its last colour.';
      } else $('pick-hint').textContent = 'Drag the target range, or click one colour.';
    }
    function reset() {
      pick.source = null;
      pick.drag = null;
      pick.firstColor = null;
      mark('source', -1, -1);
      mark('target', -1, -1);
      hint();
    }
    function append(gradientPick, a, b) {
      const [first, last] = pick.source;
      $('map').value = withText($('map').value, (pointer, length) =>
        mapText(call('t2_append_pick', pointer, length, first, last, gradientPick ? 1 : 0, a, b)));
      reset();
      render();
    }
    const indexOf = (event) => (event.target.dataset && event.target.dataset.index !== undefined
      ? Number(event.target.dataset.index) : null);
    // A press starts a drag (or, for a gradient, picks a colour); a release
    // ends the drag. The mouse and the keyboard both make them.
    function press(index) {
      if (pick.source !== null && gradient()) {
        if (pick.firstColor === null) {
          pick.firstColor = index;
          mark('target', index, index);
          hint();
        } else append(true, pick.firstColor, index);
        return;
      }
      pick.drag = [index, index];
      mark(pick.source === null ? 'source' : 'target', index, index);
    }
    function extend(index) {
      if (pick.drag === null) return;
      pick.drag[1] = index;
      mark(pick.source === null ? 'source' : 'target', pick.drag[0], index);
    }
    function release() {
      if (pick.drag === null) return;
      const [from, to] = pick.drag;
      pick.drag = null;
      if (pick.source === null) {
        pick.source = [from, to];
        hint();
      } else append(false, from, to);
    }
    function describe(index) {
      const [r, g, b] = rgb(index);
      return 'index ' + index + ': ' + r + ', ' + g + ', ' + b +
        (index >= suit[0] && index <= suit[1] ? ' (suit)' : '') +
        (index >= kept[0] && index <= kept[1] ? ' (kept band)' : '');
    }
    $('palette').addEventListener('mousedown', (event) => {
      const index = indexOf(event);
      if (index === null) return;
      event.preventDefault();
      press(index);
    });
    $('palette').addEventListener('mouseover', (event) => {
      const index = indexOf(event);
      if (index === null) return;
      $('hover').textContent = describe(index);
      extend(index);
    });
    document.addEventListener('mouseup', release);
    // The keyboard: the arrow keys move over the cells (a drag follows
    // them), Enter or Space presses and then releases.
    let cursor = 0;
    function moveCursor(index) {
      if (swatches.length === 0) return;
      swatches[cursor].classList.remove('cursor');
      cursor = Math.max(0, Math.min(255, index));
      swatches[cursor].classList.add('cursor');
      $('palette').setAttribute('aria-activedescendant', swatches[cursor].id);
      $('hover').textContent = describe(cursor);
      extend(cursor);
    }
    const steps = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -16, ArrowDown: 16 };
    $('palette').addEventListener('keydown', (event) => {
      if (swatches.length === 0) return;
      if (event.key in steps) {
        event.preventDefault();
        moveCursor(cursor + steps[event.key]);
      } else if (event.key === 'Enter' || event.key === ' ') {
        event.preventDefault();
        if (pick.drag === null) press(cursor);
        else release();
      }
    });
    $('palette').addEventListener('focus', () => moveCursor(cursor));
    for (const radio of document.querySelectorAll('input[name="target"]')) {
      radio.addEventListener('change', () => { pick.firstColor = null; mark('target', -1, -1); hint(); });
    }
    $('pick-cancel').addEventListener('click', reset);
    document.addEventListener('keydown', (event) => { if (event.key === 'Escape') reset(); });

    page.lumpsAfter = () => {
      const result = {};
      for (let lump = 0; lump < lumps.length; ++lump) result[lumps[lump].name] = bytes(call('t2_lump_after', lump));
      return result;
    };
    page.pwadBytes = () => bytes(call('t2_pwad'));
    $('save').addEventListener('click', () => {
      if (!isOpen) return;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([page.pwadBytes()], { type: 'application/octet-stream' }));
      link.download = outputName;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    });
    for (const button of document.querySelectorAll('button.copy')) {
      button.addEventListener('click', () => {
        const line = $(button.dataset.copy).textContent;
        const copied = () => { button.textContent = 'Copied'; };
        if (navigator.clipboard) navigator.clipboard.writeText(line).then(copied, () => {});
      });
    }

    // Everything drawn of the file the core has open, made afresh for each.
    let sheetCells = [];
    let editorStarted = false;
    function show() {
      isOpen = true;
      for (const id of ['before-grid', 'after-grid', 'players-grid', 'presets', 'palette'])
        $(id).replaceChildren();
      sized = [];
      lumps = [];
      const lumpCount = call('t2_lump_count');
      for (let i = 0; i < lumpCount; ++i) {
        lumps.push({ name: text(call('t2_lump_name', i)), width: call('t2_lump_width', i),
                     height: call('t2_lump_height', i), after: [], players: [] });
      }
      palette = bytes(call('t2_palette'));
      const wadName = text(call('t2_wad_name'));
      $('wad-name').textContent = '\u2014 ' + wadName;
      document.title = 'tintor2 recolor page \u2014 ' + wadName;

      // Every box as large as the largest sprite, so rows line up.
      boxWidth = Math.max(1, ...lumps.map((l) => l.width));
      boxHeight = Math.max(1, ...lumps.map((l) => l.height));

      // The sheet: the preview's grid, before and after.
      const cells = [];
      for (let i = 0; i < call('t2_cell_count'); ++i) {
        cells.push({ row: call('t2_cell', i, 0), column: call('t2_cell', i, 1),
                     lump: call('t2_cell', i, 2), mirrored: call('t2_cell', i, 3) === 1 });
      }
      for (const at of cells) {
        const before = cell(at.lump, 'before', at.mirrored);
        place($('before-grid'), at.row, at.column, before);
        draw(before.canvas, at.lump, 0, 1);
        const after = cell(at.lump, 'after', at.mirrored);
        place($('after-grid'), at.row, at.column, after);
        lumps[at.lump].after.push(after.canvas);
      }

      // The first row of the grid (frame A), as each of the four players sees it.
      const firstRow = cells.filter((at) => at.row === 0);
      const presetCount = call('t2_preset_count');
      for (let player = 1; player <= presetCount; ++player) {
        const label = document.createElement('div');
        label.className = 'row-label';
        label.textContent = 'player ' + player;
        label.style.gridRow = String(player);
        label.style.gridColumn = '1';
        $('players-grid').appendChild(label);
        for (const at of firstRow) {
          const made = cell(at.lump, 'player' + player, at.mirrored);
          place($('players-grid'), player - 1, at.column + 1, made);
          lumps[at.lump].players.push({ canvas: made.canvas, player });
        }
      }

      columns = Math.max(1, ...cells.map((at) => at.column + 1));
      chooseZoom();

      for (let i = 0; i < presetCount; ++i) {
        const name = text(call('t2_preset', i));
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = name;
        button.dataset.preset = name;
        button.title = i === 0 ? 'player 1: the suit as it is' : 'player ' + (i + 1) + "'s colours";
        button.addEventListener('click', () => { $('map').value = name; render(); });
        $('presets').appendChild(button);
      }

      suit = [call('t2_band', 0), call('t2_band', 1)];
      kept = [call('t2_band', 2), call('t2_band', 3)];
      swatches = [];
      for (let index = 0; index < 256; ++index) {
        const swatch = document.createElement('div');
        const [r, g, b] = rgb(index);
        swatch.style.background = 'rgb(' + r + ',' + g + ',' + b + ')';
        swatch.dataset.index = String(index);
        swatch.id = 'palette-' + index;
        swatch.setAttribute('role', 'gridcell');
        swatch.setAttribute('aria-label', describe(index));
        swatch.title = index + ': ' + r + ',' + g + ',' + b;
        if (index >= suit[0] && index <= suit[1]) swatch.classList.add('suit');
        if (index >= kept[0] && index <= kept[1]) swatch.classList.add('kept');
        swatches.push(swatch);
        $('palette').appendChild(swatch);
      }
      cursor = 0;
      reset();

      $('originals').textContent = text(call('t2_origin'));
      $('open-table').disabled = false;
      outputName = text(call('t2_output_name'));
      $('save').textContent = 'Save ' + outputName;
      // The editor starts once; each file after the first hands it its frames.
      sheetCells = cells;
      if (window.tintor2Editor && !editorStarted) {
        window.tintor2Editor({ call, text, bytes, withText, render, rgb, page,
                               lumps: () => lumps, cells: () => sheetCells });
        editorStarted = true;
      } else if (page.onOpen) {
        page.onOpen();
      }
      render();
      page.firstDrawMs = performance.now();
      $('status').textContent = lumps.length + ' player sprite lumps of ' + wadName +
        ', a ' + page.game() + ' file; type a map or pick on the palette.';
      document.body.dataset.state = 'ready';
    }

    // A file from the player's disk, read only where the core asks: its
    // header, its directory, then the lumps the page needs. A later open
    // overtakes one still reading.
    let opening = 0;
    let awaitingPalette = null;  // a file with no palette, until one is chosen
    async function openFile(file) {
      const mine = ++opening;
      const sprites = awaitingPalette ?? file;
      const paletteFile = awaitingPalette === null ? null : file;
      awaitingPalette = null;
      let opened = false;
      $('status').textContent = 'Opening ' + file.name + '\u2026';
      withText(sprites.name, (pointer, length) => call('t2_file_begin', pointer, length, sprites.size));
      if (paletteFile !== null) {
        withText(paletteFile.name, (pointer, length) =>
          call('t2_file_palette', pointer, length, paletteFile.size));
      }
      for (;;) {
        const step = call('t2_file_next');
        if (step === 1) {
          show();
          opened = true;
          break;
        }
        if (step >= 2) {
          $('error').textContent = text(call('t2_file_words'));
          // A sprite file with no palette waits for the file to take one from.
          if (step === 3 && paletteFile === null) awaitingPalette = sprites;
          $('status').textContent = isOpen ? 'Kept ' + text(call('t2_wad_name')) + ' open.' : '';
          if (!isOpen) document.body.dataset.state = 'failed';
          break;
        }
        const slices = [];
        for (let i = 0; i < call('t2_slice_count'); ++i) {
          slices.push([call('t2_slice', i, 0), call('t2_slice', i, 1), call('t2_slice', i, 2)]);
        }
        const parts = await Promise.all(slices.map(([offset, size, of]) =>
          (of === 0 ? sprites : paletteFile).slice(offset, offset + size).arrayBuffer()));
        if (mine !== opening) return;
        parts.forEach((part, i) => withBytes(new Uint8Array(part), (pointer, length) =>
          call('t2_file_add', slices[i][2], slices[i][0], pointer, length)));
      }
      page.opens += 1;
      return opened;
    }
    // A pixel table for the open file, read whole: the core gathers the file
    // again with it, or says why not and keeps the colours as they were.
    async function openTable(file) {
      const table = new Uint8Array(await file.arrayBuffer());
      const why = withText(file.name, (name, nameLength) => withBytes(table, (pointer, length) =>
        text(call('t2_table', name, nameLength, pointer, length))));
      if (why === null) {
        show();
        $('status').textContent = 'Took the original colours from ' + file.name + '.';
      } else {
        $('error').textContent = why;
        $('status').textContent = 'Kept the original colours as they were: ' + file.name +
          ' was not taken.';
      }
      page.opens += 1;
    }
    const failed = (why) => {
      $('error').textContent = String(why);
      page.opens += 1;
    };
    function openChosen(files) {
      if (files && files.length > 0) openFile(files[0]).catch(failed);
    }
    function openChosenTable(files) {
      if (files && files.length > 0 && isOpen) openTable(files[0]).catch(failed);
    }
    // Dropped files: a game data file opens; any other file beside one (open
    // already, or dropped with it) is its pixel table, taken once it is open.
    async function openDropped(files) {
      let wad = null;
      let table = null;
      for (const file of files) {
        const start = new Uint8Array(await file.slice(0, 4).arrayBuffer());
        const isWad = withBytes(start, (pointer, length) => call('t2_starts_like_wad', pointer, length)) === 1;
        if (isWad && wad === null) wad = file;
        else if (!isWad && table === null) table = file;
      }
      if (wad === null && (table === null || !isOpen)) wad = files[0];
      const opened = wad === null || await openFile(wad);
      if (table !== null && table !== wad && opened && isOpen) await openTable(table);
    }
    $('open').addEventListener('change', () => openChosen($('open').files));
    $('open-table').addEventListener('change', () => openChosenTable($('open-table').files));
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) document.body.classList.remove('dropping');
    });
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('dropping');
      const files = Array.from(event.dataTransfer.files);
      if (files.length > 0) openDropped(files).catch(failed);
    });

    if (data !== null) {
      const refusal = withBytes(data, (pointer, length) => text(call('t2_open', pointer, length)));
      if (refusal !== null) {
        $('error').textContent = refusal;
        document.body.dataset.state = 'failed';
      } else show();
    } else {
      $('status').textContent = 'Open a game data file (DOOM, DOOM II, Freedoom, a mod\u2019s sprites) to recolor its player sprites.';
      document.body.dataset.state = 'empty';
    }
    page.ready = true;
  }

  const data = $('tintor2-data') ? unpack('tintor2-data') : Promise.resolve(null);
  Promise.all([unpack('tintor2-wasm'), data]).then(([wasm, fileData]) =>
    Tintor2Core({ wasmBinary: wasm }).then((core) => start(core, fileData))).catch((why) => {
    $('error').textContent = String(why);
    document.body.dataset.state = 'failed';
    page.ready = true;
  });
})();
