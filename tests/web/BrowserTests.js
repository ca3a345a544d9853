// The browser build played in Debian's chromium, headless, under a phone's emulation (412x915 CSS
// pixels at a pixel ratio of 2.625, touch, a 40 px notch): touches at the points the game's own `where`
// command gives, the page's solitaire.command for everything a script does, IndexedDB for the stored data.
//
// usage: node BrowserTests.js --site DIR --modules DIR --desktop BIN --fixtures DIR [--docs DIR] [--only NAME]
// Serves DIR from a static server it starts on 127.0.0.1 (a free port) and stops by its pid; the desktop
// program BIN gives the deal and the picture the browser must match.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const puppeteer = require(path.resolve(args.modules, 'puppeteer-core'));

const { startServer, openGame, ready, command, dump, where, nextFrames, touchTap, playByTouch, SCREEN } =
  require('./PageDriver');

function desktopDump(seed, extra = []) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'solitaire-web-'));
  const out = execFileSync(args.desktop, ['--headless', '--scene', '1', '--seed', String(seed), '--data-dir', data,
    '--script', '-', ...extra], { input: 'wait 2\ndump\n', stdio: ['pipe', 'pipe', 'ignore'] });
  fs.rmSync(data, { recursive: true, force: true });
  return JSON.parse(String(out).trim().split('\n').pop());
}

const cases = {
  async 'a seeded game is won by touch, and its best time is kept after a reload'(browser, base) {
    const script = fs.readFileSync(path.join(args.fixtures, 'win-seed2.script'), 'utf8').split('\n').filter(Boolean);
    const page = await openGame(browser, base, '?seed=2&scene=1');
    await command(page, 'wait 2');
    await playByTouch(page, script);
    await command(page, 'wait 15');
    const won = await dump(page);
    assert.strictEqual(won.won, true, 'the win panel shows');
    for (const f of won.foundations) assert.strictEqual(f.value, 13);
    assert.ok(won.prefs.besttime !== null, 'a best time is stored');
    await page.evaluate(() => window.solitaire.stored());
    await page.reload();
    await ready(page);
    const again = await dump(page);
    assert.strictEqual(again.prefs.besttime, won.prefs.besttime, 'the best time is there after the reload');
    await page.close();
  },

  async 'an idle table asks for frames only for the clock'(browser, base) {
    const page = await openGame(browser, base, '?seed=7&scene=1');
    await command(page, 'wait 3');
    await new Promise((r) => setTimeout(r, 1500));  // the deal's tweens end in real time too
    await page.evaluate(() => { Module.web.frameWork = []; });
    await new Promise((r) => setTimeout(r, 3000));
    const frames = await page.evaluate(() => Module.web.frameWork.length);
    console.log('     idle frames in 3 s: ' + frames);
    // A frame for each second the clock shows, a few more for its wake-ups; a busy loop makes ~180.
    assert.ok(frames >= 2 && frames <= 12, frames + ' frames in 3 s of an idle table');
    await page.close();
  },

  async 'a drag\'s frames, drawn in damaged pieces, end in the picture drawn whole'(browser, base) {
    const page = await openGame(browser, base, '?seed=7&scene=1');
    await command(page, 'wait 3');
    await new Promise((r) => setTimeout(r, 1500));  // the deal's tweens end in real time too
    const column = (await dump(page)).columns[6];
    const from = await where(page, column[column.length - 1]);
    // The canvas's pixels, kept in the page (they are too many to carry out quickly).
    const shot = (name) => page.evaluate((name) => {
      const c = document.getElementById('canvas');
      window[name] = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    }, name);
    // Over the other columns, then up past the texts of the top of the screen; the finger stays down.
    await page.touchscreen.touchStart(from.x, from.y);
    let differ = -1, pixels = 0;
    for (let round = 0; round < 3 && differ !== 0; ++round) {
      for (let i = 1; i <= 24; ++i) {
        const k = round % 2 ? 24 - i : i;
        await page.touchscreen.touchMove(from.x - 12 * k, from.y - (from.y - 30) * k / 24);
        await nextFrames(page);
      }
      const clock = (await dump(page)).clock;
      await shot('pieces');
      // A resize draws the whole picture again.
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await nextFrames(page);
      await nextFrames(page);
      await shot('whole');
      if ((await dump(page)).clock !== clock) continue;  // the clock ticked between the pictures
      [differ, pixels] = await page.evaluate(() => {
        const { pieces, whole } = window;
        let count = 0;
        for (let i = 0; i < whole.length; i += 4) {
          const d = Math.abs(pieces[i] - whole[i]) + Math.abs(pieces[i + 1] - whole[i + 1]) +
                    Math.abs(pieces[i + 2] - whole[i + 2]);
          if (d > 6) ++count;
        }
        return [count, whole.length / 4];
      });
    }
    await page.touchscreen.touchEnd();
    assert.strictEqual(differ, 0, differ + ' of ' + pixels + ' pixels differ from the picture drawn whole');
    await page.close();
  },

  async 'the same seed deals the same table as the desktop'(browser, base) {
    const page = await openGame(browser, base, '?seed=7&scene=1');
    await command(page, 'wait 2');
    const web = await dump(page);
    const desktop = desktopDump(7);
    for (const key of ['deck', 'columns', 'foundations', 'waste', 'dealCode', 'shuffle'])
      assert.deepStrictEqual(web[key], desktop[key], key);
    await page.close();
  },

  async 'a notch deeper than the letterbox bar becomes the screen\'s safe area, as --safe-area does'(browser, base) {
    // 160 CSS px are 420 backing pixels; the bar above the screen is 239 of them, at 1.0014 backing
    // pixels to a screen pixel: 181 screen pixels are cut.
    const page = await openGame(browser, base, '?seed=7&scene=1', 160);
    await command(page, 'wait 2');
    const web = (await dump(page)).screen;
    const desktop = desktopDump(7, ['--safe-area', '0,0,1080,1739']).screen;
    const flat = desktopDump(7).screen;
    assert.notDeepStrictEqual(desktop.viewport, flat.viewport, 'the cut-out moves the picture');
    web.viewport.forEach((v, i) => assert.ok(Math.abs(v - desktop.viewport[i]) < 0.002, JSON.stringify([web, desktop])));
    assert.strictEqual(web.cullingMask, desktop.cullingMask);
    await page.close();
  },

  async 'the dealt table looks as the desktop draws it'(browser, base) {
    const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'solitaire-shot-')), 'desktop.png');
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'solitaire-web-'));
    execFileSync(args.desktop, ['--scene', '1', '--seed', '7', '--data-dir', data, '--script', '-', '--screenshot', shot],
      { input: 'wait 2\n', stdio: ['pipe', 'ignore', 'ignore'] });
    const page = await openGame(browser, base, '?seed=7&scene=1');
    await command(page, 'wait 2');
    await nextFrames(page);
    const png = 'data:image/png;base64,' + fs.readFileSync(shot).toString('base64');
    // Both pictures as a grid of mean colours over the logical screen; the browser's from its canvas.
    const result = await page.evaluate(async (png, W, H) => {
      const cells = { x: 54, y: 96 };
      function grid(source, sx, sy, sw, sh) {
        const c = document.createElement('canvas');
        c.width = cells.x; c.height = cells.y;
        const g = c.getContext('2d');
        g.imageSmoothingQuality = 'high';
        g.drawImage(source, sx, sy, sw, sh, 0, 0, cells.x, cells.y);
        return g.getImageData(0, 0, cells.x, cells.y).data;
      }
      const canvas = document.getElementById('canvas');
      const scale = Math.min(canvas.width / W, canvas.height / H);
      const ox = Math.floor((canvas.width - W * scale) / 2), oy = Math.floor((canvas.height - H * scale) / 2);
      const web = grid(canvas, ox, oy, W * scale, H * scale);
      const img = new Image();
      img.src = png;
      await img.decode();
      const desktop = grid(img, 0, 0, img.width, img.height);
      let total = 0, far = 0;
      for (let i = 0; i < web.length; i += 4) {
        const d = (Math.abs(web[i] - desktop[i]) + Math.abs(web[i + 1] - desktop[i + 1]) + Math.abs(web[i + 2] - desktop[i + 2])) / 3;
        total += d;
        if (d > 40) ++far;
      }
      return { mean: total / (web.length / 4), far: far / (web.length / 4) };
    }, png, SCREEN.width, SCREEN.height);
    assert.ok(result.mean < 8 && result.far < 0.03, 'the pictures differ: ' + JSON.stringify(result));
    if (args.docs) await page.screenshot({ path: path.join(args.docs, 'web.png') });
    fs.rmSync(data, { recursive: true, force: true });
    await page.close();
  },

  async 'the account screen takes typing from the on-screen keyboard field'(browser, base) {
    const page = await openGame(browser, base, '?scene=2');
    await command(page, 'wait 1');
    await touchTap(page, 'emailLoginField');
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    assert.strictEqual(focused, 'keyboard', 'a focused field focuses the hidden text input');
    await page.keyboard.type('player@example.com');
    await page.keyboard.press('Tab');
    await page.keyboard.type('not the password');
    await nextFrames(page);
    const typed = await dump(page);
    assert.strictEqual(typed.account.fields.emailLoginField, 'player@example.com', JSON.stringify(typed.account.fields));
    await page.keyboard.press('Enter');
    await command(page, 'settle');
    await command(page, 'wait 1');
    const after = await dump(page);
    assert.ok(after.account.labels.warningLoginText, 'the log-in answers: ' + JSON.stringify(after.account.labels));
    await page.close();
  },

  async 'the sign-in screen signs in without an account and shows the leaderboard'(browser, base) {
    const page = await openGame(browser, base, '');
    await command(page, 'wait 1');
    const signin = await dump(page);
    assert.strictEqual(signin.scene, 0);
    assert.strictEqual(signin.signin.user, null, 'nobody is signed in yet');
    await touchTap(page, 'AnonymousSignIn');
    await command(page, 'settle');
    await command(page, 'wait 1');
    const signedIn = await dump(page);
    assert.strictEqual(signedIn.scene, 1, 'the game follows the sign-in');
    assert.strictEqual(signedIn.signin.user.anonymous, true, JSON.stringify(signedIn.signin));
    // The leaderboard by touches: the phone's bar folds it into the "More" list.
    await touchTap(page, 'More');
    await touchTap(page, 'LoadLeaderboard');
    await command(page, 'settle');
    await command(page, 'wait 1');
    const board = (await dump(page)).leaderboard;
    assert.strictEqual(board.shown, true, JSON.stringify(board));
    await page.close();
  },

  async 'a corrupt stored preferences entry starts from defaults and is logged'(browser, base) {
    const page = await openGame(browser, base, '?seed=3&scene=1');
    await command(page, 'button SesEfekti');
    await page.evaluate(() => window.solitaire.stored());
    // The stored file's entry in IndexedDB, overwritten with bytes that are no JSON.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction('FILE_DATA', 'readwrite');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33152, contents: new TextEncoder().encode('{"mute": 1,') },
          '/data/prefs.json');
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }));
    await page.reload();
    await ready(page);
    const state = await dump(page);
    const logged = state.log.map((e) => e.text).find((t) => t.includes('is unreadable'));
    assert.ok(logged, 'the unreadable file is logged: ' + JSON.stringify(state.log));
    assert.strictEqual(state.muted, false, 'the sound is on again, as by default');
    await page.close();
  },
};

(async () => {
  if (!fs.existsSync(path.join(args.site, 'solitaire.wasm'))) {
    console.error('No browser build in ' + args.site + ': run `make web` first');
    process.exit(1);
  }
  const server = await startServer(args.site);
  const base = 'http://127.0.0.1:' + server.port;
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'] });
  let failed = 0;
  try {
    for (const [name, run] of Object.entries(cases)) {
      if (args.only && !name.includes(args.only)) continue;
      // Each case in a context of its own: its own IndexedDB, as on a new phone.
      const context = await browser.createBrowserContext();
      try {
        await run(context, base);
        console.log('ok   ' + name);
      } catch (e) {
        ++failed;
        console.log('FAIL ' + name + '\n     ' + (e && e.stack || e));
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser.close();
    server.stop();
  }
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
