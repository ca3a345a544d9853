// The realtime database's REST interface in front of firebase-server, a simulator of the hosted
// database that speaks its client protocol and applies its rules. Requests arrive as the hosted
// service takes them (PATH.json with GET, PUT, PATCH or DELETE, ?auth=ID_TOKEN, orderBy and
// limitToFirst); the token is checked with the authentication emulator's accounts:lookup, and the
// request is carried out through the database SDK as the token's user, so that the rules decide.
//
// usage: node database-bridge.cjs MODULES PORT DATABASE_PORT NAMESPACE AUTH_HOST RULES_FILE
'use strict';

const path = require('path');
const http = require('http');
const fs = require('fs');
const [modules, port, databasePort, namespace, authHost, rulesFile] = process.argv.slice(2);
const load = (name) => require(require.resolve(name, { paths: [modules] }));

const FirebaseServer = load('firebase-server');
const { initializeApp } = load('firebase/app');
const database = load('firebase/database');

const rules = JSON.parse(fs.readFileSync(rulesFile, 'utf8'));
const simulator = new FirebaseServer({ port: Number(databasePort), address: '127.0.0.1' }, namespace + '.firebaseio.test', {});
simulator.setRules(rules);

// One SDK client per user, signed in to the simulator with an unsigned token naming the user.
const clients = new Map();
function clientFor(uid) {
  if (!clients.has(uid)) {
    const app = initializeApp({ databaseURL: `http://127.0.0.1:${databasePort}?ns=${namespace}`, projectId: 'demo-test' }, 'user-' + uid);
    const db = database.getDatabase(app);
    database.connectDatabaseEmulator(db, '127.0.0.1', Number(databasePort), { mockUserToken: { sub: uid, user_id: uid } });
    clients.set(uid, db);
  }
  return clients.get(uid);
}

function lookUp(idToken) {
  return new Promise((resolve) => {
    const [host, authPort] = authHost.split(':');
    const body = JSON.stringify({ idToken });
    const request = http.request({ host, port: Number(authPort), method: 'POST', path: '/identitytoolkit.googleapis.com/v1/accounts:lookup?key=bridge',
                                   headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body) } }, (response) => {
      let text = '';
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => {
        try {
          const users = JSON.parse(text).users;
          resolve(response.statusCode === 200 && users && users.length ? users[0].localId : null);
        } catch (e) {
          resolve(null);
        }
      });
    });
    request.on('error', () => resolve(null));
    request.end(body);
  });
}

// Where the rules index the children of `at` (a path without slashes at the ends).
function indexed(at, child) {
  let node = rules.rules;
  for (const key of at.split('/').filter(Boolean)) {
    node = node && (node[key] !== undefined ? node[key] : node[Object.keys(node).find((k) => k.startsWith('$'))]);
  }
  const index = node && node['.indexOn'];
  return Array.isArray(index) ? index.includes(child) : index === child;
}

// Pages of any origin may call it, as they may call the hosted database.
const CORS = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Methods': 'GET, PUT, PATCH, DELETE',
               'Access-Control-Allow-Headers': 'Content-Type' };

function answer(response, status, value) {
  const text = value === undefined ? '' : JSON.stringify(value);
  response.writeHead(status, { 'Content-Type': 'application/json', ...CORS });
  response.end(text);
}

function read(db, at, params) {
  return new Promise((resolve, reject) => {
    let target = database.ref(db, at || undefined);
    const constraints = [];
    if (params.has('orderBy')) {
      const by = JSON.parse(params.get('orderBy'));
      constraints.push(by === '$key' ? database.orderByKey() : database.orderByChild(by));
    }
    if (params.has('limitToFirst')) constraints.push(database.limitToFirst(Number(params.get('limitToFirst'))));
    if (constraints.length) target = database.query(target, ...constraints);
    database.onValue(target, (snapshot) => resolve(snapshot.val()), reject, { onlyOnce: true });
  });
}

async function handle(request, response, body) {
  const url = new URL(request.url, 'http://bridge');
  if (!url.pathname.endsWith('.json')) return answer(response, 404, { error: 'Not found' });
  const at = decodeURIComponent(url.pathname.slice(1, -'.json'.length)).replace(/\/+$/, '');
  const params = url.searchParams;
  const token = params.get('auth');
  const uid = token ? await lookUp(token) : null;
  if (token && !uid) return answer(response, 401, { error: 'Auth token is expired' });
  if (!uid) return answer(response, 401, { error: 'Permission denied' });
  if (params.has('orderBy')) {
    const by = JSON.parse(params.get('orderBy'));
    if (by !== '$key' && !indexed(at, by))
      return answer(response, 400, { error: `Index not defined, add ".indexOn": "${by}", for path "/${at}", to the rules` });
  }
  const db = clientFor(uid);
  const silent = params.get('print') === 'silent';
  try {
    if (request.method === 'GET') return answer(response, 200, await read(db, at, params));
    if (request.method === 'DELETE') {
      await database.remove(database.ref(db, at || undefined));
      return silent ? answer(response, 204) : answer(response, 200, null);
    }
    let value;
    try {
      value = JSON.parse(body);
    } catch (e) {
      return answer(response, 400, { error: 'Invalid data; couldn\'t parse JSON object, array, or value.' });
    }
    if (request.method === 'PUT') await database.set(database.ref(db, at || undefined), value);
    else if (request.method === 'PATCH') await database.update(database.ref(db, at || undefined), value);
    else return answer(response, 405, { error: 'Method not allowed' });
    return silent ? answer(response, 204) : answer(response, 200, value);
  } catch (e) {
    const denied = String(e && (e.code || e.message)).toUpperCase().includes('PERMISSION');
    return answer(response, denied ? 401 : 500, { error: denied ? 'Permission denied' : String(e && e.message) });
  }
}

http.createServer((request, response) => {
  let body = '';
  request.on('data', (chunk) => { body += chunk; });
  request.on('end', () => {
    if (request.method === 'OPTIONS') return answer(response, 204);
    handle(request, response, body).catch((e) => answer(response, 500, { error: String(e) }));
  });
}).listen(Number(port), '127.0.0.1');
