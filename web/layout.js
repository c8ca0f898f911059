// The page's arrangement for its viewport. Where the window's client area fits (its width in
// CSS px), it is shown as it is. Narrower, the picture is shown as views of its parts: the
// squares and the panels, each at full size and sharp, in rows that fit the width. On a
// phone or a tablet the rows that hold controls are spread to a finger's height. The core still
// draws the one picture of the client area; the views copy their parts from it.
(function () {
  'use strict';

  const lumira = window.lumira;
  const shell = lumira.shell;
  const $ = shell.$;
  const client = $('client');
  const picture = shell.canvas;
  const overlay = $('overlay');

  const clientWidth = shell.clientWidth, clientHeight = shell.clientHeight;
  const middleWidth = 720;  // the squares and the fields below them, as in the window
  const touch = 44;         // the least height and width of a control on a phone or a tablet
  const rowGap = 8;

  // The parts of the picture, in client-area pixels [x, y, width, height].
  const parts = {
    squares: [0, 0, middleWidth, clientHeight],
    characteristic: [0, 0, 360, 352],
    voltage: [0, 350, 360, 363],
    current: [360, 0, 360, 360],
    values: [720, 0, 290, 345],
    input: [360, 385, 300, 310],
    powers: [720, 395, 290, 115],
    buttons: [840, 612, 170, 101],
  };
  // What each arrangement shows, in reading order, in rows as wide as the screen allows;
  // `spread` parts give their control rows a finger's height; `row` begins a new row, `under`
  // a row that begins where the row above begins (the u(t) square under the characteristic, so
  // that the construction's strokes run straight on from one to the other). Other rows are
  // centred.
  const arrangements = {
    middle: [['characteristic'], ['current'], ['voltage', 'under'], ['input', 'spread'], ['teaching', 'row'],
             ['values', 'row'], ['powers'], ['buttons', 'spread']],
    narrow: [['characteristic'], ['voltage'], ['current'], ['values'], ['input', 'spread'], ['teaching', 'row'],
             ['powers'], ['buttons', 'spread']],
  };
  // Spread, the buttons stand one a row, a finger high, the three small switches with their
  // names as captions (in the window they are narrow strips beside the invert button); the
  // buttons' part of the picture holds nothing but the window colour. A hidden button leaves
  // no gap.
  const spreadButtons = ['B_linien', 'B_invertieren', 'B_sw', 'B_kl', 'B_y', 'Bende'];
  // The teaching mode's panel (F6), while it is open, has a row of its own right below the
  // fields: the answers stand next to the values they are computed from, and it covers none
  // of the picture's parts. It stays where it is in the page's elements (reading and tab
  // order); only its place follows the row.
  const teaching = $('teaching');
  const teachingShown = () => !teaching.classList.contains('hidden');
  const spreadWidth = 170;
  const shownButtons = () => spreadButtons.filter((id) => !$(id).classList.contains('hidden'));

  // The controls with their places in the window, read once before anything is moved (from
  // the style sheets, so that a control hidden now has its place too).
  let controls = null;
  function placeOf(e) {
    const s = getComputedStyle(e);
    return [s.left, s.top, s.width, s.height].map(parseFloat);
  }
  function readControls() {
    controls = [];
    for (const e of client.children) {
      if (e.tagName !== 'INPUT' && e.tagName !== 'BUTTON' && e.id !== 'rg_x') continue;
      controls.push({ e, home: placeOf(e) });
    }
    const labels = Array.from($('rg_x').querySelectorAll('label'));
    controls.items = labels.map((e) => ({ e, home: placeOf(e) }));
  }

  const inside = (r, p) => {
    const cx = r[0] + r[2] / 2, cy = r[1] + r[3] / 2;
    return cx >= p[0] && cx < p[0] + p[2] && cy >= p[1] && cy < p[1] + p[3];
  };

  // A part cut into horizontal strips. A strip that holds a row of controls is drawn centred
  // in a band of at least a finger's height; the others keep their height.
  function stripsOf(part, spread) {
    const y0 = part[1], h0 = part[3];
    if (!spread) return [{ y: y0, h: h0, top: 0, band: h0 }];
    const rows = [];
    const rects = controls.filter((c) => c.e.id !== 'rg_x' && inside(c.home, part)).map((c) => c.home);
    const group = controls.find((c) => c.e.id === 'rg_x');
    if (inside(group.home, part))
      for (const item of controls.items) rects.push([0, group.home[1] + item.home[1], 0, item.home[3]]);
    for (const r of rects.sort((a, b) => a[1] - b[1])) {
      const last = rows[rows.length - 1];
      if (last && r[1] < last.y + last.h && r[1] - last.y < 4) last.h = Math.max(last.h, r[1] + r[3] - last.y);
      else rows.push({ y: r[1], h: r[3] });
    }
    const strips = [];
    let y = y0, top = 0;
    for (const row of rows) {
      if (row.y > y) {
        strips.push({ y, h: row.y - y, top, band: row.y - y });
        top += row.y - y;
      }
      const band = Math.max(row.h, touch);
      strips.push({ y: row.y, h: row.h, top, band, row: true });
      top += band;
      y = Math.max(y, row.y + row.h);
    }
    if (y < y0 + h0) strips.push({ y, h: y0 + h0 - y, top, band: y0 + h0 - y });
    return strips;
  }

  // A picture row y of a view to the view's own y, and back (null in a band's padding).
  function viewY(view, y) {
    let s = view.strips[0];
    for (const t of view.strips) if (y >= t.y) s = t;
    return s.top + (s.band - s.h) / 2 + (y - s.y);
  }
  function pictureY(view, y) {
    for (const s of view.strips) {
      const pad = (s.band - s.h) / 2;
      if (y >= s.top && y < s.top + s.band) {
        const inner = y - s.top - pad;
        return inner >= 0 && inner < s.h ? s.y + inner : null;
      }
    }
    return null;
  }

  let mode = 'window';
  let views = [];
  let scale = 1;
  let windowColour = '#000000';

  // The views' canvases by what they show, to be taken again by a view of the same part and
  // size: a canvas made afresh costs its device pixels' memory and a whole painting.
  const viewKey = (v) => [v.name, v.spread, v.width, v.height].join(' ');
  function removeViews(keep) {
    for (const v of views) {
      if (keep) keep.set(viewKey(v), v.canvas);
      else v.canvas.remove();
    }
    views = [];
  }

  function placeControl(c, r) {
    c.e.style.left = r[0] + 'px';
    c.e.style.top = r[1] + 'px';
    c.e.style.width = r[2] + 'px';
    c.e.style.height = r[3] + 'px';
  }

  function arrangeWindow() {
    removeViews();
    shell.pictureOnDemand(false);
    scale = 1;
    client.classList.remove('views');
    client.style.width = client.style.height = client.style.transform = '';
    document.body.classList.remove('views');
    teaching.style.left = teaching.style.top = '';
    for (const c of controls) placeControl(c, c.home);
    $('menu_button').style.position = '';
    for (const item of controls.items) {
      item.e.style.top = item.home[1] + 'px';
      item.e.style.height = item.home[3] + 'px';
    }
  }

  function arrangeViews(kind, width, soon) {
    const kept = new Map();
    removeViews(kept);
    let slot = null;
    // Classed first: the teaching panel is measured as it stands in this arrangement.
    client.classList.add('views');
    document.body.classList.add('views');
    const list = arrangements[kind];
    const widest = Math.max.apply(null, list.filter((a) => parts[a[0]]).map((a) => parts[a[0]][2]));
    scale = Math.min(1, width / widest);
    const room = width / scale;
    // Rows of views that fit the width.
    let rows = [[]], x = 0;
    for (const entry of list) {
      const name = entry[0], option = entry[1];
      const part = parts[name];
      const spread = option === 'spread';
      if (name === 'teaching') {
        if (!teachingShown()) continue;
        rows.push([]);
        x = 0;
        rows[rows.length - 1].push({ name, width: teaching.offsetWidth / scale, height: teaching.offsetHeight / scale, slot: true });
        x = room;  // what follows begins a row of its own
        continue;
      }
      const strips = stripsOf(part, spread);
      const last = strips[strips.length - 1];
      const view = { name, part, strips, spread, width: part[2], height: last.top + last.band };
      if (name === 'buttons' && spread) {
        // Nothing of the picture lies under the buttons but the window colour.
        view.strips = [];
        view.width = spreadWidth;
        const n = shownButtons().length;
        view.height = n * touch + (n - 1) * rowGap;
      }
      if (x > 0 && (x + view.width > room || option === 'row' || option === 'under')) {
        rows.push([]);
        x = 0;
      }
      if (option === 'under') rows[rows.length - 1].under = true;
      rows[rows.length - 1].push(view);
      x += view.width;
    }
    // The menu button has a bar of its own above the picture, and stays at the top of the
    // screen when the page scrolls.
    let top = touch + rowGap;
    let rowLeft = 0;
    for (const row of rows) {
      const used = row.reduce((s, v) => s + v.width, 0);
      let left = row.under ? rowLeft : Math.floor((room - used) / 2);
      rowLeft = left;
      for (const v of row) {
        v.left = left;
        v.top = top;
        left += v.width;
      }
      top += Math.max.apply(null, row.map((v) => v.height)) + rowGap;
      for (const v of row) {
        if (v.slot) slot = v;
        else views.push(v);
      }
    }
    for (const v of views) {
      const key = viewKey(v);
      v.canvas = kept.get(key);
      kept.delete(key);
      if (!v.canvas) {
        v.canvas = document.createElement('canvas');
        v.canvas.className = 'view';
        v.canvas.setAttribute('aria-hidden', 'true');
        v.canvas.dataset.part = v.name;
        v.canvas.style.width = v.width + 'px';
        v.canvas.style.height = v.height + 'px';
        client.insertBefore(v.canvas, overlay.nextSibling);
        shell.surfaces.forEach((f) => f(v.canvas));
        v.fresh = true;
      }
      v.canvas.style.left = v.left + 'px';
      v.canvas.style.top = v.top + 'px';
    }
    for (const c of kept.values()) c.remove();
    client.classList.add('views');
    document.body.classList.add('views');
    client.style.width = room + 'px';
    client.style.height = top - rowGap + 'px';
    client.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
    if (slot) {
      const r = client.getBoundingClientRect();
      teaching.style.left = Math.round(r.left + window.scrollX + slot.left * scale) + 'px';
      teaching.style.top = Math.round(r.top + window.scrollY + slot.top * scale) + 'px';
    }

    // The controls go with the view of their part.
    for (const c of controls) {
      if (c.e.id === 'menu_button') {
        // Fixed to the screen (the client is not scaled from 360 CSS px on, so its left edge
        // is the screen's).
        placeControl(c, [room - 64 - 4, 4, 64, touch]);
        c.e.style.position = scale === 1 ? 'fixed' : '';
        continue;
      }
      const v = views.find((w) => inside(c.home, w.part));
      if (!v) continue;
      if (v.name === 'buttons' && v.spread) {
        const k = shownButtons().indexOf(c.e.id);
        if (k >= 0) placeControl(c, [v.left, v.top + k * (touch + rowGap), spreadWidth, touch]);
        continue;
      }
      const h = v.spread && c.e.id !== 'rg_x' ? Math.max(c.home[3], touch) : c.home[3];
      const top = v.top + viewY(v, c.home[1] + c.home[3] / 2) - h / 2;
      if (c.e.id === 'rg_x') {
        // The group's frame around its spread items.
        const y0 = v.top + viewY(v, c.home[1]), y1 = v.top + viewY(v, c.home[1] + c.home[3]);
        placeControl(c, [v.left + c.home[0] - v.part[0], y0, c.home[2], y1 - y0]);
        for (const item of controls.items) {
          const centre = v.top + viewY(v, c.home[1] + item.home[1] + item.home[3] / 2);
          const ih = v.spread ? touch : item.home[3];
          item.e.style.top = Math.round(centre - ih / 2 - y0) + 'px';
          item.e.style.height = ih + 'px';
        }
        continue;
      }
      placeControl(c, [v.left + c.home[0] - v.part[0], Math.round(top), c.home[2], h]);
    }
    // Inside a redraw (a button shown by the colours) the picture is not yet complete: the
    // views follow it in the next frame, as after any redraw.
    if (soon) drawViewsSoon();
    else drawViews(false);
  }

  // The views show the picture's parts at their own device pixels. At a whole number of device
  // pixels per CSS pixel each view paints its strips from the picture's drawing calls, only in
  // the tiles that changed since (retained_picture.js) and where the overlay changed, with the
  // overlay copied over them; the picture's own canvas, hidden, is then painted only when read.
  // At other scales the views copy the picture's canvas whole.
  const viewsShow = shell.picture.surface();
  let overlayTiles = null;  // tiles where the overlay changed since the views last followed

  function drawViews(whole) {
    pending = false;
    whole = whole || owedWhole;
    owedWhole = false;
    const ratio = (window.devicePixelRatio || 1) * scale;
    const direct = Number.isInteger(ratio) && picture.width === clientWidth * ratio;
    shell.pictureOnDemand(direct);
    let changed = shell.picture.changes(viewsShow);
    if (overlayTiles) {
      if (!changed) changed = overlayTiles;
      else for (let t = 0; t < changed.length; t++) changed[t] |= overlayTiles[t];
      overlayTiles = null;
    }
    if (!whole && !changed && !views.some((v) => v.fresh)) return;
    const calls = shell.picture.calls();
    const changedRects = !whole && direct && changed ? shell.picture.blocks(changed) : [];
    const overlaid = lumira.overlayBlank === false;
    for (const v of views) {
      const c = v.canvas;
      const width = Math.round(v.width * ratio), height = Math.round(v.height * ratio);
      let all = whole || !direct || v.fresh;
      v.fresh = false;
      if (c.width !== width || c.height !== height) {
        c.width = width;
        c.height = height;
        all = true;
      }
      const ctx = c.getContext('2d', { alpha: false, desynchronized: true });
      ctx.imageSmoothingEnabled = false;
      ctx.font = shell.font;  // the picture's texts, as its canvas sets them
      ctx.textBaseline = 'alphabetic';
      const strips = v.strips.map((s) => ({
        s: s, top: Math.round((s.top + (s.band - s.h) / 2) * ratio), height: Math.round(s.h * ratio),
      })).sort((a, b) => a.top - b.top);
      if (all) {
        // The window colour where no strip is drawn.
        ctx.fillStyle = windowColour;
        let covered = 0;
        for (const d of strips) {
          if (d.top > covered) ctx.fillRect(0, covered, width, d.top - covered);
          covered = Math.max(covered, d.top + d.height);
        }
        if (covered < height) ctx.fillRect(0, covered, width, height - covered);
      }
      if (!direct) {
        // Copied: the strip's part of the picture (painted, as it is not on demand), with the
        // overlay while it holds the following construction.
        for (const source of overlaid ? [picture, overlay] : [picture]) {
          const k = source.width / clientWidth;
          for (const d of strips)
            ctx.drawImage(source, v.part[0] * k, d.s.y * k, v.part[2] * k, d.s.h * k, 0, d.top, width, d.height);
        }
        continue;
      }
      const rects = all ? [[0, 0, clientWidth, clientHeight]] : changedRects;
      for (const d of strips) {
        const x = v.part[0], y = d.s.y;
        const within = [x, y, x + v.part[2], y + d.s.h];
        // The overlay's pixels are the views' own (the same device pixels per CSS pixel).
        const over = overlaid && ((r) => {
          ctx.drawImage(overlay, r[0] * ratio, r[1] * ratio, (r[2] - r[0]) * ratio, (r[3] - r[1]) * ratio,
                        r[0], r[1], r[2] - r[0], r[3] - r[1]);
        });
        Module.lumiraPaintRects(ctx, calls, rects, clientWidth, clientHeight, ratio, -x * ratio, d.top - y * ratio, within, over);
      }
    }
  }

  // The views follow the picture once a frame.
  let pending = false;
  let owedWhole = false;  // the window colour changed: the views' gaps too
  function drawViewsSoon() {
    if (pending || !views.length) return;
    pending = true;
    requestAnimationFrame(() => drawViews(false));
  }
  shell.pictureDrawn.push(drawViewsSoon);

  // Which arrangement the viewport takes: the window's wherever it fits.
  function arrange(soon) {
    if (!controls) return;
    const width = document.documentElement.clientWidth;
    const next = width >= clientWidth ? 'window' : width >= middleWidth ? 'middle' : 'narrow';
    if (next === 'window') arrangeWindow();
    else arrangeViews(next, width, soon);
    mode = next;
    lumira.layout.mode = mode;
    shown = shownButtons().join();
    // The spectrum panel keeps its picture at full size and scrolls it where the
    // screen is smaller (index.html); on a phone or tablet it starts at the screen's corner.
    if (mode !== 'window') $('spectrum').style.left = $('spectrum').style.top = '4px';
    lumira.layout.arranged.forEach((f) => f(mode));
  }
  let shown = '';  // the buttons shown when the page was arranged

  // A pointer's place on any of the picture's surfaces, in client-area pixels; null outside
  // the picture (a band's padding).
  shell.picturePoint = (e) => {
    const target = e.currentTarget || e.target;
    const r = target.getBoundingClientRect();
    if (target === picture)
      return { x: Math.floor(((e.clientX - r.left) * clientWidth) / r.width),
               y: Math.floor(((e.clientY - r.top) * clientHeight) / r.height) };
    const v = views.find((w) => w.canvas === target);
    if (!v) return null;
    const x = Math.floor(((e.clientX - r.left) * v.width) / r.width);
    const y = pictureY(v, ((e.clientY - r.top) * v.height) / r.height);
    return y === null ? null : { x: v.part[0] + x, y: Math.floor(y) };
  };

  // CSS pixels per client-area pixel on the surface a pointer event came from (1 for the
  // window's arrangement at the browser's 100 %).
  shell.pictureScale = (e) => {
    const target = e.currentTarget || e.target;
    const r = target.getBoundingClientRect();
    if (target === picture) return r.width / clientWidth || 1;
    const v = views.find((w) => w.canvas === target);
    return v ? r.width / v.width || 1 : 1;
  };

  lumira.layout = {
    mode,
    // Hooks called with the arrangement's name after the page was arranged.
    arranged: [],
    // Something was drawn on the overlay, or wiped from it, in a client-area rectangle: the
    // views show it in their next frame.
    overlayChanged(x0, y0, x1, y1) {
      if (!views.length) return;
      if (!overlayTiles) overlayTiles = new Uint8Array(shell.picture.columns * shell.picture.rows);
      shell.picture.mark(overlayTiles, x0, y0, x1, y1);
      drawViewsSoon();
    },
    // The part of the picture shown around a client-area point: the whole picture in the
    // window's arrangement, else the view that holds the point [x, y, width, height].
    roomOf(x, y) {
      const v = views.find((w) => inside([x, y, 0, 0], w.part));
      return v ? v.part.slice() : [0, 0, clientWidth, clientHeight];
    },
    scale: () => scale,
    // The views shown: their part's name and place in the picture, and their canvas.
    views: () => views.map((v) => ({ part: v.name, rect: v.part, strips: v.strips, canvas: v.canvas })),
    // Runs f with every control at its place in the window (the exports measure them there).
    asWindow(f) {
      if (mode === 'window') return f();
      const x = window.scrollX, y = window.scrollY;
      const kept = views;
      arrangeWindow();
      try {
        return f();
      } finally {
        views = kept;
        arrange();
        window.scrollTo(x, y);
      }
    },
  };

  // Every redraw applies the colours; the views' gaps change only with the window colour.
  shell.coloursApplied.push((colour) => {
    if (colour === windowColour) return;
    windowColour = colour;
    owedWhole = true;
    drawViewsSoon();
  });

  // In a frame of another page (embed=1 in the address) there is no program to end. A button
  // shown or hidden (that one, or B_sw by the colours) is given its row or leaves it.
  function embed() {
    $('Bende').classList.toggle('hidden', Boolean(lumira.embedded));
    if (mode !== 'window' && shownButtons().join() !== shown) arrange(true);
  }

  // The point-by-point construction draws in the three squares for half a minute: on a phone
  // or a tablet the page brings them into view as it begins (page.js starts it first), where
  // they are not in view already, by the least scroll: the squares as a block, or where the
  // screen is lower than that, the characteristic and u(t) under it, where the strokes run on
  // from one to the other. The bar of "Menü" above them is left out of the view: the button
  // does nothing while the construction holds the input.
  $('B_linien').addEventListener('click', () => {
    if (mode === 'window' || !lumira.constructing) return;
    const box = (names) => {
      const rects = views.filter((v) => names.includes(v.name)).map((v) => v.canvas.getBoundingClientRect());
      return rects.length ? [Math.min(...rects.map((r) => r.top)), Math.max(...rects.map((r) => r.bottom))] : null;
    };
    const screen = window.innerHeight;
    let block = box(['characteristic', 'voltage', 'current']);
    if (block && block[1] - block[0] > screen) block = box(['characteristic', 'voltage']);
    if (!block) return;
    const by = block[0] < 0 || block[1] - block[0] > screen ? block[0] : block[1] > screen ? block[1] - screen : 0;
    if (by) window.scrollBy({ top: by, behavior: 'instant' });
  });

  const started = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = () => {
    started();
    readControls();
    embed();
    shell.pictureChanged.push(embed);
    shell.coloursApplied.push(() => { if (controls) embed(); });
    arrange();
    window.addEventListener('resize', () => arrange());
    // The teaching panel's row follows it as it opens, closes or grows (marks, solutions).
    let teachingSize = '';
    new ResizeObserver(() => {
      const size = teaching.offsetWidth + 'x' + teaching.offsetHeight;
      if (size === teachingSize) return;
      teachingSize = size;
      if (mode !== 'window') arrange();
    }).observe(teaching);
  };
})();
