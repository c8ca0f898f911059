// The WebAssembly core against the desktop core: the same cases through both builds of the
// core probe. Entry verdicts, messages and the shown value texts must be identical; the
// analysis must agree to 1e-15 relative (the WebAssembly long double has 113 bits against the
// desktop's 64, so last digits differ) and fault with the same message.
//   node core_test.js <host probe> <wasm probe .js> <cases.tsv>
'use strict';
const { execFileSync } = require('child_process');
const assert = require('assert');

const [hostProbe, wasmProbe, cases] = process.argv.slice(2);
const run = (cmd, args) => execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 1 << 26 }).split('\n').filter(Boolean);
const desktop = run(hostProbe, [cases]);
const web = run(process.execPath, [wasmProbe, cases]);

const tolerance = 1e-15;
let failures = 0;
const fail = (msg) => {
  failures++;
  if (failures <= 20) console.error(msg);
};

assert.strictEqual(web.length, desktop.length, 'both probes answer every case');
const counts = { analysis: 0, entry: 0, fault: 0, texts: 0 };
for (let k = 0; k < desktop.length; k++) {
  const d = desktop[k].split('\t'), w = web[k].split('\t');
  const where = `${d[0]} case ${d[1]}`;
  if (d[0] !== w[0] || d[1] !== w[1]) { fail(`${where}: out of step with ${w[0]} ${w[1]}`); continue; }
  counts[d[0]]++;
  if (d[2] === 'fault') counts.fault++;
  // The printed texts round exact values: identical on both builds, ties included.
  if (d[0] === 'texts') {
    if (desktop[k] !== web[k]) fail(`${where}: desktop ${JSON.stringify(d.slice(2))}, web ${JSON.stringify(w.slice(2))}`);
    continue;
  }
  if (d[0] === 'entry' || d[2] === 'fault' || w[2] === 'fault') {
    // Verdicts and messages exactly; an accepted value as the field shows it, and to 1e-15.
    const same = d[2] === w[2] && (d[2] !== 'accepted' ? d[3] === w[3] : (d[4] === w[4] && close(d[3], w[3])) || subnormal(d[3], w[3]));
    if (!same) fail(`${where}: desktop ${JSON.stringify(d.slice(2))}, web ${JSON.stringify(w.slice(2))}`);
    continue;
  }
  if (d.length !== w.length) { fail(`${where}: ${d.length} against ${w.length} values`); continue; }
  for (let i = 2; i < d.length; i++)
    if (!close(d[i], w[i])) fail(`${where}, value ${i - 2}: desktop ${d[i]}, web ${w[i]}`);
}

// Equal to 1e-15 relative; signed zeros and an undefined distortion factor ("-") exactly.
function close(a, b) {
  if (a === '-' || b === '-') return a === b;
  const x = Number(a), y = Number(b);
  if (x === 0 || y === 0) return Object.is(x, y) || (Math.abs(x - y) <= tolerance * Math.max(Math.abs(x), Math.abs(y)));
  // Values beyond double's range: compare the decimal mantissas and exponents instead.
  if (!Number.isFinite(x) || !Number.isFinite(y) || Math.abs(x) < 1e-300 || Math.abs(y) < 1e-300) {
    const [ma, ea] = a.split(/e/i), [mb, eb] = b.split(/e/i);
    return ea === eb && Math.abs(Number(ma) - Number(mb)) <= tolerance * Math.abs(Number(ma)) * 10;
  }
  return Math.abs(x - y) <= tolerance * Math.max(Math.abs(x), Math.abs(y));
}

// Below the desktop's normal range (2^-16382, about 3.362e-4932) the desktop keeps fewer bits
// than the WebAssembly build, whose subnormals go down to 6.5e-4966: there the two agree to
// one step of the desktop's subnormals, 2^-16445, about 3.6452e-4951.
function subnormal(a, b) {
  const scaled = (t) => { const [m, e] = t.split(/e/i); return Number(m) * 10 ** (Number(e) + 4951); };
  const x = scaled(a), y = scaled(b);
  return Math.abs(x) < 3.362e19 && Math.abs(y) < 3.362e19 && Math.abs(x - y) <= 3.6452;
}

console.log(`core: ${counts.entry} entries, ${counts.analysis} analyses (${counts.fault} faults), ${counts.texts} sets of printed texts compared, ${failures} differences`);
process.exit(failures ? 1 : 0);
