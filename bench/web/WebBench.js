// The browser build's numbers, measured in headless chromium under a phone's emulation, side by side in
// one run with a bare page that draws one canvas frame, printed as a table against their targets:
//   first drawn frame   ms from navigation start to the end of the first animation frame that drew the
//                       whole picture (Module.web.firstDrawn; window.firstDrawn in bare.html), each page
//                       loaded cold in a fresh browser context, median of 5, the game within 2x the bare;
//                       beside it the game's repeat visit, served by its offline worker (not a target)
//   download            each part of the page compressed as a server sends it (gzip -9 and brotli), the
//                       sum under 1.5 MB
//   drag                each animation frame's work (performance.now() around the program's frame, in
//                       Module.web.frameWork) while a finger drags a card under 4x CPU throttling: p99
//                       under 8 ms, so that 60 frames a second hold
//   memory              the JavaScript heap in use plus the WebAssembly memory after a seeded game won by
//                       touch, under 48 MiB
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

const PARTS = ['index.html', 'solitaire.js', 'solitaire.wasm', 'DejaVuSans.ttf'];
const gameDrawn = () => (window.Module && Module.web && Module.web.firstDrawn) || 0;

// The first drawn frame of a page opened in `page`, and when the last of the files the game starts
// from had come in: what is left of the first frame's time is the program's own start (compiling,
// setting up, drawing).
async function drawnAfterOpening(page, url, read) {
  await page.goto(url);
  const ms = await page.waitForFunction(read, { polling: 5, timeout: 30000 }).then((h) => h.jsonValue());
  const fetched = await page.evaluate((parts) => Math.max(0, ...performance.getEntriesByType('resource')
    .filter((e) => parts.includes(new URL(e.name).pathname.slice(1))).map((e) => e.responseEnd)), PARTS);
  return { ms, fetched };
}

// A first visit: a fresh browser context. A repeat visit (`again`), as a player who has the game on the
// home screen starts it: the page opened once before in the same context, its offline worker in
// charge, so the build comes from the worker's cache and the browser may keep the compiled code.
async function firstDrawn(browser, url, read, again = false) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: driver.PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  if (again) {
    await drawnAfterOpening(page, url, read);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((r) => setTimeout(r, 1000))));
  }
  const drawn = await drawnAfterOpening(page, url, read);
  await context.close();
  return drawn;
}

const brotli = (bytes) => zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } });

// Bytes of each part as it is stored, gzipped and brotli-compressed, and their sums.
function downloadSizes(site) {
  const parts = {};
  const total = { raw: 0, gzip: 0, brotli: 0 };
  for (const file of PARTS) {
    const bytes = fs.readFileSync(path.join(site, file));
    parts[file] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length, brotli: brotli(bytes).length };
    for (const k of Object.keys(total)) total[k] += parts[file][k];
  }
  return { parts, total };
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
  if (!won) throw new Error('the seeded game was not won by touch; the page said: ' + page.log.slice(-10).join(' | '));
  const cdp = await page.target().createCDPSession();
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = (await cdp.send('Runtime.getHeapUsage')).usedSize;
  const wasm = await page.evaluate(() => Module.HEAPU8.length);
  await context.close();
  return { won, heapMiB: heap / 1048576, wasmMiB: wasm / 1048576, totalMiB: (heap + wasm) / 1048576 };
}

const kB = (bytes) => (bytes / 1000).toFixed(1) + ' kB';
const row = (what, figure, target, met) => console.log(what.padEnd(34) + figure.padEnd(50) + target.padEnd(14) + (target ? (met ? 'met' : 'MISSED') : ''));

function printTable(first, download, drag, memory) {
  console.log('measure'.padEnd(34) + 'figure'.padEnd(50) + 'target'.padEnd(14) + 'result');
  row('first drawn frame (median of 5)', first.gameMs.toFixed(1) + ' ms (bare page ' + first.bareMs.toFixed(1) + ' ms, ' +
      first.ratio.toFixed(2) + 'x)', '<= 2x bare', first.ratio <= 2);
  row('  the game\'s files all in by', first.fetchedMs.toFixed(1) + ' ms', '');
  row('  a repeat visit (median of 5)', first.repeatMs.toFixed(1) + ' ms (' + (first.repeatMs / first.bareMs).toFixed(2) +
      'x the bare page)', '');
  for (const file of PARTS) {
    const p = download.parts[file];
    row('  ' + file, kB(p.gzip) + ' gzip, ' + kB(p.brotli) + ' br (' + kB(p.raw) + ')', '');
  }
  const smaller = Math.min(download.total.gzip, download.total.brotli);
  row('download, compressed', kB(download.total.gzip) + ' gzip, ' + kB(download.total.brotli) + ' br', '< 1500 kB',
      smaller < 1500000);
  row('drag at 4x CPU throttling', 'p99 ' + drag.p99.toFixed(2) + ' ms, median ' + drag.median.toFixed(2) + ' ms, ' +
      drag.over8ms + ' of ' + drag.frames + ' over 8 ms', 'p99 < 8 ms', drag.p99 < 8);
  row('  the slowest drag frames', drag.slowest.join(', ') + ' ms', '');
  row('memory after a won game', memory.totalMiB.toFixed(1) + ' MiB (JS heap ' + memory.heapMiB.toFixed(1) +
      ', wasm ' + memory.wasmMiB.toFixed(1) + ')', '< 48 MiB', memory.totalMiB < 48);
}

(async () => {
  const server = await driver.startServer(args.site);
  const base = 'http://127.0.0.1:' + server.port;
  fs.copyFileSync(path.join(__dirname, 'bare.html'), path.join(args.site, 'bare.html'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage'] });
  try {
    const bare = [], game = [], repeat = [];
    for (let i = 0; i < 5; ++i) {
      bare.push(await firstDrawn(browser, base + '/bare.html', () => window.firstDrawn || 0));
      game.push(await firstDrawn(browser, base + '/?scene=1', gameDrawn));
    }
    for (let i = 0; i < 5; ++i) repeat.push(await firstDrawn(browser, base + '/?scene=1', gameDrawn, true));
    const first = { bareMs: median(bare.map((b) => b.ms)), gameMs: median(game.map((g) => g.ms)),
                    fetchedMs: median(game.map((g) => g.fetched)), repeatMs: median(repeat.map((g) => g.ms)) };
    first.ratio = first.gameMs / first.bareMs;
    const download = downloadSizes(args.site);
    const drag = await dragWork(browser, base);
    const memory = await memoryAfterGame(browser, base);
    printTable(first, download, drag, memory);
  } finally {
    await browser.close();
    server.stop();
    fs.rmSync(path.join(args.site, 'bare.html'), { force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
