// A stand-in for the ad network's ad placement library, served in its place by the browser tests. It
// speaks the same API (adConfig and adBreak through adsbygoogle.push, banner slots as <ins> elements
// answered through data-ad-status) and is steered through window.fakeAdPlacement:
//   fill        a break shows an ad (else it ends at once with noAdPreloaded)
//   bannerFill  a banner slot fills (else it is marked unfilled)
//   readyDelay  milliseconds before onReady; showDelay before an ad shows (a slow fill)
//   breaks      every break asked for: {type, name, status}
//   close()     the player closes the ad on the screen
(function () {
  const fake = Object.assign({ fill: true, bannerFill: true, readyDelay: 0, showDelay: 0, breaks: [] },
                             window.fakeAdPlacement || {});
  window.fakeAdPlacement = fake;
  let showing = null;

  function end(record, request, status) {
    record.status = status;
    if (request.adBreakDone) request.adBreakDone({ breakType: request.type, breakName: request.name,
                                                   breakFormat: 'interstitial', breakStatus: status });
  }

  function adBreak(request) {
    const record = { type: request.type, name: request.name, status: 'pending' };
    fake.breaks.push(record);
    if (!fake.fill || showing) {
      setTimeout(() => end(record, request, showing ? 'frequencyCapped' : 'noAdPreloaded'), 0);
      return;
    }
    showing = { record, request };
    setTimeout(() => {
      const cover = document.createElement('div');
      cover.id = 'fake-ad';
      cover.textContent = 'Fake ad';
      cover.style.cssText = 'position:fixed;inset:0;z-index:100;background:#222;color:#fff';
      document.body.appendChild(cover);
      showing.cover = cover;
      if (request.beforeAd) request.beforeAd();
    }, fake.showDelay);
  }

  fake.close = function () {
    if (!showing || !showing.cover) return false;
    const { record, request, cover } = showing;
    showing = null;
    cover.remove();
    if (request.afterAd) request.afterAd();
    end(record, request, 'dismissed');
    return true;
  };

  function fillSlots() {
    for (const ins of document.querySelectorAll('ins.adsbygoogle:not([data-adsbygoogle-status])')) {
      ins.setAttribute('data-adsbygoogle-status', 'done');
      if (fake.bannerFill) {
        const frame = document.createElement('iframe');
        frame.style.cssText = 'width:100%;height:100%;border:0;background:#ddd';
        ins.appendChild(frame);
      }
      ins.setAttribute('data-ad-status', fake.bannerFill ? 'filled' : 'unfilled');
    }
  }

  function handle(request) {
    if (request && request.type) adBreak(request);
    else if (request && (request.preloadAdBreaks || request.onReady)) {
      if (request.onReady) setTimeout(request.onReady, fake.readyDelay);
    } else setTimeout(fillSlots, 0);
  }

  const queued = Array.isArray(window.adsbygoogle) ? window.adsbygoogle : [];
  window.adsbygoogle = { push: handle, loaded: true };
  for (const request of queued) handle(request);
})();
