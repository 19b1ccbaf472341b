// A user's program put in a page from the installed web package (tests/web/app):
// its page served over HTTP and its single-file page opened from file://, each
// played in headless Chromium to its end with no error in the console; the
// page's picture and recording buttons; and the page without its data package,
// with a damaged one, or opened from disk, saying so instead of starting.
//
//   node user_page_test.mjs SITE      (SITE: the app's build folder's site/)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { serveSite } from '../../tools/web/serve.mjs';
import { check, collectErrors, failures, launch, settle } from './common.mjs';

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node user_page_test.mjs SITE');
  process.exit(2);
}

// The canvas's pixels as RGBA bytes, and the colour at the screen's centre.
const canvasPixels = (page) => page.evaluate(() => {
  const c = Module.zelmoraPage.canvas;
  const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const centre = ((c.height / 2) * c.width + c.width / 2) * 4;
  return { width: c.width, height: c.height, centre: Array.from(data.subarray(centre, centre + 3)).join(','),
           corner: Array.from(data.subarray(0, 3)).join(',') };
});

// Waits for a file ending in `extension` to appear, complete, in `folder`.
async function download(folder, extension, limitMs = 15000) {
  const start = Date.now();
  while (Date.now() - start < limitMs) {
    const name = fs.readdirSync(folder).find((file) => file.endsWith(extension));
    if (name) return path.join(folder, name);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return null;
}

// Plays the program at `address`: its first frame, a key that draws the disc,
// a key that ends it. With `folder`, the picture and recording buttons too.
async function play(browser, address, label, folder) {
  const page = await browser.newPage();
  const errors = collectErrors(page);
  if (folder) {
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  }
  await page.goto(address, { waitUntil: 'load' });
  const started = await page.waitForFunction(() => window.Module && Module.zelmoraPage &&
                                             Module.zelmoraPage.canvas.width === 320, { timeout: 30000 })
      .then(() => true, () => false);
  check(started, `${label}: the program starts in mode 0x13`);
  if (!started) {
    await page.close();
    return null;
  }
  await settle(page, 500);
  await page.keyboard.press('a');
  await settle(page, 500);
  const shown = await canvasPixels(page);
  check(shown.centre !== shown.corner, `${label}: the key draws the disc in the colour of the data file`,
        `centre ${shown.centre}, corner ${shown.corner}`);

  if (folder) {
    await page.click('#picture');
    const picture = await download(folder, '.png');
    const differing = picture === null ? -1 : await page.evaluate(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const scratch = document.createElement('canvas');
      scratch.width = image.width;
      scratch.height = image.height;
      scratch.getContext('2d').drawImage(image, 0, 0);
      const saved = scratch.getContext('2d').getImageData(0, 0, image.width, image.height).data;
      const c = Module.zelmoraPage.canvas;
      if (image.width !== c.width || image.height !== c.height) return -2;
      const shown = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let count = 0;
      for (let i = 0; i < shown.length; ++i) count += shown[i] !== saved[i];
      return count;
    }, 'data:image/png;base64,' + fs.readFileSync(picture).toString('base64'));
    check(differing === 0, `${label}: the Picture button saves the screen as a PNG of its own pixels`,
          `${picture ? path.basename(picture) : 'no file'}, ${differing} bytes differ`);

    await page.click('#record');
    await page.keyboard.press('b');  // the program leaves graphics: the recording sees a change
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.click('#record');
    const video = await download(folder, '.webm');
    const bytes = video ? fs.readFileSync(video) : Buffer.alloc(0);
    check(bytes.length > 100 && bytes.readUInt32BE(0) === 0x1a45dfa3,
          `${label}: the Record button, pressed twice, saves a WebM recording`, `${bytes.length} bytes`);
  } else {
    await page.keyboard.press('b');
  }
  const ended = await page.waitForFunction(() => Module.zelmoraPage.exitCode !== null, { timeout: 20000 })
      .then(() => page.evaluate(() => Module.zelmoraPage.exitCode), () => null);
  check(ended === 0, `${label}: a second key ends the program with exit code 0`, `code ${ended}`);
  check(errors.length === 0, `${label}: no error in the console, from the start to the end`, errors.join('; '));
  await page.close();
  return shown.centre;
}

// The page with its data package missing, cut, or out of reach from file://: the
// page says why, the program never runs.
async function brokenData(browser, server, label) {
  const page = await browser.newPage();
  const address = label.path.startsWith('file:') ? label.path : `http://127.0.0.1:${server.address().port}${label.path}`;
  await page.goto(address, { waitUntil: 'load' });
  const said = await page.waitForFunction((words) => document.getElementById('status').textContent.includes(words),
                                          { timeout: 20000 }, label.says)
      .then(() => true, () => false);
  const state = await page.evaluate(() => ({ status: document.getElementById('status').textContent,
                                             presents: Module.zelmoraPage ? Module.zelmoraPage.presents : 0 }));
  check(said && state.presents === 0, `page: ${label.what} says so and does not start the program`,
        JSON.stringify(state.status));
  await page.close();
}

const data = fs.readFileSync(path.join(site, 'disc', 'disc.data'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zelmora-user-page-'));
const cut = path.join(work, 'cut.data');
fs.writeFileSync(cut, data.subarray(0, data.length - 1));
const broken = [
  { path: '/missing/index.html', what: 'without its data package', says: 'disc.data did not load (HTTP 404' },
  { path: '/cut/index.html', what: 'with its data package cut short', says: 'disc.data is damaged' },
  { path: pathToFileURL(path.join(site, 'disc', 'index.html')).href, what: 'with a data package opened from disk',
    says: 'build the page with SINGLE_FILE' },
];
// The same page under two more names: one whose data package is not there, one whose is cut.
const extra = {};
for (const name of ['index.html', 'disc.js', 'disc.wasm']) {
  for (const folder of ['missing', 'cut']) extra[`/${folder}/${name}`] = path.join(site, 'disc', name);
}
extra['/cut/disc.data'] = cut;
const server = await serveSite(site, extra);
const browser = await launch();
try {
  const folder = path.join(work, 'downloads');
  fs.mkdirSync(folder);
  const served = await play(browser, `http://127.0.0.1:${server.address().port}/disc/`, 'served page', folder);
  const single = await play(browser, pathToFileURL(path.join(site, 'disc-single.html')).href, 'single file from file://');
  check(served !== null && served === single, 'the single-file page shows what the served page shows',
        `${served} and ${single}`);
  for (const c of broken) await brokenData(browser, server, c);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
process.exit(failures() === 0 ? 0 : 1);
