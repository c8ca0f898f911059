// The picture kept as the list of the drawing calls that made it. A surface that shows it (the
// picture's canvas, the views of a phone) is brought up to date by comparing what it shows with
// the list, tile by tile: a tile whose pixels come from the same calls in the same order is left
// as it is, and only the other tiles are painted again, with every call that reaches them, in
// order, clipped to them. A step of a field changes the curves and the numbers; the grid, the
// axes and the captions stay. On a phone's three device pixels per CSS pixel most of a step's
// cost is painting.
(function () {
  'use strict';

  const ops = Module.lumiraOps;
  const tile = 16;

  // The client area is width × height CSS px. Calls are collected by add(); present() makes them
  // the picture, at the latest when the script that drew returns.
  Module.lumiraRetainedPicture = function (width, height) {
    const columns = Math.ceil(width / tile), rows = Math.ceil(height / tile), count = columns * rows;
    let frame = [];          // the calls since the last one that hid all before it
    let frameTiles = null;   // their lists per tile, once asked for
    let pending = [];        // calls since the last present
    let reset = -1;          // the last call in pending that hides all before it
    let scheduled = false;
    const presented = [];    // hooks called after a present

    const tileRange = (o, f) => {
      if (o.x1 <= o.x0 || o.y1 <= o.y0) return;
      for (let ty = (o.y0 / tile) | 0, ty1 = ((o.y1 - 1) / tile) | 0; ty <= ty1; ty++)
        for (let tx = (o.x0 / tile) | 0, tx1 = ((o.x1 - 1) / tile) | 0; tx <= tx1; tx++) f(ty * columns + tx);
    };

    // The tiles each of the first n calls reaches, as lists in drawing order (one flat array,
    // `start[t]` to `start[t + 1]` the calls of tile t).
    function tilesOf(list, n) {
      const start = new Int32Array(count + 1);
      for (let i = 0; i < n; i++) tileRange(list[i], (t) => start[t + 1]++);
      for (let t = 0; t < count; t++) start[t + 1] += start[t];
      const fill = start.slice(0, count);
      const calls = new Int32Array(start[count]);
      for (let i = 0; i < n; i++) tileRange(list[i], (t) => { calls[fill[t]++] = i; });
      return { start, calls, list, n };
    }

    // The tiles whose calls differ between two pictures, or null when none does.
    function changedTiles(before, after) {
      const changed = new Uint8Array(count);
      let any = false;
      for (let t = 0; t < count; t++) {
        const b0 = before.start[t], n = before.start[t + 1] - b0, a0 = after.start[t];
        let differs = n !== after.start[t + 1] - a0;
        for (let k = 0; !differs && k < n; k++)
          differs = !ops.same(before.list[before.calls[b0 + k]], after.list[after.calls[a0 + k]]);
        if (differs) changed[t] = 1;
        any = any || differs;
      }
      return any ? changed : null;
    }

    function present() {
      scheduled = false;
      if (!pending.length) return;
      if (reset >= 0) frame = pending.slice(reset);
      else for (const o of pending) frame.push(o);  // drawn over the picture (the construction's strokes)
      frameTiles = null;
      pending = [];
      reset = -1;
      presented.forEach((f) => f());
    }

    const current = () => {
      present();
      if (!frameTiles || frameTiles.list !== frame || frameTiles.n !== frame.length) frameTiles = tilesOf(frame, frame.length);
      return frameTiles;
    };

    return {
      width, height, tile, columns, rows,
      add(o) {
        ops.reach(o, width, height);
        if (ops.covers(o, width, height)) reset = pending.length;
        pending.push(o);
        if (!scheduled) {
          scheduled = true;
          queueMicrotask(present);
        }
      },
      // The calls from here on make a new picture, whatever they cover (a drawing that covers
      // its target in parts, as a filled box in a frame).
      begin() {
        present();
        reset = 0;
      },
      present,
      presented,
      // The calls of the picture now.
      calls() {
        present();
        return frame;
      },
      // A surface that shows the picture: what it shows is noted by changes().
      surface: () => ({ shown: null }),
      // The tiles in which the picture now differs from what the surface shows (all of them
      // for a surface that shows nothing yet), or null; the surface is then taken to show it.
      changes(surface) {
        const now = current();
        const was = surface.shown;
        surface.shown = now;
        if (!was) return new Uint8Array(count).fill(1);
        if (was === now) return null;
        return changedTiles(was, now);
      },
      // The tiles a client-area rectangle reaches (x0, y0 inclusive, x1, y1 exclusive), marked
      // in `tiles`.
      mark(tiles, x0, y0, x1, y1) {
        tileRange({ x0: Math.max(0, x0), y0: Math.max(0, y0), x1: Math.min(width, x1), y1: Math.min(height, y1) },
                  (t) => { tiles[t] = 1; });
      },
      // The marked tiles as few client-area rectangles [x0, y0, x1, y1) (runs in a row, merged
      // with the same run in the rows below).
      blocks(tiles) {
        const list = [];
        let open = new Map();  // a run's "x0,x1" to its block still growing
        for (let ty = 0; ty < rows; ty++) {
          const seen = new Map();
          for (let tx = 0; tx < columns; tx++) {
            if (!tiles[ty * columns + tx]) continue;
            let end = tx + 1;
            while (end < columns && tiles[ty * columns + end]) end++;
            const key = tx + ',' + end;
            let b = open.get(key);
            if (b && b[3] === ty * tile) b[3] = Math.min(height, (ty + 1) * tile);
            else {
              b = [tx * tile, ty * tile, Math.min(width, end * tile), Math.min(height, (ty + 1) * tile)];
              list.push(b);
            }
            seen.set(key, b);
            tx = end;
          }
          open = seen;
        }
        return list;
      },
    };
  };

  // Brings a canvas that shows a retained picture (what it shows noted in `surface`) up to
  // date: at a whole number of device pixels per CSS pixel only the changed tiles are painted
  // again; at other scales, or when `whole`, all of it (a scaled picture as it was drawn).
  Module.lumiraShowRetained = function (ctx, picture, surface, whole) {
    const canvas = ctx.canvas, width = picture.width, height = picture.height, k = canvas.width / width;
    const changed = picture.changes(surface);
    if (!changed && !whole) return;
    if (!whole && Number.isInteger(k) && canvas.height === height * k)
      Module.lumiraPaintRects(ctx, picture.calls(), picture.blocks(changed), width, height, k, 0, 0);
    else ops.paint(ctx, picture.calls(), width, height);
  };

  const reachesRect = (o, r) => o.x1 > o.x0 && o.y1 > o.y0 && o.x0 < r[2] && o.x1 > r[0] && o.y0 < r[3] && o.y1 > r[1];

  // Paints the calls that reach each client-area rectangle, clipped to it, on a context whose
  // device pixel (X, Y) shows the client-area point ((X − dx) / k, (Y − dy) / k), k a whole
  // number and dx, dy whole device pixels: there a box, a dot, a glyph is the same whether it
  // is painted with its neighbours or alone under a clip. `within` limits the rectangles to a
  // client-area rectangle. `after` paints what lies over the picture in each clip.
  Module.lumiraPaintRects = function (ctx, calls, rects, width, height, k, dx, dy, within, after) {
    const clipped = [];
    for (const b of rects) {
      const r = within
        ? [Math.max(b[0], within[0]), Math.max(b[1], within[1]), Math.min(b[2], within[2]), Math.min(b[3], within[3])]
        : b;
      if (r[0] < r[2] && r[1] < r[3]) clipped.push(r);
    }
    // The calls that reach `within` are picked once, not from all of them for each rectangle:
    // a step changes some forty blocks of tiles, and the picture has some 1600 calls.
    const list = within && clipped.length > 1 ? calls.filter((o) => reachesRect(o, within)) : calls;
    for (const r of clipped) {
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(r[0] * k + dx, r[1] * k + dy, (r[2] - r[0]) * k, (r[3] - r[1]) * k);
      ctx.clip();
      ctx.setTransform(k, 0, 0, k, dx, dy);
      ops.paint(ctx, list, width, height, (i) => reachesRect(list[i], r));
      if (after) after(r);
      ctx.restore();
    }
  };
})();
