// The page's side of the ad placement API for games: loads the network's library, asks for breaks and
// places the banner slot, and hands every answer to the game through the function it connects
// (kind, id, status). The game reads publisherId and bannerSlot from here to choose its ads.
(function () {
  const config = window.solitaireAdsConfig || {};
  const LIBRARY = 'https://pagead2.googlesyndication.com/pagead/js/adsbygoogle.js';
  const publisherId = String(config.publisherId || '');
  let reply = function () {};
  const banners = new Map();

  // The page draws the game's screen scaled to fit the canvas, centred: a slot sits along the bottom of
  // that screen, scaled alike, inside the game's own ad area.
  function fit(ins) {
    const canvas = document.getElementById('canvas') || document.documentElement;
    const box = canvas.getBoundingClientRect();
    const place = ins.solitairePlace;
    const scale = Math.min(box.width / place.screenWidth, box.height / place.screenHeight);
    const width = place.screenWidth * scale;
    const bottom = box.top + (box.height + place.screenHeight * scale) / 2;
    ins.style.left = box.left + (box.width - width) / 2 + 'px';
    ins.style.width = width + 'px';
    ins.style.height = place.height * scale + 'px';
    ins.style.top = bottom - place.height * scale + 'px';
  }
  window.addEventListener('resize', () => banners.forEach(fit));

  window.adsbygoogle = window.adsbygoogle || [];
  const push = (request) => window.adsbygoogle.push(request);

  function loadLibrary() {
    const script = document.createElement('script');
    script.async = true;
    script.crossOrigin = 'anonymous';
    script.src = LIBRARY + '?client=' + encodeURIComponent(publisherId);
    script.setAttribute('data-ad-client', publisherId);
    if (config.testAds) script.setAttribute('data-adbreak-test', 'on');
    // An ad blocker or no network: the game goes on with no ads.
    script.onerror = () => reply('libraryFailed', 0, '');
    document.head.appendChild(script);
  }

  // A press on a banner moves the focus into its frame; coming back to the page is its close.
  let pressedBanner = 0;
  window.addEventListener('blur', () => {
    const frame = document.activeElement;
    for (const [id, ins] of banners) {
      if (frame && frame.tagName === 'IFRAME' && ins.contains(frame)) {
        pressedBanner = id;
        reply('bannerOpened', id, '');
      }
    }
  });
  window.addEventListener('focus', () => {
    if (pressedBanner !== 0) reply('bannerClosed', pressedBanner, '');
    pressedBanner = 0;
  });

  window.solitaireAds = {
    publisherId: publisherId,
    bannerSlot: String(config.bannerSlot || ''),
    connect(answer) { reply = answer; },
    configure() {
      loadLibrary();
      push({ preloadAdBreaks: 'on', sound: 'on', onReady: () => reply('ready', 0, '') });
    },
    adBreak(id, type, name) {
      const request = {
        type: type,
        name: name,
        adBreakDone: (info) => reply('breakDone', id, (info && info.breakStatus) || 'other'),
      };
      // A preroll comes before the game runs: it takes no pause and resume.
      if (type !== 'preroll') {
        request.beforeAd = () => reply('breakStarted', id, '');
        request.afterAd = () => reply('breakEnded', id, '');
      }
      push(request);
    },
    placeBanner(id, slot, height, screenWidth, screenHeight) {
      const ins = document.createElement('ins');
      ins.className = 'adsbygoogle solitaire-banner';
      ins.id = 'solitaire-banner-' + id;
      ins.style.cssText = 'display:block;position:fixed;z-index:10';
      ins.solitairePlace = { height, screenWidth, screenHeight };
      fit(ins);
      ins.setAttribute('data-ad-client', publisherId);
      ins.setAttribute('data-ad-slot', slot);
      ins.setAttribute('data-full-width-responsive', 'true');
      let answered = false;
      new MutationObserver(() => {
        const status = ins.getAttribute('data-ad-status');
        if (answered || !status) return;
        answered = true;
        reply(status === 'filled' ? 'bannerFilled' : 'bannerUnfilled', id, '');
      }).observe(ins, { attributes: true, attributeFilter: ['data-ad-status'] });
      document.body.appendChild(ins);
      banners.set(id, ins);
      push({});
    },
    // Hidden, not removed: the slot keeps its ad.
    showBanner(id, shown) {
      const ins = banners.get(id);
      if (ins) ins.style.visibility = shown ? 'visible' : 'hidden';
    },
    removeBanner(id) {
      const ins = banners.get(id);
      if (ins) ins.remove();
      banners.delete(id);
    },
  };
})();
