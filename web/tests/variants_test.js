// Exercise variants drawn by the page against the desktop's: the same seed and number give
// the same variant, bit for bit, in both builds (the WebAssembly long double has 113 bits, the
// desktop's 64; the values are drawn as texts of a few digits, so their texts must match
// exactly), and a variant=S:K link shows the variant the desktop's test names.
//   node variants_test.js <lumira-cli> <variants probe .js>
'use strict';
const { execFileSync } = require('child_process');
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [cli, probe] = process.argv.slice(2);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumira-variants-'));
const run = (cmd, args) => execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 1 << 26 });

// The fragment tests/exercise/variant_test.cpp holds for variant=2024:3 around the defaults.
const link = '#u0=1,7&u1=4,4&c0=0,0011&c1=8,9E-4&c2=7,7E-5&c3=3,1E-5&c4=1,1E-5&drive=sin&invert=0&mono=0&current=1' +
  '&characteristic=1';

let compared = 0;
for (const [seed, count, drive] of [['2024', '200', 'mixed'], ['18446744073709551615', '50', 'cos']]) {
  const page = run(process.execPath, [probe, seed, count, drive, '#variant=2024:3']).split('\n').filter(Boolean);
  const fragment = page.pop();
  assert.strictEqual(fragment, link, 'variant=2024:3 shows the variant the desktop names');
  const file = path.join(dir, 'variants.csv');
  run(cli, ['sheets', '--count', count, '--seed', seed, '--drive', drive, '--csv', file, '--csv-format', 'machine']);
  const desktop = fs.readFileSync(file, 'utf8').split('\n').filter(Boolean);
  assert.strictEqual(page.length, desktop.length, 'one row per variant and the header');
  assert.strictEqual(page[0], desktop[0], 'the same header');
  for (let r = 1; r < desktop.length; r++) {
    const p = page[r].split(','), d = desktop[r].split(',');
    // seed, k, the seven values and the drive exactly; the solutions to 1e-15.
    assert.deepStrictEqual(p.slice(0, 10), d.slice(0, 10), `variant ${r} of seed ${seed}`);
    assert.strictEqual(p.length, d.length);
    for (let c = 10; c < d.length; c++) {
      const x = Number(p[c]), y = Number(d[c]);
      assert.ok(Math.abs(x - y) <= 1e-15 * Math.max(Math.abs(x), Math.abs(y)), `variant ${r}, column ${c}: ${p[c]} against ${d[c]}`);
    }
    compared++;
  }
}
fs.rmSync(dir, { recursive: true });
console.log(`${compared} variants drawn alike by the page and the desktop`);
