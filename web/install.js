// Installs the offline worker, so that the game starts and plays without a network after the first
// visit, and lets the phone offer the game for its home screen (the manifest does the rest).
(function () {
  if (!('serviceWorker' in navigator)) return;
  window.solitaireOffline = navigator.serviceWorker.register('service-worker.js')
    .then(() => navigator.serviceWorker.ready)
    .catch((error) => {
      console.warn('Offline play is not available: ' + error);
      return null;
    });
})();
