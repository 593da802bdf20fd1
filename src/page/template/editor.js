// The map as a list of parts, beside the text box: one row per part with its
// own controls, undo and redo of every edit, TRNSLATE text in and out. The
// core parses and words everything (t2_parts, t2_edit, t2_set_field,
// t2_paste, t2_choose, t2_entry); this script draws its rows and hands it
// the edits. page.js starts it once the core is up.
'use strict';
window.tintor2Editor = function (core) {
  const { call, withText, render, rgb, page } = core;
  const $ = (id) => document.getElementById(id);
  const ask = (name, value, ...rest) => JSON.parse(
    withText(value, (pointer, length) => core.text(call(name, pointer, length, ...rest))));
  // The edits' order in the core (page::PartEdit).
  const EDITS = ['add', 'delete', 'duplicate', 'up', 'down', 'reverse-source', 'reverse-target'];
  const KINDS = { range: 'palette range', gradient: 'colour gradient', colour: 'one colour',
    desaturate: 'desaturation', colourise: 'colourisation', tint: 'tint' };
  const box = $('map');

  // Undo and redo: every map the box has held, whoever changed it.
  const history = { done: [], undone: [], current: box.value };
  function remember() {
    if (box.value === history.current) return;
    history.done.push(history.current);
    history.undone = [];
    history.current = box.value;
  }
  function setMap(value) {
    box.value = value;
    remember();
    render();
  }
  function step(from, to) {
    if (from.length === 0) return;
    to.push(history.current);
    history.current = from.pop();
    box.value = history.current;
    render();
  }
  box.addEventListener('input', remember);
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) step(history.done, history.undone);
    else if ((key === 'z' && event.shiftKey) || key === 'y') step(history.undone, history.done);
    else return;
    event.preventDefault();
  }, true);
  $('undo').addEventListener('click', () => step(history.done, history.undone));
  $('redo').addEventListener('click', () => step(history.undone, history.done));

  // A row's edit: the core's map, or its words for what is wrong, shown on
  // the row and leaving the map as it was.
  function apply(index, answer) {
    if (answer.error !== undefined) {
      const row = $('parts').children[index];
      if (row) row.querySelector('.part-error').textContent = answer.error;
      shown = null;  // the row holds what was typed; the next refresh redraws it
      return;
    }
    setMap(answer.map);
  }
  const edit = (index, name) => apply(index, ask('t2_edit', box.value, index, EDITS.indexOf(name)));
  function setField(index, field, value, map = box.value) {
    const answer = withText(field, (fieldPointer) => withText(String(value), (pointer, length) =>
      JSON.parse(withText(map, (mapPointer, mapLength) => core.text(
        call('t2_set_field', mapPointer, mapLength, index, fieldPointer, pointer, length))))));
    return answer;
  }
  const set = (index, field, value) => apply(index, setField(index, field, value));

  // A pick on the palette for a row: a drag for a range, a click for a colour.
  const picking = { row: null, what: null, drag: null };
  const cellOf = (event) => (event.target.closest && event.target.closest('#palette div[data-index]'));
  function markPick(from, to) {
    const low = Math.min(from, to);
    const high = Math.max(from, to);
    document.querySelectorAll('#palette div[data-index]').forEach((cell, i) =>
      cell.classList.toggle('editor-pick', i >= low && i <= high));
  }
  function startPick(row, what, button) {
    picking.row = row;
    picking.what = what;
    document.querySelectorAll('.pick.active').forEach((b) => b.classList.remove('active'));
    button.classList.add('active');
    $('pick-hint').textContent = what.startsWith('color')
      ? 'Click a palette cell for part ' + (row + 1) + '\u2019s colour.'
      : 'Drag over the palette for part ' + (row + 1) + '\u2019s ' +
        (what === 'source' ? 'source' : 'target') + ' range.';
  }
  function endPick() {
    picking.row = null;
    picking.drag = null;
    markPick(-1, -1);
    document.querySelectorAll('.pick.active').forEach((b) => b.classList.remove('active'));
  }
  document.addEventListener('mousedown', (event) => {
    if (picking.row === null) return;
    const cell = cellOf(event);
    if (!cell) return;
    event.preventDefault();
    event.stopPropagation();
    const index = Number(cell.dataset.index);
    if (picking.what.startsWith('color')) {
      const row = picking.row;
      const what = picking.what;
      endPick();
      set(row, what, rgb(index).join(','));
      return;
    }
    picking.drag = [index, index];
    markPick(index, index);
  }, true);
  document.addEventListener('mouseover', (event) => {
    if (picking.drag === null) return;
    const cell = cellOf(event);
    if (!cell) return;
    picking.drag[1] = Number(cell.dataset.index);
    markPick(picking.drag[0], picking.drag[1]);
  }, true);
  document.addEventListener('mouseup', (event) => {
    if (picking.drag === null) return;
    event.stopPropagation();
    const [from, to] = picking.drag;
    const row = picking.row;
    const [first, last] = picking.what === 'source' ? ['first', 'last'] : ['targetFirst', 'targetLast'];
    endPick();
    const once = setField(row, first, from);
    apply(row, once.error !== undefined ? once : setField(row, last, to, once.map));
  }, true);
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') endPick(); });

  // The controls of one row.
  const element = (tag, props = {}, ...children) => {
    const made = document.createElement(tag);
    for (const [key, value] of Object.entries(props)) {
      if (key === 'dataset') Object.assign(made.dataset, value);
      else if (key in made) made[key] = value;
      else made.setAttribute(key, value);
    }
    made.append(...children);
    return made;
  };
  function button(label, title, action, control) {
    return element('button', { type: 'button', textContent: label, title,
      'aria-label': title, onclick: action, dataset: { control } });
  }
  function number(value, min, max, stepBy, title, onSet, control) {
    return element('input', { type: 'number', value, min, max, step: stepBy, title,
      'aria-label': title, onchange: (event) => onSet(event.target.value), dataset: { control } });
  }
  // A slider with its number field, for a tint amount or a gray channel.
  function slider(value, max, stepBy, title, onSet, control) {
    const range = element('input', { type: 'range', min: 0, max, step: stepBy, value, title,
      'aria-label': title, onchange: (event) => onSet(event.target.value),
      dataset: { control: control + '-slider' } });
    const field = number(value, 0, max, stepBy, title, onSet, control);
    range.addEventListener('input', () => { field.value = range.value; });
    return element('span', { className: 'slider' }, range, field);
  }
  const hex = (channels) => '#' + channels.map((c) => c.toString(16).padStart(2, '0')).join('');
  // A colour by the system's picker, by its three channel fields, or by a
  // palette cell: clicked after "palette", or its index typed.
  function colour(index, field, channels, label) {
    const picker = element('input', { type: 'color', value: hex(channels), title: label,
      'aria-label': label, dataset: { control: field + '-picker' },
      onchange: (event) => set(index, field, event.target.value) });
    const parts = ['red', 'green', 'blue'].map((name, channel) => number(channels[channel], 0, 255, 1,
      label + ' ' + name, (value) => set(index, field + '.' + channel, value), field + '.' + channel));
    const cell = element('input', { type: 'number', min: 0, max: 255, step: 1, placeholder: 'cell',
      title: label + ' from palette cell (its index)', 'aria-label': label + ' from palette cell',
      dataset: { control: field + '-cell' },
      onchange: (event) => {
        const at = Number(event.target.value);
        if (Number.isInteger(at) && at >= 0 && at <= 255) set(index, field, rgb(at).join(','));
      } });
    const pick = button('palette', label + ': click a palette cell',
      (event) => startPick(index, field, event.target), field + '-pick');
    pick.classList.add('pick');
    return element('span', { className: 'colour' }, picker, ...parts, cell, pick);
  }
  function gray(index, field, text, label) {
    const channels = text.slice(1, -1).split(',');
    return element('span', { className: 'gray' }, label + ' ',
      ...['red', 'green', 'blue'].map((name, channel) => slider(channels[channel], 2, 0.01,
        label + ' ' + name + ' factor', (value) => set(index, field + '.' + channel, value),
        field + '.' + channel)));
  }
  function range(index, part, target) {
    const [first, last] = target ? ['targetFirst', 'targetLast'] : ['first', 'last'];
    const what = target ? 'target' : 'source';
    const pick = button('drag', 'Drag the ' + what + ' range on the palette',
      (event) => startPick(index, what, event.target), what + '-pick');
    pick.classList.add('pick');
    return element('span', { className: 'range' },
      number(part[first], 0, 255, 1, what + ' first index', (v) => set(index, first, v), first), ':',
      number(part[last], 0, 255, 1, what + ' last index', (v) => set(index, last, v), last),
      pick, button('\u21c4', 'Reverse the ' + what + ' range', () => edit(index, 'reverse-' + what),
        'reverse-' + what));
  }
  function target(index, part) {
    switch (part.kind) {
      case 'range':
        return [range(index, part, true)];
      case 'colour':
        return part.indices
          ? [element('span', {}, 'index ', number(part.targetFirst, 0, 255, 1, 'target index',
            (v) => set(index, 'targetFirst', v), 'targetFirst'))]
          : [colour(index, 'colorFirst', part.colorFirst, 'colour')];
      case 'gradient':
        return [colour(index, 'colorFirst', part.colorFirst, 'first colour'),
          colour(index, 'colorLast', part.colorLast, 'last colour'),
          button('\u21c4', 'Reverse the gradient', () => edit(index, 'reverse-target'), 'reverse-target')];
      case 'desaturate':
        return [gray(index, 'grayFirst', part.grayFirst, 'from'),
          gray(index, 'grayLast', part.grayLast, 'to'),
          button('\u21c4', 'Reverse the desaturation', () => edit(index, 'reverse-target'),
            'reverse-target')];
      case 'colourise':
        return [colour(index, 'colorFirst', part.colorFirst, 'colour')];
      case 'tint':
        return [element('span', {}, 'amount ', slider(part.amount, 100, 1, 'tint amount %',
          (v) => set(index, 'amount', v), 'amount')),
        colour(index, 'colorFirst', part.colorFirst, 'tint colour')];
    }
    return [];
  }
  function effect(part) {
    if (part.pixels > 0) return part.pixels + ' pixels changed';
    return 'changes nothing here: ' + part.nothing;
  }
  function row(part, index, count) {
    const kind = element('select', { title: 'Kind of part', 'aria-label': 'part ' + (index + 1) + ' kind',
      dataset: { control: 'kind' }, onchange: (event) => set(index, 'kind', event.target.value) },
    ...Object.entries(KINDS).map(([value, label]) =>
      element('option', { value, textContent: label, selected: value === part.kind })));
    const order = index === 0 ? 'applied first'
      : 'writes over parts 1' + (index > 1 ? '\u2013' + index : '') + ' where they overlap';
    const tools = element('span', { className: 'row-tools' },
      button('\u2191', 'Move part ' + (index + 1) + ' up', () => edit(index, 'up'), 'up'),
      button('\u2193', 'Move part ' + (index + 1) + ' down', () => edit(index, 'down'), 'down'),
      button('dup', 'Duplicate part ' + (index + 1), () => edit(index, 'duplicate'), 'duplicate'),
      button('\u2715', 'Delete part ' + (index + 1), () => edit(index, 'delete'), 'delete'));
    const head = element('div', { className: 'part-head' },
      element('span', { className: 'part-number', textContent: String(index + 1) }), kind,
      element('code', { className: 'part-text', textContent: part.canonical }), tools);
    const body = element('div', { className: 'part-body' },
      element('span', {}, 'source '), range(index, part, false), ' \u2192 ', ...target(index, part));
    const item = element('li', { className: 'part' + (part.base ? ' base' : ''),
      dataset: { kind: part.kind, index: String(index) } }, head, body,
    element('div', { className: 'part-note' },
      element('span', { className: 'part-effect', textContent: effect(part) }),
      ' \u00b7 ' + (part.base ? 'the base\u2019s part, read-only until detached \u00b7 ' : '') + order),
    element('div', { className: 'part-error', role: 'alert' }));
    if (part.base) {
      for (const control of item.querySelectorAll('input, select, button')) control.disabled = true;
    }
    if (index === count - 1) item.classList.add('last');
    return item;
  }

  // The rows of the map the box holds, or, while it does not parse, the last
  // rows that did with the error on its part. Focus stays on the control it
  // was on, so that a keyboard edit goes on where it was.
  let line = '';
  let shown = null;  // the rows' JSON as last drawn
  function refresh() {
    const json = withText(box.value, (pointer, length) => core.text(call('t2_parts', pointer, length)));
    const answer = JSON.parse(json);
    const list = $('parts');
    for (const error of list.querySelectorAll('.part-error')) error.textContent = '';
    if (json === shown) return;
    if (answer.error !== undefined) {
      const wrong = list.children[answer.part - 1];
      if (wrong) wrong.querySelector('.part-error').textContent = answer.error;
      return;
    }
    const focused = document.activeElement;
    const at = focused && focused.closest && focused.closest('#parts li');
    const restore = at ? { index: at.dataset.index, control: focused.dataset.control } : null;
    list.replaceChildren(...answer.parts.map((part, index) => row(part, index, answer.parts.length)));
    shown = json;
    drawRemap();
    line = answer.line;
    $('canonical-line').textContent = line;
    $('detach').hidden = !answer.parts.some((part) => part.base);
    if (restore) {
      const again = list.querySelector('li[data-index="' + restore.index + '"] [data-control="' +
        restore.control + '"]') || list.querySelector('li[data-index="' + restore.index + '"] select');
      if (again && !again.disabled) again.focus();
    }
    entry();
  }
  // The palette as the map leaves it: each cell in the colour its index's
  // pixels become.
  const remapCells = [];
  for (let index = 0; index < 256; ++index) {
    const cell = document.createElement('div');
    remapCells.push(cell);
    $('palette-after').append(cell);
  }
  // Only the cells whose target changed are touched: restyling all 256 at
  // every key cost as much as the rest of the refresh.
  let drawnRemap = null;
  function drawRemap() {
    const remap = core.bytes(withText(box.value, (pointer, length) => call('t2_remap', pointer, length)));
    if (remap.length !== 256) return;
    const before = drawnRemap;
    drawnRemap = remap;
    remap.forEach((target, index) => {
      if (before !== null && before[index] === target) return;
      const [r, g, b] = rgb(target);
      remapCells[index].style.background = 'rgb(' + r + ',' + g + ',' + b + ')';
      remapCells[index].title = index + ' \u2192 ' + target + ': ' + r + ',' + g + ',' + b;
      remapCells[index].classList.toggle('moved', target !== index);
    });
  }

  page.canonical = () => line;
  const frame = frameView(core);
  page.onMap = () => {
    refresh();
    frame.redraw();
  };
  page.onOpen = () => {
    shown = null;
    drawnRemap = null;  // another palette
    frame.opened();
  };

  // After the last part; a box that does not parse keeps its text and its
  // error rather than start over.
  $('part-add').addEventListener('click', () =>
    edit(Math.max($('parts').children.length - 1, 0), 'add'));
  $('detach').addEventListener('click', () => {
    call('t2_detach');
    shown = null;
    refresh();
  });

  // TRNSLATE in: a pasted or opened text, and the name chosen of it.
  function paste() {
    const answer = ask('t2_paste', $('translation-file').value);
    const names = $('translation-name');
    $('translation-error').textContent = answer.error === undefined ? '' : answer.error;
    names.replaceChildren();
    names.disabled = true;
    if (answer.error !== undefined) return;
    if (answer.names.length === 0) {
      choose('');
      return;
    }
    names.append(element('option', { value: '', textContent: '\u2014 choose a translation \u2014' }),
      ...answer.names.map((name) => element('option', { value: name, textContent: name })));
    names.disabled = false;
    if (answer.names.length === 1) {
      names.value = answer.names[0];
      choose(answer.names[0]);
    }
  }
  function choose(name) {
    const answer = ask('t2_choose', name);
    if (answer.error !== undefined) {
      $('translation-error').textContent = answer.error;
      return;
    }
    if (name !== '') $('entry-name').value = name;
    setMap(answer.map);
  }
  $('translation-file').addEventListener('input', paste);
  $('translation-name').addEventListener('change', (event) => {
    if (event.target.value !== '') choose(event.target.value);
  });
  $('translation-open').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    $('translation-file').value = await file.text();
    paste();
  });

  // TRNSLATE out: the map as an entry under the name typed.
  function entry() {
    const answer = withText(box.value, (pointer, length) => withText($('entry-name').value,
      (namePointer, nameLength) => JSON.parse(core.text(call('t2_entry', pointer, length,
        namePointer, nameLength)))));
    $('trnslate-entry').textContent = answer.entry === undefined ? '' : answer.entry;
    $('entry-error').textContent = answer.error === undefined ? '' : answer.error;
  }
  $('entry-name').addEventListener('input', entry);

  refresh();
};

// One frame large: before and after side by side, the palette index and
// its colour under the pointer in both, the four players' view beside them.
// A click (or Enter) on any frame of the sheet opens it; the arrow keys step
// through the frames in the sheet's order, Escape closes it.
function frameView(core) {
  const { call, bytes, rgb } = core;
  const $ = (id) => document.getElementById(id);
  const view = $('frame-view');
  const state = { at: null, planes: null };
  const zoom = () => Number($('frame-zoom').value);
  function paint(canvas, lump, after, player) {
    const { width, height } = core.lumps()[lump];
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width * zoom() + 'px';
    canvas.style.height = height * zoom() + 'px';
    if (width === 0 || height === 0) return;
    const rgba = new Uint8ClampedArray(bytes(call('t2_draw', lump, after, player)).buffer);
    canvas.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
  }
  function show(index) {
    state.at = (index + core.cells().length) % core.cells().length;
    const cell = core.cells()[state.at];
    const lump = core.lumps()[cell.lump];
    $('frame-name').textContent = lump.name + (cell.mirrored ? ', mirrored' : '') + ' \u2014 frame ' +
      (state.at + 1) + ' of ' + core.cells().length;
    const mirrored = (canvas) => {
      if (cell.mirrored) canvas.dataset.mirrored = '1';
      else delete canvas.dataset.mirrored;
    };
    paint($('frame-before'), cell.lump, 0, 1);
    paint($('frame-after'), cell.lump, 1, 1);
    mirrored($('frame-before'));
    mirrored($('frame-after'));
    for (const canvas of $('frame-players').querySelectorAll('canvas')) {
      paint(canvas, cell.lump, 1, Number(canvas.dataset.player));
      mirrored(canvas);
      canvas.style.width = lump.width * Math.max(1, Math.floor(zoom() / 2)) + 'px';
      canvas.style.height = lump.height * Math.max(1, Math.floor(zoom() / 2)) + 'px';
    }
    state.planes = [0, 1].map((after) => bytes(call('t2_index_plane', cell.lump, after)));
    view.hidden = false;
  }
  for (let player = 1; player <= 4; ++player) {
    const canvas = document.createElement('canvas');
    canvas.dataset.player = String(player);
    const caption = document.createElement('figcaption');
    caption.textContent = 'player ' + player;
    const figure = document.createElement('figure');
    figure.append(canvas, caption);
    $('frame-players').append(figure);
  }
  function describe(plane, at) {
    if (plane[at] === 0) return 'transparent';
    const index = plane[at + 1];
    return 'index ' + index + ' (' + rgb(index).join(', ') + ')';
  }
  function point(event) {
    if (state.at === null) return;
    const lump = core.lumps()[core.cells()[state.at].lump];
    const box = event.target.getBoundingClientRect();
    let x = Math.floor((event.clientX - box.left) / zoom());
    const y = Math.floor((event.clientY - box.top) / zoom());
    if (core.cells()[state.at].mirrored) x = lump.width - 1 - x;
    if (x < 0 || y < 0 || x >= lump.width || y >= lump.height) return;
    const at = (y * lump.width + x) * 2;
    $('frame-pointer').textContent = 'x ' + x + ', y ' + y + ': before ' +
      describe(state.planes[0], at) + ', after ' + describe(state.planes[1], at);
  }
  $('frame-before').addEventListener('mousemove', point);
  $('frame-after').addEventListener('mousemove', point);
  $('frame-zoom').addEventListener('input', () => { if (state.at !== null) show(state.at); });
  $('frame-close').addEventListener('click', () => close());
  $('frame-previous').addEventListener('click', () => show(state.at - 1));
  $('frame-next').addEventListener('click', () => show(state.at + 1));
  let opener = null;
  function close() {
    view.hidden = true;
    state.at = null;
    if (opener) opener.focus();
  }
  view.addEventListener('keydown', (event) => {
    const steps = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
    if (event.target.matches('input')) return;
    if (event.key in steps) show(state.at + steps[event.key]);
    else if (event.key === 'Escape') close();
    else return;
    event.preventDefault();
  });
  // The sheet's frames (an element over each one's rectangle of the grid's
  // canvas) stand in the order of the cells, on each side; a file opened
  // later brings frames of its own.
  function bindFrames() {
    for (const grid of [$('before-grid'), $('after-grid')]) {
      const frames = [...grid.querySelectorAll('[data-lump]')];
      frames.forEach((frame, index) => {
        frame.tabIndex = 0;
        frame.setAttribute('role', 'button');
        frame.setAttribute('aria-label', 'Show ' + frame.dataset.lump + ' large');
        const open = () => {
          opener = frame;
          show(index);
          view.focus();
        };
        frame.addEventListener('click', open);
        frame.addEventListener('keydown', (event) => {
          if (event.key !== 'Enter' && event.key !== ' ') return;
          event.preventDefault();
          open();
        });
      });
    }
  }
  bindFrames();
  return {
    redraw: () => { if (state.at !== null) show(state.at); },
    opened: () => {
      close();
      opener = null;
      bindFrames();
    },
  };
}
