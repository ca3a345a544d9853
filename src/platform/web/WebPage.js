// The page's side of the browser backend (src/platform/web): the canvas, its pictures and text, pointer,
// keyboard and clipboard events, sound and the stored data. Bundled in front of the program; the C++
// side reaches it through Module.web.
Module.web = (function () {
  const FONT = 'DejaVu Sans';
  let canvas = null, ctx = null, input = null, probe = null, self = 0;
  let bounds = null; // the canvas's place on the page, read again when the page is resized
  // What is being drawn: the whole canvas or the damaged area, narrowed by a clip. Pictures and fills
  // are cut to it by hand, which draws the same pixels as a canvas clip without its cost; text alone
  // needs a real clip.
  let areaX = 0, areaY = 0, areaW = 0, areaH = 0;
  const areas = new Int32Array(16); // the areas a clip narrowed, to go back to
  let areaDepth = 0;
  const lineWidths = []; // of the text being drawn, kept from text to text
  let audio = null;
  const images = new Map(); // id -> canvas holding the picture at the size it is drawn
  const tinted = new Map(); // id * 2^24 + rgb -> canvas of that picture multiplied by the colour
  const TINT_KEY = 0x1000000;
  // A frame builds no strings: the colours and fonts it sets are made once each.
  const colours = new Map(); // rgba as one number -> CSS colour
  const fonts = new Map(); // px * 2 + bold -> CSS font
  const sounds = new Map(); // clip key -> AudioBuffer
  let nextImage = 1;
  let frameRequested = false, timer = 0;
  let syncing = false, syncAgain = false, storeQueued = false;

  function store() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('[error] Cannot store the data: ' + error);
      if (syncAgain) { syncAgain = false; store(); }
    });
  }

  function cssColor(r, g, b, a) {
    const key = ((r << 24) | (g << 16) | (b << 8) | a) >>> 0;
    let colour = colours.get(key);
    if (colour === undefined) {
      colour = 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
      colours.set(key, colour);
    }
    return colour;
  }
  function font(px, bold) {
    const key = px * 2 + (bold ? 1 : 0);
    let name = fonts.get(key);
    if (name === undefined) {
      name = (bold ? 'bold ' : '') + px + 'px "' + FONT + '"';
      fonts.set(key, name);
    }
    return name;
  }

  function setArea(x, y, w, h) { areaX = x; areaY = y; areaW = Math.max(0, w); areaH = Math.max(0, h); }
  function wholeArea() { return areaX === 0 && areaY === 0 && areaW === canvas.width && areaH === canvas.height; }

  // Lines as the desktop wraps them: at blanks, a word longer than the width on a line of its own.
  function wrap(text, width) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      if (width <= 0) { lines.push(paragraph); continue; }
      let line = '';
      for (const word of paragraph.split(' ')) {
        const tried = line ? line + ' ' + word : word;
        if (line && ctx.measureText(tried).width > width) { lines.push(line); line = word; }
        else line = tried;
      }
      lines.push(line);
    }
    return lines;
  }

  // A canvas off the page where the browser has them (cheaper to make and fill than an element).
  function picture(w, h) {
    if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
    const c = document.createElement('canvas');
    c.width = w; c.height = h;
    return c;
  }

  function tint(id, r, g, b) {
    const key = id * TINT_KEY + ((r << 16) | (g << 8) | b);
    let out = tinted.get(key);
    if (out) return out;
    const source = images.get(id);
    out = picture(source.width, source.height);
    const c = out.getContext('2d');
    c.drawImage(source, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = cssColor(r, g, b, 255);
    c.fillRect(0, 0, out.width, out.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(source, 0, 0);
    tinted.set(key, out);
    return out;
  }

  function stretch(id, w, h) {
    const source = images.get(id);
    if (!source) return;  // dropped meanwhile
    const drawn = picture(w, h);
    const dc = drawn.getContext('2d');
    dc.imageSmoothingQuality = 'low';
    dc.drawImage(source, 0, 0, w, h);
    images.set(id, drawn);
  }

  // One function for every frame: a new one each time would be garbage.
  function animationFrame(now) {
    frameRequested = false;
    const start = performance.now();
    Module._web_frame(self, now / 1000);
    const end = performance.now();
    if (web.began && !web.firstDrawn) web.firstDrawn = end;
    if (web.frameWork) web.frameWork.push(end - start);
  }

  function safeInsets() {
    const s = getComputedStyle(probe);
    return [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(parseFloat);
  }

  const web = {
    // For the benchmarks: when the first frame's picture was complete (ms from navigation start), and,
    // while it is an array, each frame's work in ms.
    firstDrawn: 0,
    began: false,
    frameWork: null,
    // The canvas and the hidden field the on-screen keyboard types into; events go to the program.
    attach: function (window_) {
      self = window_;
      canvas = document.getElementById('canvas');
      ctx = canvas.getContext('2d', { alpha: false });
      input = document.getElementById('keyboard');
      probe = document.getElementById('safe-area');
      const pointer = (kind) => (e) => {
        e.preventDefault();
        if (kind === 0) { web.unlockSound(); if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId); }
        // The kept bounds: reading them here would lay the page out on every move.
        const dpr = canvas.width / Math.max(bounds.width, 1);
        Module._web_pointer(self, kind, e.pointerId, e.isPrimary ? 1 : 0, (e.clientX - bounds.left) * dpr,
                            (e.clientY - bounds.top) * dpr);
      };
      canvas.addEventListener('pointerdown', pointer(0));
      canvas.addEventListener('pointermove', pointer(1));
      canvas.addEventListener('pointerup', pointer(2));
      canvas.addEventListener('pointercancel', pointer(2));
      const resized = () => { web.fit(); Module._web_resized(self); };
      window.addEventListener('resize', resized);
      window.addEventListener('orientationchange', resized);
      input.addEventListener('keydown', (e) => {
        const handled = web.withString(e.key, (ptr) =>
          Module._web_key(self, ptr, (e.ctrlKey || e.metaKey) ? 1 : 0, e.shiftKey ? 1 : 0));
        if (handled) e.preventDefault();
      });
      input.addEventListener('input', () => {
        if (input.value) web.withString(input.value, (ptr) => Module._web_text(self, ptr));
        input.value = '';
      });
      input.addEventListener('paste', (e) => {
        const text = e.clipboardData ? e.clipboardData.getData('text') : '';
        if (text) web.withString(text, (ptr) => Module._web_paste(self, ptr));
        e.preventDefault();
      });
      web.fit();
    },
    withString: function (text, use) {
      const size = lengthBytesUTF8(text) + 1;
      const ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      try { return use(ptr); } finally { _free(ptr); }
    },
    // The canvas fills the page, its backing store at the device's pixel ratio.
    fit: function () {
      bounds = canvas.getBoundingClientRect();
      const dpr = window.devicePixelRatio || 1;
      canvas.width = Math.max(1, Math.round(bounds.width * dpr));
      canvas.height = Math.max(1, Math.round(bounds.height * dpr));
    },
    width: function () { return canvas.width; },
    height: function () { return canvas.height; },
    // The cut-out's insets in backing pixels, top, right, bottom, left.
    inset: function (side) {
      return safeInsets()[side] * canvas.width / Math.max(bounds.width, 1);
    },
    begin: function () {
      web.began = true;
      web.beginArea(0, 0, canvas.width, canvas.height);
    },
    beginArea: function (x, y, w, h) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      areaDepth = 0;
      setArea(x, y, w, h);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(x, y, w, h);
    },
    clip: function (x, y, w, h) {
      const at = areaDepth++ * 4;
      areas[at] = areaX; areas[at + 1] = areaY; areas[at + 2] = areaW; areas[at + 3] = areaH;
      const x0 = Math.max(x, areaX), y0 = Math.max(y, areaY);
      setArea(x0, y0, Math.min(x + w, areaX + areaW) - x0, Math.min(y + h, areaY + areaH) - y0);
    },
    unclip: function () {
      const at = --areaDepth * 4;
      setArea(areas[at], areas[at + 1], areas[at + 2], areas[at + 3]);
    },
    fill: function (x, y, w, h, r, g, b, a) {
      const x0 = Math.max(x, areaX), y0 = Math.max(y, areaY);
      const x1 = Math.min(x + w, areaX + areaW), y1 = Math.min(y + h, areaY + areaH);
      if (x1 <= x0 || y1 <= y0) return;
      ctx.globalAlpha = 1;
      ctx.fillStyle = cssColor(r, g, b, a);
      ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
    },
    // A picture from straight RGBA bytes; returns its id. One drawn larger than it is (the felt, the
    // bar's panel) is stretched by each draw until, after the frame, a copy at the drawn size is made
    // once (bilinear, as the program grows pictures, but in the browser's own code): the first frame
    // need not wait for a screen-sized copy, and later frames copy instead of stretching.
    image: function (ptr, w, h, drawnW, drawnH) {
      const c = picture(w, h);
      // putImageData copies the bytes at once: a view on the program's memory needs no copy of its own.
      c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h), 0, 0);
      const id = nextImage++;
      images.set(id, c);
      if (drawnW !== w || drawnH !== h) setTimeout(() => stretch(id, drawnW, drawnH), 0);
      return id;
    },
    dropImage: function (id) {
      images.delete(id);
      for (const key of tinted.keys()) if (Math.floor(key / TINT_KEY) === id) tinted.delete(key);
    },
    // The part of the picture inside the area: the source's matching part (mirrored where flipped) drawn
    // onto it.
    draw: function (id, x, y, w, h, flipX, flipY, r, g, b, a) {
      const x0 = Math.max(x, areaX), y0 = Math.max(y, areaY);
      const x1 = Math.min(x + w, areaX + areaW), y1 = Math.min(y + h, areaY + areaH);
      if (x1 <= x0 || y1 <= y0) return;
      const source = (r & g & b) === 255 ? images.get(id) : tint(id, r, g, b);
      if (!source) return;
      const kx = source.width / w, ky = source.height / h;
      const sx = (flipX ? x + w - x1 : x0 - x) * kx, sy = (flipY ? y + h - y1 : y0 - y) * ky;
      const sw = (x1 - x0) * kx, sh = (y1 - y0) * ky;
      ctx.globalAlpha = a / 255;
      if (flipX || flipY) {
        ctx.save();
        ctx.translate(flipX ? x0 + x1 : 0, flipY ? y0 + y1 : 0);
        ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
        ctx.drawImage(source, sx, sy, sw, sh, x0, y0, x1 - x0, y1 - y0);
        ctx.restore();
      } else {
        ctx.drawImage(source, sx, sy, sw, sh, x0, y0, x1 - x0, y1 - y0);
      }
      ctx.globalAlpha = 1;
    },
    lineHeight: function (px) { return Math.round(px * 1.164); },
    measure: function (ptr, px, bold) {
      ctx.font = font(px, bold);
      return Math.round(ctx.measureText(UTF8ToString(ptr)).width);
    },
    // Text in its box: wrapped to the box's width when wrap is set, aligned (0 left, 1 centre, 2 right;
    // vertically 0 top, 1 middle, 2 bottom).
    text: function (ptr, px, bold, wrapWidth, align, x, y, w, h, valign, r, g, b, a) {
      if (areaW <= 0 || areaH <= 0) return;
      const clipped = !wholeArea();
      if (clipped) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(areaX, areaY, areaW, areaH);
        ctx.clip();
      }
      ctx.font = font(px, bold);
      ctx.textBaseline = 'top';
      ctx.globalAlpha = 1;
      ctx.fillStyle = cssColor(r, g, b, a);
      const lines = wrap(UTF8ToString(ptr), wrapWidth);
      const lineHeight = web.lineHeight(px);
      const height = lines.length * lineHeight;
      let top = y;
      if (valign === 1) top += Math.round((h - height) / 2);
      if (valign === 2) top += h - height;
      let widest = 0;
      for (let i = 0; i < lines.length; ++i) {
        lineWidths[i] = ctx.measureText(lines[i]).width;
        widest = Math.max(widest, lineWidths[i]);
      }
      let left = x;
      if (align === 1) left += Math.round((w - widest) / 2);
      if (align === 2) left += w - widest;
      for (let i = 0; i < lines.length; ++i) {
        const lw = lineWidths[i];
        let lx = left;
        if (align === 1) lx += (widest - lw) / 2;
        if (align === 2) lx += widest - lw;
        ctx.fillText(lines[i], lx, top + i * lineHeight + px * 0.06);
      }
      if (clipped) ctx.restore();
    },
    // Frames come from requestAnimationFrame, asked for only when one is due.
    requestFrame: function () {
      if (timer) { clearTimeout(timer); timer = 0; }
      if (frameRequested) return;
      frameRequested = true;
      requestAnimationFrame(animationFrame);
    },
    whenIdle: function () {
      const later = window.requestIdleCallback || ((work) => setTimeout(work, 0));
      later(() => Module._web_idle(self));
    },
    wakeIn: function (seconds) {
      if (timer) clearTimeout(timer);
      timer = setTimeout(() => { timer = 0; web.requestFrame(); }, Math.max(1, Math.ceil(seconds * 1000)));
    },
    now: function () { return performance.now() / 1000; },
    focusKeyboard: function (on) {
      if (on) input.focus({ preventScroll: true }); else input.blur();
    },
    copy: function (ptr) {
      const text = UTF8ToString(ptr);
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
    },
    // Browsers let sound start only from a player's gesture.
    unlockSound: function () {
      if (!audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio = new Context();
      }
      if (audio.state === 'suspended') audio.resume();
    },
    canPlay: function () { return audio !== null && audio.state === 'running'; },
    play: function (key, ptr, count, rate, volume) {
      let buffer = sounds.get(key);
      if (!buffer) {
        buffer = audio.createBuffer(1, count, rate);
        const samples = new Int16Array(HEAPU8.buffer, ptr, count);
        const out = buffer.getChannelData(0);
        for (let i = 0; i < count; ++i) out[i] = samples[i] / 32768;
        sounds.set(key, buffer);
      }
      const source = audio.createBufferSource();
      const gain = audio.createGain();
      gain.gain.value = volume;
      source.buffer = buffer;
      source.connect(gain).connect(audio.destination);
      source.start();
    },
    // The data directory lives in IndexedDB: loaded before the program starts, and stored again after
    // every change to a file in it (the atomic writes' renames, the database's own writes), once the
    // program has finished what it is doing.
    mountData: function (dir, database) {
      FS.mkdir(dir);
      FS.mount(IDBFS, {}, dir);
      addRunDependency('data');
      let loading = true;  // the files read in are no change to store
      database.then((db) => {
        // The database the page opened as it opened (index.html); should it not be the one the file
        // system expects, the file system opens its own.
        if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
          IDBFS.dbs[dir] = db;
        else if (db)
          db.close();
        FS.syncfs(true, (error) => {
          loading = false;
          if (error) console.error('[error] Cannot read the stored data: ' + error);
          removeRunDependency('data');
        });
      });
      const inside = (path) => typeof path === 'string' && path.startsWith(dir + '/');
      for (const name of ['write', 'rename', 'unlink', 'rmdir']) {
        const original = FS[name];
        FS[name] = function (target) {
          const result = original.apply(this, arguments);
          if (!loading && inside(typeof target === 'string' ? target : target && target.path)) web.storeData();
          return result;
        };
      }
    },
    storeData: function () {
      if (storeQueued) return;
      storeQueued = true;
      setTimeout(() => { storeQueued = false; store(); }, 0);
    },
    // Resolves once every change so far is in IndexedDB.
    stored: function () {
      return new Promise((resolve) => {
        const check = () => (storeQueued || syncing || syncAgain) ? setTimeout(check, 10) : resolve();
        check();
      });
    },
    // The frames start once the font is in: text drawn before would be in another face. The page asked
    // for it as it opened (index.html).
    loadFonts: function () {
      solitaireStart.font
        .then((faces) => { if (!faces.length) throw new Error('no face of ' + FONT); })
        .catch((e) => console.error('[error] Cannot load the font: ' + e))
        .finally(() => Module._web_fonts_ready(self));
    },
  };
  return web;
})();

// What the page asked for as it opened (window.solitaireStart, in index.html): the program's code,
// compiled while it came in, the stored data's database and the font.
Module.instantiateWasm = function (imports, receive) {
  solitaireStart.code
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
    .catch((e) => console.error('[error] Cannot start the program: ' + e));
  return {};
};
// The stored data is read from IndexedDB while the program's code is still compiling.
Module.preInit = (Module.preInit || []).concat([function () {
  Module.web.mountData('/data', solitaireStart.data);
}]);

// The page's services (web/services-config.js, or ?services=hosted): a hosted configuration reaches the
// game as the desktop's --services-config file, its emulator hosts as the desktop's environment.
Module.web.configureServices = function (args) {
  const page = window.solitaireServicesConfig || {};
  let at = args.indexOf('--services');
  if (at < 0 && page.services) {
    args.push('--services', String(page.services));
    at = args.length - 2;
  }
  if (at < 0 || args[at + 1] !== 'hosted' || args.includes('--services-config')) return;
  FS.writeFile('/services-config.json', JSON.stringify(page.config || {}));
  args.push('--services-config', '/services-config.json');
  const emulators = page.emulators || {};
  Object.keys(emulators).forEach((name) => { ENV[name] = String(emulators[name]); });
};

Module.preRun = (Module.preRun || []).concat([function () {
  Module.web.configureServices(Module.arguments || []);
}]);
