// The web build against the desktop build, in one run: level 120's frame (the board drawn, on software GL
// on both sides: SwiftShader's WebGL in headless Chromium, Mesa's llvmpipe offscreen) and the undrawn
// autoplay of all 120 levels, printed as browser/native ratios; then the page's download size.
// Usage: node web_bench.mjs SITE_FOLDER DESKTOP_GAME SOURCE_FOLDER
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { startServer } from '../../tools/web/serve.mjs';

const [site, desktopGame, source] = process.argv.slice(2);
const require = createRequire(path.resolve(source, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const LEVEL_FILE = 'Assets/Resources/LevelInfo/120.txt';
// Frames of level 120 timed: the difference between a short and a long run leaves start-up out.
const SHORT_FRAMES = 120;
const LONG_FRAMES = 720;
const AUTOPLAY_LEVELS = 120;
const SEED = 22;
const LIMIT_MS = 3_600_000;

function native(args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'vorta-bench-'));
  const start = process.hrtime.bigint();
  const run = spawnSync(desktopGame, [...args, '--data-dir', data], { cwd: source, stdio: ['ignore', 'ignore', 'pipe'] });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  fs.rmSync(data, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`${desktopGame} ${args.join(' ')} failed: ${run.stderr}`);
  return seconds;
}

const { server, url } = await startServer(site, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.VORTA_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  protocolTimeout: LIMIT_MS,
});

// Seconds from the game's start to its end in a fresh page (its own IndexedDB: a new player).
async function browserRun(query) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 720, height: 1280 });
  await page.goto(`${url}?${query}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.vorta.state === 'exited' || window.vorta.state === 'failed',
    { timeout: LIMIT_MS, polling: 500 });
  const result = await page.evaluate(() => window.vorta);
  await context.close();
  if (result.state !== 'exited') throw new Error(`the page failed (${query}): ${result.errors.join('; ')}`);
  return (result.exitedAt - result.startedAt) / 1000;
}

function line(name, browserValue, nativeValue, unit) {
  console.log(`${name.padEnd(34)} browser ${browserValue.toFixed(3).padStart(9)} ${unit}   native ${nativeValue.toFixed(3).padStart(9)} ${unit}   ratio ${(browserValue / nativeValue).toFixed(2)}`);
}

try {
  const levelArgs = (frames) => ['--play-level', LEVEL_FILE, '--fast', '--frames', String(frames), '--seed', String(SEED)];
  const webLevel = async (frames) => browserRun(`play-level=/${LEVEL_FILE}&fast=1&frames=${frames}&seed=${SEED}&window-size=720x1280`);
  const browserFrame = ((await webLevel(LONG_FRAMES)) - (await webLevel(SHORT_FRAMES))) / (LONG_FRAMES - SHORT_FRAMES) * 1000;
  const nativeFrame = (native([...levelArgs(LONG_FRAMES), '--headless', '--window-size', '720x1280']) -
    native([...levelArgs(SHORT_FRAMES), '--headless', '--window-size', '720x1280'])) / (LONG_FRAMES - SHORT_FRAMES) * 1000;
  line('level 120 frame (drawn)', browserFrame, nativeFrame, 'ms');

  const browserAutoplay = await browserRun(`autoplay-levels=${AUTOPLAY_LEVELS}&fast=1&no-draw=1&seed=${SEED}`);
  const nativeAutoplay = native(['--autoplay-levels', String(AUTOPLAY_LEVELS), '--headless', '--fast', '--no-draw', '--seed', String(SEED)]);
  line(`${AUTOPLAY_LEVELS}-level autoplay (undrawn)`, browserAutoplay, nativeAutoplay, 's');
} finally {
  await browser.close();
  server.close();
}

// What a player downloads: the page, its script, the program and the data, as sent and compressed.
let total = 0;
let totalCompressed = 0;
for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
  const bytes = fs.readFileSync(path.join(site, name));
  const compressed = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  totalCompressed += compressed;
  console.log(`download ${name.padEnd(11)} ${(bytes.length / 1e6).toFixed(2).padStart(7)} MB, gzip ${(compressed / 1e6).toFixed(2).padStart(7)} MB`);
}
console.log(`download total       ${(total / 1e6).toFixed(2).padStart(7)} MB, gzip ${(totalCompressed / 1e6).toFixed(2).padStart(7)} MB`);
