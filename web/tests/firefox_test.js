// The page in a second browser engine: Debian's Firefox ESR over WebDriver BiDi and Debian's
// Chromium over its DevTools protocol, both driven by puppeteer-core (installed into build/npm
// by scripts/setup.sh; it downloads no browser). The same walk through the page runs in each:
// load, the default picture against the desktop's, a step, the menu, a values export, F2, F7, F6,
// the language switch, and a reload served from 127.0.0.1 with the server gone (the worker's
// copy). Each browser must pass every check, and the printed numbers, the picture in words and
// the exported values must be the same text in both.
//   node firefox_test.js <build/web> <folder holding node_modules/puppeteer-core>
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [web, npm] = process.argv.slice(2).map((p) => path.resolve(p));
const firefox = ['/usr/bin/firefox-esr', '/usr/bin/firefox'].find((f) => fs.existsSync(f));
let puppeteer;
try {
  puppeteer = require(path.resolve(npm, 'node_modules', 'puppeteer-core'));
} catch (e) {
  puppeteer = null;
}
if (!puppeteer || !firefox) {
  // The machine lacks what scripts/setup.sh installs: skipped (ctest's SKIP_RETURN_CODE), but in
  // CI, which must run it, a failure.
  const missing = !puppeteer ? 'puppeteer-core is not installed in ' + npm : 'Firefox ESR is not installed';
  console.log((process.env.CI === 'true' ? 'failed: ' : 'skipped: ') + missing);
  process.exit(process.env.CI === 'true' ? 1 : 77);
}

const WHITE = 0xffffff, FUCHSIA = 0xff00ff, AQUA = 0x00ffff, YELLOW = 0xffff00, GRAY = 0x808080;
const SQUARES = [  // the three diagram squares with their frames, and the colours drawn in each
  ['characteristic', [15, 25, 336, 346], [FUCHSIA, WHITE, GRAY]],
  ['i(t)', [365, 25, 686, 346], [YELLOW, WHITE, GRAY]],
  ['u(t)', [15, 375, 336, 696], [AQUA, WHITE, GRAY]],
];
const desktopPicture = 'data:image/png;base64,' +
  fs.readFileSync(path.join(__dirname, 'desktop', 'defaults.png')).toString('base64');

// In the page: for each colour, its pixels in the desktop's picture with none of it within one
// pixel in the page's (missed), and the other way round (extra), inside the box.
async function compareWithDesktop(src, box, colours) {
  const read = (c) => ({ w: c.width, d: c.getContext('2d').getImageData(0, 0, c.width, c.height).data });
  const img = new Image();
  await new Promise((resolve) => { img.onload = resolve; img.src = src; });
  const o = document.createElement('canvas');
  o.width = img.width; o.height = img.height;
  o.getContext('2d').drawImage(img, 0, 0);
  const p = read(o), q = read(document.getElementById('picture'));
  const at = (s, x, y) => { const i = 4 * (y * s.w + x); return (s.d[i] << 16) | (s.d[i + 1] << 8) | s.d[i + 2]; };
  const near = (s, x, y, c) => {
    for (let v = y - 1; v <= y + 1; v++) for (let u = x - 1; u <= x + 1; u++) if (at(s, u, v) === c) return true;
    return false;
  };
  const result = {};
  for (const c of colours) {
    const r = { desktop: 0, missed: 0, page: 0, extra: 0 };
    for (let y = box[1]; y < box[3]; y++)
      for (let x = box[0]; x < box[2]; x++) {
        if (at(p, x, y) === c) { r.desktop++; if (!near(q, x, y, c)) r.missed++; }
        if (at(q, x, y) === c) { r.page++; if (!near(p, x, y, c)) r.extra++; }
      }
    result[c] = r;
  }
  return result;
}

// The build folder on 127.0.0.1, for the worker (which needs http) and the offline reload.
function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.json': 'application/json', '.svg': 'image/svg+xml',
                  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm',
                  '.css': 'text/css' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function launch(kind) {
  const common = { headless: true, args: [] };
  if (kind === 'firefox') {
    return puppeteer.launch({
      ...common, browser: 'firefox', executablePath: firefox, protocol: 'webDriverBiDi',
      // German as the browser's preferred language; nothing reaches out to the network.
      extraPrefsFirefox: { 'intl.accept_languages': 'de-DE, de', 'intl.locale.requested': 'de',
                           'network.proxy.type': 0, 'app.update.enabled': false },
    });
  }
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', '--lang=de-DE', '--accept-lang=de-DE,de'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ ...common, browser: 'chrome', executablePath: '/usr/bin/chromium', args });
}

const ready = (page) => page.waitForFunction(() => window.lumira && window.lumira.ready, { timeout: 30000 });
const printed = (page) => page.evaluate(() => ({
  values: Module.ccall('lumira_values_text', 'string', [], []),
  words: document.getElementById('picture_description').textContent,
}));

// The walk through the page in one browser: what it printed at each point, for the comparison.
async function walk(kind, server) {
  const browser = await launch(kind);
  const seen = {};
  const check = async (name, f) => {
    try {
      await f();
    } catch (e) {
      e.message = `${kind}: ${name}: ${e.message}`;
      throw e;
    }
  };
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await check('load', async () => {
      await page.goto('file://' + path.join(web, 'index.html'));
      await ready(page);
      const fields = await page.evaluate(() => ['E_u0', 'E_u1', 'E_c0', 'E_c1', 'E_c2', 'E_c3', 'E_c4'].map(
        (id) => document.getElementById(id).value));
      assert.deepStrictEqual(fields, [' 2.0000E+000', ' 5.0000E+000', ' 1.0000E-003', ' 1.0000E-003', ' 8.0000E-005',
                                      ' 3.2000E-005', ' 1.2800E-005']);
      assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'de');
      seen.start = await printed(page);
    });
    await check('the default picture', async () => {
      for (const [name, box, colours] of SQUARES) {
        const r = await page.evaluate(compareWithDesktop, desktopPicture, box, colours);
        for (const c of colours) {
          const v = r[c];
          const what = `${name}, colour ${c.toString(16)}: ${JSON.stringify(v)}`;
          assert.ok(v.desktop > 0, what);
          assert.ok(v.missed <= 0.01 * v.desktop && v.extra <= 0.01 * v.page, what);
        }
      }
    });
    await check('a step', async () => {
      await page.focus('#E_u1');
      await page.keyboard.press('ArrowUp');
      await page.waitForFunction(() => document.getElementById('E_u1').value === ' 5.1000E+000', { timeout: 5000 });
      seen.step = await printed(page);
      assert.notStrictEqual(seen.step.values, seen.start.values);
    });
    await check('the menu', async () => {
      await page.click('#menu_button');
      await page.waitForFunction(() => !document.getElementById('menu').hidden, { timeout: 5000 });
      const items = await page.evaluate(() => document.querySelectorAll('#menu [role=menuitem]').length);
      assert.ok(items > 10, `${items} items`);
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => document.getElementById('menu').hidden, { timeout: 5000 });
    });
    await check('a values export', async () => {
      // The menu's choice "JSON", as a user picks it; the download is the page's Blob.
      await page.evaluate(() => lumira.menu.run('save_values'));
      await page.waitForFunction(() => document.getElementById('choice').open, { timeout: 5000 });
      await page.click('#choice_1');
      await page.waitForFunction(() => lumira.menu.lastDownload && lumira.menu.lastDownload.name.endsWith('.json'),
                                 { timeout: 5000 });
      seen.json = await page.evaluate(() => lumira.menu.lastDownload.blob.text());
      assert.strictEqual(JSON.parse(seen.json).scenario.parameters.u1, '5.1');
    });
    await check('F2', async () => {
      await page.focus('#E_c0');
      await page.keyboard.press('F2');
      await page.waitForFunction(() => !document.getElementById('spectrum').classList.contains('hidden'), { timeout: 5000 });
      const drawn = await page.evaluate(() => {
        const c = document.getElementById('spectrum_canvas');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let n = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 0) n++;
        return n;
      });
      assert.ok(drawn > 1000, `${drawn} yellow pixels in the spectrum`);
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => document.getElementById('spectrum').classList.contains('hidden'), { timeout: 5000 });
    });
    await check('F7', async () => {
      // Firefox's own F7 (caret browsing) yields to a page that takes the key.
      await page.focus('#E_c0');
      await page.keyboard.press('F7');
      await page.waitForFunction(() => lumira.sweep.isOpen() && lumira.sweep.view().points === 1001, { timeout: 5000 });
      assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'sweep_canvas');
      await page.keyboard.press('ArrowRight');
      await page.waitForFunction(() => {
        const at = Module.ccall('lumira_sweep_point_text', 'string', ['number'], [lumira.sweep.view().mark]);
        const typed = Number(document.getElementById('E_u0').value);
        return typed !== 2 && typed === Number(at);
      }, { timeout: 5000 });
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !lumira.sweep.isOpen(), { timeout: 5000 });
    });
    await check('F6', async () => {
      await page.focus('#E_c0');
      await page.keyboard.press('F6');
      await page.waitForFunction(() => !document.getElementById('teaching').classList.contains('hidden'), { timeout: 5000 });
      seen.teaching = await printed(page);
      assert.ok(!seen.teaching.values.includes('2.3183E-002'));
      await page.evaluate(() => lumira.menu.run('teaching'));
      await page.waitForFunction(() => document.getElementById('teaching').classList.contains('hidden'), { timeout: 5000 });
    });
    await check('the language switch', async () => {
      await page.evaluate(() => lumira.menu.run('language'));
      await page.waitForFunction(() => document.getElementById('choice').open, { timeout: 5000 });
      const english = await page.$$eval('#choice .choices button', (bs) => bs.findIndex((b) => b.textContent === 'English'));
      await page.click('#choice_' + english);
      await page.waitForFunction(() => document.documentElement.lang === 'en', { timeout: 5000 });
      seen.english = await printed(page);
      assert.ok(seen.english.values.includes('RMS value'), seen.english.values.slice(0, 200));
      assert.strictEqual(await page.evaluate(() => document.getElementById('E_u1').value), ' 5.1000E+000');
    });
    await check('an offline reload', async () => {
      const address = `http://127.0.0.1:${server.address().port}/index.html`;
      await page.goto(address);
      await ready(page);
      await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 30000 })
        .catch(async () => {
          // The first visit installs the worker; the next load is the one it controls.
          await page.reload();
          await ready(page);
          await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 });
        });
      await new Promise((resolve) => server.close(resolve));
      server.closeAllConnections();
      await page.reload();
      await ready(page);
      const fields = await page.evaluate(() => document.getElementById('E_u0').value);
      assert.strictEqual(fields, ' 2.0000E+000');
      const drawn = (await page.evaluate(compareWithDesktop, desktopPicture, SQUARES[0][1], [FUCHSIA]))[FUCHSIA];
      assert.ok(drawn.page > 0 && drawn.missed <= 0.01 * drawn.desktop, JSON.stringify(drawn));
    });
  } finally {
    await browser.close();
  }
  return seen;
}

(async () => {
  const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'lumira-firefox-'));
  process.env.HOME = profiles;  // the browsers' own settings and caches stay in the run
  try {
    const results = {};
    for (const kind of ['firefox', 'chromium']) {
      const server = await serve(path.resolve(web));
      results[kind] = await walk(kind, server);
      if (server.listening) server.close();
      console.log(`${kind}: every check passed`);
    }
    for (const [point, r] of Object.entries(results.firefox)) {
      const c = results.chromium[point];
      if (typeof r === 'string') assert.strictEqual(r, c, `${point}: Firefox's export differs from Chromium's`);
      else {
        assert.strictEqual(r.values, c.values, `${point}: Firefox printed other values than Chromium`);
        assert.strictEqual(r.words, c.words, `${point}: Firefox's picture in words differs from Chromium's`);
      }
    }
    console.log('Firefox and Chromium printed the same numbers and words, and exported the same values');
  } finally {
    fs.rmSync(profiles, { recursive: true, force: true });
  }
})().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
