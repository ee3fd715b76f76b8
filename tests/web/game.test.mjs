// The web build in Debian's chromium, as a phone: a 390 x 844 CSS-pixel touch screen at 2x. Serves
// build/web/ on 127.0.0.1 (a port of its own), then:
//   1. the first level comes up; a real touch drag over its stain makes the stain's progress rise;
//   2. ?autoplay=1&levels=3 plays three levels through the bot's simulated touches and passes;
//   3. a reload finds the progress kept (the game starts at the level after the three played);
//   4. a screenshot of the running game is not blank.
// What it reads comes from the page's probe (window.oddjobs.probe(), app/web/WebProbe.h) and the game's
// log on the console; the game is only ever driven by touches.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { once } from 'node:events';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import fs from 'node:fs';
import os from 'node:os';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.ODDJOBS_WEB_DIR || path.join(root, 'build/web');
const testSite = process.env.ODDJOBS_WEB_TEST_DIR || path.join(root, 'build/web-tests');
const firstFrameBudgetMs = Number(process.env.ODDJOBS_FIRST_FRAME_BUDGET_MS || 2000);
const autoplayTimeoutMs = Number(process.env.ODDJOBS_AUTOPLAY_TIMEOUT_MS || 8 * 60 * 1000);
const shotDir = process.env.ODDJOBS_WEB_SHOTS || path.join(root, 'build/web-test');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/setup-web installs Debian\'s); or set CHROMIUM');
}

let server;
let baseUrl;
let testServer;
let testUrl;
let browser;

async function serve(directory) {
  const child = spawn('python3', [path.join(here, 'serve.py'), '--port', '0', '--directory', directory], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(child.stdout, 'data');
  return { child, url: /http:\/\/127\.0\.0\.1:\d+\//.exec(line.toString())[0] };
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'oddjobs.wasm')), `${site} holds no build: run scripts/web --build-only`);
  ({ child: server, url: baseUrl } = await serve(site));
  if (fs.existsSync(path.join(testSite, 'prefs.html'))) ({ child: testServer, url: testUrl } = await serve(testSite));
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // No traffic off this machine, and no first-run chores.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic', '--autoplay-policy=no-user-gesture-required'],
  });
  fs.mkdirSync(shotDir, { recursive: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (testServer) testServer.kill();
});

// One browser context is one visitor: its localStorage outlives reloads and new pages.
async function newPhone() {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  return context;
}

async function open(context, query) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
  await page.goto(baseUrl + (query ? `?${query}` : ''));
  return { page, log };
}

const probe = (page) => page.evaluate(() => window.oddjobs.probe());

async function waitFor(page, log, what, predicate, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < deadline) {
    last = await probe(page);
    if (last && last.failure) throw new Error(`the game did not start: ${last.failure}`);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(250);
  }
  throw new Error(`timed out waiting for ${what}; last probe ${JSON.stringify(last)}\nlog tail:\n${log.slice(-30).join('\n')}`);
}

const levelLine = (log, level) => log.find((line) => line.includes(`Level ${level}, sub-level 1`));

// A finger on the page through the browser's own touch input (CDP Input.dispatchTouchEvent): the page
// gets real touchstart / touchmove / touchend events.
async function touchDrag(page, points, stepMs = 16) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }],
  });
  await touch('touchStart', points[0]);
  for (const p of points.slice(1)) {
    await page.waitForTimeout(stepMs);
    await touch('touchMove', p);
  }
  await page.waitForTimeout(stepMs);
  await touch('touchEnd', points[points.length - 1]);
  await cdp.detach();
}

// A zigzag over a rectangle [left, top, width, height] in CSS pixels.
function zigzag([left, top, width, height], rows = 6, perRow = 12) {
  const points = [];
  for (let r = 0; r < rows; ++r) {
    const y = top + height * (r + 0.5) / rows;
    for (let i = 0; i <= perRow; ++i) {
      const t = r % 2 === 0 ? i / perRow : 1 - i / perRow;
      points.push({ x: left + width * (0.1 + 0.8 * t), y });
    }
  }
  return points;
}

// Distinct colours and the spread of brightness over a PNG, measured in the page itself.
async function pictureStats(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data } = g.getImageData(0, 0, image.width, image.height);
    const colours = new Set();
    let sum = 0; let sumSq = 0; const n = data.length / 4;
    for (let i = 0; i < data.length; i += 4 * 7) {
      colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      const v = (data[i] + data[i + 1] + data[i + 2]) / 3; sum += v; sumSq += v * v;
    }
    const m = sum / (n / 7);
    return { colours: colours.size, deviation: Math.sqrt(Math.max(0, sumSq / (n / 7) - m * m)) };
  }, png.toString('base64'));
}

test('the web build plays by touch, autoplays three levels and keeps the progress', async () => {
  const context = await newPhone();

  // 1. First level, a real drag over the stain.
  let { page, log } = await open(context, 'no-splash=1&no-menu=1&seed=1');
  const first = await waitFor(page, log, 'the first frame', (p) => p.firstFrameMs > 0, 30000);
  console.log(`first frame ${first.firstFrameMs.toFixed(0)} ms after navigation`);
  const ready = await waitFor(page, log, 'the level 1 stain on screen',
    (p) => levelLine(log, 1) && p.stains.some((s) => s.rect && !s.completed), 60000);
  const stain = ready.stains.find((s) => s.rect && !s.completed);
  // The level's music loop plays on Web Audio.
  const music = await waitFor(page, log, 'a sound playing', (p) => p.audio.playing > 0, 10000);
  assert.equal(music.audio.driver, 'webaudio');
  const before = stain.progress;
  // The brush follows the finger once it has settled; two passes over the stain.
  await touchDrag(page, zigzag(stain.rect));
  await touchDrag(page, zigzag(stain.rect, 7, 14));
  const scrubbed = await waitFor(page, log, 'the stain progress to rise',
    (p) => p.stains.some((s) => s.name === stain.name && s.progress > before), 10000);
  const after = scrubbed.stains.find((s) => s.name === stain.name).progress;
  console.log(`stain '${stain.name}' progress ${before.toFixed(3)} -> ${after.toFixed(3)} by touch`);
  // The mouse is a finger too (a desktop browser): a drag over another stain cleans it.
  const other = scrubbed.stains.find((s) => s.rect && !s.completed && s.name !== stain.name);
  if (other) {
    const path = zigzag(other.rect);
    await page.mouse.move(path[0].x, path[0].y);
    await page.mouse.down();
    for (const p of path.slice(1)) await page.mouse.move(p.x, p.y, { steps: 2 });
    await page.mouse.up();
    const mopped = await waitFor(page, log, 'the second stain to clean under the mouse',
      (p) => p.stains.some((s) => s.name === other.name && s.progress > other.progress), 10000);
    console.log(`stain '${other.name}' progress ${other.progress.toFixed(3)} -> ${mopped.stains.find((s) => s.name === other.name).progress.toFixed(3)} by mouse`);
  }
  const shot = await page.screenshot();
  fs.writeFileSync(path.join(shotDir, 'level1-scrubbed.png'), shot);
  const stats = await pictureStats(page, shot);
  console.log(`screenshot: ${stats.colours} colours, brightness deviation ${stats.deviation.toFixed(1)}`);
  assert.ok(stats.colours > 50 && stats.deviation > 5, `the screenshot looks blank: ${JSON.stringify(stats)}`);
  assert.ok(first.firstFrameMs <= firstFrameBudgetMs,
    `first frame after ${first.firstFrameMs.toFixed(0)} ms, over the ${firstFrameBudgetMs} ms budget`);

  // A page going to the background pauses the game, as a window losing focus does; coming back resumes.
  // (Headless chromium never hides a page by itself, so the page is told it is hidden.)
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await waitFor(page, log, 'the game to pause in the background', (p) => p.paused, 5000);
  await setHidden(false);
  await waitFor(page, log, 'the game to resume', (p) => !p.paused, 5000);

  // The canvas follows the window: a larger phone gets a larger screen at the same pixel ratio.
  await page.setViewportSize({ width: 430, height: 932 });
  await waitFor(page, log, 'the screen to follow the resize', (p) => p.screen[0] === 860 && p.screen[1] === 1864, 5000);
  await page.close();

  // 2. Three levels by the bot.
  ({ page, log } = await open(context, 'autoplay=1&levels=3&no-splash=1&seed=1'));
  const started = Date.now();
  const done = await waitFor(page, log, 'the autoplay bot to finish three levels',
    (p) => p.autoplay && p.autoplay.finished, autoplayTimeoutMs);
  console.log(`autoplay: ${done.autoplay.summary} (${((Date.now() - started) / 1000).toFixed(0)} s, ${done.frames} frames)`);
  assert.ok(done.autoplay.passed, `autoplay did not pass: ${done.autoplay.summary}\n${log.slice(-40).join('\n')}`);
  assert.ok(done.autoplay.levelsPlayed >= 3, `autoplay played ${done.autoplay.levelsPlayed} levels`);
  fs.writeFileSync(path.join(shotDir, 'autoplay-done.png'), await page.screenshot());

  // 3. A reload starts where the three levels left off.
  const startedAt = Number(/Level (\d+), sub-level 1/.exec(log.find((l) => /Level \d+, sub-level 1/.test(l)))[1]);
  await page.reload();
  log.length = 0;
  await waitFor(page, log, 'a level after the reload', () => log.some((l) => /Level \d+, sub-level 1/.test(l)), 60000);
  assert.ok(levelLine(log, startedAt + 3),
    `autoplay began at level ${startedAt}; after the reload the game started at:\n${log.filter((l) => /Level \d+, sub-level/.test(l)).join('\n')}`);
  await page.close();
  await context.close();
});

test('the preferences contract holds over localStorage, and a finished write survives a reload', async (t) => {
  if (!testUrl) return t.skip(`no ${testSite}/prefs.html (scripts/test-web builds it)`);
  const context = await newPhone();
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  const run = async (phase) => {
    await page.goto(`${testUrl}prefs.html?phase=${phase}`);
    await page.waitForFunction(() => window.oddjobsTestResult, null, { timeout: 120000 });
    const result = await page.evaluate(() => window.oddjobsTestResult);
    console.log(`prefs contract, ${phase}: ${JSON.stringify(result)}`);
    assert.equal(result.failed, 0, `the contract failed (${phase}):\n${log.join('\n')}`);
    assert.ok(result.passed >= 10, `only ${result.passed} tests passed (${phase})`);
    return result;
  };
  await run('write');
  const read = await run('read');
  assert.equal(read.skipped, 0, 'the reload half did not run');
  await context.close();
});

test('HTTP goes through the browser: the geo lookup reads a local service, and a closed port fails cleanly', async (t) => {
  if (!testUrl) return t.skip(`no ${testSite}/geo.json (scripts/test-web copies it)`);
  const context = await newPhone();
  const lookup = async (endpoint, pattern) => {
    const { page, log } = await open(context, `no-splash=1&no-menu=1&geo-endpoint=${encodeURIComponent(endpoint)}`);
    const deadline = Date.now() + 60000;
    while (Date.now() < deadline && !log.some((l) => pattern.test(l))) await page.waitForTimeout(200);
    const line = log.find((l) => pattern.test(l));
    await page.close();
    assert.ok(line, `no line matching ${pattern} for ${endpoint}:\n${log.slice(-20).join('\n')}`);
    console.log(line);
  };
  await lookup(`${testUrl}geo.json`, /Geo lookup: country code DE/);
  // Port 9 on loopback: nothing listens there, the request ends with no answer.
  await lookup('http://127.0.0.1:9/geo', /Geo lookup at http:\/\/127\.0\.0\.1:9\/geo failed: no answer/);
  await context.close();
});
