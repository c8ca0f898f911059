// The page's exports against the desktop's: for each state of the table, the CSV ("Werte
// speichern" as exact CSV, and as read from its CSV for a spreadsheet), the JSON (as JSON) and the
// scenario file the page writes, against what the desktop's lumira-cli writes for the same state
// (samples, analyse --json, scenario --out).
//   node exports_test.js <lumira-cli> <exports probe .js>
//
// The texts must be the same byte for byte apart from the numbers. A number is written as the
// shortest text that reads back (analyse --json: 21 significant digits), and the builds' long
// doubles differ (the page's has 113 bits, the desktop's 64): a value that neither holds exactly
// (1/3, a sine) may differ in its digits and in how many there are, so numbers are compared as
// numbers, to 1e-15 relative. Parameters both hold exactly (0.5, 1/4, 3) are written with the
// same digits, so the scenario of a state built from them must be identical (the analysis and
// the samples go through sines and cosines and never are).
'use strict';
const { execFileSync } = require('child_process');
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [cli, probe] = process.argv.slice(2);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumira-exports-'));
const run = (cmd, args) => execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 1 << 26 });

// name, field texts u0 u1 c0 … c4, drive, display flags, whether both hold every parameter exactly
const cases = [
  ['defaults', ['2', '5', '0.001', '0.001', '8e-5', '3.2e-5', '1.28e-5'], 'sin', [], false],
  ['cosine and fractions', ['1/3', '7', '0', '1:1000', '-2e-4', '0', '5e-6'], 'cos', ['no-current'], false],
  ['exact values, every flag', ['0.5', '4', '0.25', '0.125', '0', '0.0625', '0'], 'cos',
    ['inverted', 'mono', 'no-current', 'no-characteristic'], true],
  ['exact values, negative bias', ['-3', '2', '-1', '0.5', '0.25', '0', '0.125'], 'sin', ['inverted'], true],
  ['large and small', ['1000', '1e3', '1e-9', '-1e-6', '3e-12', '-7e-15', '1e-20'], 'sin', ['mono'], false],
  ['small drive, no bias', ['0', '0.01', '0', '0.001', '0', '0', '0'], 'cos', ['no-characteristic'], false],
];

const number = /-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?/g;
const numbers = (s) => (s.match(number) || []);

// For each number of a CSV, the largest magnitude in its column: a sample near a zero of u(t)
// or i(t) is the difference of two larger terms, and agrees only to 1e-15 of the column's size.
function columnScales(csv) {
  const rows = csv.split('\n').map((line) => numbers(line).map(Number));
  const largest = [];
  for (const row of rows) row.forEach((x, j) => { largest[j] = Math.max(largest[j] || 0, Math.abs(x)); });
  return rows.flatMap((row) => row.map((x, j) => largest[j]));
}

// Where two texts differ: null when equal up to the numbers' last digits, 1e-15 relative to
// the numbers or to their scales (one for each number, when given).
function difference(page, desktop, scales) {
  const pw = page.split(number), dw = desktop.split(number);
  if (pw.length !== dw.length) return `${pw.length - 1} numbers against ${dw.length - 1}`;
  for (let k = 0; k < pw.length; k++)
    if (pw[k] !== dw[k]) return `text ${JSON.stringify(pw[k])} against ${JSON.stringify(dw[k])}`;
  const pn = numbers(page), dn = numbers(desktop);
  for (let k = 0; k < pn.length; k++) {
    if (pn[k] === dn[k]) continue;
    const x = Number(pn[k]), y = Number(dn[k]);
    const size = Math.max(Math.abs(x), Math.abs(y), scales ? scales[k] : 0);
    if (!(Math.abs(x - y) <= 1e-15 * size)) return `number ${k}: ${pn[k]} against ${dn[k]}`;
  }
  return null;
}

// Where the page's CSV for a German spreadsheet reads otherwise than the desktop's exact CSV, as
// such a spreadsheet reads it: a byte order mark, ";" between the same cells, every number with a
// decimal comma (no point), the same value to the 15 digits it keeps (near a zero of u(t) or i(t)
// to 1e-15 of the column's size, as above); null when it reads the same.
function spreadsheetDifference(sheet, exact) {
  if (!sheet.startsWith('\ufeff')) return 'no byte order mark';
  const rows = sheet.slice(1).trimEnd().split('\n'), exactRows = exact.trimEnd().split('\n');
  if (rows.length !== exactRows.length) return `${rows.length} rows against ${exactRows.length}`;
  const german = /^-?\d+(,\d+)?(E[-+]\d+)?$/;
  const largest = [];
  for (const row of exactRows.slice(3)) row.split(',').forEach((x, j) => { largest[j] = Math.max(largest[j] || 0, Math.abs(Number(x))); });
  for (let r = 1; r < rows.length; r++) {
    if (r === 2) continue;  // the column heads
    const cells = rows[r].split(';'), exactCells = exactRows[r].split(',');
    if (cells.length !== exactCells.length) return `row ${r}: ${cells.length} cells against ${exactCells.length}`;
    for (let k = 0; k < cells.length; k++) {
      if (r === 1 && k === 7) continue;  // the drive
      if (!german.test(cells[k])) return `row ${r}: ${JSON.stringify(cells[k])} is no German number`;
      const x = Number(cells[k].replace(',', '.')), y = Number(exactCells[k]);
      if (!(Math.abs(x - y) <= 1e-14 * Math.abs(y) + (r > 2 ? 1e-15 * largest[k] : 0))) return `row ${r}: ${cells[k]} against ${exactCells[k]}`;
    }
  }
  return null;
}

let failures = 0;
const check = (what, ok, message) => {
  if (ok) return;
  failures++;
  console.error(`${what}: ${message}`);
};

for (const [name, values, drive, flags, exact] of cases) {
  const page = JSON.parse(run(process.execPath, [probe, ...values, drive, ...flags]));
  const file = path.join(dir, 'state.lumira');
  const options = ['u0', 'u1', 'c0', 'c1', 'c2', 'c3', 'c4'].flatMap((k, i) => [`--${k}`, values[i]]);
  run(cli, ['scenario', '--out', file, ...options, '--drive', drive, ...flags.map((f) => '--' + f)]);
  const desktop = {
    scenario: fs.readFileSync(file, 'utf8'),
    json: run(cli, ['analyse', '--json', '--scenario', file]),
    csv: run(cli, ['samples', '--scenario', file]),
  };
  if (exact) check(`${name}, scenario`, page.scenario === desktop.scenario, 'not the same bytes');
  for (const kind of ['scenario', 'json', 'csv']) {
    const why = difference(page[kind], desktop[kind], kind === 'csv' ? columnScales(desktop.csv) : null);
    check(`${name}, ${kind}`, why === null, why);
  }
  const sheet = spreadsheetDifference(page.csv_spreadsheet, desktop.csv);
  check(`${name}, csv for a spreadsheet`, sheet === null, sheet);
  // The state itself came across: the page's scenario names the drive and the flags.
  const scenario = JSON.parse(page.scenario);
  assert.strictEqual(scenario.drive, drive, name);
  assert.strictEqual(scenario.display.inverted, flags.includes('inverted'), name);
  assert.strictEqual(scenario.display.colour, !flags.includes('mono'), name);
  assert.strictEqual(scenario.display.current, !flags.includes('no-current'), name);
  assert.strictEqual(scenario.display.characteristic, !flags.includes('no-characteristic'), name);
  assert.strictEqual(page.csv.trimEnd().split('\n').length, 3 + 641, name);
}
fs.rmSync(dir, { recursive: true, force: true });

console.log(`exports: ${cases.length} states, csv (exact and for a spreadsheet), json and scenario compared, ${failures} differences`);
process.exit(failures ? 1 : 0);
