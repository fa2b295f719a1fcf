// Runs before the game starts: the data folder (saves and preferences) is kept in the browser's
// IndexedDB. It is read in before main() runs, and mirrored back after each change the game makes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('turf-storage');
  FS.syncfs(true, function (error) {
    if (error) console.error('turf: the saved game could not be read from the browser storage:', error);
    removeRunDependency('turf-storage');
  });
});

// Mirroring: a change asks for a hand-over; hand-overs never overlap, and requests made during one are
// served by one more afterwards. Each hand-over is one IndexedDB transaction, so the stored folder is
// always the state after some completed hand-over.
(function () {
  var running = false;
  var pending = false;
  Module.turfStorage = { syncs: 0, failures: 0, hold: false };
  function run() {
    if (running || Module.turfStorage.hold) return;
    pending = false;
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        Module.turfStorage.failures++;
        console.error('turf: progress could not be stored in the browser:', error);
      } else {
        Module.turfStorage.syncs++;
      }
      if (pending) setTimeout(run, 0);
    });
  }
  // Called by the game after a file operation; the hand-over waits for the end of the game's frame,
  // so that a save's several steps are stored together.
  Module.turfPersist = function () {
    pending = true;
    setTimeout(run, 0);
  };
  // True when everything the game wrote is stored in the browser.
  Module.turfStorageIdle = function () { return !running && !pending; };
  Module.turfStorageRelease = function () { Module.turfStorage.hold = false; if (pending) setTimeout(run, 0); };
})();

// The phone's notch and rounded corners, in page points from each edge ("top", "right", "bottom", "left").
Module.turfSafeInset = function (side) {
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;padding-' + side + ':env(safe-area-inset-' + side + ')';
  document.body.appendChild(probe);
  var inset = parseFloat(getComputedStyle(probe)['padding-' + side]) || 0;
  document.body.removeChild(probe);
  return inset;
};
