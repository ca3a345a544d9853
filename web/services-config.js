// The page's services. "embedded" keeps the accounts, the leaderboard and the statistics in this
// browser. "hosted" uses the hosted authentication and realtime database: `config` holds the keys of
// the desktop's --services-config file (apiKey and databaseURL at least; oauthClientId, a "Web
// application" client whose redirect address is this site's oauth-return.html, for Google sign-in),
// and `emulators` may send the
// requests to local emulators as the desktop's environment variables do, e.g.
// {FIREBASE_AUTH_EMULATOR_HOST: '127.0.0.1:9099', FIREBASE_DATABASE_EMULATOR_HOST: '127.0.0.1:9000'}.
// ?services=hosted in the address picks the hosted services with this configuration.
window.solitaireServicesConfig = window.solitaireServicesConfig || {
  services: 'embedded',
  config: null,
  emulators: {},
};
