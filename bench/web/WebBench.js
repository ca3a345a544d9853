// The browser build's numbers, measured in headless chromium under a phone's emulation, side by side in
// one run with a bare page that draws one canvas frame:
//   first drawn frame   ms from navigation start, the game's page against the bare one (median of 5)
//   download            each part of the page gzip-compressed (as a server sends it), and their sum
//   drag                each frame's work while a card is dragged under 4x CPU throttling: median, p99
//   memory              the JavaScript heap plus the WebAssembly memory after a whole game
//
// usage: node WebBench.js --site DIR --modules DIR --fixtures DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const driver = require('../../tests/web/PageDriver');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const puppeteer = require(path.resolve(args.modules, 'puppeteer-core'));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

async function firstDrawn(browser, url, read) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: driver.PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(url);
  const ms = await page.waitForFunction(read, { polling: 5, timeout: 30000 }).then((h) => h.jsonValue());
  await context.close();
  return ms;
}

function downloadSizes(site) {
  const parts = {};
  for (const file of ['index.html', 'solitaire.js', 'solitaire.wasm', 'solitaire.data'])
    parts[file] = zlib.gzipSync(fs.readFileSync(path.join(site, file)), { level: 9 }).length;
  parts.total = Object.values(parts).reduce((a, b) => a + b, 0);
  return parts;
}

async function dragWork(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await driver.openGame(context, base, '?seed=7&scene=1');
  await driver.command(page, 'wait 2');
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.evaluate(() => { Module.web.frameWork = []; });
  const column = (await driver.dump(page)).columns[6];
  const from = await driver.where(page, column[column.length - 1]);  // the last column's face-up card
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 0; i < 120; ++i) {
    await page.touchscreen.touchMove(from.x - 150 + 100 * Math.cos(i / 10), from.y + 200 + 100 * Math.sin(i / 10));
    await driver.nextFrames(page);
  }
  await page.touchscreen.touchEnd();
  const work = await page.evaluate(() => Module.web.frameWork);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
  const slowest = [...work].sort((a, b) => b - a).slice(0, 5).map((ms) => Math.round(ms * 10) / 10);
  return { frames: work.length, median: median(work), p99: percentile(work, 0.99), over8ms: work.filter((ms) => ms > 8).length,
           slowest, slowAt: work.map((ms, i) => (ms > 8 ? i : -1)).filter((i) => i >= 0).slice(0, 10) };
}

async function memoryAfterGame(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await driver.openGame(context, base, '?seed=2&scene=1');
  const script = fs.readFileSync(path.join(args.fixtures, 'win-seed2.script'), 'utf8').split('\n').filter(Boolean);
  await driver.command(page, 'wait 2');
  await driver.playByTouch(page, script);
  await driver.command(page, 'wait 15');
  const won = (await driver.dump(page)).won;
  const cdp = await page.target().createCDPSession();
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = (await cdp.send('Runtime.getHeapUsage')).usedSize;
  const wasm = await page.evaluate(() => Module.HEAPU8.length);
  await context.close();
  return { won, heapMiB: heap / 1048576, wasmMiB: wasm / 1048576, totalMiB: (heap + wasm) / 1048576 };
}

(async () => {
  const server = await driver.startServer(args.site);
  const base = 'http://127.0.0.1:' + server.port;
  fs.copyFileSync(path.join(__dirname, 'bare.html'), path.join(args.site, 'bare.html'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage'] });
  try {
    const bare = [], game = [];
    for (let i = 0; i < 5; ++i) {
      bare.push(await firstDrawn(browser, base + '/bare.html', () => window.firstDrawn || 0));
      game.push(await firstDrawn(browser, base + '/?scene=1', () => (window.Module && Module.web.firstDrawn) || 0));
    }
    const first = { bareMs: median(bare), gameMs: median(game), ratio: median(game) / median(bare) };
    console.log('first drawn frame: ' + JSON.stringify(first));
    console.log('download (gzip bytes): ' + JSON.stringify(downloadSizes(args.site)));
    console.log('drag at 4x CPU throttling, frame work ms: ' + JSON.stringify(await dragWork(browser, base)));
    console.log('memory after a whole game: ' + JSON.stringify(await memoryAfterGame(browser, base)));
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(path.join(args.site, 'bare.html'), { force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
