// The OAuth 2.0 server of the Google flow: oauth2-mock-server through its library, so that each sign-in
// can be a player of the test's choosing. The browser names the account it signs in with as query
// parameters of the authorization request, `sub`, `name`, `email` and `picture` (a person picking an
// account on the consent page); the ID token issued for that request's code carries them as its claims,
// and so do those of the refresh tokens issued with it.
// Without them the server's own default subject stays.
//
// usage: node oauth-server.mjs MODULES PORT
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, port] = process.argv.slice(2);
const require = createRequire(path.join(modules, 'index.js'));
const { OAuth2Server, Events } = await import(pathToFileURL(require.resolve('oauth2-mock-server')).href);

const chosen = new Map();  // authorization code -> the claims of the account the browser chose
const server = new OAuth2Server();
await server.issuer.keys.generate('RS256');

server.service.on(Events.BeforeAuthorizeRedirect, (redirect, request) => {
  const query = new URL(request.url, 'http://oauth').searchParams;
  const claims = {};
  for (const name of ['sub', 'name', 'email', 'picture']) if (query.has(name)) claims[name] = query.get(name);
  const code = redirect.url.searchParams.get('code');
  if (code && Object.keys(claims).length) chosen.set(code, claims);
});

// The account of an exchange: its code's, or for a refresh that of the exchange that gave the token.
const refreshed = new Map();  // refresh token -> the claims of the account it was issued to
function account(body) {
  if (!body) return undefined;
  return body.code ? chosen.get(body.code) : refreshed.get(body.refresh_token);
}

// Runs for the ID token and the access token of one exchange alike; the account's claims go into both.
server.service.on(Events.BeforeTokenSigning, (token, request) => {
  const claims = account(request.body);
  if (claims) Object.assign(token.payload, claims);
});

// The refresh token issued keeps the account, so that a silent sign-in is the same player again.
server.service.on(Events.BeforeResponse, (response, request) => {
  const claims = account(request.body);
  if (claims && response.body && response.body.refresh_token) refreshed.set(response.body.refresh_token, claims);
});

await server.start(Number(port), '127.0.0.1');
