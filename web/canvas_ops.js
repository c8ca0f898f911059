// The core's drawing calls as values: what page.js receives from the WebCanvas, kept so that it
// can be painted now, painted again, compared with an earlier picture, and asked which pixels
// it may touch. Coordinates are CSS pixels of the target's client area.
(function () {
  'use strict';

  // Kinds: a box (x, y, width, height), a dotted row or column (x, y, number of dots, every
  // second pixel), a round-capped segment of an even-width pen (x1, y1, x2, y2), a text at the
  // top-left corner of its cell (cell: the cell's colour, or −1), an ellipse (the box
  // a … d of its pixel centres; e dotted, f the fill or −1), a frame of a wide pen (a … d),
  // and the background (the whole target).
  const BOX = 0, DOT_ROW = 1, DOT_COLUMN = 2, SEGMENT = 3, TEXT = 4, ELLIPSE = 5, FRAME = 6, BACKGROUND = 7;

  // The font's cell, measured by page.js: the ascent and the height of a text's cell.
  const metrics = { ascent: 10, cellHeight: 13, textWidth: (s) => s.length * 6, css: (c) => String(c) };

  function op(kind, a, b, c, d, colour, width, e, f, s) {
    return { kind, a, b, c, d, colour, width: width || 0, e: e || 0, f: f === undefined ? -1 : f, s: s || '',
             start: false, group: null, x0: 0, y0: 0, x1: 0, y1: 0 };
  }

  // The rectangle (x0, y0 inclusive, x1, y1 exclusive) outside of which the op changes no device
  // pixel at any scale: its pixels grown by two on every side (a device pixel that a scale that
  // is no whole number shares with a neighbouring CSS pixel), by a pen's half width and, for
  // texts and curved outlines, by the overhang of their smoothed edges.
  function reach(o, width, height) {
    let x0, y0, x1, y1, grow = 2;
    switch (o.kind) {
      case BOX: x0 = o.a; y0 = o.b; x1 = o.a + o.c; y1 = o.b + o.d; break;
      case DOT_ROW: x0 = o.a; y0 = o.b; x1 = o.a + 2 * o.c - 1; y1 = o.b + 1; break;
      case DOT_COLUMN: x0 = o.a; y0 = o.b; x1 = o.a + 1; y1 = o.b + 2 * o.c - 1; break;
      case SEGMENT:
        x0 = Math.min(o.a, o.c); y0 = Math.min(o.b, o.d); x1 = Math.max(o.a, o.c) + 1; y1 = Math.max(o.b, o.d) + 1;
        grow += Math.ceil(o.width / 2);
        break;
      case TEXT:
        x0 = o.a; y0 = o.b; x1 = o.a + metrics.textWidth(o.s); y1 = o.b + metrics.cellHeight;
        grow += 2;
        break;
      case ELLIPSE:
      case FRAME:
        x0 = o.a; y0 = o.b; x1 = o.c + 1; y1 = o.d + 1;
        grow += o.width + 1;
        break;
      default: x0 = 0; y0 = 0; x1 = width; y1 = height; grow = 0;
    }
    o.x0 = Math.max(0, x0 - grow);
    o.y0 = Math.max(0, y0 - grow);
    o.x1 = Math.min(width, x1 + grow);
    o.y1 = Math.min(height, y1 + grow);
    return o;
  }

  // The same drawing: same kind, place, colours and text, and a box that begins a path where
  // the other does (boxes of one path are filled at once, which a scale that is no whole
  // number shows at their common edges).
  const same = (p, q) => p.kind === q.kind && p.a === q.a && p.b === q.b && p.c === q.c && p.d === q.d &&
    p.colour === q.colour && p.width === q.width && p.e === q.e && p.f === q.f && p.s === q.s && p.start === q.start;

  // A box that covers the whole target hides everything drawn before it, as the background does.
  const covers = (o, width, height) => o.kind === BACKGROUND ||
    (o.kind === BOX && o.a <= 0 && o.b <= 0 && o.a + o.c >= width && o.b + o.d >= height);

  // Every second pixel of a row or column, through a 2 × 2 pattern whose phase follows (x, y).
  // At a whole number k of device pixels per CSS pixel the pattern is made at the device's
  // pixels (2k × 2k, each dot k × k) and mapped back by 1/k: the browser then repeats it pixel
  // for pixel, which costs a fraction of sampling a scaled 2 × 2 pattern, and paints the same
  // pixels. `k` is 0 at other scales.
  const patterns = new WeakMap();
  function dots(ctx, k, x, y, width, height, colour) {
    let own = patterns.get(ctx);
    if (!own) patterns.set(ctx, (own = new Map()));
    const odd = (x + y) & 1;
    const key = (colour * 2 + odd) * 64 + k;
    let p = own.get(key);
    if (!p) {
      const n = k || 1;
      const tile = document.createElement('canvas');
      tile.width = tile.height = 2 * n;
      const t = tile.getContext('2d');
      t.fillStyle = metrics.css(colour);
      t.fillRect(odd * n, 0, n, n);
      t.fillRect((1 - odd) * n, n, n, n);
      p = ctx.createPattern(tile, 'repeat');
      if (k) p.setTransform(new DOMMatrix([1 / k, 0, 0, 1 / k, 0, 0]));
      own.set(key, p);
    }
    ctx.fillStyle = p;
    ctx.fillRect(x, y, width, height);
  }

  // The context's device pixels per CSS pixel when it is a whole number (below 64), else 0.
  function wholeScale(ctx) {
    const m = ctx.getTransform();
    return m.b === 0 && m.c === 0 && m.a === m.d && Number.isInteger(m.a) && m.a > 0 && m.a < 64 ? m.a : 0;
  }

  // Paints ops[i] for every i that `wanted` accepts (all without it), in order, on a target of
  // the given size. The boxes of one path (op.group) that are painted are filled as one path.
  function paint(ctx, ops, width, height, wanted) {
    const css = metrics.css;
    const k = wholeScale(ctx);
    let group = null;
    const fillBoxes = () => {
      if (group) ctx.fill();
      group = null;
    };
    for (let i = 0; i < ops.length; i++) {
      if (wanted && !wanted(i)) continue;
      const o = ops[i];
      if (o.kind === BOX) {
        if (o.group !== group) {
          fillBoxes();
          ctx.fillStyle = css(o.colour);
          ctx.beginPath();
          group = o.group;
        }
        ctx.rect(o.a, o.b, o.c, o.d);
        continue;
      }
      fillBoxes();
      switch (o.kind) {
        case DOT_ROW: dots(ctx, k, o.a, o.b, 2 * o.c - 1, 1, o.colour); break;
        case DOT_COLUMN: dots(ctx, k, o.a, o.b, 1, 2 * o.c - 1, o.colour); break;
        case SEGMENT:
          // Solid, round caps, centred on the pixel row.
          ctx.strokeStyle = css(o.colour);
          ctx.lineWidth = o.width;
          ctx.lineCap = 'round';
          ctx.beginPath();
          ctx.moveTo(o.a + 0.5, o.b + 0.5);
          ctx.lineTo(o.c + 0.5, o.d + 0.5);
          ctx.stroke();
          break;
        case TEXT:
          if (o.e >= 0) {
            ctx.fillStyle = css(o.e);
            ctx.fillRect(o.a, o.b, metrics.textWidth(o.s), metrics.cellHeight);
          }
          ctx.fillStyle = css(o.colour);
          ctx.fillText(o.s, o.a, o.b + metrics.ascent);
          break;
        case ELLIPSE:
          // The ellipse through the pixel centres of a … c, b … d.
          ctx.beginPath();
          ctx.ellipse((o.a + o.c + 1) / 2, (o.b + o.d + 1) / 2, (o.c - o.a) / 2, (o.d - o.b) / 2, 0, 0, 2 * Math.PI);
          if (o.f >= 0) {
            ctx.fillStyle = css(o.f);
            ctx.fill();
          }
          ctx.strokeStyle = css(o.colour);
          ctx.lineWidth = o.width;
          ctx.setLineDash(o.e ? [1, 1] : []);
          ctx.stroke();
          ctx.setLineDash([]);
          break;
        case FRAME:
          ctx.strokeStyle = css(o.colour);
          ctx.lineWidth = o.width;
          ctx.lineJoin = 'miter';
          ctx.strokeRect(o.a + 0.5, o.b + 0.5, o.c - o.a, o.d - o.b);
          break;
        default:
          ctx.fillStyle = css(o.colour);
          ctx.fillRect(0, 0, width, height);
      }
    }
    fillBoxes();
  }

  // The WebCanvas's records (seven numbers each: kind 0 … 3, four coordinates, colour, width) as
  // ops; the boxes of one colour in a row form one path.
  function fromRecords(r) {
    const ops = [];
    let group = null;
    for (let i = 0; i < r.length; i += 7) {
      const o = op(r[i], r[i + 1], r[i + 2], r[i + 3], r[i + 4], r[i + 5], r[i + 6]);
      if (o.kind === BOX) {
        if (!group || group.colour !== o.colour) {
          group = o;
          o.start = true;
        }
        o.group = group;
      } else group = null;
      ops.push(o);
    }
    return ops;
  }

  Module.lumiraOps = {
    TEXT, ELLIPSE, FRAME, BACKGROUND, metrics, op, reach, same, covers, paint, fromRecords,
  };
})();
