// The browser build in headless Chromium at a phone's size with touch: the hub, every mode from
// it and back, a flick-soccer launch by touch, the profile across a reload (and a failed write to
// IndexedDB retried), and a headless run's summary line read from the page.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import {
  buttons, drag, launchBrowser, openGame, phone, site, startServer, summary, tagged, tapButton, waitFirstFrame,
  waitFor, waitScene,
} from './game.mjs';
import { pictureStats } from './png.mjs';

const port = Number(process.env.WEB_TEST_PORT || 8089);
const base = `http://127.0.0.1:${port}`;
const small = { ...phone, deviceScaleFactor: 1 }; // the same layout, fewer pixels to draw in software
let server;
let browser;

// The screen shows a scene (not a blank canvas); a scene still fading in gets a few seconds.
async function assertShowsScene(page, what) {
  let stats;
  for (let i = 0; i < 10; i++) {
    stats = pictureStats(Buffer.from(await page.screenshot()));
    if (stats.colours > 20 && stats.topShare < 0.98) return;
    await sleep(500);
  }
  assert.fail(`${what}: the screenshot looks blank (${stats.colours} colours, top ${stats.topShare.toFixed(2)})`);
}

// Back the way a player would: the screen's own back or exit button, else the phone's back key
// (Escape), which opens the pause panel whose "Back to menu" leaves. Until `done(scene)`.
async function goBack(page, done = (scene) => scene === 'Menu') {
  for (let i = 0; i < 10 && !done((await summary(page)).scene); i++) {
    if (!(await tapButton(page, /^(back to menu|back|exit|quit|menu|main menu)$/i)))
      await page.keyboard.press('Escape');
    await sleep(700);
  }
  return (await summary(page)).scene;
}
const backToHub = (page) => goBack(page);

describe('browser build', { timeout: 600000 }, () => {
  before(async () => {
    readFileSync(path.join(site, 'game.wasm')); // built by scripts/build-web.sh
    server = await startServer(port);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.kill();
  });

  it('draws the hub at a phone size with WebGL 2', async () => {
    const page = await openGame(browser, base, 'prefs=:memory:');
    await waitFirstFrame(page);
    await sleep(1000);
    const s = await summary(page);
    assert.equal(s.scene, 'Menu');
    assert.ok(s.frames > 10, `only ${s.frames} frames in a second`);
    assert.ok(page.logs.some((l) => l.includes('OpenGL ES 3.0 (WebGL 2.0')), 'no WebGL 2 context');
    const labels = (await buttons(page)).buttons.map((b) => b.label);
    for (const mode of ['11-a-side match', 'Flick soccer', 'Racing', 'Free play'])
      assert.ok(labels.includes(mode), `the hub has no "${mode}" button: ${labels.join(', ')}`);
    await assertShowsScene(page, 'hub');
    // Turned sideways, the canvas follows: the game draws at the new size.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    const turned = await waitFor(() => buttons(page), (b) => b.width > b.height, 5000);
    assert.ok(Math.abs(turned.width / turned.height - phone.height / phone.width) < 0.02,
      `drawn at ${turned.width}x${turned.height}`);
    await assertShowsScene(page, 'hub turned sideways');
    assert.deepEqual(page.errors, []);
    await page.ctx.close();
  });

  it('reaches every mode from the hub by touch and comes back', async () => {
    const page = await openGame(browser, base, 'prefs=:memory:', { viewport: small });
    await waitFirstFrame(page);
    const modes = (await buttons(page)).buttons.map((b) => b.label)
      .filter((l) => /match|soccer|Racing|Course|Free play|Harbour|Mini-games/.test(l));
    assert.ok(modes.length >= 6, `hub modes: ${modes.join(', ')}`);
    for (const mode of modes) {
      assert.ok(await tapButton(page, mode), `no "${mode}" button on the hub`);
      const s = await waitScene(page, (name) => name !== 'Menu', 15000);
      await sleep(1200);
      await assertShowsScene(page, `${mode} (${s.scene})`);
      assert.equal(await backToHub(page), 'Menu', `no way back to the hub from ${mode} (${s.scene})`);
    }
    assert.deepEqual(page.errors, []);
    await page.ctx.close();
  });

  it('counts a flick-soccer launch made by dragging a disc with a finger', async () => {
    const page = await openGame(browser, base, 'prefs=:memory:&scene=Soccer1', { viewport: small });
    await waitFirstFrame(page);
    // The first match shows how to play; the match holds until the card is closed.
    await waitFor(() => buttons(page), (b) => b.buttons.some((x) => x.label === 'Got it'), 10000);
    await sleep(300);
    assert.ok(await tapButton(page, 'Got it'));
    await waitFor(() => buttons(page), (b) => !b.buttons.some((x) => x.label === 'Got it'), 5000);
    await sleep(500);
    await waitFor(() => tagged(page, 'Player'), (d) => d.length > 0, 10000);
    // The side to play first is the player's: pull a unit back and let go.
    // The units walk to their places first; take one once they stand still.
    let discs = await tagged(page, 'Player');
    for (let i = 0; i < 20; i++) {
      await sleep(250);
      const now = await tagged(page, 'Player');
      const still = now.length > 0 && now.every((d, k) => discs[k] &&
        Math.hypot(d.at[0] - discs[k].at[0], d.at[1] - discs[k].at[1]) < 0.5);
      discs = now;
      if (still) break;
    }
    assert.ok(discs.length > 0, 'no unit of the player on screen');
    const [x, y] = discs[0].at;
    await drag(page, [x, y], [x, Math.min(y + 140, small.height - 5)]);
    await waitFor(async () => page.logs.some((l) => l.startsWith('shoot power')), (v) => v, 5000);
    // The match reports its counts when it ends: leave it by the pause panel.
    assert.notEqual(await goBack(page, (scene) => scene !== 'Soccer1'), 'Soccer1');
    const s = await summary(page);
    assert.equal(s.launches?.Player, 1, JSON.stringify(s.launches));
    await page.ctx.close();
  });

  it('keeps the profile across a reload, retrying a write IndexedDB refused', async () => {
    const context = await browser.createBrowserContext();
    const page = await openGame(browser, base, 'scene=Menu-cx', { viewport: small, context });
    await waitFirstFrame(page);
    await sleep(1500); // the menu's buttons take taps once they are in
    const before = Number((await page.evaluate(() => Module.profile())).PlayerMoney || 0);
    await page.evaluate(() => { Module.failProfileWrites = 2; });
    assert.ok(await tapButton(page, /FREE COINS|FreeCoinsButton/), 'no free-coins button');
    const money = await waitFor(() => page.evaluate(() => Module.profile()),
      (p) => Number(p.PlayerMoney || 0) > before, 10000);
    // Two write-outs fail and are logged; the third (after the pauses) reaches IndexedDB.
    await waitFor(() => page.evaluate(() => Module.profileWrites), (n) => n >= 1, 15000);
    assert.ok(page.logs.some((l) => l.includes('Profile not saved')), 'the failed write was not logged');
    await page.reload({ waitUntil: 'load' });
    await waitFirstFrame(page);
    const kept = await page.evaluate(() => Module.profile());
    assert.equal(kept.PlayerMoney, money.PlayerMoney);
    assert.equal(kept.lastPlayTime, money.lastPlayTime);
    await context.close();
  });

  it('prints a headless run\'s summary line to the console', async () => {
    const page = await openGame(browser, base, 'headless&autoplay&scene=Soccer1&seconds=20&seed=3&prefs=:memory:',
      { viewport: small });
    const line = await waitFor(() => page.evaluate(() => Module.lastSummary || null), (l) => l !== null, 60000);
    const s = JSON.parse(line);
    assert.equal(s.frames, 1200);
    assert.equal(s.autoplay, true);
    assert.ok(Object.values(s.launches).reduce((a, b) => a + b, 0) > 0, line.slice(0, 300));
    assert.ok(page.logs.includes(line), 'the line did not reach the console');
    await page.ctx.close();
  });

  it('trains the computer drivers on a worker thread where the page is isolated', async () => {
    const page = await openGame(browser, base, 'prefs=:memory:&scene=Race', { viewport: small });
    await waitFirstFrame(page);
    assert.equal(await page.evaluate(() => Module.threads && self.crossOriginIsolated), true);
    await waitFor(async () => page.logs.some((l) => l.includes('Training complete')), (v) => v, 60000);
    assert.ok(!page.logs.some((l) => l.includes('between frames')), 'trained on the main thread');
    assert.deepEqual(page.errors, []);
    await page.ctx.close();
  });

  it('trains the computer drivers between frames without threads', async () => {
    const page = await openGame(browser, base, 'prefs=:memory:&scene=Race&nothreads', { viewport: small });
    await waitFirstFrame(page);
    // The brains train a few milliseconds a frame: frames keep coming until they are done.
    const start = (await summary(page)).frames;
    await waitFor(async () => page.logs.some((l) => l.includes('Training complete')), (v) => v, 60000);
    const trainedAt = (await summary(page)).frames;
    assert.ok(page.logs.some((l) => l.includes('between frames')), 'no training between frames');
    assert.ok(trainedAt - start >= 2, `training took ${trainedAt - start} frame(s)`);
    await page.ctx.close();
  });
});
