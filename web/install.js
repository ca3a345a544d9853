// Installs the offline worker, so that the game starts and plays without a network after the first
// visit, and lets the phone offer the game for its home screen (the manifest does the rest). It waits for
// the page to have loaded: the worker fetches the whole build again, which must not slow the first start.
(function () {
  if (!('serviceWorker' in navigator)) return;
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('Offline play is not available: ' + error);
    });
  });
})();
