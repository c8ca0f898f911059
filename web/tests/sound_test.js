// The page's "Anhören" against the desktop's: for each state of the table, the Float32 samples
// the page plays (sound probe: the state set up as the page sets it, the page's own function)
// against the 16-bit samples of lumira-cli sound's WAV file. Rounded as pcm16 rounds (×32767 to
// nearest), each sample must be within 1 LSB of the desktop's: the page's long double and its
// float buffer may move a sample that lies on a rounding edge, never more.
//   node sound_test.js <lumira-cli> <sound probe .js>
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [cli, probe] = process.argv.slice(2);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lumira-sound-'));
const run = (cmd, args) => execFileSync(cmd, args, { encoding: 'utf8', maxBuffer: 1 << 26 });

// name, field texts u0 u1 c0 … c4, drive, tone, whether it is silence
const cases = [
  ['defaults', ['2', '5', '0.001', '0.001', '8e-5', '3.2e-5', '1.28e-5'], 'sin', 'current', false],
  ['cosine and fractions', ['1/3', '7', '0', '1:1000', '-2e-4', '0', '5e-6'], 'cos', 'current', false],
  ['defaults, the fundamental alone', ['2', '5', '0.001', '0.001', '8e-5', '3.2e-5', '1.28e-5'], 'sin', 'fundamental', false],
  ['square law, no fundamental', ['0', '5', '0', '0', '0.001', '0', '0'], 'cos', 'current', false],
  ['square law, the missing fundamental alone', ['0', '5', '0', '0', '0.001', '0', '0'], 'cos', 'fundamental', true],
  ['no AC part: a constant current', ['2', '5', '0.001', '0', '0', '0', '0'], 'sin', 'current', true],
];

// The 16-bit samples and the rate of a RIFF PCM mono file, its chunks found by their names.
function readWav(file) {
  const b = fs.readFileSync(file);
  if (b.toString('latin1', 0, 4) !== 'RIFF' || b.toString('latin1', 8, 12) !== 'WAVE') throw new Error(`${file}: no WAV`);
  let at = 12, rate = 0;
  while (at + 8 <= b.length) {
    const id = b.toString('latin1', at, at + 4), size = b.readUInt32LE(at + 4);
    if (id === 'fmt ') rate = b.readUInt32LE(at + 12);
    if (id === 'data') {
      const samples = new Int16Array(size / 2);
      for (let k = 0; k < samples.length; k++) samples[k] = b.readInt16LE(at + 8 + 2 * k);
      return { rate, samples };
    }
    at += 8 + size;
  }
  throw new Error(`${file}: no data chunk`);
}

const pcm16 = (x) => Math.round(Math.min(1, Math.max(-1, x)) * 32767);

let failures = 0;
const check = (what, ok, message) => {
  if (ok) return;
  failures++;
  console.error(`${what}: ${message}`);
};

for (const [name, values, drive, kind, silent] of cases) {
  const f32 = path.join(dir, 'page.f32'), wav = path.join(dir, 'desktop.wav');
  run(process.execPath, [probe, ...values, drive, kind, f32]);
  const raw = fs.readFileSync(f32);
  const page = new Float32Array(raw.buffer, raw.byteOffset, raw.length / 4);
  const options = ['u0', 'u1', 'c0', 'c1', 'c2', 'c3', 'c4'].flatMap((k, i) => [`--${k}`, values[i]]);
  run(cli, ['sound', '--out', wav, ...options, '--drive', drive, ...(kind === 'fundamental' ? ['--fundamental'] : [])]);
  const desktop = readWav(wav);

  check(name, desktop.rate === 48000, `the desktop's rate ${desktop.rate}`);
  check(name, page.length === desktop.samples.length, `${page.length} samples against ${desktop.samples.length}`);
  let worst = 0, where = -1, peak = 0;
  for (let k = 0; k < Math.min(page.length, desktop.samples.length); k++) {
    const d = Math.abs(pcm16(page[k]) - desktop.samples[k]);
    if (d > worst) { worst = d; where = k; }
    peak = Math.max(peak, Math.abs(desktop.samples[k]));
  }
  check(name, worst <= 1, `sample ${where}: ${pcm16(page[where])} against ${desktop.samples[where]}`);
  // Silence where nothing sounds, else a tone whose peak is half of full scale (the fundamental
  // alone, as loud by its RMS, lower), so that equal samples are no accident of silent files.
  if (silent) check(name, peak === 0 && page.every((x) => x === 0), `not silent (peak ${peak})`);
  else if (kind === 'current') check(name, Math.abs(peak - 0.5 * 32767) <= 1, `peak ${peak}`);
  else check(name, peak > 0.2 * 32767 && peak < 0.5 * 32767, `peak ${peak}`);
}
fs.rmSync(dir, { recursive: true, force: true });

console.log(`sound: ${cases.length} states, the page's samples against the desktop's WAV, ${failures} differences`);
process.exit(failures ? 1 : 0);
