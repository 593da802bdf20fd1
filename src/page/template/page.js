// The recolor page's drawing and input. Every rule runs in the core
// (Tintor2Core, compiled to WebAssembly): this script hands it the file's
// slices it asks for, the map text and the palette picks, and draws what it
// gives back.
'use strict';
(function () {
  // `opens` counts the files opened or refused, so that a caller can wait
  // for one; `game()` names the open file's game, '' before any;
  // `presentedMs` is when the last file's first frame reached the screen;
  // `playersDrawn`, whether the players' view shows the map taken last (it
  // is drawn once that frame is in, and only while it is in view).
  const page = { ready: false, renders: 0, opens: 0, presentedMs: null, lastRenderMs: null,
                 playersDrawn: false, game: () => '' };
  window.tintor2 = page;
  const $ = (id) => document.getElementById(id);

  // A character at a time through a callback took tens of milliseconds for
  // the wasm; the browser's own decoder, where it has one, takes almost none.
  function fromBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // What the page carries compressed: the core's wasm and, in a page made
  // for one file, that file's data.
  function inflate(id) {
    return new Blob([fromBase64($(id).textContent)]).stream()
      .pipeThrough(new DecompressionStream('deflate'));
  }
  async function unpack(id) {
    return new Uint8Array(await new Response(inflate(id)).arrayBuffer());
  }
  // The wasm compiled as it is inflated, while the file's data is inflated
  // beside it.
  function compileCore() {
    const wasm = new Response(inflate('tintor2-wasm'), { headers: { 'Content-Type': 'application/wasm' } });
    return WebAssembly.compileStreaming(wasm);
  }
  // The core's instance of the module compiled already; a failure ends the
  // start as one to compile would.
  function instantiate(module) {
    return new Promise((resolve, reject) => {
      Tintor2Core({
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module), reject);
          return {};
        },
      }).then(resolve, reject);
    });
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
    let boxWidth = 1;
    let boxHeight = 1;
    let outputName = '';
    let isOpen = false;
    const rgb = (index) => [palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]];
    page.game = () => text(call('t2_game'));

    // Each grid (the sheet's halves, the players' view) is drawn into one
    // canvas, each frame a rectangle of it, over one canvas of the frames'
    // checkered boxes: hundreds of small canvases made the browser composite
    // each one before the first frame. An element over each frame's box and
    // caption names it (data-lump, data-side, and its rectangle: data-canvas,
    // which of the grid's canvases, then data-x, data-y, data-width,
    // data-height) and takes the pointer and the keyboard; the canvases let
    // them through. A grid too large for one canvas gives each frame a
    // canvas of its own.
    const MAX_CANVAS_PIXELS = 1 << 23;
    const MAX_CANVAS_SIDE = 16384;
    let grids = [];
    let gridScale = 0;
    let afterDrawn = false;

    // Where things lie at `scale`, in canvas pixels (one per sprite pixel):
    // the gaps and captions stay about as many screen pixels at every zoom.
    function gridMetrics(grid, scale) {
      const gap = Math.ceil(4 / scale);
      const caption = Math.ceil(14 / scale);
      const left = grid.labels ? Math.ceil(64 / scale) : 0;
      const pitchX = boxWidth + 4 + gap;
      const pitchY = boxHeight + 4 + caption + gap;
      const rows = Math.max(1, ...grid.cells.map((at) => at.row + 1));
      const columns = Math.max(1, ...grid.cells.map((at) => at.column + 1));
      return { left, caption, pitchX, pitchY, width: left + columns * pitchX - gap,
               height: rows * pitchY - gap };
    }

    function makeGrid(element, cells, labels) {
      const grid = { element, cells, labels, frames: [], canvases: [], back: null };
      const largest = gridMetrics(grid, 1);
      grid.single = largest.width <= MAX_CANVAS_SIDE && largest.height <= MAX_CANVAS_SIDE &&
        largest.width * largest.height <= MAX_CANVAS_PIXELS;
      element.classList.toggle('apart', !grid.single);
      if (grid.single) {
        grid.back = document.createElement('canvas');
        grid.canvases.push(document.createElement('canvas'));
      }
      for (const at of cells) {
        const { name, width, height } = lumps[at.lump];
        const frame = document.createElement('div');
        frame.className = 'frame';
        frame.textContent = name;
        Object.assign(frame.dataset, { lump: name, side: at.side, width: String(width),
                                       height: String(height) });
        if (at.mirrored) frame.dataset.mirrored = '1';
        if (!grid.single) {
          const canvas = document.createElement('canvas');
          canvas.width = width;
          canvas.height = height;
          grid.canvases.push(canvas);
          const box = document.createElement('div');
          box.className = 'box';
          frame.prepend(box);
        }
        const canvas = grid.canvases[grid.single ? 0 : grid.canvases.length - 1];
        frame.dataset.canvas = String(grid.canvases.indexOf(canvas) + (grid.single ? 1 : 0));
        grid.frames.push({ at, element: frame, canvas, context: canvas.getContext('2d'), x: 0, y: 0 });
      }
      grid.rowLabels = (labels ?? []).map((text) => {
        const label = document.createElement('div');
        label.className = 'row-label';
        label.textContent = text;
        return label;
      });
      element.replaceChildren(...(grid.back ? [grid.back] : []), ...grid.frames.map((f) => f.element),
                              ...grid.rowLabels, ...grid.canvases);
      return grid;
    }

    // The boxes' checkers, 4 canvas pixels a square from each box's corner.
    function drawBoxes(grid, m) {
      const tile = document.createElement('canvas');
      tile.width = 8;
      tile.height = 8;
      const paint = tile.getContext('2d');
      paint.fillStyle = '#8c8c8c';
      paint.fillRect(0, 0, 8, 8);
      paint.fillStyle = '#6e6e6e';
      paint.fillRect(0, 0, 4, 4);
      paint.fillRect(4, 4, 4, 4);
      const context = grid.back.getContext('2d');
      context.fillStyle = context.createPattern(tile, 'repeat');
      for (const frame of grid.frames) {
        const x = m.left + frame.at.column * m.pitchX;
        const y = frame.at.row * m.pitchY;
        context.setTransform(1, 0, 0, 1, x, y);
        context.fillRect(0, 0, boxWidth + 4, boxHeight + 4);
      }
    }

    // Lays a grid out at `scale`; a grid's one canvas is cleared by it.
    function placeGrid(grid, scale) {
      const m = gridMetrics(grid, scale);
      const px = (units) => units * scale + 'px';
      const size = { width: px(m.width), height: px(m.height) };
      Object.assign(grid.element.style, size);
      if (grid.single) {
        for (const canvas of [grid.back, grid.canvases[0]]) {
          canvas.width = m.width;
          canvas.height = m.height;
          Object.assign(canvas.style, size);
        }
        drawBoxes(grid, m);
      }
      for (const frame of grid.frames) {
        const { width, height } = lumps[frame.at.lump];
        const boxX = m.left + frame.at.column * m.pitchX;
        const boxY = frame.at.row * m.pitchY;
        const x = boxX + 2 + Math.floor((boxWidth - width) / 2);
        const y = boxY + 2 + boxHeight - height;
        Object.assign(frame.element.style, { left: px(boxX), top: px(boxY), width: px(boxWidth + 4),
                                             height: px(boxHeight + 4 + m.caption),
                                             paddingTop: px(boxHeight + 4) });
        if (grid.single) {
          [frame.x, frame.y] = [x, y];
        } else {
          Object.assign(frame.canvas.style, { left: px(x), top: px(y), width: px(width),
                                              height: px(height) });
          frame.element.firstChild.style.height = px(boxHeight + 4);
        }
        frame.element.dataset.x = String(frame.x);
        frame.element.dataset.y = String(frame.y);
      }
      grid.rowLabels.forEach((label, row) => {
        Object.assign(label.style, { top: px(row * m.pitchY), width: px(m.left),
                                     height: px(boxHeight + 4) });
      });
    }

    // A lump's RGBA into a frame's rectangle; mirrored frames are drawn
    // mirrored, as the game shows them.
    function paint(frame, rgba) {
      const { width, height } = lumps[frame.at.lump];
      if (width === 0 || height === 0) return;
      let pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, width * height * 4);
      if (frame.at.mirrored) {
        const from = new Uint32Array(rgba.buffer, rgba.byteOffset, width * height);
        const to = new Uint32Array(width * height);
        for (let row = 0; row < height; ++row) {
          const start = row * width;
          for (let x = 0; x < width; ++x) to[start + x] = from[start + width - 1 - x];
        }
        pixels = new Uint8ClampedArray(to.buffer);
      }
      frame.context.putImageData(new ImageData(pixels, width, height), frame.x, frame.y);
    }
    // The core's drawing, read in place until its next call.
    function draw(lump, after, player) {
      const pointer = call('t2_draw', lump, after, player);
      return core.HEAPU8.subarray(pointer, pointer + call('t2_size'));
    }
    // The before half once for each layout; the after half and the players'
    // view at every map taken.
    function drawBefore() {
      const [before] = grids;
      let drawnLump = -1;
      let rgba = null;
      for (const frame of before.frames) {
        // Frames of one lump side by side (a rotation and its mirror) take one drawing.
        if (frame.at.lump !== drawnLump) [drawnLump, rgba] = [frame.at.lump, draw(frame.at.lump, 0, 1)];
        paint(frame, rgba);
      }
    }
    // Each lump drawn once and painted into all its frames while the
    // core's drawing is still in place, with no copy.
    function drawAfter() {
      const framesOf = new Map();
      for (const frame of grids[1].frames) {
        if (!framesOf.has(frame.at.lump)) framesOf.set(frame.at.lump, []);
        framesOf.get(frame.at.lump).push(frame);
      }
      for (const [lump, frames] of framesOf) {
        const rgba = draw(lump, 1, 1);
        for (const frame of frames) paint(frame, rgba);
      }
      if (playersShown && playersInView) drawPlayers();
      else page.playersDrawn = false;
      afterDrawn = true;
    }
    // The players' view lies below the sheet, a drawing for each player of
    // each frame: a file's first frame goes to the screen without it, and
    // after that it is drawn while it is in view (or near), and when it
    // comes into view for a map taken meanwhile.
    let playersShown = false;
    let playersInView = false;
    function drawPlayers() {
      for (const frame of grids[2].frames) paint(frame, draw(frame.at.lump, 1, frame.at.player));
      page.playersDrawn = true;
    }
    new IntersectionObserver((entries) => {
      playersInView = entries[entries.length - 1].isIntersecting;
      if (playersInView && playersShown && !page.playersDrawn) drawPlayers();
    }, { rootMargin: '400px' }).observe($('players-view'));

    function zoom() {
      const scale = Number($('zoom').value);
      if (scale === gridScale) return;
      gridScale = scale;
      document.documentElement.style.setProperty('--zoom', String(scale));
      for (const grid of grids) placeGrid(grid, scale);
      drawBefore();
      if (afterDrawn) drawAfter();
    }
    $('zoom').addEventListener('input', zoom);
    // As large as both halves fit side by side, at most 4; where they do not
    // fit at 1, the after half goes below the before half, as large as one
    // fits. The sheet's column never scrolls sideways that way.
    let columns = 1;
    function chooseZoom(width = $('sheet').clientWidth) {
      const half = columns * (boxWidth + 12);
      const both = Math.floor(width / (2 * half + 40));
      const one = Math.floor(width / half);
      $('zoom').value = String(Math.max(1, Math.min(4, both >= 1 ? both : one)));
      zoom();
    }
    window.addEventListener('resize', () => { if (isOpen) chooseZoom(); });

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

    // The cells' indices, drawn once into one canvas over the cells: as
    // text of each cell's own they took the browser longer to paint than
    // the sheet.
    function paletteLabels() {
      const canvas = document.createElement('canvas');
      const cell = 25;
      canvas.width = 16 * cell;
      canvas.height = 16 * cell;
      canvas.setAttribute('aria-hidden', 'true');
      const context = canvas.getContext('2d');
      Object.assign(context, { font: '9px sans-serif', textAlign: 'center', textBaseline: 'middle',
                               lineWidth: 2.5, lineJoin: 'round', strokeStyle: '#000',
                               fillStyle: '#fff' });
      for (let index = 0; index < 256; ++index) {
        const x = (index % 16 + 0.5) * cell;
        const y = (Math.floor(index / 16) + 0.5) * cell;
        context.strokeText(String(index), x, y);
        context.fillText(String(index), x, y);
      }
      return canvas;
    }

    // Everything drawn of the file the core has open, made afresh for each.
    let sheetCells = [];
    let editorStarted = false;
    function show() {
      playersShown = false;
      page.playersDrawn = false;
      // The page for everyone hides the sheet until a file is open: shown
      // first, so that its width is measured, and read before the new frames
      // are in, so that they are laid out once.
      document.body.dataset.state = 'ready';
      const sheetWidth = $('sheet').clientWidth;
      isOpen = true;
      for (const id of ['presets', 'palette']) $(id).replaceChildren();
      lumps = [];
      const lumpCount = call('t2_lump_count');
      for (let i = 0; i < lumpCount; ++i) {
        lumps.push({ name: text(call('t2_lump_name', i)), width: call('t2_lump_width', i),
                     height: call('t2_lump_height', i) });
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
      // The first row of the grid (frame A), as each player the game
      // translates the suit for sees it; its colour presets are no players.
      const presetCount = call('t2_preset_count');
      const playerCount = call('t2_player_count');
      const players = [];
      const labels = [];
      for (let player = 1; player <= playerCount; ++player) {
        labels.push('player ' + player);
        for (const at of cells.filter((c) => c.row === 0))
          players.push({ ...at, row: player - 1, side: 'player' + player, player });
      }
      grids = [makeGrid($('before-grid'), cells.map((at) => ({ ...at, side: 'before' })), null),
               makeGrid($('after-grid'), cells.map((at) => ({ ...at, side: 'after' })), null),
               makeGrid($('players-grid'), players, labels)];
      gridScale = 0;
      afterDrawn = false;
      columns = Math.max(1, ...cells.map((at) => at.column + 1));
      chooseZoom(sheetWidth);

      for (let i = 0; i < presetCount; ++i) {
        const name = text(call('t2_preset', i));
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = name;
        button.dataset.preset = name;
        button.title = i === 0 ? 'player 1: the suit as it is'
          : i < playerCount ? 'player ' + (i + 1) + "'s colours" : 'a colour of the palette for the suit';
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
      }
      $('palette').replaceChildren(...swatches, paletteLabels());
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
      $('status').textContent = lumps.length + ' player sprite lumps of ' + wadName +
        ', a ' + page.game() + ' file; type a map or pick on the palette.';
      document.body.dataset.state = 'ready';
      // The second animation frame after the drawing runs once the first
      // frame holding it has been presented.
      requestAnimationFrame(() => requestAnimationFrame(() => {
        page.presentedMs = performance.now();
        playersShown = true;
        if (playersInView) drawPlayers();
      }));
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
  Promise.all([compileCore(), data]).then(([module, fileData]) =>
    instantiate(module).then((core) => start(core, fileData))).catch((why) => {
    $('error').textContent = String(why);
    document.body.dataset.state = 'failed';
    page.ready = true;
  });
})();
