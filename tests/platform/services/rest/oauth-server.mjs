// The OAuth 2.0 server of the Google flow: oauth2-mock-server through its library, so that each sign-in
// can be a player of the test's choosing. The browser names the account it signs in with as query
// parameters of the authorization request, `sub`, `name`, `email` and `picture` (a person picking an
// account on the consent page); the ID token issued for that request's code carries them as its claims.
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

// Runs for the ID token and the access token of one exchange alike; the code's claims go into both.
server.service.on(Events.BeforeTokenSigning, (token, request) => {
  const code = request.body && request.body.code;
  if (code && chosen.has(code)) Object.assign(token.payload, chosen.get(code));
});

await server.start(Number(port), '127.0.0.1');
