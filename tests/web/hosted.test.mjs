// The page with the hosted services: the authentication service's emulator and the simulator of the
// realtime database (tests/platform/services/rest/database-bridge.cjs), both on 127.0.0.1 and stopped
// by their own pids, reached by the page's fetch across origins as the hosted services are.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { command, dumpUntil, gameUp, logSays, phonePage, servedBrowser, sourceDir } from './browser.mjs';
import PageDriver from './PageDriver.js';

const { playByTouch, touchTap, nextFrames } = PageDriver;
const modules = path.resolve(process.env.SOLITAIRE_TEST_SERVERS || path.join(sourceDir, 'build', 'test-servers'),
                             'node_modules');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'solitaire-hosted-web-'));
const served = servedBrowser();

function bindable(port) {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.once('error', () => resolve(false));
    probe.listen(port, '127.0.0.1', () => probe.close(() => resolve(true)));
  });
}

// A free port below the range the system takes ports from for outgoing connections and for port 0: a
// port of that range could be taken by one of them before the server that is given it starts.
async function freePort() {
  let lowest = 32768;
  try {
    lowest = Number(fs.readFileSync('/proc/sys/net/ipv4/ip_local_port_range', 'utf8').split(/\s+/)[0]);
  } catch {
    // not Linux: its usual range
  }
  const from = Math.max(1024, lowest - 20000);
  for (let tries = 0; tries < 1000; ++tries) {
    const port = from + Math.floor(Math.random() * (lowest - from));
    if (await bindable(port)) return port;
  }
  throw new Error('no free port on 127.0.0.1');
}

function accepts(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => { socket.destroy(); resolve(true); });
    socket.on('error', () => resolve(false));
  });
}

// A node server of its own, stopped by its pid; resolves once it listens on `port`.
async function startNode(name, args, port, env = {}, dir = fs.mkdtempSync(path.join(work, name + '-'))) {
  const log = fs.openSync(path.join(dir, 'server.log'), 'w');
  const child = spawn(process.execPath, args, { cwd: dir, stdio: ['ignore', log, log],
                                                 env: { ...process.env, HOME: dir, TMPDIR: dir, ...env } });
  let ended = false;
  child.on('exit', () => { ended = true; });
  const end = Date.now() + 60000;
  while (!(await accepts(port))) {
    if (ended || Date.now() > end)
      throw new Error(name + ' did not listen: ' + fs.readFileSync(path.join(dir, 'server.log'), 'utf8').slice(-2000));
    await new Promise((r) => setTimeout(r, 100));
  }
  return {
    port,
    stop: () => new Promise((resolve) => {
      if (ended) return resolve();
      child.once('exit', resolve);
      process.kill(child.pid, 'SIGTERM');
    }),
  };
}

async function startAuth() {
  const port = await freePort();
  const dir = fs.mkdtempSync(path.join(work, 'auth-'));
  // Without the ui line the emulator tries a download and dies; the hub and logging ports are free ones.
  fs.writeFileSync(path.join(dir, 'firebase.json'), JSON.stringify({ emulators: {
    auth: { host: '127.0.0.1', port }, hub: { host: '127.0.0.1', port: await freePort() },
    logging: { host: '127.0.0.1', port: await freePort() }, ui: { enabled: false }, singleProjectMode: true } }));
  // Its news of the day from the outside goes to a closed port of this machine.
  const closed = 'http://127.0.0.1:9';
  return startNode('auth', [path.join(modules, 'firebase-tools/lib/bin/firebase.js'), 'emulators:start', '--only',
                            'auth', '--project', 'demo-test'], port,
                   { HTTP_PROXY: closed, HTTPS_PROXY: closed, http_proxy: closed, https_proxy: closed,
                     NO_PROXY: '127.0.0.1,localhost,::1', no_proxy: '127.0.0.1,localhost,::1' }, dir);
}

async function startDatabase(authPort) {
  const port = await freePort();
  return startNode('database', [path.join(sourceDir, 'tests/platform/services/rest/database-bridge.cjs'), modules,
                                String(port), String(await freePort()), 'demo-test', '127.0.0.1:' + authPort,
                                path.join(sourceDir, 'deploy/database.rules.json')], port);
}

const servers = {};
before(async () => {
  servers.auth = await startAuth();
  servers.database = await startDatabase(servers.auth.port);
});
after(async () => {
  await servers.database?.stop();
  await servers.auth?.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

// A page of the game with the hosted services of this test, configured as web/services-config.js does.
// `ports` puts proxies in front of the servers; `extra` adds keys to the configuration (the Google
// sign-in's).
async function hostedPage(query, { authPort = servers.auth.port, databasePort = servers.database.port, extra = {} } = {}) {
  return phonePageIn(await served.browser.createBrowserContext(), query, authPort, databasePort, extra);
}

async function phonePageIn(context, query, authPort, databasePort, extra) {
  const page = await phonePage(context);
  await page.evaluateOnNewDocument((auth, database, extraConfig) => {
    window.solitaireServicesConfig = {
      services: 'hosted',
      config: { apiKey: 'test-key', databaseURL: 'https://demo-test.example.com', ...extraConfig },
      emulators: { FIREBASE_AUTH_EMULATOR_HOST: '127.0.0.1:' + auth, FIREBASE_DATABASE_EMULATOR_HOST: '127.0.0.1:' + database },
    };
  }, authPort, databasePort, extra);
  await page.goto(served.server.url + query);
  await gameUp(page);
  page.context = context;
  return page;
}

// A value of the database simulator, read as a player of its own (the rules let anyone signed in read).
async function databaseValue(at) {
  const signUp = await fetch('http://127.0.0.1:' + servers.auth.port +
                             '/identitytoolkit.googleapis.com/v1/accounts:signUp?key=test-key',
                             { method: 'POST', headers: { 'Content-Type': 'application/json' },
                               body: JSON.stringify({ returnSecureToken: true }) });
  const { idToken } = await signUp.json();
  const answer = await fetch('http://127.0.0.1:' + servers.database.port + '/' + at + '.json?ns=demo-test&auth=' + idToken);
  assert.equal(answer.status, 200, at);
  return answer.json();
}

// The leaderboard's record of player `key` once it holds a best time.
async function storedRecord(key) {
  for (const end = Date.now() + 20000; Date.now() < end; await new Promise((r) => setTimeout(r, 200))) {
    const value = await databaseValue('userssolitare/' + key);
    if (value && typeof value.kullanicizaman === 'number') return value;
  }
  return assert.fail('no best time reached the database for ' + key);
}

// The page cannot wait for an answer inside a command (`settle` would hold its only thread): the
// answers arrive between dumps.
async function until(page, test) {
  try {
    return await dumpUntil(page, test, 20000);
  } catch (e) {
    const last = await command(page, 'dump');
    throw new Error('the page never came to it: scene ' + last.scene + ', ' + JSON.stringify(last.signin) +
                    '\n' + page.gameLog.concat(page.consoleLines).slice(-30).join('\n'));
  }
}

async function type(page, field, text) {
  await touchTap(page, field);
  await page.keyboard.type(text);
  await nextFrames(page);
}

async function passwordSignIn(email, password) {
  return fetch('http://127.0.0.1:' + servers.auth.port +
               '/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword?key=test-key',
               { method: 'POST', headers: { 'Content-Type': 'application/json' },
                 body: JSON.stringify({ email, password, returnSecureToken: true }) });
}

test('a player signs in without an account and is still signed in after a reload', async () => {
  const page = await hostedPage('');
  await command(page, 'wait 1');
  await touchTap(page, 'AnonymousSignIn');
  const signedIn = await until(page, (d) => d.scene === 1 && d.signin.user);
  assert.equal(signedIn.signin.user.anonymous, true, JSON.stringify(signedIn.signin));
  await page.evaluate(() => window.solitaire.stored());
  await page.reload();
  await gameUp(page);
  const again = await until(page, (d) => d.signin && d.signin.user);
  assert.equal(again.signin.user.uid, signedIn.signin.user.uid, 'the kept sign-in');
  // The session's tokens are kept in the data directory, never in the log.
  assert.ok(!page.consoleLines.some((line) => /refresh_?token|idToken/i.test(line)), page.consoleLines.join('\n'));
  await page.context.close();
});

test('answers the page must not take end the sign-in with the desktop\'s failures', async () => {
  // A server in the authentication service's place, answering every request with the case's reply.
  const cases = [
    { name: 'a body past the cap, its length unannounced', status: 200, type: 'application/json', size: 3 << 20,
      logged: 'The authentication service could not be reached: the answer is larger than 2097152 bytes' },
    { name: 'an HTML page', status: 200, type: 'text/html', body: '<html><body>Sign in</body></html>',
      logged: 'The authentication service\'s answer is malformed: no user, tokens or lifetime in the sign-in\'s answer' },
    { name: 'truncated JSON', status: 200, type: 'application/json', body: '{"idToken": "abc", "localId"',
      logged: 'The authentication service\'s answer is malformed' },
  ];
  let reply = cases[0];
  const faulty = http.createServer((request, response) => {
    const headers = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': 'Content-Type' };
    if (request.method === 'OPTIONS') return response.writeHead(204, headers).end();
    response.writeHead(reply.status, { ...headers, 'Content-Type': reply.type });
    if (reply.size) {
      const chunk = Buffer.alloc(64 << 10, 0x20);
      for (let sent = 0; sent < reply.size; sent += chunk.length) response.write(chunk);
    }
    response.end(reply.body || '');
  });
  await new Promise((resolve) => faulty.listen(0, '127.0.0.1', resolve));
  try {
    for (const one of cases) {
      reply = one;
      const page = await hostedPage('', { authPort: faulty.address().port });
      await command(page, 'wait 1');
      await touchTap(page, 'AnonymousSignIn');
      await logSays(page, one.logged, 20000);
      const after = await command(page, 'dump');
      assert.equal(after.scene, 0, one.name + ': nobody is signed in');
      await page.context.close();
    }
  } finally {
    faulty.close();
  }
});

// ---- Google sign-in: the page's popup against the OAuth server of the desktop's tests
// (tests/platform/services/rest/oauth-server.mjs). The account a sign-in ends with is named in the
// authorization address's query, as the desktop tests' browser names it.
const google = {};
before(async () => {
  const port = await freePort();
  google.oauth = await startNode('oauth', [path.join(sourceDir, 'tests/platform/services/rest/oauth-server.mjs'),
                                           modules, String(port)], port);
  // The provider's consent page where a player lingers: it never redirects.
  google.consent = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end('<p>Choose an account</p>');
  });
  await new Promise((resolve) => google.consent.listen(0, '127.0.0.1', resolve));
});
after(async () => {
  google.consent?.close();
  await google.oauth?.stop();
});

function googleConfig(authorize) {
  const oauth = 'http://127.0.0.1:' + google.oauth.port;
  return { oauthClientId: 'web-client', oauthAuthorizeURL: authorize, oauthTokenURL: oauth + '/token' };
}

function googleAccount(account) {
  return googleConfig('http://127.0.0.1:' + google.oauth.port + '/authorize?' + new URLSearchParams(account));
}

// The popup sent to `url`, as the provider's redirect sends it; not waited for, since the game closes
// the popup once the answer is in.
function redirectPopup(popup, url) {
  return popup.evaluate((to) => { location.assign(to); }, url);
}

test('a Google sign-in in a popup ends signed in as the chosen account, still signed in after a reload', async () => {
  const account = { sub: 'g-web-' + Date.now(), name: 'Popup Player', email: 'popup@example.com' };
  const page = await hostedPage('', { extra: googleAccount(account) });
  await command(page, 'wait 1');
  const popup = new Promise((resolve) => page.once('popup', resolve));
  await touchTap(page, 'OnSignIn');
  assert.ok(await popup, 'the sign-in opened a popup');
  const signedIn = await until(page, (d) => d.scene === 1 && d.signin.user);
  assert.equal(signedIn.signin.kullaniciIDnormal, account.sub, JSON.stringify(signedIn.signin));
  assert.equal(signedIn.signin.kullaniciadi, account.name);
  assert.equal(signedIn.signin.user.anonymous, false);
  assert.equal((await page.context.pages()).length, 1, 'the game closed the popup');

  await page.evaluate(() => window.solitaire.stored());
  await page.reload();
  await gameUp(page);
  const again = await until(page, (d) => d.scene === 1 && d.signin.kullaniciIDnormal === account.sub);
  assert.equal(again.signin.kullaniciID, signedIn.signin.kullaniciID, 'the same account of the service');
  // The player's name on the leaderboard is the Google account's.
  await command(page, 'button setscore 95.25');
  assert.equal((await storedRecord(again.signin.kullaniciID)).kullaniciadi, account.name);
  await command(page, 'button LoadLeaderboard');
  const board = (await until(page, (d) => d.leaderboard.shown && d.leaderboard.rows.some((r) => r.name === account.name)))
    .leaderboard;
  assert.ok(board.rows.find((r) => r.name === account.name).time.startsWith('01:35'), JSON.stringify(board.rows));
  assert.ok(!page.consoleLines.some((line) => /refresh_?token|id_?token|code_verifier/i.test(line)),
            page.consoleLines.join('\n'));
  await page.context.close();
});

test('a Google popup closed, a forged, foreign or refused answer: each ends with its failure and the game plays on', async () => {
  const consent = 'http://127.0.0.1:' + google.consent.address().port + '/consent';
  const page = await hostedPage('', { extra: googleConfig(consent) });
  const returnPage = served.server.url + 'oauth-return.html';
  const cases = [
    { name: 'the player closes the popup', end: (popup) => popup.close(), status: 'Canceled' },
    { name: 'an answer of another sign-in', end: (popup) => redirectPopup(popup, returnPage + '?code=forged&state=forged'),
      status: 'Got Error: Error The browser\'s answer does not belong to this sign-in' },
    { name: 'the provider refuses', end: (popup, state) => redirectPopup(popup, returnPage + '?error=server_error&state=' + state),
      status: 'Got Error: Error The sign-in was refused' },
    { name: 'a page of another origin posting a code, then the popup closed',
      end: async (popup, state) => {
        await popup.evaluate((s) => window.opener.postMessage({ type: 'solitaire-google', redirect: { state: s, code: 'foreign' } }, '*'),
                             state);
        await popup.close();
      },
      status: 'Canceled' },
    { name: 'the player denies the consent', end: (popup, state) => redirectPopup(popup, returnPage + '?error=access_denied&state=' + state),
      status: 'Canceled' },
  ];
  await command(page, 'wait 1');
  for (const one of cases) {
    const opened = new Promise((resolve) => page.once('popup', resolve));
    await touchTap(page, 'OnSignIn');
    const popup = await opened;
    await popup.waitForFunction(() => document.body && document.body.textContent.includes('Choose an account'));
    const state = new URL(popup.url()).searchParams.get('state');
    await one.end(popup, state);
    const shown = await until(page, (d) => d.signin.messages.at(-1) !== 'Calling SignIn');
    assert.equal(shown.signin.messages.at(-1), one.status, one.name + ': ' + JSON.stringify(shown.signin.messages));
    assert.equal(shown.scene, 0, one.name + ': nobody is signed in');
    assert.equal(shown.signin.user, null, one.name);
  }
  // Still playable: a sign-in without an account goes on to the game.
  await touchTap(page, 'AnonymousSignIn');
  await until(page, (d) => d.scene === 1 && d.signin.user && d.signin.user.anonymous);
  await page.context.close();
});

test('with the popup blocked the page goes to the provider and finishes the Google sign-in when it is back', async () => {
  const account = { sub: 'g-web-redirect-' + Date.now(), name: 'Redirect Player', email: 'redirect@example.com' };
  const page = await hostedPage('?seed=4', { extra: googleAccount(account) });
  // As a popup blocker answers the page.
  await page.evaluateOnNewDocument(() => { window.open = () => null; });
  await page.reload();
  await gameUp(page);
  await command(page, 'wait 1');
  const visited = [];
  page.on('framenavigated', (frame) => { if (frame === page.mainFrame()) visited.push(frame.url()); });
  await touchTap(page, 'OnSignIn').catch((e) => assert.match(e.message, /context was destroyed|detached/, e.message));
  for (const end = Date.now() + 30000; !(visited.some((u) => u.includes('oauth-return.html')) &&
                                          visited.at(-1).endsWith('?seed=4'));) {
    assert.ok(Date.now() < end, 'the page never came back: ' + visited.join(' '));
    await new Promise((r) => setTimeout(r, 100));
  }
  await gameUp(page);
  const signedIn = await until(page, (d) => d.scene === 1 && d.signin.kullaniciIDnormal === account.sub);
  assert.equal(signedIn.signin.kullaniciadi, account.name);
  await page.context.close();
});

// From a fresh page: signed in without an account, then over the menu to the account screen.
async function toAccountScreen(page) {
  await command(page, 'wait 1');
  await touchTap(page, 'AnonymousSignIn');
  await until(page, (d) => d.scene === 1 && d.signin.user);
  await touchTap(page, 'More');
  await touchTap(page, 'OpenAccount');
  await until(page, (d) => d.scene === 2);
}

// A proxy on 127.0.0.1 in front of one of the servers, for what they never do by themselves: it forwards
// every request, can change the bodies it hands back (`rewrite(path, text)`), and answers the next
// `refusals` requests (all while `refusing`) 401 as a database does a token it takes as expired. It
// counts the requests by path, preflights left out.
async function faultProxy(port, rewrite = (p, text) => text) {
  const proxy = { paths: [], refusals: 0, refusing: false };
  const refusal = '{"error": "Auth token is expired"}';
  proxy.server = http.createServer((request, response) => {
    if (request.method !== 'OPTIONS') {
      proxy.paths.push(request.url);
      if (proxy.refusing || proxy.refusals > 0) {
        proxy.refusals = Math.max(0, proxy.refusals - 1);
        request.resume();
        return response.writeHead(401, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'application/json' })
          .end(refusal);
      }
    }
    const headers = { ...request.headers };
    delete headers['accept-encoding'];  // a body to rewrite comes back as text
    const upstream = http.request({ host: '127.0.0.1', port, method: request.method, path: request.url, headers },
                                  (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => {
        const body = Buffer.from(rewrite(request.url, Buffer.concat(chunks).toString('utf8')), 'utf8');
        const back = { ...answer.headers, 'content-length': body.length };
        delete back['transfer-encoding'];
        response.writeHead(answer.statusCode, back).end(body);
      });
    });
    upstream.on('error', () => response.writeHead(502).end());
    request.pipe(upstream);
  });
  await new Promise((resolve) => proxy.server.listen(0, '127.0.0.1', resolve));
  proxy.port = proxy.server.address().port;
  proxy.count = (part = '') => proxy.paths.filter((p) => p.includes(part)).length;
  proxy.close = () => new Promise((resolve) => proxy.server.close(resolve));
  return proxy;
}

test('a sign-in token that runs out is renewed without the player noticing, and a refusal that stays ends as the desktop\'s failure', async () => {
  // The sign-in's token is given a minute to live, which the game counts as expired, and the database
  // then refuses the first request with the renewed one as expired too.
  const auth = await faultProxy(servers.auth.port, (at, text) => {
    if (!at.includes('accounts:signInWithPassword')) return text;
    try {
      return JSON.stringify({ ...JSON.parse(text), expiresIn: '60' });
    } catch (e) {
      return text;
    }
  });
  const database = await faultProxy(servers.database.port);
  const email = 'expiring-' + Date.now() + '@example.com';
  const account = await fetch('http://127.0.0.1:' + servers.auth.port +
                              '/identitytoolkit.googleapis.com/v1/accounts:signUp?key=test-key',
                              { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                body: JSON.stringify({ email, password: 'secret-1', returnSecureToken: true }) });
  assert.equal(account.status, 200);
  account.localId = (await account.json()).localId;
  try {
    const page = await hostedPage('', { authPort: auth.port, databasePort: database.port });
    await toAccountScreen(page);
    for (const line of ['type emailLoginField ' + email, 'type passwordLoginField secret-1', 'button LoginButton'])
      await command(page, line);
    await until(page, (d) => d.account.user && d.account.user.uid === account.localId);
    await touchTap(page, 'backButton');
    const signedIn = await until(page, (d) => d.scene === 1 && d.signin.kullaniciID);
    const before = database.count();
    database.refusals = 1;
    await command(page, 'button setscore 83.47');
    await logSays(page, 'writenewuser cunku zamanfloatnull', 20000);
    const key = signedIn.signin.kullaniciID;
    const stored = await (async () => {
      for (const end = Date.now() + 20000; Date.now() < end; await new Promise((r) => setTimeout(r, 200))) {
        const value = await databaseValue('userssolitare/' + key);
        if (value && typeof value.kullanicizaman === 'number') return value;
      }
      return assert.fail('no best time reached the database for ' + key);
    })();
    assert.ok(Math.abs(stored.kullanicizaman - 83.47) < 1e-4, JSON.stringify(stored));
    assert.equal(auth.count('securetoken'), 2, 'renewed before use, and once more when refused: ' +
                 auth.paths.join(' '));
    // Without the tokens: what each request asked for.
    const asked = database.paths.slice(before).map((p) => p.replace(/[?&]auth=[^&]*/, ''));
    assert.ok(asked.length >= 3 && asked[1] === asked[0], 'the refused request sent again: ' + asked.join(' '));
    assert.ok(asked.some((p) => p.startsWith('/userssolitare/' + key + '.json?print=silent')), 'the write: ' +
              asked.join(' '));
    const log = page.gameLog.concat(page.consoleLines);
    assert.ok(!log.some((line) => /sign in again|Offline/.test(line)), log.join('\n'));
    assert.equal((await command(page, 'dump')).scene, 1);

    // A refusal that a renewed token does not end is the desktop's named failure; the game plays on.
    database.refusing = true;
    await command(page, 'button LoadLeaderboard');
    await logSays(page, 'was refused: permission denied (HTTP 401: Auth token is expired)', 20000);
    assert.equal((await command(page, 'dump')).scene, 1);
    await page.context.close();
  } finally {
    await auth.close();
    await database.close();
  }
});

// The e-mail player of the next tests, on one page: signed in without an account first, registered on
// the account screen, back to the game to win it, then meeting the stopped servers.
const player = { email: 'web-' + Date.now() + '@example.com', password: 'a good password' };

test('a player registers through the on-screen keyboard, wins a seeded game and sees the time on the leaderboard and in the database', async () => {
  const page = await hostedPage('?seed=2');
  player.page = page;
  await toAccountScreen(page);

  await type(page, 'usernameRegisterField', 'Webby');
  for (const text of [player.email, player.password, player.password]) {
    await page.keyboard.press('Tab');
    await page.keyboard.type(text);
  }
  await page.keyboard.press('Enter');
  await until(page, (d) => d.account.fields.emailRegisterField === '' && d.account.labels.warningRegisterText === '');
  // The account is the authentication service's now: its password signs in there.
  const check = await passwordSignIn(player.email, player.password);
  assert.equal(check.status, 200, await check.text());
  await type(page, 'emailLoginField', player.email);
  await page.keyboard.press('Tab');
  await page.keyboard.type('not the password');
  await page.keyboard.press('Enter');
  const refused = await until(page, (d) => d.account.labels.warningLoginText);
  assert.match(refused.account.labels.warningLoginText, /password/i, JSON.stringify(refused.account.labels));

  await touchTap(page, 'backButton');
  const playing = await until(page, (d) => d.scene === 1 && d.signin.kullaniciID);
  const key = playing.signin.kullaniciID;
  assert.equal(playing.signin.user.anonymous, false, JSON.stringify(playing.signin));
  const script = fs.readFileSync(path.join(sourceDir, 'tests/web/win-seed2.script'), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'));
  await playByTouch(page, script);
  await command(page, 'wait 15');
  await until(page, (d) => d.won === true);
  const stored = await storedRecord(key);
  assert.equal(stored.kullaniciadi, 'Webby', JSON.stringify(stored));

  // The win's ad covers the bar: the menu's operation as a script presses it.
  await command(page, 'button LoadLeaderboard');
  const board = (await until(page, (d) => d.leaderboard.shown && d.leaderboard.rows.length > 0)).leaderboard;
  const row = board.rows.find((r) => r.name === 'Webby');
  assert.ok(row, 'the player\'s row: ' + JSON.stringify(board.rows));
  const seconds = stored.kullanicizaman;
  const shown = String(Math.floor(seconds / 60)).padStart(2, '0') + ':' + String(Math.floor(seconds % 60)).padStart(2, '0');
  assert.ok(row.time.startsWith(shown), row.time + ' shows ' + seconds + ' s');
});

test('the servers stopped mid-game: the game plays on and says the best time is kept', async () => {
  const page = player.page;
  await servers.database.stop();
  await servers.auth.stop();
  await command(page, 'button ResetScene');
  const dealt = await until(page, (d) => d.won === false && d.deck.length > 0);
  await command(page, 'button setscore 1.5');
  const offline = await until(page, (d) => d.signin.messages.some((m) => m.startsWith('Offline')));
  assert.equal(offline.won, false, 'a new game is played: ' + JSON.stringify(dealt.deck.length));
  assert.deepEqual(offline.signin.messages.filter((m) => m.startsWith('Offline')),
                   ['Offline: the best time 00:01:500 is kept and will be uploaded when the leaderboard answers']);
  await page.context.close();
});
