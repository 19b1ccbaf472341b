// What the browser tests share: one line per check, the system Chromium, the
// page's quiet moments and every error the page's console saw.
import puppeteer from 'puppeteer-core';

let failed = 0;
export function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) ++failed;
}
export const failures = () => failed;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function launch(options = {}) {
  const args = ['--headless=new', '--mute-audio', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root without it
  return puppeteer.launch({ executablePath: process.env.ZELMORA_CHROMIUM || '/usr/bin/chromium', args,
                            defaultViewport: { width: 1400, height: 1100 }, ...options });
}

// Every uncaught error and every console error of the page, unfiltered.
export function collectErrors(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(`uncaught: ${error}`));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  return errors;
}

// Waits until the page has shown no new picture for `quietMs`.
export async function settle(page, quietMs = 1200, limitMs = 20000) {
  const start = Date.now();
  let last = -1, since = Date.now();
  while (Date.now() - start < limitMs) {
    const presents = await page.evaluate(() => Module.zelmoraPage.presents);
    if (presents !== last) {
      last = presents;
      since = Date.now();
    } else if (Date.now() - since >= quietMs) {
      return true;
    }
    await sleep(50);
  }
  return false;
}
