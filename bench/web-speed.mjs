// bench/web.sh's timings: first frame after a page load, and frames a second in three scenes.
import { setTimeout as sleep } from 'node:timers/promises';
import { launchBrowser, openGame, startServer, summary, waitFirstFrame } from '../tests/web/game.mjs';

const port = Number(process.env.WEB_BENCH_PORT || 8087);
const base = `http://127.0.0.1:${port}`;
const desktop = { width: 1280, height: 720, deviceScaleFactor: 1 };
const server = await startServer(port);
const browser = await launchBrowser();
try {
  const loads = [];
  for (let i = 0; i < 3; i++) {
    const page = await openGame(browser, base, 'prefs=:memory:', { viewport: desktop });
    await waitFirstFrame(page);
    loads.push(await page.evaluate(() => Module.firstFrameAt / 1000)); // from navigation start
    await page.ctx.close();
  }
  loads.sort((a, b) => a - b);
  const fps = {};
  for (const scene of ['Menu', 'Match', 'Soccer1']) {
    const page = await openGame(browser, base, `prefs=:memory:&scene=${scene}`, { viewport: desktop });
    await waitFirstFrame(page);
    await sleep(2000);
    const a = await summary(page);
    const t = Date.now();
    await sleep(4000);
    const b = await summary(page);
    fps[scene] = (b.frames - a.frames) / ((Date.now() - t) / 1000);
    await page.ctx.close();
  }
  console.log(`first_frame_s=${loads[1].toFixed(2)} menu_fps=${fps.Menu.toFixed(1)} ` +
    `match_fps=${fps.Match.toFixed(1)} soccer1_fps=${fps.Soccer1.toFixed(1)}`);
} finally {
  await browser.close();
  server.kill();
}
