// Linked into the page's module (--pre-js): the game's saved files live in the browser's IndexedDB. Before
// main() runs, the folder /persistent (the preference store) is loaded from it into memory; the
// game writes it back after every durable write (WebPage::RequestStorageSync). The preference store's path
// points there unless the command line names another.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  var folder = '/persistent';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV['TUMBLERUN_PREFS'] = folder + '/prefs.sqlite3';
  addRunDependency('tumblerun-storage');
  FS.syncfs(true, function (error) {
    // Without storage (a private window that refuses IndexedDB) the game plays on; progress stays in memory.
    Module['tumblerunStorageLoaded'] = !error;
    if (error) err('tumblerun: the browser refuses its storage, progress will not be kept: ' + error);
    removeRunDependency('tumblerun-storage');
  });
});
