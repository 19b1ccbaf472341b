// The web build's test: the demo's page in headless Chromium (the system's, no
// download) played with keys and compared pixel for pixel with the native
// headless run after the same keys, then ended with Esc and a key, its console
// free of errors; and the same wasm under node for the exit codes 0, 98 and 99,
// and 97 without its data package or with a damaged one. Prints one line per
// check and the figures, exits non-zero when a check fails.
//
//   node browser_test.mjs SITE NATIVE_DEMO [FIGURES.json [NATIVE_FRAME_TIMING]]
//
// SITE is build-web/site, NATIVE_DEMO the native walk_demo (run in its folder),
// NATIVE_FRAME_TIMING the native bench_web_frame, timed beside its page.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { serveSite } from '../../tools/web/serve.mjs';
import { check, collectErrors, failures, launch, settle, sleep } from './common.mjs';

const [site, nativeDemo, figuresFile, nativeFrameTiming] = process.argv.slice(2);
if (!site || !nativeDemo) {
  console.error('usage: node browser_test.mjs SITE NATIVE_DEMO [FIGURES.json]');
  process.exit(2);
}
const demoDir = path.join(site, 'demo');

// Keys of the tour, in the names both the headless script and the page know.
// The demo starts on Space, turns on Right and steps on Up.
const tour = ['Space', 'ArrowRight', 'ArrowRight', 'ArrowUp', 'ArrowUp'];
const scriptName = { Space: 'Space', ArrowRight: 'Right', ArrowUp: 'Up', Escape: 'Esc' };
// "." is a key the demo ignores: each one taken is a frame at rest in between.
const rest = Array(24).fill('.').join(' ');

// The native run: the same keys, each followed by keys that let the view settle;
// the picture taken with the last of them is the settled screen.
function nativeSettledPicture() {
  const frames = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmora-web-'));
  const keys = tour.map((key) => `${scriptName[key]} ${rest}`).join(' ');
  const run = spawnSync(path.resolve(nativeDemo), [], {
    cwd: path.dirname(path.resolve(nativeDemo)),
    env: { ...process.env, ZELMORA_FRONTEND: 'headless', ZELMORA_KEYS: keys, ZELMORA_SNAPSHOTS: frames },
    encoding: 'utf8',
  });
  const pictures = fs.readdirSync(frames).filter((name) => name.endsWith('.png')).sort();
  return { status: run.status, picture: pictures.length ? path.join(frames, pictures[pictures.length - 1]) : null };
}

// The same wasm under node: the script runs out (99), a bad setting (98), a whole tour (0).
function nodeRuns() {
  const cases = [
    { keys: 'Space', env: {}, expected: 99, what: 'a script that runs out' },
    { keys: 'Space', env: { ZELMORA_CARD: 'no101,bogus' }, expected: 98, what: 'a bad setting' },
    { keys: 'Space', env: { ZELMORA_FRONTEND: 'web' }, expected: 98, what: 'asking for the page under node' },
    { keys: `Space ${rest} Esc Space`, env: {}, expected: 0, what: 'Esc and a key' },
  ];
  for (const c of cases) {
    const run = spawnSync(process.execPath, ['--no-experimental-fetch', 'demo.js'], {
      cwd: demoDir,
      env: { ...process.env, ZELMORA_KEYS: c.keys, ...c.env },
      encoding: 'utf8',
    });
    check(run.status === c.expected, `node: ${c.what} ends with exit code ${c.expected}`, `got ${run.status}`);
  }
  // The same script beside a missing or a cut data package, started from another folder.
  const data = fs.readFileSync(path.join(demoDir, 'demo.data'));
  const packages = [
    { what: 'without its data package', bytes: null, says: 'demo.data cannot be read' },
    { what: 'with its data package cut short', bytes: data.subarray(0, data.length - 1), says: 'demo.data is damaged' },
  ];
  for (const c of packages) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmora-data-'));
    for (const name of ['demo.js', 'demo.wasm']) fs.copyFileSync(path.join(demoDir, name), path.join(dir, name));
    if (c.bytes) fs.writeFileSync(path.join(dir, 'demo.data'), c.bytes);
    const run = spawnSync(process.execPath, ['--no-experimental-fetch', path.join(dir, 'demo.js')], {
      cwd: os.tmpdir(),
      env: { ...process.env, ZELMORA_KEYS: 'Space' },
      encoding: 'utf8',
    });
    check(run.status === 97 && run.stderr.includes(c.says), `node: the demo ${c.what} ends with exit code 97 and says so`,
          `got ${run.status}, ${JSON.stringify(run.stderr.trim())}`);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Pixels of the canvas that differ from the native PNG served at `picture` (decoded by the browser).
function compareWithNative(page, picture = '/native.png') {
  return page.evaluate(async (picture) => {
    const canvas = Module.zelmoraPage.canvas;
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const image = new Image();
    image.src = picture;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const expected = context.getImageData(0, 0, image.width, image.height).data;
    if (image.width !== canvas.width || image.height !== canvas.height) {
      return { size: `${canvas.width}x${canvas.height} against ${image.width}x${image.height}`, differing: -1 };
    }
    let differing = 0;
    for (let i = 0; i < shown.length; i += 4) {
      if (shown[i] !== expected[i] || shown[i + 1] !== expected[i + 1] || shown[i + 2] !== expected[i + 2]) ++differing;
    }
    return { size: `${canvas.width}x${canvas.height}`, differing };
  }, picture);
}

async function browserRun(nativePicture, figures) {
  const dosportPicture = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../examples/dosport/last-frame.png');
  const server = await serveSite(site, { '/native.png': nativePicture, '/dosport.png': dosportPicture });
  const address = `http://127.0.0.1:${server.address().port}/demo/`;
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const problems = collectErrors(page);
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module && Module.zelmoraPage && Module.zelmoraPage.presents > 0,
                               { timeout: 30000 });
    figures.loadToFirstFrameMs = Math.round(await page.evaluate(() => Module.zelmoraPage.firstFrameMs));
    check(true, 'page: the demo shows its first frame', `${figures.loadToFirstFrameMs} ms after the page was asked for`);
    // The demo starts with its report in text mode: the 80x25 console, 8x14 cells.
    const first = await page.evaluate(() => {
      const c = Module.zelmoraPage.canvas;
      const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let lit = 0;
      for (let i = 0; i < pixels.length; i += 4) lit += pixels[i] === 255 && pixels[i + 1] === 255 && pixels[i + 2] === 255;
      return { width: c.width, height: c.height, lit };
    });
    check(first.width === 640 && first.height === 350 && first.lit > 0,
          'page: text mode shows the 80x25 console, white on black', `${first.width}x${first.height}, ${first.lit} lit pixels`);

    for (const key of tour) {
      await settle(page);
      await page.keyboard.press(key);
    }
    check(await settle(page), 'page: the view settles after the tour');
    if (figuresFile) await page.screenshot({ path: path.join(path.dirname(figuresFile), 'page.png') });
    const comparison = await compareWithNative(page);
    check(comparison.differing === 0, 'page: the settled canvas equals the native headless picture after the same keys',
          `${comparison.size}, ${comparison.differing} pixels differ`);

    // Waiting for a key: the browser's main thread is busy for this share of the time.
    const before = await page.metrics();
    await sleep(3000);
    const after = await page.metrics();
    figures.waitingCpuPercent = +(100 * (after.TaskDuration - before.TaskDuration) / (after.Timestamp - before.Timestamp)).toFixed(1);
    check(figures.waitingCpuPercent < 10, 'page: waiting for a key costs next to no CPU', `${figures.waitingCpuPercent}% of one core`);

    // The picture at the largest integer scale that fits the page's area, the page's pointer hidden.
    const shown = await page.evaluate(() => {
      const c = Module.zelmoraPage.canvas;
      const area = Module.zelmoraPage.area();
      return { width: c.width, height: c.height, cssWidth: parseInt(c.style.width, 10),
               cssHeight: parseInt(c.style.height, 10), area, cursor: getComputedStyle(c).cursor };
    });
    const scale = Math.min(Math.floor(shown.area.width / shown.width), Math.floor(shown.area.height / shown.height));
    check(scale >= 2 && shown.cssWidth === scale * shown.width && shown.cssHeight === scale * shown.height &&
          shown.cursor === 'none', 'page: the screen is shown at the largest integer scale, without the page\'s pointer',
          `${shown.width}x${shown.height} as ${shown.cssWidth}x${shown.cssHeight} in ${shown.area.width}x${shown.area.height}`);

    // A page too small for scale 1: the picture shrinks into it, aspect kept, centred.
    await page.setViewport({ width: 500, height: 400 });
    await page.waitForFunction(() => parseInt(Module.zelmoraPage.canvas.style.width, 10) < 640, { timeout: 10000 });
    const small = await page.evaluate(() => {
      const c = Module.zelmoraPage.canvas;
      return { area: Module.zelmoraPage.area(), left: parseInt(c.style.left, 10), top: parseInt(c.style.top, 10),
               width: parseInt(c.style.width, 10), height: parseInt(c.style.height, 10) };
    });
    check(small.width === small.area.width || small.height === small.area.height,
          'page: resizing the page lays the picture out again, shrunk to fit',
          `${small.width}x${small.height} at ${small.left},${small.top} in ${small.area.width}x${small.area.height}`);
    check(Math.abs(small.width * 3 - small.height * 4) <= 4 && small.left * 2 + small.width <= small.area.width + 1 &&
          small.top * 2 + small.height <= small.area.height + 1, 'page: the shrunk picture keeps its aspect, centred');

    await page.keyboard.press('Escape');
    await settle(page, 600);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => Module.zelmoraPage.exitCode !== null, { timeout: 20000 });
    const end = await page.evaluate(() => ({ code: Module.zelmoraPage.exitCode,
                                             shown: document.getElementById('status').textContent,
                                             text: document.getElementById('console').textContent }));
    check(end.code === 0 && end.shown.includes('exit code 0') && end.text.includes('normal shutdown'),
          'page: Esc and a key end the demo with exit code 0, its last text shown', `code ${end.code}`);
    check(problems.length === 0, 'page: no error in the console, from the start to the end', problems.join('; '));
    await modeThirteen(browser, address.replace(/demo\/$/, ''));
    await mouseCursor(browser, address.replace(/demo\/$/, ''));
    await dosportFrame(browser, address.replace(/demo\/$/, ''));
    await frameTimes(browser, address.replace(/demo\/$/, ''), figures);
  } finally {
    await browser.close();
    server.close();
  }
}

// The hello example draws in mode 0x13: 320x200 is shown at 4:3, 320k x 240k.
async function modeThirteen(browser, address) {
  const page = await browser.newPage();
  await page.goto(address + 'hello/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.zelmoraPage && Module.zelmoraPage.canvas.width === 320,
                             { timeout: 30000 });
  await settle(page, 500);
  const shown = await page.evaluate(() => {
    const c = Module.zelmoraPage.canvas;
    return { width: parseInt(c.style.width, 10), height: parseInt(c.style.height, 10) };
  });
  const scale = shown.width / 320;
  check(Number.isInteger(scale) && scale >= 2 && shown.height === 240 * scale,
        'page: mode 0x13 is shown at 4:3 at an integer scale', `320x200 as ${shown.width}x${shown.height}`);
  await page.close();
}

// The engine example shows the library's own cursor: moving the page's pointer
// over the canvas moves it (the ticker at the bottom changes all the time, so
// only the rows above it are compared).
async function mouseCursor(browser, address) {
  const page = await browser.newPage();
  const problems = collectErrors(page);
  await page.goto(address + 'engine/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.zelmoraPage && Module.zelmoraPage.canvas.width === 640,
                             { timeout: 30000 });
  await sleep(500);
  const box = await page.evaluate(() => {
    const r = Module.zelmoraPage.canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const rows = () => page.evaluate(() => Array.from(
      Module.zelmoraPage.canvas.getContext('2d').getImageData(0, 0, 640, 440).data));
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await sleep(300);
  const before = await rows();
  await page.mouse.move(box.x + box.width / 2 + 160, box.y + box.height / 2 + 100, { steps: 8 });
  await sleep(500);
  const after = await rows();
  let left = 640, right = -1, changed = 0;
  for (let i = 0; i < before.length; i += 4) {
    if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) {
      const x = (i / 4) % 640;
      left = Math.min(left, x);
      right = Math.max(right, x);
      ++changed;
    }
  }
  check(changed > 0 && right - left > 24, 'page: the pointer over the canvas moves the program\'s cursor',
        `${changed} pixels changed across x ${left}..${right}`);
  // The example returns from main (the demo calls exit): the page sees that end too.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => Module.zelmoraPage.exitCode !== null, { timeout: 20000 }).catch(() => {});
  const code = await page.evaluate(() => Module.zelmoraPage.exitCode);
  check(code === 0 && problems.length === 0,
        'page: a program that returns from main ends on the page with its code, no error in the console',
        `code ${code}${problems.length ? ', ' + problems.join('; ') : ''}`);
  await page.close();
}

// The program ported from DOS draws through its far pointer to the video window,
// which the page keeps as a copy: after the same key its frame is the native one.
async function dosportFrame(browser, address) {
  const page = await browser.newPage();
  await page.goto(address + 'dosport/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.zelmoraPage && Module.zelmoraPage.canvas.width === 640,
                             { timeout: 30000 });
  await settle(page, 500);
  await page.keyboard.press('Space');
  await settle(page, 800);
  const comparison = await compareWithNative(page, '/dosport.png');
  check(comparison.differing === 0, 'page: the DOS-style program\'s frame equals its native last frame',
        `${comparison.size}, ${comparison.differing} pixels differ`);
  await page.close();
}

// One demo frame in the page and natively, each timed by the same program.
async function frameTimes(browser, address, figures) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.goto(address + 'frame-timing/', { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module && Module.zelmoraPage && Module.zelmoraPage.exitCode !== null,
                             { timeout: 60000 });
  const inPage = lines.map((line) => /^frame_ns (\d+)/.exec(line)).find(Boolean);
  await page.close();
  const frame = { pageNs: inPage ? Number(inPage[1]) : null };
  if (nativeFrameTiming) {
    const run = spawnSync(path.resolve(nativeFrameTiming), [], { encoding: 'utf8' });
    const native = /^frame_ns (\d+)/m.exec(run.stdout || '');
    frame.nativeNs = native ? Number(native[1]) : null;
    if (frame.pageNs && frame.nativeNs) frame.pageOverNative = +(frame.pageNs / frame.nativeNs).toFixed(2);
  }
  figures.demoFrame = frame;
}

function sizes(figures) {
  figures.sizes = {};
  for (const name of ['demo.wasm', 'demo.js', 'demo.data']) {
    const data = fs.readFileSync(path.join(demoDir, name));
    figures.sizes[name] = { bytes: data.length, gzipped: zlib.gzipSync(data, { level: 9 }).length };
  }
}

const figures = {};
const native = nativeSettledPicture();
check(native.picture !== null, 'native: the headless run of the same keys left its pictures', `exit code ${native.status}`);
nodeRuns();
if (native.picture) await browserRun(native.picture, figures);
sizes(figures);
console.log('figures: ' + JSON.stringify(figures));
if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
process.exit(failures() === 0 ? 0 : 1);
