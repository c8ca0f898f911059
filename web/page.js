// The page's event loop: the controls, the modal boxes, the canvas calls and the timed steps
// of the construction. Every decision and every text comes from the C++ core (page.cpp);
// this script only wires the browser to it.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  // The controls stand in index.html in tab order, as the core's list has them (made at build
  // time from program/control_places.inc): the fields in the order of the core's Field.
  const fieldIds = Array.from(document.querySelectorAll('#client > input')).map((e) => e.id);
  const fields = fieldIds.map($);
  const canvas = $('picture');
  const ops = Module.lumiraOps;
  // The picture is kept as its drawing calls (retained_picture.js). Its canvas paints what
  // changed when a redraw is done, or, while the views show the picture instead (layout.js),
  // when it is read; whatever reads it sees all that was drawn.
  const pictureCtx = canvas.getContext('2d', { alpha: false });
  // The client area's size, the core's (core_sizes.cmake).
  const clientWidth = Module.lumiraSizes.clientWidth, clientHeight = Module.lumiraSizes.clientHeight;
  const picture = Module.lumiraRetainedPicture(clientWidth, clientHeight);
  const pictureShows = picture.surface();
  let pictureOnDemand = false;
  const showPicture = () => Module.lumiraShowRetained(pictureCtx, picture, pictureShows, false);
  picture.presented.push(() => { if (!pictureOnDemand) showPicture(); });
  const readPixels = pictureCtx.getImageData;
  pictureCtx.getImageData = function () {
    showPicture();
    return readPixels.apply(this, arguments);
  };
  for (const name of ['toDataURL', 'toBlob']) {
    const read = canvas[name];
    canvas[name] = function () {
      showPicture();
      return read.apply(this, arguments);
    };
  }
  // The canvases the core draws on: 0 is the picture; others are registered by the script
  // (addTarget) and painted as the calls come, each call then given to the target's `drawn`.
  const targets = [{ ctx: pictureCtx, width: clientWidth, height: clientHeight, kept: picture }];
  let target = 0;
  const font = '11px Arial, "Liberation Sans", sans-serif';

  // Public for tests and benchmarks: pauseScale 0 runs the construction without waiting.
  const lumira = (window.lumira = { pauseScale: 1, ready: false, constructing: false, firstPicture: 0 });

  // ------------------------------------------------------------------ canvas backend

  // Colour strings made once each: a picture sets a colour some hundreds of times.
  const cssNames = new Map();
  const css = (c) => {
    let name = cssNames.get(c);
    if (name === undefined) {
      name = '#' + (c & 0xffffff).toString(16).padStart(6, '0');
      cssNames.set(c, name);
    }
    return name;
  };
  const widths = new Map();  // text widths in the one font, measured once
  const textWidth = (s) => {
    let w = widths.get(s);
    if (w === undefined) {
      w = Math.round(pictureCtx.measureText(s).width);
      widths.set(s, w);
    }
    return w;
  };
  Object.assign(ops.metrics, { css, textWidth });

  // The backing store follows devicePixelRatio; drawing is in CSS pixels of the client area.
  function sizeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(clientWidth * ratio), height = Math.round(clientHeight * ratio);
    const resized = canvas.width !== width || canvas.height !== height;
    if (resized) {
      canvas.width = width;
      canvas.height = height;
    }
    const ctx = pictureCtx;
    ctx.setTransform(width / clientWidth, 0, 0, height / clientHeight, 0, 0);
    ctx.imageSmoothingEnabled = false;  // the dot patterns stay crisp when scaled
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    const m = ctx.measureText('Hg');
    ops.metrics.ascent = Math.round(m.fontBoundingBoxAscent);
    ops.metrics.cellHeight = ops.metrics.ascent + Math.round(m.fontBoundingBoxDescent);
    // The picture drawn again, sharp at the new scale.
    if (resized) {
      pictureShows.shown = null;
      if (lumira.ready && !pictureOnDemand) showPicture();
    }
  }

  // Target t's calls: kept for the picture and the targets that keep theirs, painted at once on
  // the others.
  function draw(t, list) {
    const to = targets[t];
    if (to.kept) {
      for (const o of list) to.kept.add(o);
      return;
    }
    ops.paint(to.ctx, list, to.width, to.height);
    if (to.drawn) for (const o of list) to.drawn(ops.reach(o, to.width, to.height));
  }

  Module.lumiraDraw = {
    // Makes target t the canvas of the calls that follow.
    use(t) {
      target = t;
      return Module.lumiraDraw;
    },
    // Registers a canvas whose 2D context is set up like the picture's (font, scale); returns
    // its target number for a WebCanvas of the core. `drawn`, when given, is called with each
    // call painted on it and the client-area rectangle it reaches (x0, y0, x1, y1). `kept`, when
    // given, is a retained picture (retained_picture.js) that takes the calls instead, to be
    // painted by whoever registered it.
    addTarget(context, width, height, drawn, kept) {
      context.font = font;
      context.textBaseline = 'alphabetic';
      context.imageSmoothingEnabled = false;
      targets.push({ ctx: context, width, height, drawn, kept });
      return targets.length - 1;
    },
    // Boxes, dotted rows and columns, and segments of an even-width pen, in drawing order.
    records(r) { draw(target, ops.fromRecords(r)); },
    background(colour) { draw(target, [ops.op(ops.BACKGROUND, 0, 0, 0, 0, colour)]); },
    text(x, y, s, colour, cell) { draw(target, [ops.op(ops.TEXT, x, y, 0, 0, colour, 0, cell, -1, s)]); },
    textWidth,
    // The ellipse through the pixel centres of left … right, top … bottom.
    ellipse(left, top, right, bottom, width, colour, dotted, fill) {
      draw(target, [ops.op(ops.ELLIPSE, left, top, right, bottom, colour, width, dotted, fill)]);
    },
    frame(left, top, right, bottom, width, colour) {
      draw(target, [ops.op(ops.FRAME, left, top, right, bottom, colour, width)]);
    },
  };

  // ------------------------------------------------------------------ boxes

  const box = $('box');
  const boxes = [];          // queued boxes, the first one is up
  let afterBoxes = [];       // what waits until the last box is confirmed
  const boxOpen = () => boxes.length > 0;

  // Inside another page that has the focus (embed=1, a frame), a box would take it and scroll
  // that page to the frame: it is shown without the focus, and takes it when the user comes.
  const framed = () => lumira.embedded || window.self !== window.top;

  function showNextBox() {
    const b = boxes[0];
    $('box_title').textContent = b.title;
    $('box_text').textContent = b.text;
    const icon = $('box_icon');
    icon.className = 'icon ' + (b.icon === 0 ? 'information' : 'error');
    icon.textContent = b.icon === 0 ? 'i' : '×';
    if (framed() && !document.hasFocus()) {
      box.classList.add('unfocused');
      box.setAttribute('open', '');  // shown, no focusing steps
      return;
    }
    box.showModal();
    $('ok').focus();
  }
  window.addEventListener('focus', () => {
    if (!box.classList.contains('unfocused')) return;
    box.classList.remove('unfocused');
    box.removeAttribute('open');
    box.showModal();
    $('ok').focus();
  });

  box.addEventListener('close', () => {
    if (box.open) return;  // made modal when the page got the focus: still up
    boxes.shift();
    if (boxes.length) {
      showNextBox();
      return;
    }
    const waiting = afterBoxes;
    afterBoxes = [];
    waiting.forEach((f) => f());
  });

  function whenNoBox(f) {
    if (boxOpen()) afterBoxes.push(f);
    else f();
  }

  // ------------------------------------------------------------------ DOM side of the core

  let appliedColours = '';  // the window and font colours the controls have

  Module.lumiraDom = {
    box(icon, title, text) {
      boxes.push({ icon, title, text });
      lumira.shell.boxAdded.forEach((f) => f(icon, title, text));
      if (boxes.length === 1) {
        quiet++;  // the box takes the focus: that is no leaving of a field
        try { showNextBox(); } finally { quiet--; }
      }
    },
    // A text or value written as it stands is left alone: every redraw writes them, and a
    // write would lay the page out again.
    setText(id, text) {
      if (id === 'title') document.title = text;
      else if ($(id).textContent !== text) $(id).textContent = text;
    },
    setLabel(id, text) {
      $(id).setAttribute('aria-label', text);
    },
    setField(i, text) {
      if (fields[i].value !== text) fields[i].value = text;
    },
    pictureChanged(complete) {
      lumira.shell.pictureChanged.forEach((f) => f(complete));
    },
    // The group's one stop of Tab is its checked item: the focus on the other one goes with
    // the check, else Space would choose the drive back.
    checkDrive(item) {
      const checked = $(item === 0 ? 'rb0' : 'rb1'), other = $(item === 0 ? 'rb1' : 'rb0');
      checked.checked = true;
      if (document.activeElement !== other) return;
      quiet++;
      try { checked.focus({ preventScroll: true }); } finally { quiet--; }
    },
    // The window colour behind the picture, the fields and the radio group, and the window's
    // font colour for their texts; frames and radio circles keep the browser's own colours.
    applyColours(windowColour, fontColour, bSwVisible) {
      if (appliedColours !== windowColour + ',' + fontColour) {
        appliedColours = windowColour + ',' + fontColour;
        $('client').style.background = css(windowColour);
        for (const e of [...fields, $('rg_x')]) {
          e.style.background = css(windowColour);
          e.style.color = css(fontColour);
        }
      }
      $('B_sw').classList.toggle('hidden', !bSwVisible);
      lumira.shell.coloursApplied.forEach((f) => f(css(windowColour)));
    },
  };

  // ------------------------------------------------------------------ focus and tab order

  // The page's tab order, the order of the elements (control_html.cmake): the window's reading
  // order, the radio group (its checked item), the seven fields, then the buttons from the top,
  // the toggles beside "Bild invertieren" in their row.
  const tabControls = Array.from(document.querySelectorAll('#client > button, #client > input, #rg_x input'));
  function tabOrder() {
    return tabControls.filter((e) => !e.classList.contains('hidden') && (e.type !== 'radio' || e.checked));
  }
  function step(from, by) {
    const order = tabOrder();
    let i = order.indexOf(from);
    if (i < 0) i = by > 0 ? -1 : 0;
    const to = order[(i + by + order.length) % order.length];
    to.focus();
    // A field entered by the page selects its whole text, even inside a mouse click.
    if (document.activeElement === to && fields.includes(to)) to.select();
  }

  let quiet = 0;        // > 0: focus changes made by the page itself, no checks
  let mousePress = false;
  // The last press: by a finger or a pen (not the mouse), and the element that had the focus then.
  let touchPress = false;
  let focusAtPress = null;
  window.addEventListener('pointerdown', (e) => {
    touchPress = e.pointerType !== 'mouse';
    focusAtPress = document.activeElement;
  }, true);
  let inactiveFocus = null;  // the field that had the focus when the page lost it
  window.addEventListener('blur', () => { inactiveFocus = document.activeElement; });

  // Where the focus goes, and when leaving a field checks it, is the core's
  // (program/entry_focus.h), as the window's; the page moves it.
  function checkField(i) {
    const field = fields[i];
    const outcome = Module.ccall('lumira_check_input', 'number', ['number', 'string'], [i, field.value]);
    if (Module._lumira_focus_back_after_check(outcome)) {
      // Back into the field, with the text kept and the whole of it selected.
      whenNoBox(() => {
        quiet++;
        try { field.focus(); field.select(); } finally { quiet--; }
        continueHeldInput();
      });
    }
    return outcome;
  }

  fields.forEach((field, i) => {
    field.addEventListener('blur', () => {
      if (!lumira.ready) return;
      // Another window or tab that took the focus, or the page moving it itself, leaves no field.
      const otherWindow = !document.hasFocus();
      if (!Module._lumira_focus_checks(otherWindow ? 1 : 0, quiet ? 1 : 0, boxOpen() || lumira.constructing ? 1 : 0)) return;
      checkField(i);
    });
    field.addEventListener('focus', () => {
      // Coming back from another window or tab is no entering of the field: the selection stays.
      if (inactiveFocus === field) {
        inactiveFocus = null;
        return;
      }
      inactiveFocus = null;
      if (!mousePress) field.select();  // by keyboard or by the page: typing replaces the text
    });
    field.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter') return;
      e.preventDefault();  // Enter moves on; leaving the field checks it
      if (lumira.ready) step(field, Module._lumira_focus_after_enter());
    });
    // A click into the focused field leaves it and comes back: it is checked, and its whole
    // text is selected for typing over. A finger's tap selects the whole text only when it
    // enters the field; a tap into the field it is in places the caret, as phones do.
    field.addEventListener('click', (e) => {
      if (!lumira.ready) return;
      if (!Module._lumira_focus_click_steps(quiet || boxOpen() ? 1 : 0, document.activeElement === field ? 1 : 0)) return;
      if (touchPress) {
        if (focusAtPress !== field) {
          field.select();
          return;
        }
        // A tap on selected text would keep the selection: the caret goes where the finger is.
        const at = document.caretPositionFromPoint && document.caretPositionFromPoint(e.clientX, e.clientY);
        if (at && at.offsetNode === field) field.setSelectionRange(at.offset, at.offset);
        return;
      }
      eClick(field);
    });
  });

  function eClick(field) {
    step(field, 1);
    const back = Module._lumira_focus_after_click_step(document.activeElement === field ? 1 : 0, boxOpen() ? 1 : 0);
    if (back) step(document.activeElement, back);
  }

  document.addEventListener('mousedown', () => { mousePress = true; }, true);
  // A mouse press on the picture or the page around the controls takes the focus from nobody,
  // as a press on the window's surface does. A finger's tap there leaves the field, which
  // applies its value and puts the phone's keyboard away.
  for (const surface of [canvas, $('client'), document.body])
    surface.addEventListener('mousedown', (e) => { if (e.target === surface && !touchPress) e.preventDefault(); });
  document.addEventListener('mouseup', () => { setTimeout(() => { mousePress = false; }, 0); }, true);

  // ------------------------------------------------------------------ buttons and radio group

  function guarded(f) {
    return () => {
      if (boxOpen() || lumira.constructing) return;
      f();
    };
  }
  // A page can close only a window that a script opened; any other is left with a notice that
  // the program has ended, and a button that starts it again.
  $('Bende').addEventListener('click', guarded(() => {
    window.close();
    if (window.closed) return;
    document.body.classList.add('ended');
    $('restart').focus();
  }));
  $('restart').addEventListener('click', () => location.reload());
  $('B_invertieren').addEventListener('click', guarded(() => Module._lumira_toggle(0)));
  $('B_sw').addEventListener('click', guarded(() => Module._lumira_toggle(1)));
  $('B_y').addEventListener('click', guarded(() => Module._lumira_toggle(2)));
  $('B_kl').addEventListener('click', guarded(() => Module._lumira_toggle(3)));
  ['rb0', 'rb1'].forEach((id, item) => $(id).addEventListener('click', guarded(() => Module._lumira_x_click(item))));
  $('B_linien').addEventListener('click', guarded(construct));

  // ------------------------------------------------------------------ construction

  // Input given while the construction runs is held and handled, in order, after it; which is
  // held, dropped and handed on when is the core's (program/held_input.h), as the window's.
  const holdInput = (item) => Module.ccall('lumira_held_hold', 'number', ['string'], [JSON.stringify(item)]);
  const nextHeld = () => {
    const item = Module.ccall('lumira_held_next', 'string', ['number'], [boxOpen() ? 1 : 0]);
    return item ? JSON.parse(item) : null;
  };
  const hold = $('hold');
  const stopButton = $('hold_stop');

  // Escape ends the run at the current pause: the strokes drawn so far stay, and the input
  // held so far is dropped. On a touch screen, which has no Escape, a finger's tap anywhere
  // does the same, and a button at the screen's foot, in the thumb's reach, says so.
  let stopConstruction = null;
  // A finger that stopped the run and is still down: the overlay stays until its tap is over,
  // so that the tap's click reaches nothing beneath (the button would start a second run).
  let stoppingFinger = null;
  let holdTimer = 0;

  const fingerScreen = () => window.matchMedia('(any-pointer: coarse)').matches;

  function construct() {
    lumira.constructing = true;
    clearTimeout(holdTimer);
    stoppingFinger = null;
    hold.style.display = 'block';
    document.body.classList.add('constructing');
    stopButton.hidden = !(touchPress || fingerScreen());
    Module._lumira_held_begin();
    Module._lumira_construction_begin();
    let timer = 0;
    const end = () => {
      stopConstruction = null;
      lumira.constructing = false;
      Module._lumira_held_end();
      document.body.classList.remove('constructing');
      lumira.shell.constructionEnded.forEach((f) => f());
      if (stoppingFinger === null) hold.style.display = 'none';
      whenNoBox(continueHeldInput);
    };
    const next = () => {
      const ms = Module._lumira_construction_step();
      if (ms >= 0) {
        timer = setTimeout(next, ms * lumira.pauseScale);
        return;
      }
      end();
    };
    stopConstruction = () => {
      clearTimeout(timer);
      Module._lumira_held_stop();
      end();
    };
    next();
  }

  function releaseHold() {
    clearTimeout(holdTimer);
    stoppingFinger = null;
    if (!lumira.constructing) hold.style.display = 'none';
  }
  hold.addEventListener('pointerdown', (e) => {
    if (!lumira.constructing || (e.pointerType === 'mouse' && e.target !== stopButton)) return;
    e.preventDefault();
    stoppingFinger = e.pointerId;
    if (stopConstruction) stopConstruction();
  });
  // The tap's own click comes after the finger is lifted; a drag or a long press gives none.
  hold.addEventListener('click', () => { if (stoppingFinger !== null) releaseHold(); });
  for (const end of ['pointerup', 'pointercancel'])
    hold.addEventListener(end, (e) => {
      if (e.pointerId !== stoppingFinger) return;
      clearTimeout(holdTimer);
      holdTimer = setTimeout(releaseHold, e.type === 'pointerup' ? 600 : 0);
    });
  hold.addEventListener('mousedown', (e) => {
    e.preventDefault();  // the focus stays where it is
    if (lumira.constructing && e.target !== stopButton) holdInput({ kind: 'click', x: e.clientX, y: e.clientY });
  });
  window.addEventListener('keydown', (e) => {
    if (!lumira.constructing) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (e.key === 'Escape') {
      if (stopConstruction) stopConstruction();
      return;
    }
    holdInput({ kind: 'key', key: e.key, code: e.code, shift: e.shiftKey, ctrl: e.ctrlKey, alt: e.altKey, meta: e.metaKey });
  }, true);

  function replay(item) {
    const target = document.activeElement;
    if (item.kind === 'click') {
      const e = document.elementFromPoint(item.x, item.y);
      if (!e) return;
      const control = e.closest('input, button');
      if (!control || control.classList.contains('hidden')) return;
      if (control.type === 'text') {
        mousePress = true;
        control.focus();
        mousePress = false;
        if (!boxOpen() && document.activeElement === control) eClick(control);
      } else {
        control.focus();
        if (!boxOpen()) control.click();
      }
      return;
    }
    if (item.ctrl || item.alt || item.meta || /^F\d+$/.test(item.key)) {
      // A command's key (no typing): the further scripts' key handlers get it now.
      const e = { key: item.key, code: item.code, shiftKey: item.shift, ctrlKey: item.ctrl, altKey: item.alt,
                  metaKey: item.meta, target, preventDefault() {} };
      lumira.shell.keyHandlers.some((handle) => handle(e));
      return;
    }
    const field = fields.includes(target) ? target : null;
    if (item.key === 'Tab') step(target, item.shift ? -1 : 1);
    else if (item.key === 'Enter' && field) step(field, Module._lumira_focus_after_enter());
    else if ((item.key === 'Enter' || item.key === ' ') && target && target.tagName === 'BUTTON') target.click();
    else if (field && item.key === 'Backspace') {
      const a = field.selectionStart, b = field.selectionEnd;
      if (a !== b) field.setRangeText('', a, b, 'end');
      else if (a > 0) field.setRangeText('', a - 1, a, 'end');
    } else if (field && item.key.length === 1) {
      field.setRangeText(item.key, field.selectionStart, field.selectionEnd, 'end');
    } else {
      // The further scripts' keys (the stepping keys, F2, F3 …), as if pressed now.
      const e = { key: item.key, shiftKey: item.shift, target, preventDefault() {} };
      lumira.shell.keyHandlers.some((handle) => handle(e));
    }
  }

  // Handles the held input one item at a time; a box stops it until it is confirmed.
  function continueHeldInput() {
    for (let item = nextHeld(); item; item = nextHeld()) replay(item);
    if (Module._lumira_held_waiting() && boxOpen()) afterBoxes.push(continueHeldInput);
  }

  // ------------------------------------------------------------------ for the other scripts

  // What the page's further scripts (explore.js, menu.js) build on: the boxes, the guard of
  // the controls, the fields and their check, the drawing targets. They run after this one.
  lumira.shell = {
    $, fields, fieldIds, canvas, font, css,
    // The client area's size and the spectrum picture's, in CSS pixels: the core's.
    clientWidth, clientHeight, spectrumWidth: Module.lumiraSizes.spectrumWidth, spectrumHeight: Module.lumiraSizes.spectrumHeight,
    boxOpen, whenNoBox, guarded, checkField, step,
    // A panel's title bar moves the panel (mouse, pen or finger); a press on a button in it does not.
    movable(panel, bar) {
      bar.addEventListener('pointerdown', (e) => {
        if (e.target.closest('button')) return;
        const start = { x: e.clientX, y: e.clientY, left: panel.offsetLeft, top: panel.offsetTop };
        bar.setPointerCapture(e.pointerId);
        const move = (m) => {
          panel.style.right = 'auto';
          panel.style.left = Math.max(0, start.left + m.clientX - start.x) + 'px';
          panel.style.top = Math.max(0, start.top + m.clientY - start.y) + 'px';
        };
        const end = () => {
          bar.removeEventListener('pointermove', move);
          bar.removeEventListener('pointerup', end);
          bar.removeEventListener('pointercancel', end);
        };
        bar.addEventListener('pointermove', move);
        bar.addEventListener('pointerup', end);
        bar.addEventListener('pointercancel', end);
      });
    },
    // Runs f after the running construction and the boxes, in order with held input.
    quietly(f) { quiet++; try { return f(); } finally { quiet--; } },
    // The focus now, for a panel that takes it: the function returned gives it back as it was
    // (a field's selection too), checking nothing and scrolling nothing; false where that
    // element is gone or hidden.
    keepFocus() {
      const e = document.activeElement;
      const range = fields.includes(e) ? [e.selectionStart, e.selectionEnd, e.selectionDirection] : null;
      return () => {
        if (!e || e === document.body || !document.contains(e) || e.closest('.hidden')) return false;
        quiet++;
        try {
          e.focus({ preventScroll: true });
          if (range && document.activeElement === e) e.setSelectionRange(range[0], range[1], range[2]);
        } finally { quiet--; }
        return document.activeElement === e;
      };
    },
    // Hooks called by the core's shell: after every redraw (complete) or a refusal/fault.
    pictureChanged: [],
    // Hooks called with each box given to the page (icon 0 information, else error; title; text).
    boxAdded: [],
    // Hooks called when the construction ends (or is stopped).
    constructionEnded: [],
    // Keys the further scripts handle when no box is up and no construction runs:
    // (event) => true when the key was theirs.
    keyHandlers: [],
    // Hooks called when a redraw is done, or something was drawn over the picture on another
    // canvas (the overlay).
    pictureDrawn: [],
    // The picture's drawing calls; its canvas brought up to date; its canvas painted only when
    // read (true) or after every redraw.
    picture,
    showPicture,
    pictureOnDemand(on) {
      pictureOnDemand = on;
      if (!on) showPicture();
    },
    // > 0 while a field steps (↑ / ↓, the wheel; explore.js): a held key or the wheel redraws
    // at every notch, and what may wait for the last of them does (access.js).
    stepping: 0,
    // Hooks called with a short notice of what a command did (menu.js shows it, access.js says it).
    noticed: [],
    // Hooks called with the window colour (CSS) when the colours change.
    coloursApplied: [],
    // Hooks that make a further canvas showing the picture behave as the picture does
    // (pointer, context menu): called with the picture's canvas and each view of it.
    surfaces: [],
    // Hooks called with the code of the language after a switch at run time (language.js),
    // once the core has rewritten its own texts: what a script made from them is made again.
    languageChanged: [],
  };

  // ------------------------------------------------------------------ start

  // The further scripts' keys, while nothing else has the page.
  window.addEventListener('keydown', (e) => {
    if (!lumira.ready || lumira.constructing || boxOpen()) return;
    for (const handle of lumira.shell.keyHandlers) {
      if (handle(e)) {
        e.preventDefault();
        return;
      }
    }
  });

  picture.presented.push(() => { for (const f of lumira.shell.pictureDrawn) f(); });

  Module.onRuntimeInitialized = () => {
    sizeCanvas();
    window.addEventListener('resize', sizeCanvas);  // a zoom changes devicePixelRatio and resizes
    Module._lumira_start();
    lumira.ready = true;
    lumira.firstPicture = performance.now();
    // The first control in the tab order, as in the window (the radio group's checked item,
    // the drive a link may have chosen); the page opens at its top. Inside another page
    // (embed=1, a frame) the focus stays with that page, which it would take and scroll to.
    if (!lumira.embedded && window.self === window.top)
      whenNoBox(() => $($('rb1').checked ? 'rb1' : 'rb0').focus({ preventScroll: true }));
  };
})();
