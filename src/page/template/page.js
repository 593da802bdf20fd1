// The recolor page's drawing and input. Every rule runs in the core
// (Tintor2Core, compiled to WebAssembly): this script hands it the map text
// and the palette picks, and draws what it gives back.
'use strict';
(function () {
  const page = { ready: false, renders: 0, firstDrawMs: null, lastRenderMs: null };
  window.tintor2 = page;
  const $ = (id) => document.getElementById(id);

  // What the page carries compressed: the core's wasm and the file's data.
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

    const dataPointer = call('malloc', data.length);
    core.HEAPU8.set(data, dataPointer);
    const refusal = text(call('t2_open', dataPointer, data.length));
    call('free', dataPointer);
    if (refusal !== null) {
      $('error').textContent = refusal;
      document.body.dataset.state = 'failed';
      page.ready = true;
      return;
    }

    const lumpCount = call('t2_lump_count');
    const lumps = [];
    for (let i = 0; i < lumpCount; ++i) {
      lumps.push({ name: text(call('t2_lump_name', i)), width: call('t2_lump_width', i),
                   height: call('t2_lump_height', i), after: [], players: [] });
    }
    const palette = bytes(call('t2_palette'));
    const rgb = (index) => [palette[3 * index], palette[3 * index + 1], palette[3 * index + 2]];
    const wadName = text(call('t2_wad_name'));
    $('wad-name').textContent = '\u2014 ' + wadName;
    document.title = 'tintor2 recolor page \u2014 ' + wadName;

    function draw(canvas, lump, after, player) {
      const { width, height } = lumps[lump];
      if (width === 0 || height === 0) return;
      const image = new ImageData(new Uint8ClampedArray(bytes(call('t2_draw', lump, after, player)).buffer),
                                  width, height);
      canvas.getContext('2d').putImageData(image, 0, 0);
    }

    // Every box as large as the largest sprite, so rows line up.
    const boxWidth = Math.max(1, ...lumps.map((l) => l.width));
    const boxHeight = Math.max(1, ...lumps.map((l) => l.height));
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
    const sized = [];
    function place(grid, row, column, made) {
      made.element.style.gridRow = String(row + 1);
      made.element.style.gridColumn = String(column + 1);
      grid.appendChild(made.element);
      sized.push(made);
    }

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
    // As large as both halves fit side by side, at least 1 and at most 4.
    const columns = Math.max(1, ...cells.map((at) => at.column + 1));
    const room = $('sheet').clientWidth / (2 * columns * (boxWidth + 12));
    $('zoom').value = String(Math.max(1, Math.min(4, Math.floor(room))));
    zoom();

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

    function showCommands() {
      $('command').textContent = text(call('t2_command', 0, 0));
      $('command-apply').textContent = text(call('t2_command', 0, 1));
      $('command-cmd').textContent = text(call('t2_command', 1, 0));
      $('command-cmd-apply').textContent = text(call('t2_command', 1, 1));
      $('changed').textContent = call('t2_changed_bytes') + ' bytes changed';
    }

    // Every keystroke: the core takes the map or says what is wrong with it,
    // and the last good drawing stays until a map is taken.
    function render() {
      const began = performance.now();
      const why = withText($('map').value,
        (pointer, length) => text(call('t2_set_map', pointer, length)));
      $('error').textContent = why === null ? '' : why;
      $('map').classList.toggle('bad', why !== null);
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

    // The palette grid. A drag picks the source range, then a drag (or a
    // click) picks the target range, or two clicks the gradient's colours.
    const suit = [call('t2_band', 0), call('t2_band', 1)];
    const kept = [call('t2_band', 2), call('t2_band', 3)];
    const swatches = [];
    for (let index = 0; index < 256; ++index) {
      const swatch = document.createElement('div');
      const [r, g, b] = rgb(index);
      swatch.style.background = 'rgb(' + r + ',' + g + ',' + b + ')';
      swatch.dataset.index = String(index);
      swatch.title = index + ': ' + r + ',' + g + ',' + b;
      if (index >= suit[0] && index <= suit[1]) swatch.classList.add('suit');
      if (index >= kept[0] && index <= kept[1]) swatch.classList.add('kept');
      swatches.push(swatch);
      $('palette').appendChild(swatch);
    }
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
    $('palette').addEventListener('mousedown', (event) => {
      const index = indexOf(event);
      if (index === null) return;
      event.preventDefault();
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
    });
    $('palette').addEventListener('mouseover', (event) => {
      const index = indexOf(event);
      if (index === null) return;
      const [r, g, b] = rgb(index);
      $('hover').textContent = 'index ' + index + ': ' + r + ', ' + g + ', ' + b +
        (index >= suit[0] && index <= suit[1] ? ' (suit)' : '') +
        (index >= kept[0] && index <= kept[1] ? ' (kept band)' : '');
      if (pick.drag === null) return;
      pick.drag[1] = index;
      mark(pick.source === null ? 'source' : 'target', pick.drag[0], index);
    });
    document.addEventListener('mouseup', () => {
      if (pick.drag === null) return;
      const [from, to] = pick.drag;
      pick.drag = null;
      if (pick.source === null) {
        pick.source = [from, to];
        hint();
      } else append(false, from, to);
    });
    for (const radio of document.querySelectorAll('input[name="target"]')) {
      radio.addEventListener('change', () => { pick.firstColor = null; mark('target', -1, -1); hint(); });
    }
    $('pick-cancel').addEventListener('click', reset);
    document.addEventListener('keydown', (event) => { if (event.key === 'Escape') reset(); });
    reset();

    page.lumpsAfter = () => {
      const result = {};
      for (let lump = 0; lump < lumps.length; ++lump) result[lumps[lump].name] = bytes(call('t2_lump_after', lump));
      return result;
    };
    page.pwadBytes = () => bytes(call('t2_pwad'));
    const outputName = text(call('t2_output_name'));
    $('save').textContent = 'Save ' + outputName;
    $('save').addEventListener('click', () => {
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

    if (window.tintor2Editor) {
      window.tintor2Editor({ call, text, bytes, withText, render, rgb, page, lumps, cells });
    }
    render();
    page.firstDrawMs = performance.now();
    $('status').textContent = lumps.length + ' player sprite lumps; type a map or pick on the palette.';
    document.body.dataset.state = 'ready';
    page.ready = true;
  }

  Promise.all([unpack('tintor2-wasm'), unpack('tintor2-data')]).then(([wasm, data]) =>
    Tintor2Core({ wasmBinary: wasm }).then((core) => start(core, data))).catch((why) => {
    $('error').textContent = String(why);
    document.body.dataset.state = 'failed';
    page.ready = true;
  });
})();
