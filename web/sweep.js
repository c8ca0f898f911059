// The result against a parameter ("Verlauf …", F7) on the page: a panel over the picture with
// the parameter and its range, the results, their picture drawn by the core with the current
// state (and the reference) marked, each result's extremes and the exports. A tap, a drag or the
// arrow keys on the picture set the parameter to a point of the range as if it were typed into
// its field, so the main picture, the spectrum and the address follow. The range, the points,
// the picture and its words are the core's (sweep.cpp), as in the desktop's window.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const $ = shell.$;

  const panel = $('sweep');
  let pictureWidth = 700, pictureHeight = 520;  // the core's, read at the start
  let t = null;          // the core's texts
  let view = null;       // what the core shows now (lumira_sweep_view)
  let built = false;
  let target = -1;
  let canvas = null, ctx = null;
  let focusBack = null;
  let chosen = false;    // a parameter was chosen since the page started: the panel keeps it

  const element = (tag, props, parent) => {
    const e = Object.assign(document.createElement(tag), props || {});
    if (parent) parent.appendChild(e);
    return e;
  };
  const str = (name, types, args) => Module.ccall(name, 'string', types || [], args || []);
  const isOpen = () => !panel.classList.contains('hidden');
  const free = () => lumira.ready && !shell.boxOpen() && !lumira.constructing;

  // ---------------------------------------------------------------- the panel's elements

  const labelled = (parent, id, text) => element('label', { htmlFor: id, textContent: text }, parent);

  function build() {
    t = JSON.parse(str('lumira_sweep_texts'));
    const over = built ? $('sweep_over').selectedIndex : 0;
    const results = built ? $('sweep_results').selectedIndex : 0;
    const log = built ? $('sweep_log').checked : false;
    panel.textContent = '';
    const bar = element('div', { id: 'sweep_bar' }, panel);
    element('h1', { id: 'sweep_title', textContent: t.title }, bar);
    const close = element('button', { type: 'button', id: 'sweep_close', textContent: '×' }, bar);
    close.setAttribute('aria-label', t.close);
    close.title = t.close;
    close.addEventListener('click', closePanel);
    shell.movable(panel, bar);

    const row = element('div', { id: 'sweep_row', className: 'sweep_row' }, panel);
    labelled(row, 'sweep_over', t.parameter);
    const select = element('select', { id: 'sweep_over' }, row);
    t.parameters.forEach((name, k) => element('option', { value: String(k), textContent: name }, select));
    select.selectedIndex = over;
    select.addEventListener('change', shell.guarded(() => choose(select.selectedIndex)));
    for (const end of ['from', 'to']) {
      const pair = element('span', { className: 'sweep_pair' }, row);  // a label wraps with its end
      labelled(pair, 'sweep_' + end, t[end]);
      const input = element('input', { type: 'text', id: 'sweep_' + end, spellcheck: false, autocomplete: 'off' }, pair);
      input.addEventListener('change', () => typed(input));
    }

    const row2 = element('div', { id: 'sweep_row2', className: 'sweep_row' }, panel);
    labelled(row2, 'sweep_results', t.results);
    const list = element('select', { id: 'sweep_results' }, row2);
    element('option', { value: '', textContent: t.defaults }, list);
    for (const r of t.offered) element('option', { value: r.id, textContent: r.name }, list);
    list.selectedIndex = results;
    list.addEventListener('change', shell.guarded(setResults));
    const logLabel = element('label', {}, row2);
    const box = element('input', { type: 'checkbox', id: 'sweep_log', checked: log }, logLabel);
    element('span', { textContent: t.log }, logLabel);
    box.addEventListener('change', shell.guarded(setResults));

    const scroll = element('div', { id: 'sweep_scroll' }, panel);
    const picture = element('div', { id: 'sweep_view' }, scroll);
    canvas = element('canvas', { id: 'sweep_canvas', tabIndex: 0 }, picture);
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-labelledby', 'sweep_title');
    canvas.setAttribute('aria-describedby', 'sweep_parts');
    ctx = canvas.getContext('2d', { alpha: false });
    target = Module.lumiraDraw.addTarget(ctx, pictureWidth, pictureHeight);
    const words = element('ul', { id: 'sweep_parts', className: 'visually_hidden' }, scroll);
    words.setAttribute('aria-label', t.title);
    pointing(canvas);
    canvas.addEventListener('keydown', stepKey);
    new ResizeObserver(() => { if (isOpen()) draw(); }).observe(canvas);

    element('h2', { id: 'sweep_extremes_title', textContent: t.extremes }, panel);
    element('div', { id: 'sweep_extremes' }, panel);
    const saves = element('div', { id: 'sweep_exports', className: 'sweep_row' }, panel);
    for (const kind of ['png', 'svg', 'csv', 'json'])
      element('button', { type: 'button', id: 'sweep_save_' + kind, textContent: t[kind] }, saves)
        .addEventListener('click', shell.guarded(() => save(kind)));
    const notice = element('div', { id: 'sweep_notice', className: 'visually_hidden' }, panel);
    notice.setAttribute('role', 'status');
    notice.setAttribute('aria-live', 'polite');
    built = true;
  }

  // ---------------------------------------------------------------- what the core shows

  // The picture at the size it is shown and the device's pixels, so that it stays sharp where a
  // narrow screen shows it smaller.
  function draw() {
    if (!canvas || target < 0) return;
    const ratio = window.devicePixelRatio || 1;
    const shown = canvas.getBoundingClientRect().width || pictureWidth;
    const scale = (shown / pictureWidth) * ratio;
    const w = Math.round(pictureWidth * scale), h = Math.round(pictureHeight * scale);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    ctx.setTransform(w / pictureWidth, 0, 0, h / pictureHeight, 0, 0);
    ctx.imageSmoothingEnabled = false;
    ctx.font = shell.font;
    ctx.textBaseline = 'alphabetic';
    Module._lumira_sweep_draw(target);
  }

  let noticeTimer = 0;
  let lastNotice = '';
  // The view after a change: the fields of the range, the extremes, the words, the picture, and
  // after a moment of quiet the notice (the last part: the state and its values).
  function show(announce) {
    view = JSON.parse(str('lumira_sweep_view'));
    $('sweep_over').selectedIndex = view.over;
    for (const end of ['from', 'to']) {
      const input = $('sweep_' + end);
      if (document.activeElement !== input || input.value === input.defaultValue) input.value = view[end];
      input.defaultValue = view[end];
    }
    $('sweep_view').classList.toggle('stale', view.stale);
    showExtremes();
    const words = $('sweep_parts');
    const keys = view.parts.map((p) => p.key).join();
    if (words.dataset.keys !== keys) {
      words.dataset.keys = keys;
      words.textContent = '';
      view.parts.forEach(() => element('li', {}, words));
    }
    view.parts.forEach((p, i) => {
      if (words.children[i].textContent !== p.text) words.children[i].textContent = p.text;
    });
    if (!view.stale) draw();
    if (announce && !view.stale) {
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(() => {
        const text = view.parts.length ? view.parts[view.parts.length - 1].text : '';
        if (!text || text === lastNotice) return;
        lastNotice = text;
        $('sweep_notice').textContent = text;
      }, 300);
    }
  }

  function showExtremes() {
    const box = $('sweep_extremes');
    const layout = view.results.map((r) => r.name).join('|');
    if (box.dataset.layout !== layout) {
      box.dataset.layout = layout;
      box.textContent = '';
      view.results.forEach((r, j) => {
        const row = element('div', { className: 'sweep_extreme' }, box);
        element('span', { className: 'sweep_result_name', textContent: r.name }, row);
        for (const which of ['min', 'max']) {
          const b = element('button', { type: 'button', id: `sweep_${which}_${j}` }, row);
          b.addEventListener('click', shell.guarded(() => {
            const e = view.results[j][which];
            if (e) goTo(e.point);
          }));
        }
      });
    }
    view.results.forEach((r, j) => {
      for (const which of ['min', 'max']) {
        const b = $(`sweep_${which}_${j}`);
        const e = r[which];
        const unit = r.unit ? ' ' + r.unit : '';
        const text = e ? `${which === 'min' ? '↓' : '↑'} ${e.value}${unit} (${t.parameters[view.over]} = ${e.x.trim()} ${view.unit})` : '–';
        if (b.textContent !== text) b.textContent = text;
        const label = (which === 'min' ? r.go_min : r.go_max) + (e ? ': ' + text.slice(2) : '');
        if (b.getAttribute('aria-label') !== label) b.setAttribute('aria-label', label);
        b.title = which === 'min' ? r.go_min : r.go_max;
        b.disabled = !e || view.stale;
      }
    });
  }

  // ---------------------------------------------------------------- the user's changes

  function choose(over) {
    chosen = true;
    Module._lumira_sweep_choose(over);
    show(true);
  }

  function setResults() {
    Module.ccall('lumira_sweep_set_results', 'number', ['string', 'number'],
      [$('sweep_results').value, $('sweep_log').checked ? 1 : 0]);
    show(true);
  }

  // An end typed: both checked as a field checks its text; a refusal shows its box, the range
  // stays, and the end refused gets the focus back with its text selected.
  function typed(input) {
    if (!lumira.ready) return;
    const from = $('sweep_from'), to = $('sweep_to');
    const answer = str('lumira_sweep_set_range', ['string', 'string'], [from.value, to.value]);
    if (!answer) {
      show(true);
      return;
    }
    const refusal = JSON.parse(answer);
    const end = refusal.part === 1 ? to : refusal.part === 0 ? from : input;
    Module.lumiraDom.box(1, t.error_title, refusal.message);
    shell.whenNoBox(() => {
      from.value = view.from;
      to.value = view.to;
      shell.quietly(() => { end.focus(); end.select(); });
    });
  }

  // Point k of the range into the parameter's field, checked as a typed value: the main picture,
  // the spectrum and the address follow, and so does the mark (a refusal, U1 = 0, is the field's own).
  function goTo(k) {
    if (!free() || !view || !view.points || view.stale) return;
    const text = Module.ccall('lumira_sweep_point_text', 'string', ['number'], [k]);
    if (!text) return;
    const field = shell.fields[view.over];
    if (field.value === text) return;
    field.value = text;
    shell.checkField(view.over);
  }

  // A press or a finger on the picture sets the parameter, and so does each move while held.
  function pointing(surface) {
    let held = null;
    const at = (e) => {
      const r = surface.getBoundingClientRect();
      const x = Math.round((e.clientX - r.left) * pictureWidth / r.width);
      const k = Module._lumira_sweep_point_at(x);
      if (k >= 0) goTo(k);
    };
    surface.addEventListener('pointerdown', (e) => {
      if (held !== null || e.button > 0 || !free()) return;
      held = e.pointerId;
      try { surface.setPointerCapture(e.pointerId); } catch (err) { /* no longer down */ }
      surface.focus({ preventScroll: true });
      at(e);
      e.preventDefault();
    });
    surface.addEventListener('pointermove', (e) => {
      if (e.pointerId === held) at(e);
    });
    const end = (e) => { if (e.pointerId === held) held = null; };
    surface.addEventListener('pointerup', end);
    surface.addEventListener('pointercancel', end);
  }

  // ← / → one point, Page Up / Page Down a twentieth of the range, Home / End its ends.
  function stepKey(e) {
    if (e.ctrlKey || e.altKey || e.metaKey || !view || !view.points) return;
    const page = Math.max(1, Math.floor(view.points / 20));
    const steps = { ArrowLeft: view.mark - 1, ArrowRight: view.mark + 1, ArrowDown: view.mark - 1, ArrowUp: view.mark + 1,
                    PageDown: view.mark - page, PageUp: view.mark + page, Home: 0, End: view.points - 1 };
    if (!(e.key in steps)) return;
    e.preventDefault();
    e.stopPropagation();
    goTo(Math.max(0, Math.min(view.points - 1, steps[e.key])));
  }

  // ---------------------------------------------------------------- exports

  function coreBytes(name, args) {
    const at = Module.ccall(name, 'number', ['number'], args);
    let end = at;
    while (HEAPU8[end]) end++;
    return HEAPU8.slice(at, end);
  }

  let exportCanvas = null;
  // The picture at twice its pixels, as the desktop's PNG 2×.
  function pngBlob(scale) {
    if (!exportCanvas) {
      const c = element('canvas', { width: pictureWidth * scale, height: pictureHeight * scale });
      const x = c.getContext('2d', { alpha: false });
      exportCanvas = { canvas: c, ctx: x, target: Module.lumiraDraw.addTarget(x, pictureWidth, pictureHeight) };
    }
    exportCanvas.ctx.setTransform(scale, 0, 0, scale, 0, 0);
    exportCanvas.ctx.imageSmoothingEnabled = false;
    Module._lumira_sweep_draw(exportCanvas.target);
    return new Promise((resolve) => exportCanvas.canvas.toBlob(resolve, 'image/png'));
  }

  async function save(kind) {
    const name = t.file_name + '.' + kind;
    if (kind === 'png') lumira.menu.download(name, await pngBlob(2));
    else if (kind === 'svg') lumira.menu.download(name, new Blob([str('lumira_sweep_svg')], { type: 'image/svg+xml' }));
    else if (kind === 'json') lumira.menu.download(name, new Blob([str('lumira_sweep_points', ['number'], [2])], { type: 'application/json' }));
    else lumira.menu.download(name, new Blob([coreBytes('lumira_sweep_points', [0])], { type: 'text/csv' }));
  }

  // ---------------------------------------------------------------- opening and closing

  function openPanel() {
    if (!free()) return;
    if (!built) build();
    focusBack = shell.keepFocus();
    panel.classList.remove('hidden');
    if (!chosen) {
      chosen = true;
      Module._lumira_sweep_choose(0);
    }
    Module._lumira_sweep_follow(-1);  // greyed over a picture a refusal or a fault left
    show(false);
    shell.quietly(() => canvas.focus({ preventScroll: true }));
  }

  function closePanel() {
    if (!isOpen()) return;
    const at = document.activeElement;
    panel.classList.add('hidden');
    const back = focusBack;
    focusBack = null;
    if (back && (!at || at === document.body || panel.contains(at))) back();
  }

  function toggle() {
    if (isOpen()) closePanel();
    else openPanel();
  }

  // Escape within the panel closes it.
  panel.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    e.stopPropagation();
    closePanel();
  });

  // Every point anew takes longer than a frame on a slow device: the main picture and the
  // spectrum are painted first, and the points follow once the state has been quiet for a moment
  // (a held key's run of steps, once it stops). A move of the mark alone (the swept parameter, a
  // drag of the mark) and a refusal follow at once.
  let changes = 0;
  function follow(complete) {
    Module._lumira_sweep_follow(complete ? 1 : 0);
    show(true);
  }
  shell.pictureChanged.push((complete) => {
    if (!isOpen()) return;
    const change = ++changes;
    if (!complete || Module._lumira_sweep_moves_only()) return follow(complete);
    setTimeout(() => {
      if (change === changes && isOpen()) follow(true);
    }, 120);
  });
  shell.languageChanged.push(() => {
    if (!built) return;
    build();
    if (isOpen()) show(false);
  });
  if (lumira.layout) lumira.layout.arranged.push((mode) => {
    if (mode !== 'window') panel.style.left = panel.style.top = panel.style.right = '';
  });

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    pictureWidth = Module._lumira_sweep_width();
    pictureHeight = Module._lumira_sweep_height();
    started();
  };
  lumira.menu.actions.sweep = { run: toggle };

  // For tests.
  lumira.sweep = { open: openPanel, close: closePanel, isOpen, goTo, view: () => view, pngBlob };
})();
