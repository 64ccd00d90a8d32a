// Drives the browser build in Debian's headless Chromium: starts web/serve.py on a port of its
// own, opens the game at a phone's size with touch, and reads the game's state from the page
// (Module.summary(), Module.buttons(), Module.profile()) rather than from pixels.
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const site = process.env.WEB_SITE || path.join(root, 'build', 'web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

export const phone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };

export async function startServer(port, extra = []) {
  const server = spawn('python3', [path.join(root, 'web', 'serve.py'), '--port', String(port), ...extra, site], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.stdout.once('data', resolve); // it prints the address once it listens
    server.once('exit', (code) => reject(new Error(`serve.py exited (${code})`)));
  });
  return server;
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
  });
}

// A page of the game in a fresh browser profile (its own IndexedDB) unless `context` is given.
export async function openGame(browser, base, query = '', { viewport = phone, context } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  page.logs = [];
  page.errors = [];
  page.on('console', (m) => page.logs.push(m.text()));
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.setViewport(viewport);
  await page.goto(`${base}/?nosw${query ? '&' + query : ''}`, { waitUntil: 'load' });
  page.ctx = ctx;
  return page;
}

export async function waitFirstFrame(page, timeout = 30000) {
  await page.waitForFunction('typeof Module !== "undefined" && Module.firstFrameAt !== undefined', { timeout });
}

export async function summary(page) {
  return JSON.parse(await page.evaluate(() => Module.summary()));
}

export async function waitFor(what, test, timeout = 15000, every = 100) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await what();
    if (test(last)) return last;
    await sleep(every);
  }
  throw new Error(`timed out waiting; last seen: ${JSON.stringify(last).slice(0, 400)}`);
}

export const waitScene = (page, test, timeout) =>
  waitFor(() => summary(page), (s) => test(s.scene), timeout);

// A game point (drawable pixels, origin bottom-left) in the page's CSS pixels.
async function toPage(page, info, x, y) {
  const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
  return [(x / info.width) * w, ((info.height - y) / info.height) * h];
}

export async function buttons(page) {
  return page.evaluate(() => Module.buttons());
}

// Taps (a finger down, held for a few frames, lifted) the on-screen or world button whose label
// matches; false when there is none.
export async function tapButton(page, label) {
  const info = await buttons(page);
  const b = info.buttons.find((x) => (label instanceof RegExp ? label.test(x.label) : x.label === label));
  if (!b) return false;
  const [x, y] = await toPage(page, info, b.x + b.w / 2, b.y + b.h / 2);
  await page.touchscreen.touchStart(x, y);
  await sleep(100);
  await page.touchscreen.touchEnd();
  return true;
}

// A finger drag between two page points, in steps a few frames apart.
export async function drag(page, from, to, steps = 12) {
  await page.touchscreen.touchStart(from[0], from[1]);
  await sleep(60);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
    await sleep(30);
  }
  await sleep(60);
  await page.touchscreen.touchEnd();
}

export async function worldPoint(page, name) {
  const info = await buttons(page);
  const b = info.buttons.find((x) => x.name === name);
  return b ? toPage(page, info, b.x, b.y) : null;
}

// Page points of the active objects tagged `tag`.
export async function tagged(page, tag) {
  const info = await page.evaluate((t) => Module.tagged(t), tag);
  const out = [];
  for (const o of info.objects) out.push({ name: o.name, at: await toPage(page, info, o.x, o.y) });
  return out;
}
