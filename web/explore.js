// Exploring the distortion on the page: the spectrum panel (F2), the construction that follows
// the pointer and the keyboard (F3), stepping a field with ↑ / ↓ and the wheel, the examples,
// and the controls' names and tooltips. Every decision and text comes from the core
// (explore.cpp); this script wires the browser to it, as the desktop's window does.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const $ = shell.$;
  const fields = shell.fields;

  // A canvas drawn by the core at devicePixelRatio: backing store, transform and the text set-up
  // (a change of the backing store resets the context). Returns whether the size changed.
  function sizeTarget(canvas, ctx, width, height) {
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(width * ratio), h = Math.round(height * ratio);
    const changed = canvas.width !== w || canvas.height !== h;
    if (changed) {
      canvas.width = w;
      canvas.height = h;
    }
    ctx.setTransform(w / width, 0, 0, h / height, 0, 0);
    ctx.imageSmoothingEnabled = false;
    ctx.font = shell.font;
    ctx.textBaseline = 'alphabetic';
    return changed;
  }

  // ---------------------------------------------------------------- spectrum (F2)

  const panel = $('spectrum');
  const view = $('spectrum_view');
  // Two canvases, one shown: the core draws on the hidden one, which is shown when the picture
  // is complete, so that a fault leaves the last good picture. The shown one has the id
  // spectrum_canvas.
  const back = document.createElement('canvas');
  back.id = 'spectrum_back';
  back.setAttribute('aria-hidden', 'true');
  back.style.visibility = 'hidden';
  view.appendChild(back);
  // Each buffer keeps the core's calls (retained_picture.js) and what it shows of them.
  const buffers = [$('spectrum_canvas'), back].map((canvas) => {
    const calls = Module.lumiraRetainedPicture(shell.spectrumWidth, shell.spectrumHeight);
    return { canvas, ctx: canvas.getContext('2d', { alpha: false, desynchronized: true }), target: -1, calls, shows: calls.surface(), sized: false };
  });
  // A buffer gets its backing store when it is first painted, not at the page's start: on a
  // phone's three device pixels per pixel each is 2100 × 1800 pixels, whose allocation was an
  // eighth of the load to the first picture, for a panel that is closed then.
  function sizeBuffer(b) {
    if (sizeTarget(b.canvas, b.ctx, shell.spectrumWidth, shell.spectrumHeight)) b.shows.shown = null;  // cleared: painted whole next
    b.sized = true;
  }
  let front = 0;
  let spectrumTarget = -1;  // registered: the buffers have their targets
  let drawn = false;    // a good picture is on the canvas
  // When the panel draws and when it is greyed is the core's (program/spectrum_view.h).
  const spectrumFollows = (complete) => Module._lumira_spectrum_follow(complete ? 1 : 0, spectrumOpen() ? 1 : 0) === 1;
  const spectrumOptionsChanged = () => Module._lumira_spectrum_options(spectrumOpen() ? 1 : 0) === 1;
  const spectrumOwed = () => Module._lumira_spectrum_owed() === 1;
  const stale = () => Module._lumira_spectrum_stale() === 1;
  let db = false;        // the bars in dB ("Spektrum in dB"), else linear

  const spectrumOpen = () => !panel.classList.contains('hidden');

  // Following the picture (a step of a field), a buffer paints only the tiles whose calls
  // changed since it last showed a picture (the bars' texts and the curves change; headings,
  // axes and the legend stay); anything else paints it whole. A picture not to be shown is not
  // painted: the buffer keeps what it showed.
  function drawSpectrum(following) {
    const b = buffers[1 - front];
    b.calls.begin();
    const good = Module._lumira_draw_spectrum(b.target, db ? 1 : 0);
    if (good) {
      if (!b.sized) sizeBuffer(b);
      Module.lumiraShowRetained(b.ctx, b.calls, b.shows, following !== true);
      front = 1 - front;
      const shown = buffers[front].canvas, hidden = buffers[1 - front].canvas;
      hidden.style.visibility = 'hidden';
      hidden.id = 'spectrum_back';
      hidden.removeAttribute('role');
      hidden.removeAttribute('aria-labelledby');
      hidden.setAttribute('aria-hidden', 'true');
      shown.style.visibility = '';
      shown.id = 'spectrum_canvas';
      shown.setAttribute('role', 'img');
      shown.setAttribute('aria-labelledby', 'spectrum_title');
      shown.removeAttribute('aria-hidden');
      drawn = true;
    }  // else the last good picture stays, greyed
    view.classList.toggle('stale', stale() || !drawn);
    enableRow();
  }

  // After every completed redraw a new picture; after a refusal or a fault the last one greyed.
  function followSpectrum(complete) {
    if (spectrumFollows(complete)) drawSpectrum(true);
    else if (spectrumOpen()) view.classList.toggle('stale', stale() || !drawn);
    enableRow();
  }

  // The panel covers the page: it takes the focus when it opens (itself, named by its title),
  // keeps Tab within it, and gives the focus back where it was when it closes. Leaving a field
  // for it is no leaving of the field, as another window taking the focus is none.
  let focusBack = null;
  panel.tabIndex = -1;
  function openSpectrum() {
    if (!lumira.ready || lumira.constructing) return;
    const opening = !spectrumOpen();
    panel.classList.remove('hidden');
    if (spectrumOwed()) drawSpectrum();
    else view.classList.toggle('stale', stale() || !drawn);
    enableRow();
    if (opening || !panel.contains(document.activeElement)) {
      if (!panel.contains(document.activeElement)) focusBack = shell.keepFocus();
      shell.quietly(() => panel.focus({ preventScroll: true }));
    }
  }

  function closeSpectrum() {
    if (!spectrumOpen()) return;
    const at = document.activeElement;
    panel.classList.add('hidden');
    const back = focusBack;
    focusBack = null;
    if (back && (!at || at === document.body || panel.contains(at))) back();
  }

  panel.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab' || e.ctrlKey || e.altKey || e.metaKey) return;
    const stops = Array.from(panel.querySelectorAll('button, input, [tabindex="0"]'))
      .filter((c) => !c.disabled && c.getClientRects().length);
    if (!stops.length) return;
    const i = stops.indexOf(document.activeElement);
    const to = i < 0 ? (e.shiftKey ? stops.length - 1 : 0) : (i + (e.shiftKey ? -1 : 1) + stops.length) % stops.length;
    stops[to].focus();
    e.preventDefault();
  });

  // On a low screen the picture scrolls inside the panel: the keyboard then reaches it as a
  // region of its own (its arrows scroll it); where it does not scroll it is no stop of Tab.
  const scroller = $('spectrum_scroll');
  function scrollerReach() {
    const scrolls = scroller.scrollHeight > scroller.clientHeight + 1 || scroller.scrollWidth > scroller.clientWidth + 1;
    if (scrolls === (scroller.tabIndex === 0)) return;
    if (scrolls) {
      scroller.tabIndex = 0;
      scroller.setAttribute('role', 'region');
      scroller.setAttribute('aria-labelledby', 'spectrum_title');
    } else {
      for (const a of ['tabindex', 'role', 'aria-labelledby']) scroller.removeAttribute(a);
    }
  }
  new ResizeObserver(scrollerReach).observe(scroller);

  $('spectrum_close').addEventListener('click', closeSpectrum);
  // A press on the panel takes no focus from a field: it is no leaving of it.
  panel.addEventListener('mousedown', (e) => e.preventDefault());

  // The title bar moves the panel (mouse, pen or finger).
  shell.movable(panel, $('spectrum_bar'));

  // ---------------------------------------------------------------- below the spectrum

  // "Anhören" plays the core's tone (the desktop's samples) through the Web Audio API;
  // "Nur Grundschwingung" chooses the fundamental alone; "Spektrum in dB" the bars' scale. Over
  // a greyed picture they rest, as the desktop's greyed window does.
  const listenButton = $('spectrum_listen');
  const fundamentalBox = $('spectrum_fundamental');
  const dbBox = $('spectrum_db');
  const AudioApi = window.AudioContext || window.webkitAudioContext;
  let audio = null;     // one context, made at the first press: browsers sound only after a gesture
  let playing = null;   // the source sounding now

  function enableRow() {
    const resting = stale();
    listenButton.disabled = !AudioApi || resting;
    fundamentalBox.disabled = resting;
    dbBox.disabled = resting;
  }

  function listen() {
    if (!AudioApi || !lumira.ready || stale()) return;
    const n = Module._lumira_tone(fundamentalBox.checked ? 1 : 0);
    if (!n) return;  // a fault of the analysis: nothing to hear
    const at = Module._lumira_tone_samples() >> 2;
    try {
      if (!audio) audio = new AudioApi();
      const buffer = audio.createBuffer(1, n, Module._lumira_tone_rate());
      buffer.getChannelData(0).set(HEAPF32.subarray(at, at + n));
      if (playing) playing.stop();  // a new press starts the tone again from its beginning
      playing = audio.createBufferSource();
      playing.buffer = buffer;
      playing.connect(audio.destination);
      playing.start();
      if (audio.state === 'suspended') audio.resume().catch(() => {});
    } catch (e) {
      playing = null;  // a browser that will not sound (no output, too many contexts): silence, no box
    }
  }

  // As the desktop's switch: a greyed picture stays as it is, the next good one follows.
  function setDb(on) {
    dbBox.checked = on;
    if (db === on) return;
    db = on;
    if (spectrumOptionsChanged()) drawSpectrum();
  }

  listenButton.addEventListener('click', listen);
  dbBox.addEventListener('change', () => setDb(dbBox.checked));

  // ---------------------------------------------------------------- the instant at t (F3)

  const overlay = $('overlay');
  const overlayCtx = overlay.getContext('2d');
  let overlayTarget = -1;
  let instant = null;      // the offset 0 … 320 shown, or null
  let keyboard = false;    // F3: ← / → lead t
  const iSquare = { x: 525, y: 175 };  // the middle of the i(t) square, in client-area pixels

  // What the overlay holds, as the rectangles its calls reach: the views copy the picture and
  // the overlay again there when it is cleared.
  let overlayInk = [];
  function overlayDrawn(o) {
    overlayInk.push(o);
    if (lumira.layout) lumira.layout.overlayChanged(o.x0, o.y0, o.x1, o.y1);
  }

  function clearOverlay() {
    overlayCtx.save();
    overlayCtx.setTransform(1, 0, 0, 1, 0, 0);
    overlayCtx.clearRect(0, 0, overlay.width, overlay.height);
    overlayCtx.restore();
    lumira.overlayBlank = true;  // the views need not copy it
    if (lumira.layout) for (const o of overlayInk) lumira.layout.overlayChanged(o.x0, o.y0, o.x1, o.y1);
    overlayInk = [];
  }

  function hideInstant() {
    if (instant === null) return;
    instant = null;
    clearOverlay();
  }

  // Nothing to follow while the construction runs or over a picture a refusal or fault left.
  function showInstant(offset) {
    if (lumira.constructing) return;
    if (instant === offset) return;
    clearOverlay();
    // The values stay within what the page shows around i(t): the whole picture in the
    // window's arrangement, else the view that holds the i(t) square.
    const room = lumira.layout ? lumira.layout.roomOf(iSquare.x, iSquare.y) : [0, 0, shell.clientWidth, shell.clientHeight];
    lumira.overlayBlank = false;
    if (Module._lumira_draw_instant(overlayTarget, offset, room[0], room[1], room[0] + room[2], room[1] + room[3]))
      instant = offset;
    else instant = null;
  }

  // A pointer position to the offset of the instant it points at, or null.
  function offsetAt(e) {
    const p = shell.picturePoint(e);
    const offset = p ? Module._lumira_instant_at(p.x, p.y) : -1;
    return offset < 0 ? null : offset;
  }

  function follow(e) {
    if (!lumira.ready || lumira.constructing || shell.boxOpen()) return;
    const offset = offsetAt(e);
    if (offset !== null) showInstant(offset);
    else if (!keyboard) hideInstant();
  }

  // The mouse follows without a press; a finger (or pen) by a drag, held by the canvas until it
  // is lifted. A one-finger drag is ours (touch-action: pinch-zoom), a pinch the page's: the
  // browser then cancels our pointer, and the gesture ends without a trace.
  let dragging = null;
  function follows(surface) {
    surface.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'mouse' || dragging !== null) return;
      dragging = e.pointerId;
      surface.setPointerCapture(e.pointerId);
      follow(e);
    });
    surface.addEventListener('pointermove', (e) => {
      if (e.pointerType === 'mouse' || e.pointerId === dragging) follow(e);
    });
    surface.addEventListener('pointerup', (e) => {
      if (e.pointerId === dragging) dragging = null;  // the instant stays where the finger left it
    });
    surface.addEventListener('pointercancel', (e) => {
      if (e.pointerId !== dragging) return;
      dragging = null;
      if (!keyboard) hideInstant();
    });
    surface.addEventListener('pointerleave', (e) => {
      if (e.pointerType === 'mouse' && !keyboard) hideInstant();
    });
  }

  // ---------------------------------------------------------------- shaping the characteristic (F9)

  // The five handles are rings in the picture (the core draws them); a finger or the mouse
  // drags one, the core solves C0 … C4 and redraws. Each drag that changes
  // the curve is one entry of the browser's history (Back returns), as is each key step. The
  // keyboard's handle is a visually hidden element after the canvas: ← / → choose the handle,
  // ↑ / ↓ move it by a grid step of the current (Shift: ten), Escape gives the focus back.
  const handles = document.createElement('div');
  handles.id = 'shape_handles';
  handles.className = 'visually_hidden';
  handles.tabIndex = 0;
  handles.setAttribute('role', 'slider');
  handles.hidden = true;
  shell.canvas.parentNode.insertBefore(handles, shell.canvas.nextSibling);
  let shapeBack = null;  // the element that had the focus when F9 took it
  let shapeDrag = null;  // { pointer, y0, rows, changed }
  const shaping = () => lumira.ready && Module._lumira_shape_on() === 1;
  const shapeStep = (f) => (lumira.link ? lumira.link.step(f) : f());

  function nameHandle() {
    if (handles.hidden) return;
    const k = Module._lumira_shape_focused();
    const name = Module.ccall('lumira_shape_name', 'string', ['number'], [k]);
    handles.setAttribute('aria-label', name);
    handles.setAttribute('aria-valuetext', name);
  }

  function toggleShaping() {
    if (!lumira.ready || lumira.constructing || shell.boxOpen()) return;
    shapeDrag = null;
    const on = Module._lumira_shape_toggle() === 1;
    handles.hidden = !on;
    if (on) {
      shapeBack = document.activeElement;
      Module._lumira_shape_focus(2);
      nameHandle();
      handles.focus({ preventScroll: true });
    } else if (document.activeElement === handles || document.activeElement === document.body) {
      if (shapeBack && shapeBack.focus) shapeBack.focus({ preventScroll: true });
    }
  }

  function shapeKey(e) {
    if (document.activeElement !== handles || !shaping()) return false;
    const focused = Math.max(0, Module._lumira_shape_focused());
    if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      const next = Math.min(4, Math.max(0, focused + (e.key === 'ArrowLeft' ? -1 : 1)));
      Module._lumira_shape_focus(next);
      nameHandle();
      return true;
    }
    if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
      Module._lumira_shape_focus(focused);
      const taken = shapeStep(() => Module._lumira_shape_step(focused, e.key === 'ArrowUp' ? 1 : -1, e.shiftKey ? 1 : 0));
      nameHandle();
      if (taken) {
        const notice = Module.ccall('lumira_shape_notice', 'string', ['number'], [focused]);
        for (const f of shell.noticed) f(notice);
      }
      return true;
    }
    if (e.key === 'Escape') {
      Module._lumira_shape_focus(-1);
      if (shapeBack && shapeBack.focus) shapeBack.focus({ preventScroll: true });
      return true;
    }
    return false;
  }

  // The latest rows of a drag.
  function shapeMove() {
    const d = shapeDrag;
    if (!d) return;
    if (d.changed) Module._lumira_shape_drag(d.rows);
    else d.changed = shapeStep(() => Module._lumira_shape_drag(d.rows)) === 1;  // the history's entry begins here
  }

  function shapeEnd(rows) {
    const d = shapeDrag;
    shapeDrag = null;
    if (d.changed) Module._lumira_shape_end(rows);
    else shapeStep(() => Module._lumira_shape_end(rows));
    nameHandle();
  }

  function shapes(surface) {
    surface.addEventListener('pointerdown', (e) => {
      if (!shaping() || shapeDrag || lumira.constructing || shell.boxOpen() || e.button > 0) return;
      const p = shell.picturePoint(e);
      if (!p) return;
      // 44 CSS px across for a finger, whatever the picture's scale on the screen.
      const radius = e.pointerType === 'mouse' ? 11 : Math.ceil(22 / shell.pictureScale(e));
      let k = Module._lumira_shape_handle_at(p.x, p.y, radius);
      if (k < 0) return;
      if (fields.includes(document.activeElement)) {
        // The field is left as a tap elsewhere leaves it: its text is checked first. Refused,
        // its box comes and no drag begins; taken, the curve may have moved from under the finger.
        handles.focus({ preventScroll: true });
        if (shell.boxOpen()) return;
        k = Module._lumira_shape_handle_at(p.x, p.y, radius);
        if (k < 0) return;
      }
      e.preventDefault();
      e.stopImmediatePropagation();  // no instant follows a handle's drag
      try { surface.setPointerCapture(e.pointerId); } catch (err) { /* a pointer no longer down */ }
      Module._lumira_shape_focus(k);
      Module._lumira_shape_begin(k);
      shapeDrag = { pointer: e.pointerId, y0: p.y, rows: 0, changed: false };
    });
    surface.addEventListener('pointermove', (e) => {
      if (!shapeDrag || e.pointerId !== shapeDrag.pointer) return;
      e.stopImmediatePropagation();
      const p = shell.picturePoint(e);
      if (!p) return;
      shapeDrag.rows = p.y - shapeDrag.y0;
      // At once: the browser sends a pointer's moves once a frame, before its animation
      // frames, so the views (which copy the picture in those) show this move in this frame.
      shapeMove();
    });
    surface.addEventListener('pointerup', (e) => {
      if (!shapeDrag || e.pointerId !== shapeDrag.pointer) return;
      e.stopImmediatePropagation();
      const p = shell.picturePoint(e);
      shapeEnd(p ? p.y - shapeDrag.y0 : shapeDrag.rows);
    });
    surface.addEventListener('pointercancel', (e) => {
      if (!shapeDrag || e.pointerId !== shapeDrag.pointer) return;
      e.stopImmediatePropagation();
      shapeEnd(0);  // where the drag began: the curve as it was
    });
  }
  shapes(shell.canvas);
  shell.surfaces.push(shapes);
  follows(shell.canvas);
  shell.surfaces.push(follows);

  function startKeyboard() {
    if (!lumira.ready || lumira.constructing) return;
    keyboard = true;
    showInstant(instant === null ? 0 : instant);
  }

  function stopKeyboard() {
    keyboard = false;
  }

  // ---------------------------------------------------------------- stepping a field

  // The field's text one step on, written into the field and checked as a typed value.
  function stepField(i, direction, large) {
    if (shell.boxOpen() || lumira.constructing) return;
    const text = Module.ccall('lumira_step_text', 'string', ['number', 'string', 'number', 'number'],
      [i, fields[i].value, direction, large ? 1 : 0]);
    if (!text) return;  // refused text in the field, or a step out of range: nothing happens
    fields[i].value = text;
    shell.stepping++;
    try { shell.checkField(i); } finally { shell.stepping--; }
  }

  // Only the field being edited steps; the core counts the notches (as the desktop does), this
  // script turns the browser's units into the desktop's eighths of a degree.
  fields.forEach((field, i) => {
    field.addEventListener('wheel', (e) => {
      if (document.activeElement !== field || !lumira.ready) return;
      e.preventDefault();
      let delta = e.wheelDeltaY || (e.shiftKey && e.wheelDeltaX) || 0;
      if (!delta) {
        const d = e.deltaY || (e.shiftKey ? e.deltaX : 0);
        delta = -d * (e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 800 : 1.2);
      }
      const steps = Module._lumira_wheel_turn(i, delta);
      for (let k = 0; k < Math.abs(steps); ++k) stepField(i, Math.sign(steps), e.shiftKey);
    }, { passive: false });
    field.addEventListener('blur', () => Module._lumira_wheel_left(i));
  });

  // ---------------------------------------------------------------- examples

  let exampleList = null;
  function examples() {
    if (!exampleList) exampleList = JSON.parse(Module.ccall('lumira_examples_json', 'string', [], []));
    return exampleList.map((e) => Object.assign({}, e));
  }

  // Example i, as the menu chooses it: nothing while a box is up or the construction runs.
  function chooseExample(i) {
    if (!lumira.ready || shell.boxOpen() || lumira.constructing) return false;
    return Module._lumira_choose_example(i) === 1;
  }

  // ---------------------------------------------------------------- keys and hooks

  // The keys of the spectrum panel and the construction on the keyboard, the command list's
  // (program/command_list.cpp), as the desktop binds them; whatever the keys held with them.
  const keyOf = { spectrum: null, overlay: null };
  function readKeys() {
    const list = JSON.parse(Module.ccall('lumira_command_list', 'string', [], []));
    for (const c of list.commands) if (c.id in keyOf) keyOf[c.id] = c.page_key.name;
  }

  shell.keyHandlers.push((e) => {
    if (shapeKey(e)) return true;
    if (keyboard && (e.key === 'ArrowLeft' || e.key === 'ArrowRight')) {
      const from = instant === null ? 0 : instant;
      showInstant(Module._lumira_instant_step(from, e.key === 'ArrowLeft' ? -1 : 1, e.shiftKey ? 1 : 0));
      return true;
    }
    if (keyboard && e.key === 'Escape') {
      stopKeyboard();
      hideInstant();
      return true;
    }
    if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
      const i = fields.indexOf(document.activeElement);
      if (i < 0) return false;
      stepField(i, e.key === 'ArrowUp' ? 1 : -1, e.shiftKey);
      return true;
    }
    if (e.key === keyOf.spectrum) {
      if (spectrumOpen()) closeSpectrum();
      else openSpectrum();
      return true;
    }
    if (e.key === keyOf.overlay) {
      startKeyboard();
      return true;
    }
    return false;
  });

  // Any change of the picture removes the instant; the spectrum follows; the toggles say their state.
  shell.pictureChanged.push((complete) => {
    hideInstant();
    stopKeyboard();
    if (spectrumTarget >= 0) followSpectrum(complete);
    Module._lumira_describe_toggles();
    nameHandle();
  });

  function sizeTargets() {
    sizeTarget(overlay, overlayCtx, shell.clientWidth, shell.clientHeight);
    if (instant !== null) {
      const at = instant;
      instant = null;
      showInstant(at);
    }
    // The spectrum is drawn again at the new scale when it is shown and good; a greyed one is
    // carried over, scaled; a hidden good one is drawn when opened.
    const shown = buffers[front];
    const ratio = window.devicePixelRatio || 1;
    const same = shown.canvas.width === Math.round(shell.spectrumWidth * ratio) &&
      shown.canvas.height === Math.round(shell.spectrumHeight * ratio);
    let copy = null;
    if (drawn && !same) {
      copy = document.createElement('canvas');
      copy.width = shown.canvas.width;
      copy.height = shown.canvas.height;
      copy.getContext('2d').drawImage(shown.canvas, 0, 0);
    }
    for (const b of buffers) {
      if (b.sized) sizeBuffer(b);
    }
    if (same || !drawn) return;
    if (spectrumOptionsChanged()) {
      drawSpectrum();
      return;
    }
    shown.ctx.save();
    shown.ctx.setTransform(1, 0, 0, 1, 0, 0);
    shown.ctx.drawImage(copy, 0, 0, shown.canvas.width, shown.canvas.height);
    shown.ctx.restore();
  }

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    readKeys();
    sizeTarget(overlay, overlayCtx, shell.clientWidth, shell.clientHeight);
    overlayTarget = Module.lumiraDraw.addTarget(overlayCtx, shell.clientWidth, shell.clientHeight, overlayDrawn);
    for (const b of buffers) b.target = Module.lumiraDraw.addTarget(b.ctx, shell.spectrumWidth, shell.spectrumHeight, null, b.calls);
    spectrumTarget = buffers[0].target;
    enableRow();
    window.addEventListener('resize', sizeTargets);
    Module._lumira_describe_controls();
    started();
  };

  shell.languageChanged.push(() => {
    exampleList = null;
    Module._lumira_describe_controls();
    Module._lumira_describe_toggles();
  });

  // For the menu, the help and the tests.
  lumira.explore = {
    openSpectrum,
    closeSpectrum,
    spectrumOpen,
    spectrumStale: () => spectrumOpen() && view.classList.contains('stale'),
    listen,
    setDb,
    spectrumDb: () => db,
    // The tone sounding (or last sounded): its samples and rate, null before the first.
    tone: () => playing && playing.buffer && { length: playing.buffer.length, rate: playing.buffer.sampleRate },
    examples,
    chooseExample,
    startKeyboard,
    startOverlay: startKeyboard,  // the menu's name for F3
    toggleShaping,
    shaping,
    shapeDragging: () => shapeDrag !== null,
    keyboardMode: () => keyboard,
    instant: () => instant,
    stepField,
  };
})();
