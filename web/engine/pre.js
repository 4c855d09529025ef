// Given to the game's JavaScript ahead of its own (emcc --pre-js): the browser's side of the
// runner. It runs inside the module, where the file system and the environment are.

// The log (stderr) and the trace (stdout) reach the console one line each, the log's
// warnings and errors at their own levels.
Module['print'] = function (line) {
  console.log(line);
};
Module['printErr'] = function (line) {
  if (/^\d+\.\d{3} E /.test(line) || /^torvane: /.test(line)) console.error(line);
  else if (/^\d+\.\d{3} W /.test(line)) console.warn(line);
  else console.info(line);
  if (Module['torvaneErrorLine'] && /^torvane: /.test(line)) Module['torvaneErrorLine'](line);
};

(function () {
  // The save folder lives in IndexedDB: read back before the game opens it, written back
  // after every commit and whenever the page may be going away. One copy runs at a time;
  // a write asked for meanwhile follows it.
  var kSaveRoot = '/data';
  var syncing = false;
  var again = false;
  function storeSave() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('[Web] the save could not be stored: ' + error);
      if (again) {
        again = false;
        storeSave();
      }
    });
  }
  Module['torvaneSaveChanged'] = storeSave;
  // True while a copy is being written or waits its turn.
  Module['torvaneSaveBusy'] = function () {
    return syncing || again;
  };

  // A same-origin file named by the address (input=NAME), put where the game reads it.
  function fetchInput(name) {
    if (!name || /^[a-z][a-z0-9+.-]*:|^\/\//i.test(name)) return;
    addRunDependency('torvane-input');
    fetch(name)
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (data) {
        var parts = name.split('/').filter(function (p) {
          return p && p !== '.' && p !== '..';
        });
        var dir = '';
        for (var i = 0; i + 1 < parts.length; ++i) {
          dir += '/' + parts[i];
          try {
            FS.mkdir(dir);
          } catch (e) {}
        }
        FS.writeFile('/' + parts.join('/'), new Uint8Array(data));
      })
      .catch(function (error) {
        console.warn('[Web] input ' + name + ': ' + error.message);
      })
      .finally(function () {
        removeRunDependency('torvane-input');
      });
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['XDG_DATA_HOME'] = kSaveRoot;
    FS.mkdir(kSaveRoot);
    FS.mount(IDBFS, {}, kSaveRoot);
    addRunDependency('torvane-save');
    FS.syncfs(true, function (error) {
      if (error) console.warn('[Web] the stored save could not be read: ' + error);
      removeRunDependency('torvane-save');
    });
    fetchInput(new URLSearchParams(location.search).get('input'));
  });

  // Put away (another tab, the home screen, closing): suspended like a window that lost
  // focus, and the save stored now, as the page may not come back.
  addEventListener('pagehide', function () {
    if (calledRun) Module['_torvane_page_hidden'](1);
    storeSave();
  });
  addEventListener('pageshow', function () {
    if (calledRun) Module['_torvane_page_hidden'](0);
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storeSave();
  });

  // For the page and its tests: the on-screen buttons in page pixels.
  Module['torvaneButtons'] = function () {
    return JSON.parse(UTF8ToString(Module['_torvane_buttons']()));
  };
})();
