// The installable app: the server's MIME types, the manifest and its icons, and the offline worker
// serving the game with the network cut after the first visit.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { command, dumpUntil, gameUp, phonePage, servedBrowser } from './browser.mjs';

const served = servedBrowser();

test('the server gives the build the types browsers insist on', async () => {
  assert.match(served.server.line, /^Serving .* at http:\/\/127\.0\.0\.1:\d+\/$/);
  const cases = [
    ['solitaire.wasm', 'application/wasm'],
    ['solitaire.js', 'text/javascript'],
    ['manifest.webmanifest', 'application/manifest+json'],
    ['service-worker.js', 'text/javascript'],
    ['icon-192.png', 'image/png'],
  ];
  for (const [file, type] of cases) {
    const response = await fetch(served.server.url + file);
    assert.equal(response.status, 200, file);
    assert.equal(response.headers.get('content-type'), type, file);
  }
});

test('the manifest makes a standalone portrait app with both icons', async () => {
  const page = await phonePage(served.browser);
  await page.goto(served.server.url);
  const manifestUrl = await page.$eval('link[rel="manifest"]', (link) => link.href);
  const manifest = await (await fetch(manifestUrl)).json();
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.equal(manifest.name, 'Solitaire');
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map((icon) => new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve(image.naturalWidth + 'x' + image.naturalHeight);
    image.onerror = () => resolve('broken');
    image.src = icon.src;
  }))), manifest.icons);
  assert.deepEqual(sizes, manifest.icons.map((icon) => icon.sizes));
  assert.deepEqual(sizes, ['192x192', '512x512']);
  await page.close();
});

// The game answers before its first frame has laid out the table, dealt or resumed: wait for the cards.
const tableLaidOut = (page) => dumpUntil(page, (d) => d.columns.some((column) => column.length > 0));

test('after the first visit the game starts and plays with the network cut', async () => {
  const page = await phonePage(served.browser);
  await page.goto(served.server.url + '?scene=1&seed=5');
  await gameUp(page);
  // The worker has cached the build and controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
  const online = await tableLaidOut(page);

  served.server.stop();
  await page.setOfflineMode(true);
  const fromWorker = [];
  page.on('response', (response) => {
    if (response.fromServiceWorker()) fromWorker.push(new URL(response.url()).pathname);
  });
  await page.reload();
  await gameUp(page);
  assert.ok(fromWorker.includes('/solitaire.wasm'), 'served by the worker: ' + fromWorker.join(' '));
  const offline = await tableLaidOut(page);
  assert.deepEqual(offline.columns, online.columns, 'the same seed deals the same game offline');
  assert.ok(offline.columns.length === 7);

  // It plays: a tap on the stock draws a card.
  assert.equal(await command(page, 'tap DeckButton'), '');
  await command(page, 'wait 0.5');
  assert.ok((await command(page, 'dump')).waste.length > 0, 'a card was drawn');
  await page.close();
});
