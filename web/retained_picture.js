// The picture kept as the list of the drawing calls that made it. A redraw is collected, then
// compared with the picture shown, tile by tile: a tile whose pixels come from the same calls
// in the same order is left as it is, and only the other tiles are painted again, with every
// call that reaches them, in order, clipped to them. A step of a field changes the curves and
// the numbers; the grid, the axes and the captions, most of the picture, stay. On a phone's
// three device pixels per CSS pixel that is most of the cost of a step.
(function () {
  'use strict';

  const ops = Module.lumiraOps;
  const tile = 16;

  // `canvas` shows the client area (width × height CSS px) through `ctx`, scaled to its device
  // pixels. Calls are collected by add() and painted by present(), which runs at the latest when
  // the script that drew returns, or when something reads the canvas.
  Module.lumiraRetainedPicture = function (canvas, ctx, width, height) {
    const columns = Math.ceil(width / tile), rows = Math.ceil(height / tile), count = columns * rows;
    let shown = [];          // the calls that made what the canvas shows
    let shownTiles = null;   // their lists per tile (null: not made yet)
    let pending = [];        // calls since the last present
    let reset = -1;          // the last call in pending that hides all before it
    let scheduled = false;
    const damage = new Uint8Array(count);  // tiles changed since takeDamage()
    let damaged = false;
    const presented = [];    // hooks called after a present that changed pixels

    // The tiles each call reaches, as lists in drawing order (one flat array, `start[t]` to
    // `start[t + 1]` the calls of tile t).
    function tilesOf(list) {
      const start = new Int32Array(count + 1);
      for (const o of list)
        for (let ty = (o.y0 / tile) | 0, ty1 = ((o.y1 - 1) / tile) | 0; ty <= ty1 && o.x1 > o.x0; ty++)
          for (let tx = (o.x0 / tile) | 0, tx1 = ((o.x1 - 1) / tile) | 0; tx <= tx1; tx++) start[ty * columns + tx + 1]++;
      for (let t = 0; t < count; t++) start[t + 1] += start[t];
      const fill = start.slice(0, count);
      const calls = new Int32Array(start[count]);
      list.forEach((o, i) => {
        for (let ty = (o.y0 / tile) | 0, ty1 = ((o.y1 - 1) / tile) | 0; ty <= ty1 && o.x1 > o.x0; ty++)
          for (let tx = (o.x0 / tile) | 0, tx1 = ((o.x1 - 1) / tile) | 0; tx <= tx1; tx++) calls[fill[ty * columns + tx]++] = i;
      });
      return { start, calls };
    }

    // The tiles whose calls differ between two pictures.
    function changedTiles(before, beforeTiles, after, afterTiles) {
      const changed = new Uint8Array(count);
      let any = false;
      for (let t = 0; t < count; t++) {
        const b0 = beforeTiles.start[t], n = beforeTiles.start[t + 1] - b0, a0 = afterTiles.start[t];
        let differs = n !== afterTiles.start[t + 1] - a0;
        for (let k = 0; !differs && k < n; k++)
          differs = !ops.same(before[beforeTiles.calls[b0 + k]], after[afterTiles.calls[a0 + k]]);
        if (differs) changed[t] = 1;
        any = any || differs;
      }
      return any ? changed : null;
    }

    // The marked tiles as few rectangles of tiles [x0, y0, x1, y1) (runs in a row, merged with the
    // same run in the rows below).
    function blocks(tiles) {
      const list = [], open = new Map();  // a run's "x0,x1" to its block still growing
      for (let ty = 0; ty < rows; ty++) {
        const seen = new Map();
        for (let tx = 0; tx < columns; tx++) {
          if (!tiles[ty * columns + tx]) continue;
          let end = tx + 1;
          while (end < columns && tiles[ty * columns + end]) end++;
          const key = tx + ',' + end;
          let b = open.get(key);
          if (b && b[3] === ty) b[3] = ty + 1;
          else {
            b = [tx, ty, end, ty + 1];
            list.push(b);
          }
          seen.set(key, b);
          tx = end;
        }
        open.clear();
        seen.forEach((b, k) => open.set(k, b));
      }
      return list;
    }

    const reachesBlock = (o, b) => o.x1 > o.x0 && o.y1 > o.y0 &&
      o.x0 < b[2] * tile && o.x1 > b[0] * tile && o.y0 < b[3] * tile && o.y1 > b[1] * tile;

    function mark(tiles) {
      for (let t = 0; t < count; t++) if (tiles[t]) damage[t] = 1;
      damaged = true;
    }

    function markReach(o) {
      if (o.x1 <= o.x0 || o.y1 <= o.y0) return;
      for (let ty = (o.y0 / tile) | 0, ty1 = ((o.y1 - 1) / tile) | 0; ty <= ty1; ty++)
        for (let tx = (o.x0 / tile) | 0, tx1 = ((o.x1 - 1) / tile) | 0; tx <= tx1; tx++) damage[ty * columns + tx] = 1;
      damaged = true;
    }

    // Paints the calls of `list` that reach the tiles, block by block, each clipped to its block
    // in whole device pixels (a clip without a soft edge, and no device pixel in two blocks).
    function paintTiles(list, tiles) {
      const sx = canvas.width / width, sy = canvas.height / height;
      const edgeX = (x) => Math.min(canvas.width, Math.round(x * tile * sx));
      const edgeY = (y) => Math.min(canvas.height, Math.round(y * tile * sy));
      const scaled = ctx.getTransform();
      for (const b of blocks(tiles)) {
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.beginPath();
        ctx.rect(edgeX(b[0]), edgeY(b[1]), edgeX(b[2]) - edgeX(b[0]), edgeY(b[3]) - edgeY(b[1]));
        ctx.clip();
        ctx.setTransform(scaled);
        ops.paint(ctx, list, width, height, (i) => reachesBlock(list[i], b));
        ctx.restore();
      }
    }

    // Painted in parts only at a whole number of device pixels per CSS pixel: there a box, a
    // dot, a glyph is the same whether it is painted with its neighbours or alone under a clip.
    // At other scales the dots' pattern is sampled where pixel centres fall on its edges, and
    // a clip may tip such a pixel the other way: the picture is painted whole, as it was drawn.
    const wholePixels = () => canvas.width % width === 0 && canvas.width / width === canvas.height / height;

    function present() {
      scheduled = false;
      if (!pending.length) return;
      if (reset < 0) {
        // Drawn over what is shown (the construction's strokes): painted as they come.
        ops.paint(ctx, pending, width, height);
        for (const o of pending) {
          markReach(o);
          shown.push(o);
        }
        shownTiles = null;
      } else {
        const picture = pending.slice(reset);
        if (wholePixels()) {
          const tiles = tilesOf(picture);
          const changed = changedTiles(shown, shownTiles || tilesOf(shown), picture, tiles);
          if (changed) {
            paintTiles(picture, changed);
            mark(changed);
          }
          shownTiles = tiles;
        } else {
          ops.paint(ctx, picture, width, height);
          damage.fill(1);
          damaged = true;
          shownTiles = null;
        }
        shown = picture;
      }
      pending = [];
      reset = -1;
      if (damaged) presented.forEach((f) => f());
    }

    return {
      add(o) {
        ops.reach(o, width, height);
        if (ops.covers(o, width, height)) reset = pending.length;
        pending.push(o);
        if (!scheduled) {
          scheduled = true;
          queueMicrotask(present);
        }
      },
      present,
      wholePixels,
      // Paints everything shown again (a new size of the canvas).
      repaint() {
        present();
        for (const o of shown) ops.reach(o, width, height);
        shownTiles = null;
        ops.paint(ctx, shown, width, height);
        damage.fill(1);
        damaged = true;
        presented.forEach((f) => f());
      },
      // The tiles changed since the last call, as client-area rectangles [x, y, width, height],
      // or null when none changed; the record starts again.
      takeDamage() {
        present();
        if (!damaged) return null;
        const list = blocks(damage).map((b) =>
          [b[0] * tile, b[1] * tile, Math.min(width, b[2] * tile) - b[0] * tile, Math.min(height, b[3] * tile) - b[1] * tile]);
        damage.fill(0);
        damaged = false;
        return list;
      },
      // Marks the tiles a client-area rectangle reaches as changed (what is drawn over the
      // picture on another canvas: the views copy both).
      damageRect(x0, y0, x1, y1) {
        markReach({ x0: Math.max(0, x0), y0: Math.max(0, y0), x1: Math.min(width, x1), y1: Math.min(height, y1) });
      },
      presented,
    };
  };
})();
