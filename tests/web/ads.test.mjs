// The browser's ads over the ad placement API, against the fake library (fake-ad-placement.js) served
// in the network library's place: fills, no fill, a slow fill, the player closing the ad; and the
// game's own ads when the page names no publisher id.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { command, dumpUntil, gameUp, logSays, phonePage, servedBrowser } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const LIBRARY = 'https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js';
const fakeLibrary = await readFile(path.join(here, 'fake-ad-placement.js'), 'utf8');

const served = servedBrowser();

// The game with the page's ads configured by `config` and the fake steered by `fake`; every request
// for the network's library is answered by the fake, and nothing leaves the machine.
async function adsPage(config, fake) {
  const page = await phonePage(served.browser);
  page.libraryRequests = 0;
  // Each test's page fresh from the server: the offline worker an earlier page installed stays out.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().startsWith(LIBRARY)) {
      page.libraryRequests++;
      // The network serves its library for cross-origin loading, as the page asks for it.
      request.respond({ status: 200, contentType: 'text/javascript', body: fakeLibrary,
                        headers: { 'Access-Control-Allow-Origin': '*' } });
    } else if (request.url().startsWith(served.server.url)) {
      request.continue();
    } else {
      request.abort();
    }
  });
  await page.evaluateOnNewDocument((c, f) => {
    window.solitaireAdsConfig = c;
    window.fakeAdPlacement = f;
  }, config, fake);
  await page.goto(served.server.url + '?scene=1&seed=11');
  await gameUp(page);
  return page;
}

const placement = { publisherId: 'ca-pub-0000000000000000', bannerSlot: '1234567890' };
const breaks = (page) => page.evaluate(() => window.fakeAdPlacement.breaks.map((b) => b.type + ':' + b.status));
// The player closes the ad; the game takes the news in its next frame.
async function closeAd(page) {
  const closed = await page.evaluate(() => window.fakeAdPlacement.close());
  await command(page, 'frames 2');
  return closed;
}
const adUp = (page) => page.waitForSelector('#fake-ad', { timeout: 10000 });

// Four new games from the menu, a frame or two apart as a player's presses are: the fourth asks for an
// interstitial.
async function fourNewGames(page) {
  const counted = (await command(page, 'dump')).ads.adCounter;
  for (let i = 0; i < 4; ++i) {
    assert.equal(await command(page, 'button ResetScene'), '');
    await command(page, 'frames 2');
  }
  assert.equal((await command(page, 'dump')).ads.adCounter, counted + 4);
}

test('a filled break covers the game, stops its clock, and closing it hands the game back', async () => {
  const page = await adsPage(placement, { fill: true, bannerFill: true });
  // The preroll comes first; the player closes it.
  await adUp(page);
  assert.equal(await closeAd(page), true);
  assert.deepEqual(await breaks(page), ['preroll:dismissed']);
  await dumpUntil(page, (d) => d.ads.interstitialLoaded);

  // The banner fills, and shows once the ad area has been up 2.5 seconds.
  await page.waitForSelector('ins.adsbygoogle[data-ad-status="filled"]');
  await page.waitForFunction(() => getComputedStyle(document.querySelector('ins.adsbygoogle')).visibility === 'visible',
                             { timeout: 10000 });
  assert.equal((await command(page, 'dump')).ads.adsCanvasActive, true);
  // It lies along the bottom of the game's screen (1080 x 1920, fitted to the page's width), inside the
  // game's ad area, not in the letterbox bar below.
  const slot = await page.$eval('ins.adsbygoogle', (ins) => {
    const r = ins.getBoundingClientRect();
    return { left: r.left, width: r.width, bottom: r.bottom, height: r.height, page: innerHeight };
  });
  const screenBottom = (915 + 412 * 1920 / 1080) / 2;
  assert.ok(Math.abs(slot.bottom - screenBottom) < 1, JSON.stringify(slot));
  assert.ok(Math.abs(slot.width - 412) < 1 && Math.abs(slot.left) < 1, JSON.stringify(slot));
  assert.ok(slot.height > 30 && slot.height < 100, JSON.stringify(slot));

  await fourNewGames(page);
  await adUp(page);
  await logSays(page, 'HandleInterstitialOpened event received');
  assert.deepEqual(await breaks(page), ['preroll:dismissed', 'start:pending']);
  const clock = (await command(page, 'dump')).time;
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await command(page, 'dump')).time, clock, 'the game stands still under the ad');

  assert.equal(await closeAd(page), true);
  await logSays(page, 'HandleInterstitialClosed event received');
  assert.deepEqual(await breaks(page), ['preroll:dismissed', 'start:dismissed']);
  await dumpUntil(page, (d) => d.time > clock);
  assert.equal(page.libraryRequests, 1);
  await page.close();
});

test('no fill: the break is a failed load retried by the ad manager, the banner reports no fill', async () => {
  const page = await adsPage(placement, { fill: false, bannerFill: false });
  await dumpUntil(page, (d) => d.ads.interstitialLoaded);
  await fourNewGames(page);
  await logSays(page, 'HandleInterstitialFailedToLoad event received with message: noAdPreloaded');
  await logSays(page, 'HandleFailedToReceiveAd event received with message: No fill.');
  assert.equal((await command(page, 'dump')).ads.IsInvoked, true, 'a new request in 50 seconds');
  assert.equal(await page.$('#fake-ad'), null);
  assert.ok(!page.gameLog.some((l) => l.includes('HandleInterstitialOpened')));
  await page.close();
});

test('a slow fill: nothing is loaded before the library is ready, the game runs until the ad is up', async () => {
  const page = await adsPage(placement, { fill: true, readyDelay: 4000, showDelay: 1500 });
  assert.equal((await command(page, 'dump')).ads.interstitialLoaded, false);
  await dumpUntil(page, (d) => d.ads.interstitialLoaded);
  await adUp(page);  // the preroll, late
  await closeAd(page);
  await fourNewGames(page);
  const asked = Date.now();
  await adUp(page);
  assert.ok(Date.now() - asked >= 1000, 'the ad came late');
  await logSays(page, 'HandleInterstitialOpened event received');
  await closeAd(page);
  await logSays(page, 'HandleInterstitialClosed event received');
  await page.close();
});

test('without a publisher id the game shows its own ads and asks the network for nothing', async () => {
  for (const publisherId of ['', 'ca-pub-12ab']) {
    const page = await adsPage({ publisherId, bannerSlot: '1' }, {});
    await dumpUntil(page, (d) => d.ads.bannerShown);
    assert.equal(page.libraryRequests, 0, publisherId);
    assert.equal(await page.$('ins.adsbygoogle'), null, publisherId);
    if (publisherId) await logSays(page, 'is not "ca-pub-" and digits');
    await page.close();
  }
});
