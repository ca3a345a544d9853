// Drives the browser build's page under a phone's emulation (412x915 CSS pixels at a pixel ratio of 2.625,
// touch, a 40 px notch): opens the game, runs script lines through solitaire.command, and touches the
// points the game's own `where` command gives. Used by the browser tests and the browser benchmark.
'use strict';
const path = require('path');
const { spawn } = require('child_process');

const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const NOTCH_PX = 40;
const SCREEN = { width: 1080, height: 1920 }; // the game's logical screen, as on the desktop

async function startServer(dir) {
  const server = spawn(process.execPath, [path.join(__dirname, 'StaticServer.js'), dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(String(d).trim()));
    server.once('exit', (code) => reject(new Error('the static server ended with ' + code)));
  });
  return { port, stop: () => process.kill(server.pid) };
}

// A page of the game at QUERY, ready for commands, with a notch of `notch` CSS px and its log collected.
async function openGame(browser, base, query, notch = NOTCH_PX) {
  const page = await browser.newPage();
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('pageerror: ' + e.message));
  await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.evaluateOnNewDocument((notch) => {
    document.addEventListener('DOMContentLoaded', () =>
      document.documentElement.style.setProperty('--safe-area-top', notch + 'px'));
  }, notch);
  await page.goto(base + '/' + query);
  await ready(page);
  return page;
}

async function ready(page) {
  await page.waitForFunction(() => {
    try { window.solitaire.command('frames 0'); return true; } catch (e) { return false; }
  }, { timeout: 30000, polling: 100 });
}

const command = (page, line) => page.evaluate((l) => window.solitaire.command(l), line);
async function dump(page) {
  const text = await command(page, 'dump');
  try {
    return JSON.parse(text);
  } catch (e) {
    throw new Error('the dump is no JSON: "' + text.slice(0, 200) + '"; the page said: ' + page.log.slice(-10).join(' | '));
  }
}

// The CSS point of a screen point (lower-left origin), through the page's letterboxing.
async function cssPoint(page, screenPoint) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { bw: c.width, bh: c.height, cssWidth: r.width };
  });
  const scale = Math.min(box.bw / SCREEN.width, box.bh / SCREEN.height);
  const offX = Math.floor((box.bw - SCREEN.width * scale) / 2);
  const offY = Math.floor((box.bh - SCREEN.height * scale) / 2);
  const ratio = box.bw / box.cssWidth;
  return { x: (offX + screenPoint.x * scale) / ratio, y: (offY + (SCREEN.height - screenPoint.y) * scale) / ratio };
}

async function where(page, name) {
  return cssPoint(page, JSON.parse(await command(page, 'where ' + name)));
}

// A tap and a drag as a finger makes them; frames run from the page's own loop in between.
const nextFrames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
async function touchTap(page, name) {
  const p = await where(page, name);
  await page.touchscreen.touchStart(p.x, p.y);
  await nextFrames(page);
  await page.touchscreen.touchEnd();
  await nextFrames(page);
}
async function touchDrag(page, name, target) {
  const from = await where(page, name);
  const to = await where(page, target);
  await page.touchscreen.touchStart(from.x, from.y);
  await nextFrames(page);
  for (let i = 1; i <= 8; ++i) {
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
    await nextFrames(page);
  }
  await page.touchscreen.touchEnd();
  await nextFrames(page);
}

// Each line of a tap/drag/wait script: gestures by touch, waits through the page's script command.
async function playByTouch(page, script) {
  for (const line of script) {
    const [verb, ...rest] = line.split(' ');
    if (verb === 'tap') await touchTap(page, rest[0]);
    else if (verb === 'drag') await touchDrag(page, rest[0], rest[1]);
    else await command(page, line);
  }
}

module.exports = { PHONE, SCREEN, startServer, openGame, ready, command, dump, where, nextFrames, touchTap,
                   touchDrag, playByTouch };
