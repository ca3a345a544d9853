// What the browser tests share: the web build served by scripts/serve-web.py on a free port of
// 127.0.0.1, Debian's chromium driven by puppeteer-core (it downloads no browser), a phone's screen,
// and the game's scripted mode through the page's solitaire.command.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceDir = path.resolve(here, '../..');
// The build tree's install of the driver (cmake/WebApp.cmake installs scripts/web-tests there).
const driver = path.resolve(process.env.SOLITAIRE_BROWSER_DRIVER || path.join(sourceDir, 'build-web', 'browser-driver'));
const require = createRequire(path.join(driver, 'node_modules', '.'));
const puppeteer = require('puppeteer-core');

export const site = process.env.SOLITAIRE_SITE || path.join(sourceDir, 'build-web', 'site');

// Serves `dir` until stop(); resolves once the server listens, with its address.
export function serve(dir = site) {
  const child = spawn('python3', [path.join(sourceDir, 'scripts/serve-web.py'), '--port', '0', dir],
                      { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error('serve-web.py ended with ' + code + ': ' + out)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (found) resolve({ url: found[1], line: out.trim(), stop: () => child.kill() });
    });
  });
}

export function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // The tests run as root, where chromium's sandbox cannot start.
    args: ['--no-sandbox', '--disable-dev-shm-usage'],
  });
}

// A served site and a browser for the tests of one file, started before them and stopped after: the
// returned object has them as `server` and `browser` from then on.
export function servedBrowser() {
  const context = {};
  before(async () => {
    context.server = await serve();
    context.browser = await launch();
  });
  after(async () => {
    await context.browser?.close();
    context.server?.stop();
  });
  return context;
}

// A new tab with a phone's screen: 412 x 915 CSS pixels at 2.625 device pixels each, touch.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/156.0 Mobile Safari/537.36',
  });
  page.consoleLines = [];
  page.gameLog = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  return page;
}

// One scripted-mode line; a dump comes back parsed, and the log lines it brings are kept in
// page.gameLog (each dump has only those written since the one before).
export async function command(page, line) {
  const out = await page.evaluate((l) => window.solitaire.command(l), line);
  if (line !== 'dump') return out;
  const dump = JSON.parse(out);
  page.gameLog.push(...(dump.log || []).map((entry) => entry.text));
  return dump;
}

// Dumps until `test(dump)` holds; resolves with that dump.
export async function dumpUntil(page, test, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const dump = await command(page, 'dump');
    if (test(dump)) return dump;
    if (Date.now() > end) throw new Error('timed out waiting on the dump: ' + JSON.stringify(dump.ads));
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Waits until the game has logged a line containing `text` (what it logs before the first dump, as it
// starts, only reaches the console).
export async function logSays(page, text, timeout = 15000) {
  const said = () => page.gameLog.concat(page.consoleLines).some((line) => line.includes(text));
  try {
    await dumpUntil(page, said, timeout);
  } catch (e) {
    throw new Error('the game never logged "' + text + '"; it logged:\n' + page.gameLog.join('\n'));
  }
}

// Resolves once the game answers a dump.
export async function gameUp(page, timeout = 30000) {
  await page.waitForFunction(() => {
    try {
      return JSON.parse(window.solitaire.command('dump')).scene !== undefined;
    } catch (e) {
      return false;
    }
  }, { timeout, polling: 100 });
}
