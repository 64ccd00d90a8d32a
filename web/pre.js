// Runs inside game.js before the program starts (emscripten's --pre-js): the command line from
// the page's address, the saved profile read from IndexedDB before main(), its write-outs, tilt
// from the device's motion sensor, and sound unlocked by the first touch or key.
/* global Module, FS, IDBFS, ENV, addRunDependency, removeRunDependency, UTF8ToString, lengthBytesUTF8,
   stringToUTF8, _malloc, _free */
(function () {
  var params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  // Workers of the build with threads load this file too: they take nothing from the page.
  if (typeof window === 'undefined') return;
  // The game's own options; anything else in the address belongs to the page.
  var flags = { headless: 1, autoplay: 1, 'debug-draw': 1 };
  var options = { scene: 1, frames: 1, seconds: 1, 'frame-time': 1, seed: 1, prefs: 1, width: 1, height: 1 };
  var args = [];
  params.forEach(function (value, key) {
    if (flags[key]) {
      if (value !== '0') args.push('--' + key);
    } else if (options[key]) {
      args.push('--' + key, value);
    }
  });
  if (!params.has('headless') && typeof window !== 'undefined') {
    if (!params.has('width')) args.push('--width', String(Math.max(1, Math.round(window.innerWidth))));
    if (!params.has('height')) args.push('--height', String(Math.max(1, Math.round(window.innerHeight))));
  }
  Module.arguments = args;

  // Lines the program prints go to the console; the summary line is kept for tests.
  Module.print = function (text) {
    if (text.charAt(0) === '{' && text.indexOf('{"scene"') === 0) Module.lastSummary = text;
    console.log(text);
  };
  Module.printErr = function (text) {
    console.warn(text);
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.SDL_VIDEODRIVER = 'emscripten';
    ENV.XDG_DATA_HOME = '/profile'; // the profile file lives in /profile/pocketarena/
    ENV.POCKETARENA_DATA = '/data';
    FS.mkdir('/profile');
    FS.mount(IDBFS, {}, '/profile');
    addRunDependency('profile');
    FS.syncfs(true, function (err) {
      if (err) console.warn('profile: could not read the saved profile: ' + err);
      Module.profileRead = !err;
      removeRunDependency('profile');
    });
  });

  // One write-out of /profile to IndexedDB; the program calls it after a change and hears back.
  // Module.failProfileWrites = N makes the next N write-outs fail (for tests).
  Module.failProfileWrites = 0;
  Module.profileWrites = 0;
  Module.writeProfile = function () {
    if (Module.failProfileWrites > 0) {
      Module.failProfileWrites--;
      setTimeout(function () { Module._web_profile_synced(0); }, 0);
      return;
    }
    FS.syncfs(false, function (err) {
      if (err) console.warn('profile: write to IndexedDB failed: ' + err);
      else Module.profileWrites++;
      Module._web_profile_synced(err ? 0 : 1);
    });
  };

  Module.summary = function () {
    return Module._web_summary ? UTF8ToString(Module._web_summary()) : '{}';
  };

  Module.buttons = function () {
    return Module._web_buttons ? JSON.parse(UTF8ToString(Module._web_buttons())) : { buttons: [] };
  };

  Module.profile = function () {
    return Module._web_profile ? JSON.parse(UTF8ToString(Module._web_profile())) : {};
  };

  Module.tagged = function (tag) {
    if (!Module._web_tagged) return { objects: [] };
    var len = lengthBytesUTF8(tag) + 1, buf = _malloc(len);
    stringToUTF8(tag, buf, len);
    var text = UTF8ToString(Module._web_tagged(buf));
    _free(buf);
    return JSON.parse(text);
  };

  if (typeof window === 'undefined') return;

  var urge = function () {
    if (Module._web_profile_urge && Module.calledRun) Module._web_profile_urge();
  };
  window.addEventListener('pagehide', urge);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') urge();
  });

  // Tilt: gravity from the motion sensor, where the device has one (the keys J L I K otherwise).
  var motion = function (e) {
    var g = e.accelerationIncludingGravity;
    if (!g || g.x === null || !Module._web_set_tilt || !Module.calledRun) return;
    Module._web_set_tilt(g.x, g.y, g.z);
  };
  var motionOn = false;
  var startMotion = function () {
    if (motionOn || typeof DeviceMotionEvent === 'undefined') return;
    motionOn = true;
    window.addEventListener('devicemotion', motion);
  };
  // Browsers that ask the player first do so only from a tap.
  var needsPermission = typeof DeviceMotionEvent !== 'undefined' &&
    typeof DeviceMotionEvent.requestPermission === 'function';
  if (!needsPermission) startMotion();

  // Sound and the motion permission wait for the first gesture.
  var gesture = function () {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
    if (needsPermission && !motionOn) {
      needsPermission = false;
      DeviceMotionEvent.requestPermission().then(function (state) {
        if (state === 'granted') startMotion();
      }, function () {});
    }
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') {
      ['touchend', 'mouseup', 'keydown'].forEach(function (t) { window.removeEventListener(t, gesture, true); });
    }
  };
  ['touchend', 'mouseup', 'keydown'].forEach(function (t) { window.addEventListener(t, gesture, true); });
})();
