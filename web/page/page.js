// The page around the game: loads it with a progress bar, keeps the canvas at the window's
// size, asks for full screen on the first tap, shows a card while a phone is held upright,
// and says plainly on the page when the game cannot run here.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var errorLines = [];
  var failed = false;

  function show(id, shown) {
    document.getElementById(id).classList.toggle('shown', shown);
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    show('loading', false);
    show('rotate', false);
    document.getElementById('problem-text').textContent = text;
    show('problem', true);
    document.title = 'Torvane: cannot start';
    window.torvane.problem = text;
  }

  // What the tests and the page's own parts can ask.
  window.torvane = {
    started: false,
    ended: null, // the exit code once the run has stopped
    problem: null,
    readyAt: null, // performance.now() once the game's code and files are in
    startedAt: null, // performance.now() of the first frame
    buttons: function () {
      return window.Module && Module.torvaneButtons ? Module.torvaneButtons() : [];
    },
    saving: function () {
      return !!(window.Module && Module.torvaneSaveBusy && Module.torvaneSaveBusy());
    },
    button: function (name) {
      return this.buttons().find(function (b) {
        return b.name === name;
      }) || null;
    },
  };

  // The game's code and files are asked for at once, as the fetches its scripts will make (so
  // those take these copies), and before the WebGL2 check, which can take a good part of a
  // second while the browser brings its GPU process up.
  function preload(href, as) {
    var link = document.createElement('link');
    link.rel = 'preload';
    link.as = as;
    if (as === 'fetch') link.crossOrigin = 'anonymous';
    link.href = href;
    document.head.appendChild(link);
  }
  preload('torvane.wasm', 'fetch');
  preload('torvane-files.data', 'fetch');
  preload('torvane-files.js', 'script');
  preload('torvane.js', 'script');

  function hasWebGL2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    fail(
      'This browser has no WebGL2, which the game draws with.\n' +
        'Use a current Chrome, Firefox, Edge or Safari, and check that hardware acceleration ' +
        '(or WebGL) is not turned off in its settings.'
    );
    return;
  }

  // A phone held upright gets the card; the game goes on underneath.
  document.getElementById('rotate').classList.add('wanted');

  // Full screen (and landscape, where the browser allows locking it) on the first tap.
  function goFullscreen(event) {
    if (event.pointerType !== 'touch') return;
    removeEventListener('pointerup', goFullscreen);
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || document.fullscreenElement) return;
    try {
      var done = request.call(root, { navigationUI: 'hide' });
      if (done && done.then)
        done
          .then(function () {
            if (screen.orientation && screen.orientation.lock)
              return screen.orientation.lock('landscape');
          })
          .catch(function () {});
    } catch (e) {}
  }
  addEventListener('pointerup', goFullscreen);
  // No long-press menus, double-tap zoom or pinch on the game.
  ['gesturestart', 'dblclick', 'contextmenu'].forEach(function (type) {
    addEventListener(type, function (e) {
      e.preventDefault();
    });
  });
  document.addEventListener(
    'touchmove',
    function (e) {
      e.preventDefault();
    },
    { passive: false }
  );

  // Installed, the page plays offline: every file is kept by the service worker. Its copy is
  // a second download of everything, so it waits for the first frame rather than share the
  // line with the game's own files.
  function keepOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('[Web] no offline copy: ' + e.message);
    });
  }

  var Module = {
    canvas: canvas,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        var share = Math.min(1, Number(m[1]) / Math.max(1, Number(m[2])));
        progress.style.width = (share * 90).toFixed(1) + '%';
        statusLine.textContent = 'Loading… ' + Math.round(share * 100) + '%';
      } else if (text) {
        statusLine.textContent = text.replace(/\.\.\./, '…');
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0) {
        window.torvane.readyAt = performance.now();
        progress.style.width = '100%';
        statusLine.textContent = 'Starting…';
      }
    },
    torvaneErrorLine: function (line) {
      errorLines.push(line.replace(/^torvane: /, ''));
    },
    torvaneStarted: function () {
      window.torvane.started = true;
      requestAnimationFrame(function () {
        window.torvane.startedAt = performance.now();
        show('loading', false);
        keepOffline();
      });
    },
    torvaneEnded: function (code) {
      window.torvane.ended = code;
      if (code !== 0)
        fail('The game stopped with an error:\n' + (errorLines.join('\n') || 'exit code ' + code));
      else if (!window.torvane.started)
        fail('The address asked for no game to run (the browser\'s console has what was written).');
    },
    onAbort: function (what) {
      fail('The game stopped unexpectedly: ' + what);
    },
  };
  window.Module = Module;
  addEventListener('error', function (e) {
    if (!window.torvane.started) fail('The game could not start: ' + e.message);
  });

  show('loading', true);
  function load(src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    script.onerror = function () {
      fail('A file of the game did not load (' + src + '). Check the connection and reload.');
    };
    document.body.appendChild(script);
  }
  // Both scripts download together but run in order: the package must be waiting for the
  // file system before the game's own script starts it.
  load('torvane-files.js');
  load('torvane.js');
})();
