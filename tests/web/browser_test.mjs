// The web build in a real browser: Debian's headless Chromium driven through the DevTools protocol.
// A new player boots to the opening and taps (where the game's autoplay suggests, as a player would)
// through the opening to the story screen and through level 1 to a win; a reload finds the save kept in
// IndexedDB; the story screen drawn in the browser matches the desktop build's within the golden tolerance.
// Every wait is on something the page reports (its state, its log, its files), never on a fixed time.
// Usage: node browser_test.mjs SITE_FOLDER DESKTOP_GAME OUTPUT_FOLDER
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { startServer } from '../../tools/web/serve.mjs';
import { comparePictures, GOLDEN_TOLERANCE } from './pictures.mjs';

const [site, desktopGame, output] = process.argv.slice(2);
if (!site || !desktopGame || !output) {
  console.error('usage: node browser_test.mjs SITE_FOLDER DESKTOP_GAME OUTPUT_FOLDER');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`no page in ${site}: build it with ./dev web --build-only`);
  process.exit(1);
}
fs.mkdirSync(output, { recursive: true });

// Generous limits for a slow 2-core machine; they only end a run that is stuck.
const BOOT_LIMIT_MS = 300_000;
const PLAY_LIMIT_MS = 900_000;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const GOLDEN_SIZE = { width: 720, height: 1280 };
const SEED = 7;
// Game seconds before the story screen's picture is taken (virtual clock: the same frame on both sides).
const AFTER_SECONDS = 5;
const STORY_SCENE_LOADED = '[FSM] Load scene (DressScene) complete.';
const MATCH_SCENE_LOADED = '[FSM] Load scene (TileMatchScene) complete.';
const FIRST_WIN = 'Autoplay: level won (1)';

let failures = 0;
function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}`);
  if (!condition) failures += 1;
}

const { server, url } = await startServer(site, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.VORTA_CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
    '--disable-gpu',
    '--autoplay-policy=no-user-gesture-required',
    ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
  ],
  protocolTimeout: PLAY_LIMIT_MS,
});

// The page's log lines (the game's log goes to the console through the page).
async function logLines(page) {
  return page.evaluate(() => window.vorta.log.slice());
}

async function waitFor(page, what, predicate, limit, arg) {
  try {
    await page.waitForFunction(predicate, { timeout: limit, polling: 250 }, arg);
  } catch (error) {
    const state = await page.evaluate(() => ({ state: window.vorta.state, errors: window.vorta.errors })).catch(() => ({}));
    const log = await logLines(page).catch(() => []);
    throw new Error(`${what}: not reached (${error.message}); page ${JSON.stringify(state)}\n` + log.slice(-40).join('\n'));
  }
}

function waitForLine(page, line, limit) {
  return waitFor(page, `log line '${line}'`,
    (text) => window.vorta.state === 'failed' || window.vorta.log.some((l) => l.includes(text)), limit, line)
    .then(() => assertNotFailed(page));
}

async function assertNotFailed(page) {
  const state = await page.evaluate(() => ({ state: window.vorta.state, errors: window.vorta.errors }));
  if (state.state === 'failed') throw new Error('the page shows an error: ' + state.errors.join('; '));
}

async function open(page, query) {
  await page.goto(`${url}?${query}`, { waitUntil: 'load', timeout: BOOT_LIMIT_MS });
}

// A file of the page's file system, as text (or null when missing).
function readPageFile(page, name, encoding = 'utf8') {
  return page.evaluate((file, enc) => {
    try {
      const bytes = FS.readFile(file);
      if (enc === 'utf8') return new TextDecoder().decode(bytes);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    } catch (e) {
      return null;
    }
  }, name, encoding);
}

function saveSummary(text) {
  const save = JSON.parse(text);
  return { level: save.LevelSave.CurrentIndex, coins: save.CurrencyData[1] };
}

try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });

  // 1. A new player: the opening, then taps where the autoplay suggests through to a won level 1.
  await open(page, `seed=${SEED}&autoplay=1&autoplay-suggest=1&autoplay-levels=1`);
  await waitForLine(page, STORY_SCENE_LOADED, BOOT_LIMIT_MS);
  await page.screenshot({ path: path.join(output, 'opening.png') });
  // The autoplay ends the run itself, back on the story screen after the win: the page reports the exit.
  let followed = 0;
  let sawMatch = false;
  let shotLevel = false;
  for (;;) {
    const { state, log: lines } = await page.evaluate(() => ({ state: window.vorta.state, log: window.vorta.log.slice() }));
    if (state === 'exited') break;
    await assertNotFailed(page);
    const taps = lines.filter((l) => l.includes('Autoplay: tap #'));
    if (!sawMatch && lines.some((l) => l.includes(MATCH_SCENE_LOADED))) {
      sawMatch = true;
      check(followed > 0, `taps through the opening and the story screen into level 1 (${followed} taps)`);
    }
    if (taps.length > followed) {
      const m = taps[taps.length - 1].match(/tap #(\d+) at \((-?\d+), (-?\d+)\)/);
      followed = taps.length;
      if (sawMatch && !shotLevel) {
        await page.screenshot({ path: path.join(output, 'level.png') });
        shotLevel = true;
      }
      if (m) await page.touchscreen.tap(Number(m[2]), Number(m[3]));
      if (process.env.VORTA_WEB_TEST_VERBOSE) console.log(`tap ${followed}: ${taps[taps.length - 1]}`);
      continue;
    }
    await waitFor(page, 'the next suggested tap or the end of the run',
      (count) => window.vorta.state !== 'running' ||
        window.vorta.log.filter((l) => l.includes('Autoplay: tap #')).length > count,
      PLAY_LIMIT_MS, followed);
  }
  const lines = await logLines(page);
  check(sawMatch, 'level 1 was entered from the story screen');
  check(lines.some((l) => l.includes(FIRST_WIN)), `level 1 won (${followed} suggested taps in all)`);
  const saved = await readPageFile(page, '/data/ps');
  check(saved !== null, 'the save file was written');
  const before = saveSummary(saved);
  check(before.level === 1, `the save holds the next level (index ${before.level})`);
  check(before.coins > 0, `the save holds the coins won (${before.coins})`);

  // 2. A reload: the save comes back from IndexedDB.
  await open(page, `seed=${SEED}`);
  await waitForLine(page, STORY_SCENE_LOADED, BOOT_LIMIT_MS);
  const after = saveSummary(await readPageFile(page, '/data/ps'));
  check(after.level === before.level && after.coins === before.coins,
    `after a reload the save is kept (level index ${after.level}, coins ${after.coins})`);
  await page.screenshot({ path: path.join(output, 'reloaded.png') });
  const files = await page.evaluate(() => FS.readdir('/data').filter((n) => n !== '.' && n !== '..' && !FS.isDir(FS.stat('/data/' + n).mode)));

  // 3. The story screen of this save, drawn by the browser and by the desktop build.
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'vorta-web-'));
  for (const name of files) {
    if (name === 'cacheLog') continue;
    fs.writeFileSync(path.join(data, name), Buffer.from(await readPageFile(page, '/data/' + name, 'base64'), 'base64'));
  }
  await page.emulate({ viewport: { ...GOLDEN_SIZE, deviceScaleFactor: 1, isMobile: true, hasTouch: true }, userAgent: await browser.userAgent() });
  await open(page, `seed=${SEED}&fast=1&window-size=${GOLDEN_SIZE.width}x${GOLDEN_SIZE.height}&screenshot=/tmp/story.png&after=${AFTER_SECONDS}`);
  await waitFor(page, 'the screenshot run to end', () => window.vorta.state === 'exited' || window.vorta.state === 'failed', BOOT_LIMIT_MS);
  await assertNotFailed(page);
  const browserShot = await readPageFile(page, '/tmp/story.png', 'base64');
  check(browserShot !== null, 'the browser saved its picture of the story screen');
  const browserFile = path.join(output, 'story-browser.png');
  fs.writeFileSync(browserFile, Buffer.from(browserShot || '', 'base64'));
  const desktopFile = path.join(output, 'story-desktop.png');
  execFileSync(desktopGame, ['--headless', '--fast', '--seed', String(SEED), '--window-size',
    `${GOLDEN_SIZE.width}x${GOLDEN_SIZE.height}`, '--data-dir', data, '--screenshot', desktopFile,
    '--after', String(AFTER_SECONDS)], { stdio: ['ignore', 'ignore', 'pipe'] });
  fs.rmSync(data, { recursive: true, force: true });
  const result = await comparePictures(page, browserFile, desktopFile);
  check(result.passed, `the browser's story screen matches the desktop's: ${result.message} ` +
    `(channel threshold ${GOLDEN_TOLERANCE.channelThreshold}, at most ${GOLDEN_TOLERANCE.maxDifferingFraction * 100}% differing)`);
} catch (error) {
  console.log(`FAIL ${error.message}`);
  failures += 1;
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? 'browser test passed' : `browser test: ${failures} failure(s)`);
process.exit(failures === 0 ? 0 : 1);
